// The card-issuing window's one-command actions: the last card read, the count
// check that guards every write, and the single write of the typed entry.
#include "cards/cardlistconsole.h"
#include "cards/cardlistcontrols.h"

#include "common/machinefiles.h"
#include "common/text.h"
#include "gui/dialogs.h"
#include "gui/statusbar.h"
#include "link/paramblock.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtEndian>

namespace corvane {

namespace {
// The address byte and the frame through its check byte, in decimal but for the
// work number (frame bytes 6 to 9), which shows in hexadecimal.
QString cardWriteCommandText(const QByteArray& shown) {
    QString out;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (i) out += QLatin1String("  ");
        const auto b = static_cast<std::uint8_t>(shown[i]);
        const qsizetype frameByte = i - 1;
        out += frameByte >= 6 && frameByte <= 9 ? QString::number(b, 16).toUpper()
                                                : QString::number(b);
    }
    return out;
}
}  // namespace

void CardListConsole::readLastCard() {
    const auto machine = machineNumberToSend(ui_->addrText);
    if (!machine) return;
    const auto shown =
        port().send(*machine, Command::ReadLastCard, {}, {.wait = ReplyWait{8, 8, 3000}});
    if (!shown) return;
    ui_->commandText->setText(decimalBytesText(*shown));
    v_.pendingKind = PendingKind::LastCard;
}

void CardListConsole::checkCount() {
    const auto machine = machineNumberToSend(ui_->addrText);
    if (!machine) return;
    const auto shown =
        port().send(*machine, Command::ReadParamBlock, {},
                    {.wait = ReplyWait{ParamBlock::kReplySize, ParamBlock::kReplySize, 3000}});
    if (!shown) return;
    ui_->commandText->setText(decimalBytesText(*shown));
    v_.pendingKind = PendingKind::CountCheck;
}

void CardListConsole::lastCardReply(const Reply& lastCard) {
    const QByteArray& reply = lastCard.bytes;
    if (reply.size() < 8) return;
    ui_->backText->setText(decimalBytesText(reply.first(8)));
    if (!lastCard.checkHolds) return;
    // Kinds 04 and 09 carry a card number in bytes 3 to 6.
    const auto kind = static_cast<std::uint8_t>(reply[2]);
    if (kind != 0x04 && kind != 0x09) return;
    const std::uint32_t card = qFromBigEndian<quint32>(reply.constData() + 3);
    const QString cardText = zeroPaddedText(card, 10);
    ui_->cardnoText->setText(cardText + QStringLiteral("  ") +
                             zeroPaddedText(std::uint8_t(reply[4]), 3) + QLatin1Char(',') +
                             zeroPaddedText(qFromBigEndian<quint16>(reply.constData() + 5), 5));
    ui_->cardnumText->setText(cardText);
    port().clearBuffers();
}

void CardListConsole::countCheckReply(const QByteArray& reply) {
    const auto block = ParamBlock::fromReply(reply);
    if (!block) return;
    ui_->backText->setText(decimalBytesText(reply.first(6)));
    v_.machineCount = block->cardCount();
    ui_->numText->setText(signedNumberText(v_.machineCount));
    v_.machineEntries = v_.machineCount;
    ui_->kjnpointText->setText(signedNumberText(v_.machineEntries));
    // Punch records placed before the card list leave no room that can be counted:
    // the check ends, and the capacity, its box and the verdict stay as they were.
    if (block->dksector() < block->fksector()) return;
    v_.machineCapacity = block->flashAllocation().cardCapacity();
    ui_->allnumText->setText(signedNumberText(v_.machineCapacity));
    if (v_.machineCount != v_.syncFileCount) {
        statusBar().setPanelText(1, QStringLiteral("核对不符"));
        message(QStringLiteral("核对不符.\n请重新采集发卡数据表.\n更新同步表."));
        return;
    }
    v_.countChecked = true;
    statusBar().setPanelText(1, QStringLiteral("核对正确"));
}

bool CardListConsole::sendCardRecord(std::uint8_t machine, const CardListRecord& record,
                                     int deadlineMs) {
    // Card writes empty the receive buffer only, and let other events run while
    // the machine stores the entry.
    static const SendVariant kReceiveBufferOnly{.clearsTransmit = false};
    const auto shown = port().send(
        machine, Command::WriteCardRecord, record.toBytes(),
        {.wait = ReplyWait{5, 5, deadlineMs, /*yields=*/true}, .variant = kReceiveBufferOnly});
    if (!shown) return false;
    ui_->commandText->setText(cardWriteCommandText(*shown));
    return true;
}

void CardListConsole::writeSingle() {
    if (!v_.countChecked) return message(QStringLiteral("未核对条数"));
    if (v_.machineCapacity <= v_.machineCount) return message(QStringLiteral("发卡数据表已满"));
    const auto machine = machineNumberToSend(ui_->addrText);
    if (!machine) return;
    const auto entry = typedEntry();
    if (!entry) return;
    for (int i = 0; i < v_.sync.size(); ++i) {
        const bool sameCard = v_.sync.cards[std::size_t(i)] == entry->card;
        if (!sameCard && v_.sync.works[std::size_t(i)] != entry->work) continue;
        message(sameCard ? QStringLiteral("卡号重复!!!") : QStringLiteral("工号重复!!!"));
        addReject(entry->card, entry->work, entry->name);
        ui_->errorText->setText(signedNumberText(v_.rejectNo));
        return;
    }
    v_.pendingRecord = CardListRecord::fromEntered(entry->card, entry->work, entry->name);
    if (!sendCardRecord(*machine, v_.pendingRecord, 3000)) return;
    pendingEntry_ = *entry;
    v_.pendingKind = PendingKind::SingleWrite;
}

void CardListConsole::singleWriteReply(const QByteArray& reply) {
    if (reply.size() < 5) return;
    const auto machine = static_cast<std::uint8_t>(reply[0]);
    ui_->backText->setText(decimalBytesText(reply.first(4)));
    message(QStringLiteral("已写入卡机"));
    if (!ui_) return;  // closed while the message was up
    // The sync table takes the entry that was sent, not what the boxes hold now: an
    // entry typed during the wait is not in the machine, and the duplicate scan
    // must see what the machine holds.
    const TypedEntry& sent = pendingEntry_;
    addSyncEntry(sent.card, sent.work, sent.name);
    stepTypedEntry(sent.card, sent.work);
    cards::tablefile::append(cards::syncTablePath(machine), v_.pendingRecord);
    ++v_.syncLength;
    ui_->pcpointText->setText(signedNumberText(v_.syncLength));
    ui_->kjnpointText->setText(signedNumberText(qFromBigEndian<quint16>(reply.constData() + 2)));
}

}  // namespace corvane
