#include "recordfiles/textlist.h"

#include "formprobe.h"
#include "gui/uniformrowsview.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::recordfiles {
namespace {

TEST(TextList, RowsReadBackAsAppendedWhateverTheirCharacters) {
    const std::u16string chinese = u"018张三0612";
    const std::u16string latin1 = u"caf\u00e9";
    const std::u16string longText(100000, u'x');  // larger than a block
    TextList list;
    list.appendNumbered(7, std::string_view("12AB"));
    list.appendNumbered(123456, std::u16string_view(u"120001230612251230AA"));
    list.append(std::u16string_view(chinese));
    list.appendNumbered(3, std::u16string_view(latin1));
    list.append(std::u16string_view(longText));
    list.append(std::u16string_view());
    list.appendNumbered(-42, std::string_view(""));

    const QStringList expected = {"00007  12AB",
                                  "23456  120001230612251230AA",
                                  QString::fromStdU16String(chinese),
                                  QStringLiteral("00003  caf\u00e9"),
                                  QString::fromStdU16String(longText),
                                  QString(),
                                  "00042  "};
    EXPECT_EQ(list.toStringList(), expected);
    ASSERT_EQ(list.size(), expected.size());

    TextListModel model;
    model.setTexts(std::move(list));
    ASSERT_EQ(model.rowCount(), expected.size());
    EXPECT_EQ(model.index(2, 0).data().toString(), expected[2]);
}

TEST(TextList, KnowsItsWidestRowAsRowsComeAndGo) {
    TextList list;
    EXPECT_EQ(list.widestRow(), -1);
    list.append(std::string_view("123456789"));         // 9
    list.appendNumbered(1, std::string_view("12345"));  // 7 + 5: wider
    list.append(std::u16string_view(u"张三李四王五"));  // 12, as wide: the first stays
    list.append(std::string_view("1234"));
    EXPECT_EQ(list.widestRow(), 1);

    // Rows taken over from another list keep their place among these.
    TextList more;
    more.append(std::string_view("1"));
    more.append(std::u16string_view(u"张三李四王五六七"));  // 16
    list.append(std::move(more));
    EXPECT_EQ(list.widestRow(), 5);
    TextList narrower;
    narrower.append(std::string_view("12"));
    list.append(std::move(narrower));
    EXPECT_EQ(list.widestRow(), 5);

    list.removeAt(0);  // a row before the widest
    EXPECT_EQ(list.widestRow(), 4);
    list.removeAt(4);  // the widest itself: the first of the next widest
    EXPECT_EQ(list.widestRow(), 0);
    EXPECT_EQ(list.at(list.widestRow()), QStringLiteral("00001  12345"));
    list.removeAt(1);  // a row after it, as wide
    EXPECT_EQ(list.widestRow(), 0);
    list.clear();
    EXPECT_EQ(list.widestRow(), -1);
}

// A list far narrower than one long row amid short ones scrolls to show it whole, as
// the rows come and go.
TEST(TextListView, EveryRowIsAsWideAsTheWidest) {
    TextListModel model;
    TextList texts;
    texts.appendNumbered(1, std::string_view("AA"));
    texts.appendNumbered(2, std::string_view(std::string(203, '9')));
    texts.appendNumbered(3, std::string_view("AA"));
    model.setTexts(std::move(texts));
    TextListView view;
    view.setModel(&model);
    view.resize(300, 150);
    view.show();
    QApplication::processEvents();
    auto range = [&] { return view.horizontalScrollBar()->maximum(); };

    EXPECT_TRUE(test::rowSeenWhole(&view, 1));
    // A short row spans the long one's width too: its selection reaches as far.
    EXPECT_GE(view.visualRect(model.index(2)).width(),
              QFontMetrics(view.font()).horizontalAdvance(model.texts().at(1)));
    const int withLong = range();
    model.removeText(1);
    QApplication::processEvents();
    EXPECT_EQ(range(), 0);
    TextList longer;
    longer.append(std::string_view(std::string(300, '8')));
    model.appendTexts(std::move(longer));
    QApplication::processEvents();
    EXPECT_GT(range(), withLong);
    EXPECT_TRUE(test::rowSeenWhole(&view, 2));
    model.clear();
    QApplication::processEvents();
    EXPECT_EQ(range(), 0);
}

// The record lists lay their rows out by arithmetic; a user must see them where a
// QListView with uniform item sizes puts them: the same rows at the same places,
// the same scroll ranges, the same row under the mouse and the same key moves.
TEST(UniformRowsView, PlacesRowsAsAListViewWithUniformSizesDoes) {
    TextListModel model;
    TextList texts;
    for (int i = 0; i < 5000; ++i) texts.appendNumbered(i, std::string_view("0001230612251230AA"));
    model.setTexts(std::move(texts));
    QListView reference;
    reference.setUniformItemSizes(true);
    UniformRowsView ours;
    for (QListView* view : {&reference, static_cast<QListView*>(&ours)}) {
        view->setModel(&model);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->resize(260, 190);
        view->show();
    }
    QApplication::processEvents();
    EXPECT_EQ(ours.sizeHint(), reference.sizeHint());
    ASSERT_EQ(ours.viewport()->size(), reference.viewport()->size());

    auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(ours.viewport()->size(), reference.viewport()->size());
        EXPECT_EQ(ours.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
        EXPECT_EQ(ours.verticalScrollBar()->value(), reference.verticalScrollBar()->value());
        EXPECT_EQ(ours.horizontalScrollBar()->maximum(),
                  reference.horizontalScrollBar()->maximum());
        for (int row : {0, 1, 17, 2500, 4999})
            EXPECT_EQ(ours.visualRect(model.index(row)), reference.visualRect(model.index(row)))
                << row;
        for (int y : {0, 5, ours.viewport()->height() / 2, ours.viewport()->height() - 1})
            EXPECT_EQ(ours.indexAt({3, y}), reference.indexAt({3, y})) << y;
    };
    same("shown");
    for (const auto& [row, hint] : {std::pair{2500, QAbstractItemView::EnsureVisible},
                                    {2490, QAbstractItemView::EnsureVisible},
                                    {4999, QAbstractItemView::PositionAtTop},
                                    {100, QAbstractItemView::PositionAtCenter},
                                    {3000, QAbstractItemView::PositionAtBottom},
                                    {0, QAbstractItemView::EnsureVisible}}) {
        ours.scrollTo(model.index(row), hint);
        reference.scrollTo(model.index(row), hint);
        same("scrolled");
    }
    for (QListView* view : {&reference, static_cast<QListView*>(&ours)}) {
        view->setFocus();
        view->setCurrentIndex(model.index(10));
    }
    for (int key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_End,
                    Qt::Key_PageUp, Qt::Key_Home}) {
        QTest::keyClick(&reference, Qt::Key(key));
        QTest::keyClick(&ours, Qt::Key(key));
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        same("key");
        EXPECT_EQ(ours.currentIndex(), reference.currentIndex()) << key;
    }
    // Rows taken away and all rows replaced: the ranges follow.
    model.removeText(0);
    QApplication::processEvents();
    same("removed");
    TextList fewer;
    fewer.append(std::string_view("x"));
    model.setTexts(std::move(fewer));
    QApplication::processEvents();  // the layout, then the scroll bars hidden by it
    QApplication::processEvents();
    same("replaced");
}

}  // namespace
}  // namespace corvane::recordfiles
