/*
 * Decodes the machine's 12-byte punch record and lays it out as a text line of fixed columns.
 * Dates and times stay packed BCD throughout, so their hexadecimal digits are already the decimal
 * ones to print.
 */
#include "common/punchrecord.h"

#include "common/text.h"

namespace corvane {

namespace {
// The view yields char, which may be signed; without the cast a byte such as 0x85 could spread
// ones over the higher bits.
std::uint8_t byteAt(QByteArrayView bytes, int i) {
    return static_cast<std::uint8_t>(bytes[i]);
}
}  // namespace

PunchRecord PunchRecord::fromBytes(QByteArrayView bytes) {
    Q_ASSERT(bytes.size() >= kSize);
    PunchRecord r;
    // Most significant byte first: 00 00 30 39 gives 12345.
    r.cardNumber = std::uint32_t(byteAt(bytes, 0)) << 24 | std::uint32_t(byteAt(bytes, 1)) << 16 |
                   std::uint32_t(byteAt(bytes, 2)) << 8 | std::uint32_t(byteAt(bytes, 3));
    r.year = byteAt(bytes, 4);
    r.month = byteAt(bytes, 5);
    r.day = byteAt(bytes, 6);
    r.hour = byteAt(bytes, 7);
    r.minute = byteAt(bytes, 8);
    r.secondsByte = byteAt(bytes, 9);
    r.d1 = byteAt(bytes, 10);
    r.d2 = byteAt(bytes, 11);
    return r;
}

QString recordSeqText(long long seq) {
    return zeroPaddedText(seq, 5).right(5);
}

QString tenDigitNumberText(std::uint32_t n) {
    return zeroPaddedText(n, 10);
}

QString bcdFieldsText(std::uint8_t a, std::uint8_t b, std::uint8_t c, char separator) {
    return hexByteText(a) + separator + hexByteText(b) + separator + hexByteText(c);
}

QString punchTextLine(const PunchRecord& r, long long seq) {
    const QString blanks = QStringLiteral("  ");
    // A seconds byte of 0x75 prints as 15 with a star; the blank otherwise keeps the later columns
    // in place.
    return recordSeqText(seq) + blanks + tenDigitNumberText(r.cardNumber) + blanks +
           bcdFieldsText(r.year, r.month, r.day, '/') + blanks +
           bcdFieldsText(r.hour, r.minute, r.seconds(), ':') + (r.flagged() ? '*' : ' ') + blanks +
           hexByteText(r.d1) + blanks + hexByteText(r.d2);
}

}  // namespace corvane
