#pragma once
// The reply that both identity commands share, and how its eight data bytes read as
// the firmware serial number and as the OEM customer name.
//
// Reply layout: bytes 0 to 2 a header (not examined), 3 to 10 the data, 11 the XOR
// of bytes 0 to 10 (the commands' check position).

#include <QByteArrayView>
#include <QString>

namespace corvane::identity {

constexpr int kReplyLength = 12;

// Thirteen characters: data bytes 3 to 7 as two upper-case hexadecimal digits each,
// then bytes 8 to 10 as one character each. A byte that is no one-byte character of
// the code page (81 to FF) shows as '?', and a 00 byte ends the text.
QString firmwareSerialNumber(QByteArrayView reply);

// Four characters: the byte pairs 3-4, 5-6, 7-8 and 9-10, high byte first, each one
// double-byte character of the code page; a pair whose high byte is 00 gives the
// one-byte character of its low byte. A pair that is no character shows as '?', and
// a NUL character ends the text.
QString oemCustomerName(QByteArrayView reply);

}  // namespace corvane::identity
