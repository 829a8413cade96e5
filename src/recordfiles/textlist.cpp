#include "recordfiles/textlist.h"

namespace corvane::recordfiles {

void TextListModel::setTexts(TextList texts) {
    beginResetModel();
    texts_ = std::move(texts);
    endResetModel();
}

void TextListModel::appendTexts(TextList more) {
    if (more.isEmpty()) return;
    const int first = int(texts_.size());
    beginInsertRows({}, first, first + int(more.size()) - 1);
    texts_.append(std::move(more));
    endInsertRows();
}

void TextListModel::appendText(QStringView text) {
    TextList one;
    one.append(text);
    appendTexts(std::move(one));
}

void TextListModel::removeText(int row) {
    if (row < 0 || row >= texts_.size()) return;
    beginRemoveRows({}, row, row);
    texts_.removeAt(row);
    endRemoveRows();
}

void TextListModel::clear() {
    if (texts_.isEmpty()) return;
    setTexts({});
}

QString TextListModel::widestText() const {
    const qsizetype row = texts_.widestRow();
    return row < 0 ? QString() : texts_.at(row);
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(texts_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= texts_.size()) return {};
    return texts_.at(index.row());
}

QString TextListView::widestText() const {
    if (const auto* texts = qobject_cast<const TextListModel*>(model())) return texts->widestText();
    return UniformRowsView::widestText();
}

}  // namespace corvane::recordfiles
