#pragma once
// A long list of short texts kept in a few large blocks: lists of tens of thousands
// of lines (a dump, a collection, the converter's records), which a list of separate
// strings or widget items would allocate one by one.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class TextList {
  public:
    qsizetype size() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    // Row i as shown.
    QString at(qsizetype i) const;
    // The row that shows widest, roughly (a wide East Asian character counts twice, a
    // line number its seven characters): the first of them, or -1 when there are none.
    // A list view sizes every row by it without reading them all.
    qsizetype widestRow() const { return widestRow_; }
    void clear();
    void removeAt(qsizetype i);
    // The rows of another list after these, taken over without copying.
    void append(TextList&& more);

    void append(std::u16string_view text);
    void append(std::string_view latin1);
    void append(QStringView text) {
        append(std::u16string_view(text.utf16(), size_t(text.size())));
    }
    // A line number as five digits (its last five), two blanks and the text.
    void appendNumbered(qint64 n, std::u16string_view text);
    void appendNumbered(qint64 n, std::string_view latin1);

    QStringList toStringList() const;

  private:
    // A text is kept one byte a character when every character fits (Latin-1), else
    // in UTF-16; a row's line number is kept as a number and written when shown.
    struct Entry {
        const char* bytes;
        std::uint32_t size;   // characters, and kWide when the bytes are UTF-16
        std::int32_t number;  // the line number shown in front, or -1
    };
    static constexpr std::uint32_t kWide = 1u << 31;

    // Room for a row of byteCount bytes, its entry made.
    char* room(std::size_t byteCount, std::uint32_t size, qint64 number);
    template <typename Ch>
    void addText(const Ch* text, std::size_t n, qint64 number);
    // How wide a row shows, in narrow characters.
    static int shownWidth(const Entry& e);
    // Row i is the widest when it shows wider than the widest so far.
    void weigh(qsizetype i);
    void findWidest();

    static constexpr std::size_t kBlock = 1 << 16;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0;
    std::size_t blockSize_ = 0;
    std::vector<Entry> entries_;
    qsizetype widestRow_ = -1;
    int widestWidth_ = 0;
};

}  // namespace corvane
