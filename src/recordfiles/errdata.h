#pragma once
// The record validator of the record-file tools: one verdict, good or bad, for a
// line of text that should hold a punch record of a given layout.
//
// The field tests are the same for every program; the digit scan that follows
// them differs, so each program hands the validator its own table.

#include <QByteArrayView>
#include <QStringView>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

class QWidget;

namespace corvane {
class Dialogs;
}

namespace corvane::recordfiles {

// DataType: which layout a line is judged as.
using DataType = std::int16_t;
inline constexpr DataType kTextRecord3789 = 0;     // 20 characters, mark "AA" at 19-20
inline constexpr DataType kTextRecord4637 = 1;     // 23 characters, with seconds
inline constexpr DataType kTextRecordVemtora = 2;  // 32 or 36 characters, mark at the end

// 1-based positions that must all be digits; first == 0 means no scan.
struct DigitScan {
    int first = 0;
    int last = 0;
};
using DigitScanTable = std::array<DigitScan, 3>;  // indexed by DataType

// The checker scans only the long layout; the converter scans the card parts too,
// since it builds records from hexadecimal dump text.
inline constexpr DigitScanTable kPlevorinDigitScan{{{0, 0}, {0, 0}, {3, 20}}};
inline constexpr DigitScanTable kOstrelDigitScan{{{3, 18}, {12, 23}, {3, 30}}};

// The characters of a text as the validator reads them.
inline std::u16string_view u16(QStringView s) {
    return {s.utf16(), std::size_t(s.size())};
}

inline constexpr bool isKnownDataType(int type) {
    return type >= 0 && type <= 2;
}

namespace detail {

// The field tests are a few instructions each and run on every line: always inlined,
// whatever the compiler's budget once the verdict itself is inlined into a scan.
#define CORVANE_FIELD_TEST [[gnu::always_inline]] constexpr

// Whether any of the tests failed, every test evaluated: the fields are checked without
// a branch per field.
template <class... Tests>
CORVANE_FIELD_TEST bool anyOf(Tests... tests) {
    return (0 | ... | static_cast<int>(tests)) != 0;
}

template <typename Ch>
CORVANE_FIELD_TEST char32_t code(Ch c) {
    return char32_t(static_cast<std::make_unsigned_t<Ch>>(c));
}

// Whether 1-based position p of the n characters at s holds "0".."9"; a position
// past the end holds nothing and fails.
template <typename Ch>
CORVANE_FIELD_TEST bool digitAt(const Ch* s, std::size_t n, std::size_t p) {
    return p <= n && code(s[p - 1]) - U'0' <= 9;
}

// The two characters at positions p, p+1 as one number that orders as the text
// does by character codes: each code plus one, so that a character cut off by the
// end of the line (0) orders before every character, and a field cut short before
// every bound that it begins.
template <typename Ch>
CORVANE_FIELD_TEST std::uint64_t fieldKey(const Ch* s, std::size_t n, std::size_t p) {
    const std::uint64_t first = p <= n ? code(s[p - 1]) + 1 : 0;
    const std::uint64_t second = p + 1 <= n ? code(s[p]) + 1 : 0;
    return first << 17 | second;
}

CORVANE_FIELD_TEST std::uint64_t boundKey(const char (&b)[3]) {
    return (std::uint64_t(b[0]) + 1) << 17 | (std::uint64_t(b[1]) + 1);
}

// The field at p lies between the two bounds, both included.
template <typename Ch>
CORVANE_FIELD_TEST bool fieldIn(const Ch* s, std::size_t n, std::size_t p, const char (&low)[3],
                                const char (&high)[3]) {
    return fieldKey(s, n, p) - boundKey(low) <= boundKey(high) - boundKey(low);
}

// The record mark: "A" once upper-cased.
template <typename Ch>
CORVANE_FIELD_TEST bool markAt(const Ch* s, std::size_t n, std::size_t p) {
    return p >= 1 && p <= n && (code(s[p - 1]) | 0x20) == U'a';
}

#undef CORVANE_FIELD_TEST
}  // namespace detail

// The verdict itself: true when the line is bad. `type` must be a known DataType.
// Every test is evaluated without branching on the earlier ones: a line of
// records is judged in a few dozen instructions.
template <typename Ch>
constexpr bool recordIsBad(std::basic_string_view<Ch> line, DataType type,
                           const DigitScanTable& scan) {
    using namespace detail;
    const Ch* s = line.data();
    const std::size_t n = line.size();
    std::size_t begin = 0, end = n;
    while (begin < end && s[begin] == Ch(' ')) ++begin;
    while (end > begin && s[end - 1] == Ch(' ')) --end;
    const std::size_t trimmed = end - begin;

    bool bad = false;
    switch (type) {
        case kTextRecord3789:
            bad = anyOf((trimmed != 20), !digitAt(s, n, 9), !digitAt(s, n, 10),
                        !fieldIn(s, n, 11, "01", "12"), !fieldIn(s, n, 13, "01", "31"),
                        !fieldIn(s, n, 15, "00", "23"), !fieldIn(s, n, 17, "00", "59"),
                        !markAt(s, n, 19), !markAt(s, n, 20));
            break;
        case kTextRecord4637:
            bad = anyOf((trimmed != 23), !digitAt(s, n, 12), !digitAt(s, n, 13),
                        !fieldIn(s, n, 14, "01", "12"), !fieldIn(s, n, 16, "00", "31"),
                        !fieldIn(s, n, 18, "00", "23"), !fieldIn(s, n, 20, "00", "59"),
                        !fieldIn(s, n, 22, "00", "59"));
            break;
        case kTextRecordVemtora:
            bad = anyOf((trimmed != 32 && trimmed != 36), !digitAt(s, n, 9), !digitAt(s, n, 10),
                        !fieldIn(s, n, 11, "01", "12"), !fieldIn(s, n, 13, "01", "31"),
                        !fieldIn(s, n, 15, "00", "23"), !fieldIn(s, n, 17, "00", "59"),
                        !markAt(s, n, n - 1), !markAt(s, n, n));
            break;
        default:
            return false;
    }
    if (bad) return true;
    const DigitScan range = scan[std::size_t(type)];
    if (range.first <= 0 || range.first > range.last) return false;
    if (std::size_t(range.last) > n) return true;  // a position past the end holds no digit
    // Every position tested, without a branch per position.
    bool notDigit = false;
    for (int p = range.first; p <= range.last; ++p) notDigit |= code(s[p - 1]) - U'0' > 9;
    return notDigit;
}

// True when every byte is below 80: the bytes are then the characters.
inline bool isAsciiBytes(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Eight bytes at a time: a line of records is short, a garbage line may not be.
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull) return false;
    }
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    return true;
}

// ErrData bound to one program's digit-scan table. An unknown DataType is a
// programming fault of the caller: it is shown in a message box (when the
// validator has dialogs to show it with) and judged good.
class ErrData {
  public:
    explicit ErrData(const DigitScanTable& scan, Dialogs* dialogs = nullptr,
                     QWidget* parent = nullptr)
        : scan_(scan), dialogs_(dialogs), parent_(parent) {}

    bool operator()(QStringView s, DataType type) const;
    bool operator()(std::u16string_view s, DataType type) const;
    // A text known to hold ASCII characters only, one byte each.
    bool judgeAscii(std::string_view s, DataType type) const {
        if (!isKnownDataType(type)) return unknownType();
        return recordIsBad(s, type, scan_);
    }
    // A line as read from a file, in the ANSI code page: judged by its characters.
    // Inline for the checker's scan, which judges every line of its files here.
    bool judgeBytes(QByteArrayView line, DataType type) const {
        if (isKnownDataType(type) && isAsciiBytes(line))
            return recordIsBad(std::string_view(line.data(), std::size_t(line.size())), type,
                               scan_);
        return judgeDecoded(line, type);
    }

  private:
    bool unknownType() const;
    bool judgeDecoded(QByteArrayView line, DataType type) const;

    DigitScanTable scan_;
    Dialogs* dialogs_;
    QWidget* parent_;
};

}  // namespace corvane::recordfiles
