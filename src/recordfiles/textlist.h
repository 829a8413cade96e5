#pragma once
// A list model over a TextList: the converter and the checker list tens of thousands
// of records.

#include "gui/textlist.h"

#include <QAbstractListModel>
#include <QStringView>

namespace corvane::recordfiles {

// The texts of a TextList as the rows of a list view. Rows come in whole lists, each
// announced to the views in one reset or one insertion, however many rows it holds.
class TextListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;
    void setTexts(TextList texts);
    void appendTexts(TextList more);
    void appendText(QStringView text);
    void removeText(int row);
    void clear();
    const TextList& texts() const { return texts_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    TextList texts_;
};

}  // namespace corvane::recordfiles
