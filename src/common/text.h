#pragma once
// Number-to-text and text-to-number rules shared by every window and tool.
// Windows call these; they never format numbers by hand.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace corvane {

// A number as the general conversion writes it: one leading blank when it is
// not negative (" 5"), the minus sign otherwise ("-5").
QString signedNumberText(long long n);

// Plain decimal digits, no blank ("5").
QString plainNumberText(long long n);

// Decimal digits with leading zeros to the given width; wider numbers keep all digits.
QString zeroPaddedText(long long n, int width);

// One byte as two upper-case hexadecimal digits ("0A").
QString hexByteText(std::uint8_t b);

// Bytes as hexadecimal text, two upper-case digits a byte, no separator.
QString hexText(QByteArrayView bytes);

// Bytes as upper-case hexadecimal numbers without leading zero, one blank between them.
QString spacedHexText(QByteArrayView bytes);

// Bytes as decimal numbers without leading zeros, joined by two blanks: "5  3  11  13".
QString decimalBytesText(QByteArrayView bytes);

// The number that the leading characters of a typed text spell, blanks ignored
// anywhere in it; 0 when the text does not begin with a number.
double leadingNumber(QStringView text);

// The same for hexadecimal digits of either case, as a byte: 0 when the text does not
// begin with a digit; nothing when its digits do not fit a byte.
std::optional<std::uint8_t> leadingHexByte(QStringView text);

// A whole number from a value, halves going to the even neighbour (12.5 -> 12, 13.5 -> 14).
long long roundHalfEven(double v);

// The whole text, blanks at either end removed, read as a decimal number; nothing
// when any other character stands in it.
std::optional<double> wholeTextNumber(QStringView text);

// How a machine number typed into a box is read. Only 0 to 255 is ever sent;
// nothing means no transaction starts.
enum class MachineNumberForm {
    WholeText,      // the whole text, blanks at either end removed, must be a number
    LeadingDigits,  // the leading number of the text; a text without one gives 0
};
std::optional<std::uint8_t> machineNumberRule(QStringView text, MachineNumberForm form);

}  // namespace corvane
