/*
 * Packs row texts end to end into large character blocks and keeps a small entry per row that
 * points at its bytes. Every append goes through addText(), which picks one or two bytes a
 * character, gets space and an entry from room(), fills it, then calls weigh(). The widest row's
 * number and width are kept up to date by each append and removal. Blocks are freed together, by
 * clear() or with the list, so an entry's pointer holds until then.
 */
#include "gui/textlist.h"

#include <algorithm>
#include <cstring>

namespace corvane {

// The row number is not checked: i must lie in 0 to size() - 1.
QString TextList::at(qsizetype i) const {
    const Entry& e = entries_[std::size_t(i)];
    const std::uint32_t n = e.size & ~kWide;
    QString row;
    qsizetype at = 0;
    if (e.number >= 0) {
        row.resize(7 + qsizetype(n));
        int v = e.number;
        // Digits are filled from the right, so 42 becomes 00042.
        for (int k = 4; k >= 0; --k, v /= 10) row[k] = QChar(u'0' + v % 10);
        row[5] = row[6] = QChar(u' ');
        at = 7;
    } else {
        row.resize(qsizetype(n));
    }
    QChar* out = row.data() + at;
    if (e.size & kWide) {
        std::memcpy(out, e.bytes, n * sizeof(char16_t));
    } else {
        // The step through uint8_t keeps bytes above 0x7F positive: 0xE9 must become U+00E9, not a
        // sign-extended 0xFFE9.
        for (std::uint32_t k = 0; k < n; ++k) out[k] = QChar(char16_t(std::uint8_t(e.bytes[k])));
    }
    return row;
}

void TextList::clear() {
    blocks_.clear();
    blockUsed_ = blockSize_ = 0;
    entries_.clear();
    widestRow_ = -1;
    widestWidth_ = 0;
}

int TextList::shownWidth(const Entry& e) {
    const std::uint32_t n = e.size & ~kWide;
    const int number = e.number >= 0 ? 7 : 0;
    if (!(e.size & kWide)) return number + int(n);
    int width = number;
    for (std::uint32_t k = 0; k < n; ++k) {
        char16_t c;  // the text may start at an odd byte of its block
        std::memcpy(&c, e.bytes + k * sizeof(char16_t), sizeof c);
        width += c >= 0x1100 ? 2 : 1;
    }
    return width;
}

void TextList::weigh(qsizetype i) {
    // A strict comparison keeps the first of equally wide rows; the test for -1 lets an empty row
    // of width 0 count as widest when it is the first.
    if (const int w = shownWidth(entries_[std::size_t(i)]); widestRow_ < 0 || w > widestWidth_) {
        widestWidth_ = w;
        widestRow_ = i;
    }
}

void TextList::findWidest() {
    widestRow_ = -1;
    widestWidth_ = 0;
    for (qsizetype i = 0; i < size(); ++i) weigh(i);
}

char* TextList::room(std::size_t byteCount, std::uint32_t size, qint64 number) {
    if (blocks_.empty() || blockSize_ - blockUsed_ < byteCount) {
        // A text longer than kBlock gets a block of exactly its own length. The rest of the block
        // before it stays unused.
        blockSize_ = std::max(kBlock, byteCount);
        blocks_.emplace_back(new char[blockSize_]);
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    blockUsed_ += byteCount;
    // Only the last five digits are stored: 123456 becomes 23456. The caller still has to write
    // the bytes.
    entries_.push_back({at, size, number < 0 ? -1 : std::int32_t(number % 100000)});
    return at;
}

template <typename Ch>
void TextList::addText(const Ch* text, std::size_t n, qint64 number) {
    if constexpr (sizeof(Ch) == 1) {
        char* out = room(n, std::uint32_t(n), number);
        if (n > 0) std::memcpy(out, text, n);  // an empty view may hold no data at all
    } else {
        char16_t widest = 0;
        for (std::size_t k = 0; k < n; ++k) widest = std::max<char16_t>(widest, text[k]);
        if (widest < 0x100) {
            // Every character fits one byte: kept so, at half the room.
            char* out = room(n, std::uint32_t(n), number);
            for (std::size_t k = 0; k < n; ++k) out[k] = char(text[k]);
        } else {
            std::memcpy(room(n * sizeof(char16_t), std::uint32_t(n) | kWide, number), text,
                        n * sizeof(char16_t));
        }
    }
    // Comes last, because weigh() reads the new entry and its bytes.
    weigh(size() - 1);
}

// Only the entry goes; its text stays in the block until clear().
void TextList::removeAt(qsizetype i) {
    entries_.erase(entries_.begin() + i);
    // The other rows are looked through only when the widest one goes.
    if (i == widestRow_)
        findWidest();
    else if (i < widestRow_)
        --widestRow_;
}

// Row numbers shift by this list's size, so it is read before the insertion: after 3 rows, the
// other list's widest row 1 becomes row 4.
void TextList::append(TextList&& more) {
    if (more.entries_.empty()) return;
    if (widestRow_ < 0 || more.widestWidth_ > widestWidth_) {
        widestRow_ = size() + more.widestRow_;
        widestWidth_ = more.widestWidth_;
    }
    entries_.insert(entries_.end(), more.entries_.begin(), more.entries_.end());
    // The rows keep pointing into their blocks, which move over whole; new rows go
    // into the last block taken over.
    for (auto& block : more.blocks_) blocks_.push_back(std::move(block));
    blockUsed_ = more.blockUsed_;
    blockSize_ = more.blockSize_;
    more.clear();
}

void TextList::append(std::u16string_view text) {
    addText(text.data(), text.size(), -1);
}

void TextList::append(std::string_view latin1) {
    addText(latin1.data(), latin1.size(), -1);
}

// The sign is dropped, since a negative number means no line number to room(): -12 shows as 00012.
void TextList::appendNumbered(qint64 n, std::u16string_view text) {
    addText(text.data(), text.size(), n < 0 ? -n : n);
}

void TextList::appendNumbered(qint64 n, std::string_view latin1) {
    addText(latin1.data(), latin1.size(), n < 0 ? -n : n);
}

QStringList TextList::toStringList() const {
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) out << at(i);
    return out;
}

}  // namespace corvane
