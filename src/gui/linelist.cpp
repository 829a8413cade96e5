#include "gui/linelist.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QStyledItemDelegate>

#include <vector>

namespace corvane {

namespace {

// How wide a line shows, in narrow characters.
int shownWidth(const QString& line) {
    int width = 0;
    for (const QChar c : line) width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

// Every row is as wide as the widest line, so that the uniform row size the view
// takes from one row leaves no line cut.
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
    setUniformItemSizes(true);
    setItemDelegate(new WidestLineDelegate(this));
    // The lines are columns: they line up in the fixed-pitch font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

LineList::~LineList() = default;

void LineList::addItem(const QString& line) {
    model_->add(line);
    if (announcing_) return;
    announcing_ = true;
    QMetaObject::invokeMethod(this, [this] { announceLines(); }, Qt::QueuedConnection);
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

}  // namespace corvane
