// The console's main window on the real serial line: a pseudo-terminal with simulated
// machines behind it.
#include "console/mainform.h"
#include "gui/statusbar.h"
#include "link/qtserialline.h"
#include "support/ptybridge.h"
#include "support/scripteddialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// mainForm with its port open on COM2, a pseudo-terminal.
class MainFormOnARealLine : public ::testing::Test {
  protected:
    MainFormOnARealLine() { qputenv("CORVANE_COM2", bridge.slavePath().toLocal8Bit()); }
    ~MainFormOnARealLine() override {
        form.close();
        qunsetenv("CORVANE_COM2");
    }
    void SetUp() override {
        ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
        form.open();
        emit w()->findChild<QComboBox*>("comCombo")->activated(1);
        w()->findChild<QPushButton*>("openCommand")->click();
        ASSERT_EQ(context.okcom, 1) << dialogs.messages().join("; ").toStdString();
    }
    QWidget* w() { return form.window(); }
    void probe(const QString& number) {
        w()->findChild<QLineEdit*>("inaddrText")->setText(number);
        w()->findChild<QPushButton*>("lookforCommand")->click();
    }

    test::PtyBridge bridge;
    test::ScriptedDialogs dialogs;
    ConsoleContext context{systemClock(), [] { return std::make_unique<QtSerialLine>(); }, dialogs};
    MainForm form{context};
};

TEST_F(MainFormOnARealLine, ProbesMachineFiveAndListsIt) {
    bridge.addMachine(5);
    probe("5");
    auto* list = w()->findChild<QListWidget*>("addrsList");
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() > 0; }, 5000));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), " 5");
    EXPECT_EQ(context.addr, 5);
    EXPECT_EQ(w()->findChild<QLineEdit*>("backText")->text(), "5  7  85  5  82");
    ASSERT_FALSE(bridge.frames().isEmpty());
    EXPECT_EQ(bridge.frames().first(), QByteArray::fromHex("0505075505 57"));
}

TEST_F(MainFormOnARealLine, OpeningTheOpenPortAgainLeavesTheLineWorking) {
    bridge.addMachine(5);
    auto* list = w()->findChild<QListWidget*>("addrsList");
    auto* status = w()->findChild<PanelStatusBar*>("StatusBar1");
    // Pressed again with the port's status shown, then with the machine listed.
    for (int listed = 0; listed < 2; ++listed) {
        const QString shown = status->panelText(1);
        EXPECT_EQ(shown, listed ? QStringLiteral("卡机号 =  5") : QStringLiteral("COM2 ok "));
        w()->findChild<QPushButton*>("openCommand")->click();
        // Whatever the port still has to say about the refusal comes now.
        for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
        ASSERT_EQ(dialogs.messages().size(), listed + 1)
            << dialogs.messages().join("; ").toStdString();
        EXPECT_EQ(dialogs.messages().last(), "Device is already open");
        EXPECT_EQ(context.okcom, 1);
        EXPECT_EQ(status->panelText(1), shown);

        // The next probe goes out and its answer is listed.
        probe("5");
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == listed + 1; }, 5000))
            << dialogs.messages().join("; ").toStdString();
        ASSERT_EQ(bridge.frames().size(), listed + 1);
        EXPECT_EQ(bridge.frames().last(), QByteArray::fromHex("0505075505 57"));
        EXPECT_EQ(dialogs.messages().size(), listed + 1);
    }
}

TEST_F(MainFormOnARealLine, ALineClosedDuringTheProbeHoldIsReportedOnce) {
    // Machine 9 is silent: the window holds for its reply when the line goes.
    probe("9");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.bytesReceived().size() >= 7; }, 5000));
    bridge.hangUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages().isEmpty(); }, 5000));
    for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], bridge.slavePath() + ": Device removed or disconnected")
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(context.okcom, 0);
    // The window still answers, at once: the port must be opened again.
    w()->findChild<QPushButton*>("lookforCommand")->click();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1], QStringLiteral("请打开通讯"));
}

}  // namespace
}  // namespace corvane
