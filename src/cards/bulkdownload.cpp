// The bulk download: the machine's add table written into it record by record,
// paced by outTimer with one record in flight at a time.
//
// No record is written twice. Before its first record, and whenever the records are to
// go to a machine it has not counted, the download asks the machine for its count
// (DownloadCount keeps whose it is). A write reply from the machine written to answers
// the record in flight, whatever count it names. After a stall the user's "Yes" does
// not send the record again at once: the machine's count is asked, and the record goes
// again only when that count shows it was not stored.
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
constexpr int kBulkReplyDeadlineMs = cards::DownloadCount::kWriteDeadlineMs;
// The count request listens to whatever the machine sends, a block or a late write
// reply ahead of it, byte by byte: DownloadCount finds the block in it.
const ReplyWait kDownloadCountWait{1, 4 * ParamBlock::kReplySize, kBulkReplyDeadlineMs,
                                   /*yields=*/true, /*stream=*/true};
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
    // What the window knew of a machine's count before (a count check, an earlier
    // download) may no longer hold: the first record waits for the machine's own.
    v_.download.restart();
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
        // Whatever is awaited, a record's reply or a count, the machine is asked for its
        // count, unless a count it was asked for may still come: a record in flight goes
        // again only once that count says it was not stored.
        if (!v_.readyToSend && !v_.download.asking(ctx_.clock.nowMs())) {
            std::optional<std::uint8_t> machine;
            if (v_.download.recordInFlight())
                machine = v_.download.machine();
            else
                machine = machineNumberToSend(ui_->addrText);
            if (!machine || !askCount(*machine)) return outTimer_->stop();
        }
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
    if (!v_.download.holdsCountOf(*machine)) {
        // A count still out is awaited; a record an earlier start left in flight is
        // settled by its own machine's count first.
        if (!v_.download.asking(ctx_.clock.nowMs()) &&
            !askCount(v_.download.recordInFlight() ? v_.download.machine() : *machine))
            return;
    } else {
        if (!sendCardRecord(*machine, record, kBulkReplyDeadlineMs)) return;
        v_.pendingKind = PendingKind::BulkWrite;
        v_.download.recordSent(*machine, record);
    }
    v_.readyToSend = false;
    outTimer_->start();
}

void CardListConsole::downloadReply(const QByteArray& reply) {
    if (reply.size() < 5 || !v_.download.recordInFlight()) return;
    // Another machine's reply says nothing of the record in flight.
    if (std::uint8_t(reply[0]) != v_.download.machine()) return;
    recordStored(reply.first(4), qFromBigEndian<quint16>(reply.constData() + 2));
}

bool CardListConsole::askCount(std::uint8_t machine) {
    const auto shown =
        port().send(machine, Command::ReadParamBlock, {}, {.wait = kDownloadCountWait});
    if (!shown) return false;
    ui_->commandText->setText(decimalBytesText(*shown));
    v_.pendingKind = PendingKind::DownloadCount;
    v_.download.asked(machine, ctx_.clock.nowMs());
    return true;
}

void CardListConsole::downloadCountReply(const QByteArray& bytes) {
    const auto answer = v_.download.arrived(bytes);
    if (!answer) return;
    if (answer->recordTaken) return recordStored(answer->shown, answer->count);
    countTaken(answer->shown, answer->count);
}

void CardListConsole::countTaken(const QByteArray& shown, int count) {
    showMachineCount(shown, count);
    v_.idleTicks = 0;
    v_.readyToSend = true;
}

void CardListConsole::showMachineCount(const QByteArray& shown, int count) {
    ui_->backText->setText(decimalBytesText(shown));
    v_.machineEntries = count;
    ui_->kjnpointText->setText(signedNumberText(v_.machineEntries));
}

void CardListConsole::recordStored(const QByteArray& shown, int count) {
    const bool ofEarlierStart = v_.download.recordOfEarlierStart();
    const CardListRecord record = v_.download.record();
    v_.download.recordAnswered(count);
    addSyncEntry(record.cardNumber, record.workNumber, record.name());
    ++v_.syncLength;
    ui_->pcpointText->setText(signedNumberText(v_.syncLength));
    // A record of an earlier start is in the sync table now, so that this download
    // refuses it; this one's records go on from where they stand.
    if (ofEarlierStart) return countTaken(shown, count);
    showMachineCount(shown, count);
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
