// The bulk download: the machine's add table written into it record by record,
// paced by outTimer with one record in flight at a time.
#include "cards/cardlistconsole.h"
#include "cards/cardlistcontrols.h"

#include "common/machinefiles.h"
#include "common/text.h"
#include "gui/dialogs.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QtEndian>

namespace corvane {

namespace {
// Ticks without progress before the user is asked whether to go on.
constexpr int kStallTicks = 100;
constexpr int kBulkReplyDeadlineMs = 20000;
}  // namespace

void CardListConsole::startDownload() {
    if (!v_.countChecked) return message(QStringLiteral("未核对条数"));
    if (v_.machineCapacity <= v_.machineCount) return message(QStringLiteral("发卡数据表已满"));
    QList<CardListRecord> records;
    try {
        records = cards::tablefile::readAll(cards::addTablePath(ctx_.addr));
    } catch (const FileError& e) {
        return ctx_.dialogs.message(window(), e.text());
    }
    v_.addBuffer.assign(records.begin(), records.end());
    v_.addCount = static_cast<int>(v_.addBuffer.size());
    v_.sendIndex = 0;
    v_.readyToSend = true;
    outTimer_->start();
    v_.idleTicks = 0;
    v_.rejectNo = 1;
}

void CardListConsole::downloadTick() {
    if (!ui_) return;
    ++v_.idleTicks;
    ui_->timernumText->setText(signedNumberText(v_.idleTicks));
    if (v_.idleTicks > kStallTicks) {
        // No tick asks again while the question is open.
        outTimer_->stop();
        const bool goOn = ctx_.dialogs.askYesNo(
            window(), QStringLiteral("卡机太慢.正在发第") + signedNumberText(v_.machineEntries) +
                          QStringLiteral("条.") + QStringLiteral("要继续吗?"));
        if (!goOn || !ui_) return;
        // The record in flight was never acknowledged: it goes again.
        v_.idleTicks = 0;
        v_.readyToSend = true;
        outTimer_->start();
    }
    if (v_.machineCapacity <= v_.machineEntries) {
        outTimer_->stop();
        return message(QStringLiteral("卡机发卡表已满"));
    }
    if (v_.sendIndex >= v_.addCount) {
        outTimer_->stop();
        return message(QStringLiteral("输入附加表结束"));
    }
    if (!v_.readyToSend) return;

    const CardListRecord& record = v_.addBuffer[std::size_t(v_.sendIndex)];
    outTimer_->stop();
    if (v_.sync.findCard(record.cardNumber) >= 0) {
        addReject(record.cardNumber, record.workNumber, record.name());
        v_.idleTicks = 0;
        ++v_.sendIndex;
        outTimer_->start();
        return;
    }
    const auto machine = machineNumberToSend(ui_->addrText);
    // Without a machine to send to the download cannot go on; the box is marked.
    if (!machine) return;
    if (!sendCardRecord(*machine, record, kBulkReplyDeadlineMs)) return;
    v_.pendingKind = BulkWrite;
    v_.readyToSend = false;
    outTimer_->start();
}

void CardListConsole::downloadReply(const QByteArray& reply) {
    if (reply.size() < 5 || v_.sendIndex >= v_.addCount) return;
    ui_->backText->setText(decimalBytesText(reply.first(4)));
    const CardListRecord& record = v_.addBuffer[std::size_t(v_.sendIndex)];
    addSyncEntry(record.cardNumber, record.workNumber, record.name());
    ++v_.syncLength;
    ui_->pcpointText->setText(signedNumberText(v_.syncLength));
    v_.machineEntries = qFromBigEndian<quint16>(reply.constData() + 2);
    ui_->kjnpointText->setText(signedNumberText(v_.machineEntries));
    ui_->outText->setText(signedNumberText(v_.sendIndex + 1));
    ui_->outProgressBar->setValue(int(qint64(v_.sendIndex) * 100 / v_.addCount));
    ++v_.sendIndex;
    if (v_.sendIndex < v_.addCount) {
        v_.readyToSend = true;
        v_.idleTicks = 0;
    } else {
        outTimer_->stop();
    }
}

}  // namespace corvane
