#pragma once
// The machine's 12-byte punch record and its 46-character text line. The machine
// alone writes these records; the console only decodes them.

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace corvane {

struct PunchRecord {
    static constexpr int kSize = 12;
    // A seconds byte above this carries the record's flag on top of the seconds.
    static constexpr std::uint8_t kFlagOffset = 0x60;

    std::uint32_t cardNumber = 0;
    // Packed BCD as stored; a byte that is not valid BCD is kept as it is.
    std::uint8_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t secondsByte = 0;  // seconds, plus the flag offset on a flagged record
    std::uint8_t d1 = 0;
    std::uint8_t d2 = 0;

    // The first kSize bytes; the view must hold at least that many.
    static PunchRecord fromBytes(QByteArrayView bytes);

    bool flagged() const { return secondsByte > kFlagOffset; }
    // The seconds byte without the flag.
    std::uint8_t seconds() const {
        return flagged() ? std::uint8_t(secondsByte - kFlagOffset) : secondsByte;
    }
};

// The last five digits of a 1-based record number, with leading zeros: 1 gives
// "00001", 100000 gives "00000". Punch lines and card-list lines share it.
QString recordSeqText(long long seq);

// A card or work number as ten digits with leading zeros, always unsigned.
QString tenDigitNumberText(std::uint32_t n);

// Three packed-BCD bytes as a date or a time: "24/05/17", "08:30:15".
QString bcdFieldsText(std::uint8_t a, std::uint8_t b, std::uint8_t c, char separator);

// "00012  0000012345  24/05/17  08:30:15*  01  A2": the record numbered seq.
QString punchTextLine(const PunchRecord& record, long long seq);

}  // namespace corvane
