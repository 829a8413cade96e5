/*
 * Places, paints and hit-tests rows from one cached row size, with no stored position for any row.
 * rowSize() fills the cache through rowSizeHint(), the delegate and widestText(); rowAt() turns a
 * viewport height into a row and visualRect() turns a row into a rectangle, and the other methods
 * build on these. The vertical scroll bar counts rows in one scroll mode and pixels in the other,
 * so its value goes through verticalOffset() before it is used as a distance. The cache has to be
 * dropped before updateGeometries() runs, or the scroll ranges follow the old size.
 */
#include "gui/uniformrowsview.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace corvane {

// A row's size is its look with the widest text in it, so that no row is cut.
class UniformRowsView::RowDelegate final : public QStyledItemDelegate {
  public:
    explicit RowDelegate(UniformRowsView* view) : QStyledItemDelegate(view), view_(view) {}

    // initStyleOption() fills in the row's font, icon and its own text, so the widest text has to
    // replace that text afterwards. The style then measures the whole item, margins included.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.text = view_->widestText();
        const QWidget* w = opt.widget;
        const QStyle* style = w ? w->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), w);
    }

  private:
    UniformRowsView* view_;
};

UniformRowsView::UniformRowsView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    // The lines are columns: they line up in the fixed-pitch font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // setItemDelegate() takes no ownership; the delegate is deleted with the view because the view
    // is its parent.
    setItemDelegate(new RowDelegate(this));
}

QString UniformRowsView::widestText() const {
    if (!model() || rows() == 0) return {};
    return model()->index(0, 0, rootIndex()).data(Qt::DisplayRole).toString();
}

// No rows, no row size: an empty list has nothing to scroll sideways.
QSize UniformRowsView::rowSizeHint() const {
    if (!model() || rows() == 0) return {};
    QStyleOptionViewItem option;
    // Puts the view's font and widget into the option; the delegate takes the style to measure
    // with from that widget.
    initViewItemOption(&option);
    return itemDelegate()->sizeHint(option, model()->index(0, 0, rootIndex()));
}

QSize UniformRowsView::rowSize() const {
    // An invalid size marks a forgotten cache. The stored size is at least 0 by 1, so it is valid
    // even for an empty list, and the divisions by row height elsewhere never divide by zero.
    if (!rowSize_.isValid()) {
        const QSize size = rowSizeHint();
        rowSize_ = QSize(std::max(size.width(), 0), std::max(size.height(), 1));
    }
    return rowSize_;
}

int UniformRowsView::rows() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

// With rows 20 high and an offset of 100, y = 35 gives 135 / 20 = row 6. Places above row 0 need
// their own test, as -5 / 20 would round to 0. The result may lie past the last row, so callers
// check or clamp it.
int UniformRowsView::rowAt(int y) const {
    const int h = rowSize().height();
    const int at = y + verticalOffset();
    return at < 0 ? -1 : at / h;
}

int UniformRowsView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int UniformRowsView::verticalOffset() const {
    const int value = verticalScrollBar()->value();
    // Per item, the bar's value is the number of rows scrolled past: 3 rows of 20 make 60 pixels.
    return verticalScrollMode() == ScrollPerItem ? value * rowSize().height() : value;
}

QRect UniformRowsView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()) return {};
    const QSize size = rowSize();
    // A row reaches at least to the viewport's right edge at any sideways scroll, so its highlight
    // spans the view even when the text is short.
    return {-horizontalOffset(), index.row() * size.height() - verticalOffset(),
            std::max(size.width(), viewport()->width() + horizontalOffset()), size.height()};
}

// Targets may fall outside the scroll range, since setValue() clamps them: row 2 placed at the
// bottom of a 10-row view gives -7, which becomes 0.
void UniformRowsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model()) return;
    const int h = rowSize().height();
    const int page = viewport()->height();
    const bool perItem = verticalScrollMode() == ScrollPerItem;
    const int shown = std::max(1, page / h);  // whole rows in view
    QScrollBar* bar = verticalScrollBar();
    const int row = index.row();
    // The scroll bar's value that puts the row's top at a pixel offset from the top.
    auto valueFor = [&](int top) { return perItem ? top : top * h; };
    int first = perItem ? bar->value() : bar->value() / h;
    switch (hint) {
        case PositionAtTop:
            bar->setValue(valueFor(row));
            return;
        case PositionAtBottom:
            if (perItem)
                bar->setValue(row - shown + 1);
            else
                bar->setValue(row * h + h - page);
            return;
        case PositionAtCenter:
            // With 10 rows in view, row 50 is centred by a first row of 45.
            if (perItem)
                bar->setValue(row - shown / 2);
            else
                bar->setValue(row * h + h / 2 - page / 2);
            return;
        case EnsureVisible:
            // Moves as little as possible, and not at all for a row already whole in view. With 10
            // rows shown from row 5, row 30 gives 21, so rows 21 to 30 show.
            if (perItem) {
                if (row < first)
                    bar->setValue(row);
                else if (row >= first + shown)
                    bar->setValue(row - shown + 1);
            } else {
                // The same in pixels: row 30 at height 20 ends at 620, so a 205-pixel page scrolls
                // to 415.
                const int top = row * h;
                if (top < bar->value())
                    bar->setValue(top);
                else if (top + h > bar->value() + page)
                    bar->setValue(top + h - page);
            }
            return;
    }
}

QModelIndex UniformRowsView::indexAt(const QPoint& point) const {
    const int row = rowAt(point.y());
    // A negative y is refused by itself, because in a scrolled list rowAt() would find a row
    // hidden above the viewport. The x coordinate does not matter: a row is hit across the whole
    // width.
    if (point.y() < 0 || row < 0 || row >= rows()) return {};
    return model()->index(row, 0, rootIndex());
}

QModelIndex UniformRowsView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = rows();
    if (count == 0) return {};
    // Without a current row the count starts from -1, so Down goes to row 0, and Up is clamped to
    // row 0 as well.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    // Ten whole rows in view with an overlap of 1 move by 9; the lower limit keeps the keys
    // working in a view less than one row high.
    const int page = std::max(1, viewport()->height() / rowSize().height() - pageOverlap_);
    int row = current;
    switch (action) {
        case MoveUp:
        case MovePrevious:
            row = current - 1;
            break;
        case MoveDown:
        case MoveNext:
            row = current + 1;
            break;
        case MovePageUp:
            row = current - page;
            break;
        case MovePageDown:
            row = current + page;
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = count - 1;
            break;
        default:
            // Left, Right and other actions keep the current row, as there is one column.
            return currentIndex();
    }
    return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

void UniformRowsView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    const int count = rows();
    if (count == 0) return;
    // A rectangle dragged upwards may have a negative height; normalized, its top is the smaller
    // y.
    const QRect r = rect.normalized();
    const int first = rowAt(r.top()), last = rowAt(r.bottom());
    // A rectangle wholly above or below the rows leaves the selection as it was. Otherwise its
    // ends are clamped to real rows and selected as one range.
    if (last < 0 || first >= count) return;
    selectionModel()->select(
        QItemSelection(model()->index(std::max(first, 0), 0, rootIndex()),
                       model()->index(std::min(last, count - 1), 0, rootIndex())),
        flags);
}

QRegion UniformRowsView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int h = rowSize().height();
    // Ranges are cut to the rows in view, and each adds one rectangle. Selecting rows 0 to 49999
    // with rows 100 to 120 in view gives a single rectangle 21 rows high.
    const int firstShown = std::max(rowAt(0), 0), lastShown = rowAt(viewport()->height());
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex()) continue;
        const int first = std::max(range.top(), firstShown);
        const int last = std::min(range.bottom(), lastShown);
        if (first > last) continue;
        const QRect top = visualRect(model()->index(first, 0, rootIndex()));
        region += QRect(top.left(), top.top(), top.width(), (last - first + 1) * h);
    }
    return region;
}

// Rows were added, removed or replaced, or the font changed: the row size is asked
// again, and the scroll bars set from it.
void UniformRowsView::doItemsLayout() {
    // Forgotten first, since the base class's layout step calls updateGeometries(), which measures
    // again. Calling QAbstractItemView directly passes over QListView's walk through the rows.
    rowSize_ = QSize();
    QAbstractItemView::doItemsLayout();
}

void UniformRowsView::updateGeometries() {
    const QSize size = rowSize();
    const QSize room = viewport()->size();
    const int count = rows();
    QScrollBar* v = verticalScrollBar();
    if (verticalScrollMode() == ScrollPerItem) {
        const int shown = std::max(1, room.height() / size.height());
        v->setSingleStep(1);
        v->setPageStep(shown);
        // The last value shows the last full page: 100 rows with 10 in view scroll from 0 to 90.
        v->setRange(0, std::max(0, count - shown));
    } else {
        v->setSingleStep(size.height());
        v->setPageStep(room.height());
        // In pixels, 100 rows of 20 in a 205-pixel viewport scroll up to 1795.
        v->setRange(0, std::max(0, count * size.height() - room.height()));
    }
    QScrollBar* h = horizontalScrollBar();
    h->setSingleStep(std::max(1, size.height()));
    h->setPageStep(room.width());
    // Sideways scrolling is in pixels in both modes, and there is none when the widest row fits.
    h->setRange(0, std::max(0, size.width() - room.width()));
    QAbstractItemView::updateGeometries();
}

void UniformRowsView::resizeEvent(QResizeEvent* event) {
    // The base class sets the scroll ranges for the new viewport. The cached row size stays, as it
    // does not depend on the viewport.
    QAbstractItemView::resizeEvent(event);
}

void UniformRowsView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Dropped before updateGeometries(), so that the ranges are computed from a row measured
        // in the new font or style.
        rowSize_ = QSize();
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}

void UniformRowsView::scrollContentsBy(int dx, int dy) {
    // Per item, dy arrives as a number of rows and is turned into pixels.
    if (verticalScrollMode() == ScrollPerItem) dy *= rowSize().height();
    QAbstractItemView::scrollContentsBy(dx, dy);
}

void UniformRowsView::paintEvent(QPaintEvent* event) {
    const int count = rows();
    if (count == 0) return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect area = event->rect();
    // Only rows touching the exposed area are painted, so the model is not asked for the others'
    // text here. Clamping keeps both ends on real rows when the area reaches below the list.
    const int first = std::clamp(rowAt(area.top()), 0, count - 1);
    const int last = std::clamp(rowAt(area.bottom()), 0, count - 1);
    const QModelIndex current = currentIndex();
    const bool focus = hasFocus() && current.isValid();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        // A fresh copy for each row, so that the selected and focus states do not carry over to
        // the next.
        QStyleOptionViewItem o = option;
        o.rect = visualRect(index);
        if (selectionModel()->isSelected(index)) o.state |= QStyle::State_Selected;
        if (focus && index == current) o.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, o, index);
    }
}

// Assistive technology hears of the current and the selected row by its number.
void UniformRowsView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    // Focus is reported only while the view has it; a change made from elsewhere stays silent.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

void UniformRowsView::selectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
    // indexes() builds an index for every row of a range, so this is done only while assistive
    // technology is listening. Each set is reported by its first row alone: 500 rows selected at
    // once raise one event.
    if (QAccessible::isActive()) {
        for (const auto& [indexes, kind] :
             {std::pair{selected.indexes(), QAccessible::SelectionAdd},
              std::pair{deselected.indexes(), QAccessible::SelectionRemove}}) {
            if (indexes.isEmpty()) continue;
            QAccessibleEvent event(this, kind);
            event.setChild(indexes.first().row());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

QSize UniformRowsView::viewportSizeHint() const {
    return QAbstractItemView::viewportSizeHint();
}

}  // namespace corvane
