#include "gui/linelist.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

namespace corvane {

namespace {

// How wide a line shows, in narrow characters.
int shownWidth(const QString& line) {
    int width = 0;
    for (const QChar c : line) width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

// Every row is as wide as the widest line, so that no line is cut.
class WidestLineDelegate final : public QStyledItemDelegate {
  public:
    explicit WidestLineDelegate(LineList* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.text = list_->widestLine();
        const QWidget* w = opt.widget;
        const QStyle* style = w ? w->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), w);
    }

  private:
    LineList* list_;
};

}  // namespace

// The lines, and how many of them the view has heard of.
class LineList::Model final : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    // The view asks for every row's index when it lays out: no more than a bounds test.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        return row >= 0 && row < announced_ && column == 0 && !parent.isValid()
                   ? createIndex(row, column)
                   : QModelIndex();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : announced_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= announced_) return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return text(index.row());
        return {};
    }

    int count() const { return static_cast<int>(ends_.size()); }
    QString text(int row) const {
        if (row < 0 || row >= count()) return {};
        const qsizetype begin = row == 0 ? 0 : ends_[row - 1];
        return text_.mid(begin, ends_[row] - begin);
    }
    QString widest() const { return text(widestRow_); }

    void add(const QString& line) {
        text_.append(line);
        ends_.push_back(text_.size());
        if (const int w = shownWidth(line); widestRow_ < 0 || w > widestWidth_) {
            widestWidth_ = w;
            widestRow_ = count() - 1;
        }
    }
    void announce() {
        if (announced_ == count()) return;
        beginInsertRows({}, announced_, count() - 1);
        announced_ = count();
        endInsertRows();
    }
    void clear() {
        beginResetModel();
        text_.clear();
        text_.squeeze();
        ends_.clear();
        ends_.shrink_to_fit();
        announced_ = 0;
        widestRow_ = -1;
        widestWidth_ = 0;
        endResetModel();
    }

  private:
    QString text_;
    std::vector<qsizetype> ends_;
    int announced_ = 0;
    int widestRow_ = -1;
    int widestWidth_ = 0;
};

LineList::LineList(QWidget* parent) : QListView(parent), model_(new Model(this)) {
    setModel(model_);
    setItemDelegate(new WidestLineDelegate(this));
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    // The lines are columns: they line up in the fixed-pitch font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

LineList::~LineList() = default;

void LineList::addItem(const QString& line) {
    model_->add(line);
    if (announcing_) return;
    announcing_ = true;
    QMetaObject::invokeMethod(
        this, [this] { announceLines(); }, Qt::QueuedConnection);
}

void LineList::addItems(const QStringList& lines) {
    for (const QString& line : lines) addItem(line);
}

void LineList::clear() {
    model_->clear();
}

int LineList::count() const {
    return model_->count();
}

QString LineList::text(int row) const {
    return model_->text(row);
}

QString LineList::widestLine() const {
    return model_->widest();
}

int LineList::currentRow() const {
    return currentIndex().row();
}

void LineList::setCurrentRow(int row) {
    announceLines();
    setCurrentIndex(model_->index(row, 0));
}

void LineList::scrollToEnd() {
    announceLines();
    scrollToBottom();
}

void LineList::announceLines() {
    announcing_ = false;
    model_->announce();
}

QSize LineList::rowSize() const {
    if (!rowSize_.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        rowSize_ = itemDelegate()->sizeHint(option, model_->index(0, 0));
        rowSize_.setHeight(std::max(rowSize_.height(), 1));
    }
    return rowSize_;
}

int LineList::shownRows() const {
    return model_->rowCount();
}

int LineList::rowAt(int y) const {
    return (y + verticalOffset()) / rowSize().height();
}

QRect LineList::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model_) return {};
    const QSize size = rowSize();
    return {-horizontalOffset(), index.row() * size.height() - verticalOffset(),
            std::max(size.width(), viewport()->width() + horizontalOffset()), size.height()};
}

void LineList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    const int h = rowSize().height();
    const int top = index.row() * h, page = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    switch (hint) {
        case PositionAtTop:
            bar->setValue(top);
            break;
        case PositionAtBottom:
            bar->setValue(top + h - page);
            break;
        case PositionAtCenter:
            bar->setValue(top + h / 2 - page / 2);
            break;
        case EnsureVisible:
            if (top < bar->value())
                bar->setValue(top);
            else if (top + h > bar->value() + page)
                bar->setValue(top + h - page);
            break;
    }
}

QModelIndex LineList::indexAt(const QPoint& point) const {
    if (point.y() < 0) return {};
    return model_->index(rowAt(point.y()), 0);
}

QModelIndex LineList::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = shownRows();
    if (rows == 0) return {};
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    const int page = std::max(1, viewport()->height() / rowSize().height());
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
            row = rows - 1;
            break;
        default:
            return currentIndex();
    }
    return model_->index(std::clamp(row, 0, rows - 1), 0);
}

int LineList::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int LineList::verticalOffset() const {
    return verticalScrollBar()->value();
}

void LineList::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    const int rows = shownRows();
    if (rows == 0) return;
    const QRect r = rect.normalized();
    const int first = std::clamp(rowAt(r.top()), 0, rows - 1);
    const int last = std::clamp(rowAt(r.bottom()), 0, rows - 1);
    selectionModel()->select(QItemSelection(model_->index(first, 0), model_->index(last, 0)),
                             flags);
}

QRegion LineList::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int h = rowSize().height();
    const int firstShown = rowAt(0), lastShown = rowAt(viewport()->height());
    for (const QItemSelectionRange& range : selection) {
        const int first = std::max(range.top(), firstShown);
        const int last = std::min(range.bottom(), lastShown);
        if (first > last) continue;
        const QRect top = visualRect(model_->index(first, 0));
        region += QRect(top.left(), top.top(), top.width(), (last - first + 1) * h);
    }
    return region;
}

void LineList::doItemsLayout() {
    QAbstractItemView::doItemsLayout();
}

void LineList::scrollContentsBy(int dx, int dy) {
    QAbstractItemView::scrollContentsBy(dx, dy);
}

// Assistive technology hears of the current and the selected line by its row.
void LineList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

void LineList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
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

QSize LineList::viewportSizeHint() const {
    return QAbstractItemView::viewportSizeHint();
}

void LineList::updateGeometries() {
    const QSize size = rowSize();
    const QSize room = viewport()->size();
    QScrollBar* v = verticalScrollBar();
    v->setSingleStep(size.height());
    v->setPageStep(room.height());
    v->setRange(0, std::max(0, shownRows() * size.height() - room.height()));
    QScrollBar* h = horizontalScrollBar();
    h->setSingleStep(std::max(1, size.height()));
    h->setPageStep(room.width());
    h->setRange(0, std::max(0, size.width() - room.width()));
    QAbstractItemView::updateGeometries();
}

void LineList::paintEvent(QPaintEvent* event) {
    const int rows = shownRows();
    if (rows == 0) return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect area = event->rect();
    const int first = std::clamp(rowAt(area.top()), 0, rows - 1);
    const int last = std::clamp(rowAt(area.bottom()), 0, rows - 1);
    const QModelIndex current = currentIndex();
    const bool focus = hasFocus();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_->index(row, 0);
        QStyleOptionViewItem o = option;
        o.rect = visualRect(index);
        if (selectionModel()->isSelected(index)) o.state |= QStyle::State_Selected;
        if (focus && index == current) o.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, o, index);
    }
}

void LineList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        rowSize_ = QSize();
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}

void LineList::rowsInserted(const QModelIndex& parent, int start, int end) {
    // The widest line may have changed with the new rows.
    rowSize_ = QSize();
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void LineList::reset() {
    rowSize_ = QSize();
    QAbstractItemView::reset();
    updateGeometries();
    viewport()->update();
}

}  // namespace corvane
