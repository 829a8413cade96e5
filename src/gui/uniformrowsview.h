#pragma once
// A list view whose rows all take one size, placed by arithmetic: a row's place is its
// number times the row height, and only the rows in view are asked for their text.
// QListView's own layout visits every row to place it, which at tens of thousands of
// rows costs more than reading them; every one of its layout steps is replaced here.
// It is a QListView to assistive technology and to its users (rows, scroll ranges in
// either scroll mode, keys and hit tests as with uniform item sizes), in the system's
// fixed-pitch font, since its lines are columns.
//
// Every row takes the size of the widest row, so that each can be scrolled into view
// whole: the first row's look with the widest row's text, as widestText() names it (the
// view's own item delegate sizes rows so). A view whose model keeps its widest row says
// so there; by default it is the first row.

#include <QListView>

namespace corvane {

class UniformRowsView : public QListView {
    Q_OBJECT

  public:
    explicit UniformRowsView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

  protected:
    // The text of the row that shows widest: the first row's unless the view knows better.
    virtual QString widestText() const;
    // The size every row takes, asked again after a layout, a font or style change and
    // forgetRowSize(): the first row's with the widest text, and none while there are no
    // rows.
    virtual QSize rowSizeHint() const;
    void forgetRowSize() { rowSize_ = QSize(); }
    // Page Up and Page Down move by the whole rows in view less `rows` (at least one);
    // one, as QListView moves, unless set otherwise.
    void setPageOverlap(int rows) { pageOverlap_ = rows; }
    int rows() const;

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    QSize viewportSizeHint() const override;

  private:
    class RowDelegate;

    // rowSizeHint(), kept until forgotten; at least one pixel high.
    QSize rowSize() const;
    // The row whose band holds viewport coordinate y, unclamped.
    int rowAt(int y) const;

    mutable QSize rowSize_;
    int pageOverlap_ = 1;
};

}  // namespace corvane
