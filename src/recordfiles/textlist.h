#pragma once
// A list model over a TextList, and the view that shows it: the converter and the
// checker list tens of thousands of records.

#include "gui/textlist.h"
#include "gui/uniformrowsview.h"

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
    // The row that shows widest, as shown; empty when there are no rows.
    QString widestText() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    TextList texts_;
};

// A list view whose rows, when its model is a TextListModel, are every one as wide as
// the widest, so that a long record after short ones can still be scrolled into view
// whole.
class TextListView final : public UniformRowsView {
    Q_OBJECT
  public:
    using UniformRowsView::UniformRowsView;

  protected:
    QString widestText() const override;
};

}  // namespace corvane::recordfiles
