// The boot picture: the erase and built-in choices (04 40 55 X, 04 40 00 X) and the
// 32 segments of 16 bytes (13 55 SS D0..D15 X). The machine keeps the 512 bytes in
// the store "bootPicture" and what it shows at start in "pictureChoice".
#include "support/simcommands.h"

namespace corvane::test {

namespace {

constexpr int kPictureBytes = 512;
constexpr int kSegmentBytes = 16;
const QString kPicture = QStringLiteral("bootPicture");
const QString kChoice = QStringLiteral("pictureChoice");

void addPictureCommands(SimCommandTable& table) {
    // Five bytes, no check byte: the number, 03, the echoed code, 00, 00.
    table.emplace(0x40, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 4) return std::nullopt;
        if (frame[2] == '\x55') {
            m.stores.erase(kPicture);
            m.stores[kChoice] = "builtin";
        } else if (frame[2] == '\x00') {
            m.stores[kChoice] = "builtin";
        } else {
            return std::nullopt;
        }
        QByteArray r(1, static_cast<char>(m.replyNumber()));
        r.append(QByteArray::fromHex("03400000"));
        return r;
    });
    // Acknowledged with the echoed code and a check byte.
    table.emplace(0x55, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 20) return std::nullopt;
        const int segment = static_cast<std::uint8_t>(frame[2]);
        if (segment * kSegmentBytes >= kPictureBytes) return std::nullopt;
        QByteArray& picture = m.stores[kPicture];
        if (picture.size() < kPictureBytes) picture = picture.leftJustified(kPictureBytes, '\xFF');
        picture.replace(segment * kSegmentBytes, kSegmentBytes, frame.mid(3, kSegmentBytes));
        m.stores[kChoice] = "oem";
        return m.reply({0x03, 0x55});
    });
}

}  // namespace

const SimCommandRegistrar registrar(&addPictureCommands);

}  // namespace corvane::test
