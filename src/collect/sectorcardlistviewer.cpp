#include "collect/sectorcardlistviewer.h"

#include "common/cardrecord.h"
#include "common/text.h"

namespace corvane {

namespace {
// A CardSectorFrame: the machine, two bytes, the 16-byte entry, one byte.
constexpr int kRecordOffset = 3;
constexpr int kNumberSize = 4;
constexpr int kWorkOffset = kRecordOffset + kNumberSize;
constexpr int kNameOffset = kWorkOffset + kNumberSize;
}  // namespace

SectorCardListViewer::SectorCardListViewer(ConsoleContext& context)
    : LegacySectorViewer(
          context, {.objectName = QStringLiteral("cjfksjForm"), .caption = QStringLiteral("Form1")},
          {.count = Command::ReadCardCountLegacy,
           .sector = Command::ReadCardListSector,
           .countCaption = QStringLiteral("核对条数"),
           .sectorCaption = QStringLiteral("起动采集"),
           .cardTextWidth = 2 * kNumberSize}) {}

QString SectorCardListViewer::recordText(const QByteArray& frame) const {
    const QByteArrayView bytes(frame);
    return hexText(bytes.sliced(kRecordOffset, kNumberSize)) + "  " +
           hexText(bytes.sliced(kWorkOffset, kNumberSize)) + "  " +
           hexText(bytes.sliced(kNameOffset, CardListRecord::kNameSize));
}

std::optional<QString> SectorCardListViewer::receivedText() const {
    return signedNumberText(frameCount());
}

}  // namespace corvane
