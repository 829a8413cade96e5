#pragma once
// A long list of short texts kept in one buffer, and a list model over it: the
// converter lists tens of thousands of records, which a list of separate strings
// or widget items would allocate one by one.

#include <QAbstractListModel>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::recordfiles {

class TextList {
  public:
    qsizetype size() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    QStringView at(qsizetype i) const;
    void clear();

    void append(std::u16string_view text);
    void append(QStringView text) {
        append(std::u16string_view(text.utf16(), size_t(text.size())));
    }
    // A line number as five digits (its last five), two blanks and the text.
    void appendNumbered(qint64 n, std::u16string_view text);
    void appendNumbered(qint64 n, std::string_view latin1);

    QStringList toStringList() const;

  private:
    struct Entry {
        const char16_t* text;
        std::size_t size;
    };
    // Room for n characters; the texts live in blocks that never move, so a
    // growing list copies none of them.
    char16_t* grow(std::size_t n);

    static constexpr std::size_t kBlock = 1 << 15;
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    std::size_t blockUsed_ = 0;
    std::size_t blockSize_ = 0;
    std::vector<Entry> entries_;
};

// The texts of a TextList as the rows of a list view.
class TextListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;
    void setTexts(TextList texts);
    const TextList& texts() const { return texts_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    TextList texts_;
};

}  // namespace corvane::recordfiles
