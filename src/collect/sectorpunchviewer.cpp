#include "collect/sectorpunchviewer.h"

#include "common/punchrecord.h"
#include "common/text.h"

#include <QComboBox>

namespace corvane {

namespace {
// A PunchSectorFrame: the machine, two bytes, the 12-byte record, one byte.
constexpr int kRecordOffset = 3;
constexpr int kCardNumberSize = 4;
// cardText carries the whole record part of the line.
constexpr int kRecordTextWidth = 28;
}  // namespace

SectorPunchViewer::SectorPunchViewer(ConsoleContext& context)
    : LegacySectorViewer(
          context,
          {.objectName = QStringLiteral("cjdksjForm"), .caption = QStringLiteral("采集打卡数据")},
          {.count = Command::ReadPunchCountLegacy,
           .sector = Command::ReadSectorRecords,
           .countCaption = QStringLiteral("B 数据条数"),
           .sectorCaption = QStringLiteral("C 起动采集"),
           .punchLayout = true,
           .cardTextWidth = kRecordTextWidth}) {}

QString SectorPunchViewer::recordText(const QByteArray& frame) const {
    const QByteArrayView bytes(frame);
    const PunchRecord r = PunchRecord::fromBytes(bytes.sliced(kRecordOffset, PunchRecord::kSize));
    return hexText(bytes.sliced(kRecordOffset, kCardNumberSize)) + "  " +
           bcdFieldsText(r.year, r.month, r.day, '/') + "  " +
           bcdFieldsText(r.hour, r.minute, r.secondsByte, ':');
}

std::optional<QString> SectorPunchViewer::receivedText() const {
    const auto sector = legacysector::sectorRule(sectorCombo->currentText());
    if (!sector) return std::nullopt;
    return signedNumberText(legacysector::recordIndex(*sector, 1)) + "-" +
           signedNumberText(legacysector::recordIndex(*sector, frameCount()));
}

}  // namespace corvane
