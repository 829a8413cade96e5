#pragma once
// The converter's two cuts: an Intel HEX line down to its data field, and lines of
// dump text into records at the record separators.

#include "recordfiles/errdata.h"

#include <QString>
#include <QStringView>

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace corvane::recordfiles {

// The data field of one HEX line (its trailing blanks already removed): the byte
// count at positions 2-3 read as two hexadecimal digits, then twice that many
// characters from position 10, fewer when the line ends first. A line without a
// readable byte count holds no data: the field is empty.
template <typename Ch>
std::basic_string_view<Ch> hexDataField(std::basic_string_view<Ch> line) {
    auto digit = [](Ch c) -> int {
        if (c >= Ch('0') && c <= Ch('9')) return int(c - Ch('0'));
        if (c >= Ch('A') && c <= Ch('F')) return int(c - Ch('A')) + 10;
        if (c >= Ch('a') && c <= Ch('f')) return int(c - Ch('a')) + 10;
        return -1;
    };
    if (line.size() < 3) return {};
    const int high = digit(line[1]), low = digit(line[2]);
    if (high < 0 || low < 0 || line.size() <= 9) return {};
    return line.substr(9, std::size_t(2 * (high * 16 + low)));
}

// The machine-number prefix of a record: the number made whole (halves to the
// even neighbour), as its last two upper-case hexadecimal digits for the 3789
// layout, or its decimal text padded with zeros and cut to three characters for
// the 4637 layout.
QString machinePrefix(double machine, DataType type);

// How records are cut from the dump text of one layout.
struct RecordCut {
    int length;  // data characters of one record
    std::string_view separator;
    std::string_view mark;  // put after the data: "AA" for the 3789 layout
};
RecordCut recordCutOf(DataType type);  // the 3789 or the 4637 layout

// Cuts upper-cased dump text into records, line by line. A record that begins at
// the end of one line is carried into the next.
class RecordSplitter {
  public:
    static constexpr int kMaxRecord = 32;

    RecordSplitter(DataType type, QStringView prefix);

    // One line of dump text, as read: it is upper-cased and its trailing blanks
    // removed here. Calls record(std::u16string_view) for each record, in order:
    // the prefix, the candidate text and the mark. A callback that also takes a
    // std::string_view gets the records of ASCII text in one byte a character.
    template <typename Ch, typename Emit>
    void feed(std::basic_string_view<Ch> line, Emit&& record);

    // The carried text (for tests); empty when nothing is carried.
    std::u16string carry() const;

  private:
    template <typename Ch, typename Emit>
    void emitCandidate(const Ch* text, std::size_t n, bool withCarry, Emit& record);

    RecordCut cut_;
    char16_t record_[kMaxRecord];
    char record8_[kMaxRecord];
    int prefixLength_;
    bool prefixAscii_ = true;
    bool carryAscii_ = true;
    // Only a carry that can complete a record (shorter than a record) is kept in
    // full; a longer one can never be completed, so only its length counts.
    char16_t carry_[kMaxRecord];
    std::size_t carryLength_ = 0;
    std::u16string upper16_;
    std::string upper8_;
};

namespace detail {
inline char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}
inline char16_t upperChar(char16_t c) {
    return QChar(c).toUpper().unicode();
}
}  // namespace detail

template <typename Ch, typename Emit>
void RecordSplitter::emitCandidate(const Ch* text, std::size_t n, bool withCarry, Emit& record) {
    if (n == 0 && !(withCarry && carryLength_ > 0)) return;
    if constexpr (sizeof(Ch) == 1 && std::is_invocable_v<Emit&, std::string_view>) {
        unsigned char high = 0;
        for (std::size_t i = 0; i < n; ++i) high |= static_cast<unsigned char>(text[i]);
        if (high < 0x80 && prefixAscii_ && (!withCarry || carryAscii_)) {
            std::size_t at = std::size_t(prefixLength_);
            if (withCarry)
                for (std::size_t i = 0; i < carryLength_; ++i) record8_[at++] = char(carry_[i]);
            if (n > 0) std::memcpy(record8_ + at, text, n);
            at += n;
            for (char m : cut_.mark) record8_[at++] = m;
            record(std::string_view(record8_, at));
            return;
        }
    }
    std::size_t at = std::size_t(prefixLength_);
    if (withCarry) {
        std::copy(carry_, carry_ + carryLength_, record_ + at);
        at += carryLength_;
    }
    for (std::size_t i = 0; i < n; ++i)
        record_[at++] = char16_t(static_cast<std::make_unsigned_t<Ch>>(text[i]));
    for (char m : cut_.mark) record_[at++] = char16_t(m);
    record(std::u16string_view(record_, at));
}

template <typename Ch, typename Emit>
void RecordSplitter::feed(std::basic_string_view<Ch> raw, Emit&& record) {
    // Upper-case into a scratch line, without the trailing blanks.
    std::size_t n = raw.size();
    while (n > 0 && raw[n - 1] == Ch(' ')) --n;
    if (n == 0) return;  // no piece at all: the carry stays
    std::basic_string<Ch>& up = [this]() -> std::basic_string<Ch>& {
        if constexpr (sizeof(Ch) == 1)
            return upper8_;
        else
            return upper16_;
    }();
    up.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        if constexpr (sizeof(Ch) == 1)
            up[i] = detail::upperAscii(raw[i]);
        else
            up[i] = detail::upperChar(raw[i]);
    }
    const std::basic_string_view<Ch> line(up);

    Ch sep[8];
    const std::size_t sepLength = cut_.separator.size();
    for (std::size_t i = 0; i < sepLength; ++i) sep[i] = Ch(cut_.separator[i]);
    const std::basic_string_view<Ch> separator(sep, sepLength);
    const std::size_t L = std::size_t(cut_.length);

    std::size_t begin = 0;
    std::size_t found = line.find(separator);
    // Head.
    {
        const std::size_t end = found == line.npos ? line.size() : found;
        const std::size_t len = end - begin;
        if (len == L)
            emitCandidate(line.data() + begin, len, false, record);
        else if (len + carryLength_ == L)
            emitCandidate(line.data() + begin, len, true, record);
    }
    if (found == line.npos) return;  // only a head: the carry stays as it was
    begin = found + sepLength;
    // Middle pieces, then the tail.
    for (;;) {
        found = line.find(separator, begin);
        if (found == line.npos) break;
        const std::size_t len = found - begin;
        if (len <= L) emitCandidate(line.data() + begin, len, false, record);
        begin = found + sepLength;
    }
    const std::size_t tail = line.size() - begin;
    if (tail == L) {
        emitCandidate(line.data() + begin, tail, false, record);
        carryLength_ = 0;
    } else {
        carryLength_ = tail;
        if (tail < L) {
            char16_t high = 0;
            for (std::size_t i = 0; i < tail; ++i) {
                carry_[i] = char16_t(static_cast<std::make_unsigned_t<Ch>>(line[begin + i]));
                high |= carry_[i];
            }
            carryAscii_ = high < 0x80;
        }
    }
}

}  // namespace corvane::recordfiles
