// The bulk download: the machine's add table written into it record by record,
// paced by outTimer with one record in flight at a time.
//
// No record is written twice. A write reply is taken for the record in flight only
// when it comes from the machine written to and names one card more than the machine
// held when the record went out. After a stall the user's "Yes" does not send the
// record again at once: the machine's count is asked first, and the record goes again
// only when that count shows it was not stored; a higher count takes it as written.
// A count request is answered within the write's own deadline or taken as lost, so a
// count no higher that may answer a request sent before the record is not trusted.
#include "cards/cardlistconsole.h"
#include "cards/cardlistcontrols.h"

#include "common/machinefiles.h"
#include "common/text.h"
#include "gui/dialogs.h"
#include "link/paramblock.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QtEndian>

namespace corvane {

namespace {
// Ticks without progress before the user is asked whether to go on.
constexpr int kStallTicks = 100;
constexpr int kBulkReplyDeadlineMs = 20000;
// The count request after a stall waits as long as a write does and lets the ticks
// run, so a machine that stays silent is asked about again. Bytes of a late reply
// that come just ahead of the block are read with it and skipped.
constexpr int kStrayBytesAhead = 8;
const ReplyWait kStallCountWait{ParamBlock::kReplySize, ParamBlock::kReplySize + kStrayBytesAhead,
                                kBulkReplyDeadlineMs, /*yields=*/true};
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
        v_.idleTicks = 0;
        outTimer_->start();
        // A record in flight goes again only once the machine's count says it was not
        // stored.
        if (!v_.readyToSend) askStoredCount();
        if (!ui_ || !outTimer_->isActive()) return;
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
    // A number the box no longer allows stops the download, the box marked with a
    // beep; the start begins it again.
    const auto machine = machineNumberToSend(ui_->addrText);
    if (!machine) return;
    if (!sendCardRecord(*machine, record, kBulkReplyDeadlineMs)) return;
    v_.pendingKind = PendingKind::BulkWrite;
    v_.downloadMachine = *machine;
    v_.countBeforeWrite = v_.reportedCount;
    v_.earlierCountsUntilMs = v_.countAskedMs + kBulkReplyDeadlineMs;
    v_.readyToSend = false;
    outTimer_->start();
}

void CardListConsole::downloadReply(const QByteArray& reply) {
    if (reply.size() < 5 || v_.sendIndex >= v_.addCount || v_.readyToSend) return;
    // Anything but the answer to the record in flight (a late answer to an earlier
    // send, another machine's) changes nothing; the stall question settles it.
    const int count = qFromBigEndian<quint16>(reply.constData() + 2);
    if (std::uint8_t(reply[0]) != v_.downloadMachine || count != v_.countBeforeWrite + 1) return;
    recordStored(reply.first(4), count);
}

void CardListConsole::askStoredCount() {
    const auto machine = machineNumberToSend(ui_->addrText);
    if (!machine) return outTimer_->stop();
    const auto shown =
        port().send(*machine, Command::ReadParamBlock, {}, {.wait = kStallCountWait});
    if (!shown) return;
    ui_->commandText->setText(decimalBytesText(*shown));
    v_.pendingKind = PendingKind::StallCount;
    v_.downloadMachine = *machine;
    v_.countAskedMs = ctx_.clock.nowMs();
}

void CardListConsole::stallCountReply(const QByteArray& reply) {
    if (v_.readyToSend || v_.sendIndex >= v_.addCount) return;
    // The machine's block: from the machine asked, with the card list where the count
    // check found it, and a count the list can hold.
    for (qsizetype at = 0; at + ParamBlock::kReplySize <= reply.size(); ++at) {
        const QByteArrayView candidate = QByteArrayView(reply).sliced(at, ParamBlock::kReplySize);
        if (std::uint8_t(candidate[0]) != v_.downloadMachine) continue;
        const auto block = ParamBlock::fromReply(candidate);
        if (!block || block->flashAllocation().cardCapacity() != v_.machineCapacity ||
            block->cardCount() > v_.machineCapacity)
            continue;
        const int count = block->cardCount();
        const QByteArray shown = candidate.first(6).toByteArray();
        if (count > v_.countBeforeWrite) return recordStored(shown, count);
        // A count no higher may answer a request sent before the record: it says
        // nothing about the record, and the stall goes on.
        if (ctx_.clock.nowMs() < v_.earlierCountsUntilMs) return;
        // Not stored: the next tick sends it again, with the ticks counted afresh.
        ui_->backText->setText(decimalBytesText(shown));
        v_.idleTicks = 0;
        v_.reportedCount = v_.machineEntries = count;
        ui_->kjnpointText->setText(signedNumberText(v_.machineEntries));
        v_.readyToSend = true;
        return;
    }
    // No block in what came: the stall goes on, and the question comes again.
}

void CardListConsole::recordStored(const QByteArray& shown, int count) {
    ui_->backText->setText(decimalBytesText(shown));
    const CardListRecord& record = v_.addBuffer[std::size_t(v_.sendIndex)];
    addSyncEntry(record.cardNumber, record.workNumber, record.name());
    ++v_.syncLength;
    ui_->pcpointText->setText(signedNumberText(v_.syncLength));
    v_.reportedCount = v_.machineEntries = count;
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

// The line failed: the download stops, with nothing reported as done.
void CardListConsole::stopTransfer() {
    outTimer_->stop();
}

}  // namespace corvane
