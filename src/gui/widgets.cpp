/*
 * Creates controls with their parent and object name set, and gives boxes and lists minimum sizes
 * measured in their own font. Sizes are taken once, at the call, so a font or style set later does
 * not change them.
 */
#include "gui/widgets.h"

#include "gui/linelist.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QStyle>

namespace corvane {

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // In a dialog a push button is otherwise auto-default, and Enter could press it.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* makeTextBox(QWidget* parent, const QString& objectName, const QString& text) {
    auto* t = new QLineEdit(text, parent);
    t->setObjectName(objectName);
    return t;
}

QListWidget* makeListBox(QWidget* parent, const QString& objectName) {
    auto* l = new QListWidget(parent);
    l->setObjectName(objectName);
    return l;
}

LineList* makeLineList(QWidget* parent, const QString& objectName) {
    auto* l = new LineList(parent);
    l->setObjectName(objectName);
    return l;
}

void addLabelled(QGridLayout* grid, int row, const QString& label, QWidget* box, int column) {
    // The label shares the box's parent, so the box should have its parent by now.
    auto* l = new QLabel(label, box->parentWidget());
    l->setBuddy(box);
    if (qobject_cast<QAbstractItemView*>(box)) {
        grid->addWidget(l, row, column, Qt::AlignTop);
    } else {
        grid->addWidget(l, row, column);
    }
    // A pair takes two columns, so a second pair in the same row starts at column 2.
    grid->addWidget(box, row, column + 1);
}

void fitWidthTo(QLineEdit* box, const QString& sample) {
    const QFontMetrics fm(box->font());
    // The box's own hint is 17 average characters wide plus its frame and margins.
    const int frame = box->sizeHint().width() - fm.horizontalAdvance(QLatin1Char('x')) * 17;
    // With a hint of 149 and an x 7 wide, the frame is 149 - 119 = 30; a sample 60 wide then needs
    // 90.
    box->setMinimumWidth(fm.horizontalAdvance(sample) + frame);
}

void fitWidthTo(QAbstractItemView* list, const QString& sample) {
    const QFontMetrics fm(list->font());
    constexpr int kItemMargins = 12;
    // Room for the scroll bar is always counted in, so its appearing later does not cover the
    // text.
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(fm.horizontalAdvance(sample) + 2 * list->frameWidth() + scrollBar +
                          kItemMargins);
}

void showRows(QAbstractItemView* list, int rows) {
    // Five rows at a spacing of 16 with a frame of 1 need 82 pixels.
    list->setMinimumHeight(rows * QFontMetrics(list->font()).lineSpacing() +
                           2 * list->frameWidth());
}

QString widestBytesText(int count) {
    // A count of 3 gives 13 characters, three numbers and two double blanks; 0 gives an empty
    // text.
    return QStringList(count, QStringLiteral("255")).join(QStringLiteral("  "));
}

}  // namespace corvane
