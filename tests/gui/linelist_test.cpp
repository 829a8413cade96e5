#include "gui/linelist.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane {
namespace {

QString numbered(int i) {
    return QStringLiteral("%1  0000001000  24/05/17").arg(i, 5, 10, QChar('0'));
}

class LineListTest : public ::testing::Test {
  protected:
    LineListTest() {
        list.resize(300, 200);
        list.show();
        QObject::connect(list.model(), &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             inserted << qMakePair(first, last);
                         });
        QObject::connect(list.model(), &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
    void addLines(int from, int to) {
        for (int i = from; i <= to; ++i) list.addItem(numbered(i));
    }

    LineList list;
    QList<QPair<int, int>> inserted;
    int resets = 0;
};

TEST_F(LineListTest, LinesAddedInARowReachTheViewInOneInsertion) {
    addLines(1, 83);
    // The window sees every line at once, the view once the event loop ran.
    EXPECT_EQ(list.count(), 83);
    EXPECT_EQ(list.text(82), numbered(83));
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_TRUE(inserted.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(inserted, (QList<QPair<int, int>>{{0, 82}}));
    list.addItems({numbered(84), numbered(85)});
    addLines(86, 166);
    QApplication::processEvents();
    EXPECT_EQ(inserted, (QList<QPair<int, int>>{{0, 82}, {83, 165}}));
    ASSERT_EQ(list.model()->rowCount(), 166);
    for (int row : {0, 83, 165})
        EXPECT_EQ(list.model()->index(row, 0).data().toString(), numbered(row + 1));
    EXPECT_EQ(list.text(166), QString());
    EXPECT_EQ(list.text(-1), QString());

    list.clear();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.model()->rowCount(), 0);
    list.addItem(QStringLiteral("x"));
    list.announceLines();
    EXPECT_EQ(inserted.last(), qMakePair(0, 0));
    EXPECT_EQ(list.text(0), QStringLiteral("x"));
}

TEST_F(LineListTest, EveryRowIsAsWideAsTheWidestLine) {
    list.addItem(QStringLiteral("short"));
    list.addItem(QString(120, QChar('w')));  // neither first nor last
    list.addItem(QStringLiteral("short"));
    list.announceLines();
    list.doItemsLayout();
    // Too narrow for the widest line: it scrolls sideways, so the line shows whole.
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(list.visualRect(list.model()->index(2, 0)).width(),
              QFontMetrics(list.font()).horizontalAdvance(QString(120, QChar('w'))));
    // Characters that show wide count twice.
    list.clear();
    list.addItems(
        {QStringLiteral("ABCDEFGHIJ"), QStringLiteral("张三李四王五"), QStringLiteral("AB")});
    EXPECT_EQ(list.widestLine(), QStringLiteral("张三李四王五"));
}

TEST_F(LineListTest, RowsAreFoundByPositionAndTheKeyboardMovesAlongThem) {
    addLines(1, 1000);
    list.scrollToEnd();
    QApplication::processEvents();
    const QModelIndex bottom = list.indexAt(QPoint(5, list.viewport()->height() - 2));
    EXPECT_EQ(bottom.row(), 999);
    EXPECT_EQ(list.visualRect(bottom).bottom(), list.viewport()->height() - 1);
    EXPECT_FALSE(list.indexAt(QPoint(5, -1)).isValid());

    list.setCurrentRow(10);
    EXPECT_EQ(list.currentRow(), 10);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 11);
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.currentRow(), 999);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 999);
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(list.selectionModel()->isSelected(list.model()->index(0, 0)));
    // A page is all the whole rows in view.
    const int page =
        list.viewport()->height() / list.visualRect(list.model()->index(0, 0)).height();
    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_EQ(list.currentRow(), page);
    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_EQ(list.currentRow(), 2 * page);
    QTest::keyClick(&list, Qt::Key_PageUp);
    EXPECT_EQ(list.currentRow(), page);
    QTest::keyClick(&list, Qt::Key_Home);

    // A click selects the row under the pointer.
    const QRect third = list.visualRect(list.model()->index(2, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.selectionModel()->selectedRows().size(), 1);
}

TEST_F(LineListTest, AssistiveTechnologySeesAListOfItsLines) {
    addLines(1, 50);
    list.announceLines();
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->role(), QAccessible::List);
    ASSERT_EQ(shown->childCount(), 50);
    EXPECT_EQ(shown->child(49)->text(QAccessible::Name), numbered(50));
}

}  // namespace
}  // namespace corvane
