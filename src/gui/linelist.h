#pragma once
// A list box of text lines that may grow to tens of thousands: a dump, a collection,
// a card list. The lines live in one text buffer with their ends beside it, so that a
// line costs its characters and one index, and a QListView with uniform row heights
// shows them in rows of one height, the widest line's size: appending a line, laying the
// rows out and painting them take the same time at any length of the list. It is a
// QListView to assistive technology and to its users, but lays its rows out itself:
// every one of QListView's layout steps, which visit all rows, is replaced here.
//
// Lines added in a row are announced to the view (and to assistive technology) in one
// insertion once the event loop runs, not one by one. count() and text() see every
// line at once.

#include <QListView>
#include <QString>
#include <QStringList>

#include <memory>

namespace corvane {

class LineList final : public QListView {
    Q_OBJECT

  public:
    explicit LineList(QWidget* parent = nullptr);
    ~LineList() override;

    void addItem(const QString& line);
    void addItems(const QStringList& lines);
    void clear();

    int count() const;
    // Line `row` (from 0), or an empty text outside the list.
    QString text(int row) const;
    // The widest line as the font shows it, roughly: a wide (East Asian) character
    // counts twice.
    QString widestLine() const;

    // The current line, or -1.
    int currentRow() const;
    void setCurrentRow(int row);
    void scrollToEnd();

    // Tells the view about the lines added since it last heard of them, in one
    // insertion. The event loop does this by itself; a caller that asks the view about
    // its rows before the loop ran calls it first.
    void announceLines();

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
    void changeEvent(QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    QSize viewportSizeHint() const override;

  private:
    class Model;
    // The size of every row: the widest line's.
    QSize rowSize() const;
    int shownRows() const;
    int rowAt(int y) const;

    Model* model_;
    bool announcing_ = false;
    mutable QSize rowSize_;
};

}  // namespace corvane
