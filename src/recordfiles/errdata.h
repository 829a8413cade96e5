#pragma once
// The record validator of the record-file tools: one verdict, good or bad, for a
// line of text that should hold a punch record of a given layout.
//
// The field tests are the same for every program; the digit scan that follows
// them differs, so each program hands the validator its own table.

#include <QByteArrayView>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>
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

template <typename Ch>
constexpr bool isDigit(Ch c) {
    return c >= Ch('0') && c <= Ch('9');
}

template <typename Ch>
constexpr char32_t code(Ch c) {
    return char32_t(static_cast<std::make_unsigned_t<Ch>>(c));
}

// The character at 1-based position p, or 0 past the end (0 passes no test).
template <typename Ch>
constexpr char32_t at(std::basic_string_view<Ch> s, int p) {
    return static_cast<std::size_t>(p) <= s.size() ? code(s[std::size_t(p) - 1]) : 0;
}

// The two characters at p, p+1 compared with two-character bounds as text is
// compared by character codes: a field cut short by the end of the line orders
// before every bound it begins.
template <typename Ch>
constexpr bool fieldInRange(std::basic_string_view<Ch> s, int p, const char* low,
                            const char* high) {
    const std::size_t start = std::size_t(p) - 1;
    const std::size_t n = start >= s.size() ? 0 : std::min<std::size_t>(2, s.size() - start);
    auto compare = [&](const char* bound) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (i == n) return -1;
            const char32_t c = code(s[start + i]);
            const char32_t b = char32_t(static_cast<unsigned char>(bound[i]));
            if (c != b) return c < b ? -1 : 1;
        }
        return 0;
    };
    return compare(low) >= 0 && compare(high) <= 0;
}

template <typename Ch>
constexpr bool isMarkA(char32_t c) {
    return c == U'A' || c == U'a';
}

}  // namespace detail

// The verdict itself: true when the line is bad. `type` must be a known DataType.
template <typename Ch>
constexpr bool recordIsBad(std::basic_string_view<Ch> s, DataType type,
                           const DigitScanTable& scan) {
    using namespace detail;
    std::size_t begin = 0, end = s.size();
    while (begin < end && s[begin] == Ch(' ')) ++begin;
    while (end > begin && s[end - 1] == Ch(' ')) --end;
    const std::size_t trimmed = end - begin;

    bool bad = false;
    switch (type) {
        case kTextRecord3789:
            bad = trimmed != 20 || !isDigit(at(s, 9)) || !isDigit(at(s, 10)) ||
                  !fieldInRange(s, 11, "01", "12") || !fieldInRange(s, 13, "01", "31") ||
                  !fieldInRange(s, 15, "00", "23") || !fieldInRange(s, 17, "00", "59") ||
                  !isMarkA<Ch>(at(s, 19)) || !isMarkA<Ch>(at(s, 20));
            break;
        case kTextRecord4637:
            bad = trimmed != 23 || !isDigit(at(s, 12)) || !isDigit(at(s, 13)) ||
                  !fieldInRange(s, 14, "01", "12") || !fieldInRange(s, 16, "00", "31") ||
                  !fieldInRange(s, 18, "00", "23") || !fieldInRange(s, 20, "00", "59") ||
                  !fieldInRange(s, 22, "00", "59");
            break;
        case kTextRecordVemtora: {
            const int n = int(s.size());
            bad = (trimmed != 32 && trimmed != 36) || !isDigit(at(s, 9)) || !isDigit(at(s, 10)) ||
                  !fieldInRange(s, 11, "01", "12") || !fieldInRange(s, 13, "01", "31") ||
                  !fieldInRange(s, 15, "00", "23") || !fieldInRange(s, 17, "00", "59") || n < 2 ||
                  !isMarkA<Ch>(at(s, n - 1)) || !isMarkA<Ch>(at(s, n));
            break;
        }
        default:
            return false;
    }
    if (bad) return true;
    const DigitScan range = scan[std::size_t(type)];
    if (range.first > 0)
        for (int p = range.first; p <= range.last; ++p)
            if (!isDigit(at(s, p))) return true;
    return false;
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
    // A line as read from a file, in the ANSI code page: judged by its characters.
    bool judgeBytes(QByteArrayView line, DataType type) const;

    const DigitScanTable& digitScan() const { return scan_; }

  private:
    bool unknownType() const;

    DigitScanTable scan_;
    Dialogs* dialogs_;
    QWidget* parent_;
};

// True when every byte is below 80: the bytes are then the characters.
bool isAsciiBytes(QByteArrayView bytes);

}  // namespace corvane::recordfiles
