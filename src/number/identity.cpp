#include "number/identity.h"

#include "common/gbk.h"
#include "common/text.h"
#include "link/commands.h"

#include <cstdint>

namespace corvane::identity {

namespace {

constexpr int kFirstData = 3;
constexpr int kCheckByte = 11;

std::uint8_t byteAt(QByteArrayView reply, int i) {
    return static_cast<std::uint8_t>(reply[i]);
}

// The machine's text is NUL-terminated where it is shorter than its field, so
// what follows a NUL is filler and not shown.
QString upToNul(QString text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
    return text;
}

// The pair is one character, or '?' in its place, so that every pair keeps its
// position in the name.
QString charOfPairOrMark(std::uint8_t high, std::uint8_t low) {
    const bool leadByte = high >= 0x81 && high <= 0xFE;
    if (high != 0 && !leadByte) return QStringLiteral("?");
    return gbk::charOfPair(high, low);
}

}  // namespace

QString firmwareSerialNumber(QByteArrayView reply) {
    if (reply.size() < kReplyLength) return {};
    QString text = hexText(reply.sliced(kFirstData, 5));
    for (int i = kFirstData + 5; i < kCheckByte; ++i) text += gbk::charOfByte(byteAt(reply, i));
    return upToNul(text);
}

QString oemCustomerName(QByteArrayView reply) {
    if (reply.size() < kReplyLength) return {};
    QString text;
    for (int i = kFirstData; i < kCheckByte; i += 2)
        text += charOfPairOrMark(byteAt(reply, i), byteAt(reply, i + 1));
    return upToNul(text);
}

}  // namespace corvane::identity
