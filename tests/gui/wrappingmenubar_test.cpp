#include "gui/wrappingmenubar.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(WrappingMenuBarAccessibility, ItemsReadAsTheirButtonsShowThem) {
    WrappingMenuBar bar;
    QAction* open = bar.addItem("&Open");
    bar.addItem("Save && Quit");
    QAction* find = bar.addItem("Find");
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    bar.show();

    QAccessibleInterface* menuBar = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(menuBar, nullptr);
    ASSERT_EQ(menuBar->childCount(), 3);
    QStringList names;
    for (int i = 0; i < menuBar->childCount(); ++i)
        names << menuBar->child(i)->text(QAccessible::Name);
    EXPECT_EQ(names, (QStringList{"Open", "Save & Quit", "Find"}));
    // The button drops the mnemonic, so it is no key to the item; a shortcut is.
    EXPECT_TRUE(menuBar->child(0)->text(QAccessible::Accelerator).isEmpty());
    EXPECT_EQ(menuBar->child(2)->text(QAccessible::Accelerator),
              find->shortcut().toString(QKeySequence::NativeText));

    // Later changes to an item reach its interface.
    open->setText("&Open file");
    open->setEnabled(false);
    EXPECT_EQ(menuBar->child(0)->text(QAccessible::Name), "Open file");
    EXPECT_TRUE(menuBar->child(0)->state().disabled);
    EXPECT_EQ(menuBar->indexOfChild(nullptr), -1);
    EXPECT_EQ(menuBar->child(3), nullptr);
}

}  // namespace
}  // namespace corvane
