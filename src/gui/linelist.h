#pragma once
// A list box of text lines that may grow to tens of thousands: a dump, a collection,
// a card list. The lines live in a TextList (a few large blocks, one byte a character
// where the text allows), so that a line costs its characters and one index, and a
// UniformRowsView shows them in rows of
// one size, the widest line's: appending a line, laying the rows out and painting them
// take the same time at any length of the list. Page Up and Page Down move by the
// whole rows in view.
//
// Lines added in a row are announced to the view (and to assistive technology) in one
// insertion once the event loop runs, not one by one. count() and text() see every
// line at once.

#include "gui/uniformrowsview.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace corvane {

class LineList final : public UniformRowsView {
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

  protected:
    QString widestText() const override;
    QSize rowSizeHint() const override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void reset() override;

  private:
    class Model;

    Model* model_;
    bool announcing_ = false;
};

}  // namespace corvane
