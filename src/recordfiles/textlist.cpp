#include "recordfiles/textlist.h"

#include <algorithm>

namespace corvane::recordfiles {

QStringView TextList::at(qsizetype i) const {
    const Entry& e = entries_[std::size_t(i)];
    return QStringView(e.text, qsizetype(e.size));
}

void TextList::clear() {
    blocks_.clear();
    blockUsed_ = blockSize_ = 0;
    entries_.clear();
}

char16_t* TextList::grow(std::size_t n) {
    if (blocks_.empty() || blockSize_ - blockUsed_ < n) {
        blockSize_ = std::max(kBlock, n);
        blocks_.emplace_back(new char16_t[blockSize_]);
        blockUsed_ = 0;
    }
    char16_t* at = blocks_.back().get() + blockUsed_;
    blockUsed_ += n;
    entries_.push_back({at, n});
    return at;
}

void TextList::append(std::u16string_view text) {
    std::copy(text.begin(), text.end(), grow(text.size()));
}

namespace {
template <typename Ch>
void writeNumbered(char16_t* out, qint64 n, const Ch* text, std::size_t size) {
    qint64 v = n % 100000;
    if (v < 0) v = -v;
    for (int i = 4; i >= 0; --i, v /= 10) out[i] = char16_t(u'0' + v % 10);
    out[5] = out[6] = u' ';
    std::transform(text, text + size, out + 7,
                   [](Ch c) { return char16_t(static_cast<std::make_unsigned_t<Ch>>(c)); });
}
}  // namespace

void TextList::appendNumbered(qint64 n, std::u16string_view text) {
    writeNumbered(grow(7 + text.size()), n, text.data(), text.size());
}

void TextList::appendNumbered(qint64 n, std::string_view latin1) {
    writeNumbered(grow(7 + latin1.size()), n, latin1.data(), latin1.size());
}

QStringList TextList::toStringList() const {
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) out << at(i).toString();
    return out;
}

void TextListModel::setTexts(TextList texts) {
    beginResetModel();
    texts_ = std::move(texts);
    endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(texts_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= texts_.size()) return {};
    return texts_.at(index.row()).toString();
}

}  // namespace corvane::recordfiles
