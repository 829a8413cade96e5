/*
 * Keeps the lines in a model that may run ahead of what the view knows. addItem() stores a line at
 * once and queues a single announcement for the event loop; until it runs, the view goes by the
 * announced rows while count() and text() go by the stored ones. Functions that need the view to
 * know the rows announce them first.
 */
#include "gui/linelist.h"

#include "gui/textlist.h"

#include <QAbstractListModel>

namespace corvane {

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

    int count() const { return static_cast<int>(lines_.size()); }
    QString text(int row) const {
        if (row < 0 || row >= count()) return {};
        return lines_.at(row);
    }
    QString widest() const { return text(int(lines_.widestRow())); }

    void add(const QString& line) { lines_.append(QStringView(line)); }
    void announce() {
        if (announced_ == count()) return;
        // The view requires the row count to change between the begin and end calls. With 3 rows
        // announced and 5 stored, rows 3 to 4 are inserted and announced_ becomes 5.
        beginInsertRows({}, announced_, count() - 1);
        announced_ = count();
        endInsertRows();
    }
    // An announcement still queued does no harm: it finds both counts at 0, or announces the lines
    // added since.
    void clear() {
        beginResetModel();
        lines_.clear();
        announced_ = 0;
        endResetModel();
    }

  private:
    TextList lines_;
    int announced_ = 0;
};

LineList::LineList(QWidget* parent) : UniformRowsView(parent), model_(new Model(this)) {
    // The model was created as a child of this view, which therefore deletes it.
    setModel(model_);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setPageOverlap(0);
}

LineList::~LineList() = default;

void LineList::addItem(const QString& line) {
    model_->add(line);
    // One queued call serves a whole run of lines: a thousand added in one handler cause one
    // insertion.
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

QString LineList::widestText() const {
    return widestLine();
}

int LineList::currentRow() const {
    return currentIndex().row();
}

void LineList::setCurrentRow(int row) {
    // The model gives no valid index for a row not yet announced, so without this a line just
    // added could not be made current.
    announceLines();
    setCurrentIndex(model_->index(row, 0));
}

void LineList::scrollToEnd() {
    announceLines();
    scrollToBottom();
}

void LineList::announceLines() {
    // Reset first, so that a line added while the view reacts to the insertion queues a new
    // announcement.
    announcing_ = false;
    model_->announce();
}

// Every row takes the widest line's size (lines not yet announced included), and an
// empty list steps by that row's height too.
QSize LineList::rowSizeHint() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return itemDelegate()->sizeHint(option, model_->index(0, 0));
}

void LineList::rowsInserted(const QModelIndex& parent, int start, int end) {
    // The widest line may have changed with the new rows.
    forgetRowSize();
    // Calls QAbstractItemView directly, past the nearer base class, so the geometry update and the
    // repaint are asked for here.
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void LineList::reset() {
    forgetRowSize();
    QAbstractItemView::reset();
    updateGeometries();
    viewport()->update();
}

}  // namespace corvane
