#pragma once
// The list box over a TextListModel: a QListView whose rows all have the height and
// width of the first row, as with uniform item sizes, but laid out by arithmetic.
// QListView's own layout visits every row to place it, which at tens of thousands of
// records costs more than reading them; here a row's place is its number times the
// row height, and only the rows in view are asked for their text.

#include <QListView>

namespace corvane::recordfiles {

class TextListView : public QListView {
    Q_OBJECT
  public:
    explicit TextListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    QSize viewportSizeHint() const override;

  private:
    // The size of every row: the first row's.
    QSize rowSize() const;
    int rows() const;
    // The row whose band holds viewport coordinate y, unclamped.
    int rowAt(int y) const;

    mutable QSize rowSize_;
};

}  // namespace corvane::recordfiles
