// The console's main window on the real serial line: a pseudo-terminal with simulated
// machines behind it.
#include "console/mainform.h"
#include "link/qtserialline.h"
#include "support/ptybridge.h"
#include "support/scripteddialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(MainFormOnARealLine, ProbesMachineFiveAndListsIt) {
    test::PtyBridge bridge;
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    bridge.addMachine(5);
    qputenv("CORVANE_COM2", bridge.slavePath().toLocal8Bit());

    test::ScriptedDialogs dialogs;
    ConsoleContext context(
        systemClock(), [] { return std::make_unique<QtSerialLine>(); }, dialogs);
    MainForm form(context);
    form.open();
    QWidget* w = form.window();
    emit w->findChild<QComboBox*>("comCombo")->activated(1);
    w->findChild<QPushButton*>("openCommand")->click();
    ASSERT_EQ(context.okcom, 1) << dialogs.messages().join("; ").toStdString();

    w->findChild<QLineEdit*>("inaddrText")->setText("5");
    w->findChild<QPushButton*>("lookforCommand")->click();
    auto* list = w->findChild<QListWidget*>("addrsList");
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() > 0; }, 5000));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), " 5");
    EXPECT_EQ(context.addr, 5);
    EXPECT_EQ(w->findChild<QLineEdit*>("backText")->text(), "5  7  85  5  82");
    ASSERT_FALSE(bridge.frames().isEmpty());
    EXPECT_EQ(bridge.frames().first(), QByteArray::fromHex("0505075505 57"));
    form.close();
    qunsetenv("CORVANE_COM2");
}

}  // namespace
}  // namespace corvane
