#include "console/mainform.h"
#include "console/idleforms.h"
#include "gui/statusbar.h"
#include "gui/wrappingmenubar.h"
#include "support/consolefixture.h"

#include <QAccessible>
#include <QLayout>
#include <QTest>
#include <QToolButton>

namespace corvane {
namespace {

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

class MainFormTest : public test::ConsoleFixture {
  protected:
    MainFormTest() : form(context) { form.open(); }

    QMainWindow* w() { return form.window(); }
    QAction* menu(const QString& name) { return w()->findChild<QAction*>(name); }
    QStringList listed() { return listTexts(w(), "addrsList"); }
    QString panel1() { return control<PanelStatusBar>(w(), "StatusBar1")->panelText(1); }
    bool allMenusEnabled(bool enabled) {
        for (const QString& n : MainForm::menuNames())
            if (menu(n)->isEnabled() != enabled) return false;
        return true;
    }
    void pickPort(int index) { emit control<QComboBox>(w(), "comCombo")->activated(index); }
    void openPort(int com) {
        pickPort(com - 1);
        click(w(), "openCommand");
    }
    void probeByHand(const QString& number) {
        setText(w(), "inaddrText", number);
        click(w(), "lookforCommand");
    }

    MainForm form;
};

TEST_F(MainFormTest, LoadsWithEveryMenuItemDisabled) {
    const QStringList order{
        "CZKJH",      "XGKJH",       "XGRQSJ", "DQZJYCKH", "CJDKSJ", "DDDKTS",    "CJFKSJ",
        "read24c16",  "READ39SF040", "BEER",   "FP",       "KJFJGN", "CLEARDATA", "M0YTFKSJ",
        "FASTCJDKSJ", "FASTCJFKSJ",  "FK",     "FILE",     "SYSTEM", "JDQDZSJ",   "DXKSMM",
        "DKSZ",       "WCMB",        "ZKDL",   "XZKJHM",   "DXLH",   "OEM"};
    QStringList inMenuBar;
    for (QAction* a : w()->menuWidget()->actions()) inMenuBar << a->objectName();
    EXPECT_EQ(inMenuBar, order);
    EXPECT_TRUE(allMenusEnabled(false));
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("卡机检测"));
    EXPECT_EQ(menu("XGRQSJ")->text(), QStringLiteral("修该日期时间"));
    EXPECT_EQ(menu("FASTCJDKSJ")->text(), QStringLiteral("采集打卡数据(B)"));
    EXPECT_EQ(text(w(), "inaddrText"), "?");
    EXPECT_EQ(control<QComboBox>(w(), "comCombo")->currentText(), "?");
    EXPECT_EQ(context.okcom, 0);
}

TEST_F(MainFormTest, EveryMenuItemIsInViewOnA1024PixelScreen) {
    auto* bar = qobject_cast<WrappingMenuBar*>(w()->menuWidget());
    ASSERT_NE(bar, nullptr);
    w()->resize(1024, 600);
    QApplication::processEvents();
    w()->layout()->activate();
    ASSERT_EQ(bar->width(), w()->width());
    QList<int> rowTops;
    QRegion taken;
    for (const QString& name : MainForm::menuNames()) {
        SCOPED_TRACE(name.toStdString());
        QToolButton* b = bar->itemButton(menu(name));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->text(), menu(name)->text());
        // Whole within the bar, the bar above the window's controls, no item over another.
        EXPECT_TRUE(bar->rect().contains(b->geometry()));
        EXPECT_FALSE(taken.intersects(b->geometry()));
        taken += b->geometry();
        if (!rowTops.contains(b->y())) rowTops << b->y();
    }
    EXPECT_GT(rowTops.size(), 1);
    EXPECT_LE(bar->geometry().bottom(), w()->centralWidget()->geometry().top());
}

TEST_F(MainFormTest, TheKeyboardReachesTheMenuItems) {
    auto* bar = qobject_cast<WrappingMenuBar*>(w()->menuWidget());
    ASSERT_NE(bar, nullptr);
    w()->resize(1024, 600);
    QApplication::processEvents();
    context.setExclusiveMenusEnabled(true);
    for (const QString& n : MainForm::menuNames()) menu(n)->setEnabled(true);
    QString opened;
    for (const QString& n : MainForm::menuNames()) form.setOpener(n, [&opened, n] { opened = n; });
    auto* box = control<QLineEdit>(w(), "inaddrText");
    box->setFocus();
    const auto focused = [&] { return w()->focusWidget(); };

    // Alt alone moves to the first item, the arrows along the items and their rows.
    QTest::keyClick(box, Qt::Key_Alt, Qt::AltModifier);
    ASSERT_EQ(focused(), bar->itemButton(menu("CZKJH")));
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), bar->itemButton(menu("XGKJH")));
    QTest::keyClick(focused(), Qt::Key_Left);
    QTest::keyClick(focused(), Qt::Key_Left);
    EXPECT_EQ(focused(), bar->itemButton(menu("OEM")));
    QTest::keyClick(focused(), Qt::Key_Right);
    QTest::keyClick(focused(), Qt::Key_Down);
    QString below;
    for (const QString& n : MainForm::menuNames())
        if (bar->itemButton(menu(n)) == focused()) below = n;
    EXPECT_GT(bar->itemButton(menu(below))->y(), bar->itemButton(menu("CZKJH"))->y());
    // Enter triggers the item and gives the focus back.
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(opened, below);
    EXPECT_EQ(focused(), box);
    // Escape leaves the bar; so does Alt again.
    QTest::keyClick(box, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(focused(), box);
    QTest::keyClick(box, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(focused(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(focused(), box);
}

TEST_F(MainFormTest, AssistiveTechnologyFindsAMenuBarOfTheItems) {
    auto* bar = qobject_cast<WrappingMenuBar*>(w()->menuWidget());
    ASSERT_NE(bar, nullptr);
    w()->resize(1024, 600);
    QApplication::processEvents();
    QAccessibleInterface* menuBar = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(menuBar->role(), QAccessible::MenuBar);
    const auto items = MainForm::menuItems();
    ASSERT_EQ(items.size(), 27u);
    ASSERT_EQ(menuBar->childCount(), 27);
    const auto itemOf = [&](const char* name) {
        return menuBar->child(static_cast<int>(MainForm::menuNames().indexOf(name)));
    };

    for (int i = 0; i < menuBar->childCount(); ++i) {
        SCOPED_TRACE(items[i].name);
        QAccessibleInterface* item = menuBar->child(i);
        ASSERT_NE(item, nullptr);
        QToolButton* button = bar->itemButton(menu(items[i].name));
        // The button on screen is heard as the item, not as a button of its own.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button), item);
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(items[i].caption));
        EXPECT_TRUE(item->state().disabled);
        EXPECT_FALSE(item->state().focusable);
        EXPECT_EQ(item->parent(), menuBar);
        EXPECT_EQ(menuBar->indexOfChild(item), i);
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_EQ(item->rect(), onScreen);
        EXPECT_TRUE(menuBar->rect().contains(onScreen));
        EXPECT_EQ(menuBar->childAt(onScreen.center().x(), onScreen.center().y()), item);
        ASSERT_NE(item->actionInterface(), nullptr);
        EXPECT_EQ(item->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
    }

    QStringList opened;
    for (const QString& n : MainForm::menuNames()) form.setOpener(n, [&opened, n] { opened << n; });
    // A disabled item takes no press.
    itemOf("KJFJGN")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(opened.isEmpty());

    // The first machine to answer enables every item; a press then runs one as a click
    // does, the port handed over first.
    bus.addMachine(5);
    openPort(1);
    probeByHand("5");
    clock.advance(1100);
    for (int i = 0; i < menuBar->childCount(); ++i) {
        EXPECT_FALSE(menuBar->child(i)->state().disabled) << items[i].name;
        EXPECT_TRUE(menuBar->child(i)->state().focusable) << items[i].name;
    }
    itemOf("KJFJGN")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, QStringList{"KJFJGN"});
    EXPECT_EQ(context.okcom, 0);
    EXPECT_FALSE(bus.portHeld(1));
}

TEST_F(MainFormTest, TheKeyboardsItemIsTheFocusedMenuItem) {
    auto* bar = qobject_cast<WrappingMenuBar*>(w()->menuWidget());
    ASSERT_NE(bar, nullptr);
    QApplication::processEvents();
    for (const QString& n : MainForm::menuNames()) menu(n)->setEnabled(true);
    QAccessibleInterface* menuBar = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(menuBar, nullptr);
    auto* box = control<QLineEdit>(w(), "inaddrText");
    box->setFocus();
    EXPECT_EQ(menuBar->focusChild(), nullptr);

    QTest::keyClick(box, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(menuBar->focusChild(), menuBar->child(0));
    EXPECT_TRUE(menuBar->child(0)->state().focused);
    QTest::keyClick(w()->focusWidget(), Qt::Key_Right);
    EXPECT_EQ(menuBar->focusChild(), menuBar->child(1));
    EXPECT_FALSE(menuBar->child(0)->state().focused);
    // Pressed by assistive technology, the item gives the focus back as a click does.
    menuBar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(w()->focusWidget(), box);
    EXPECT_EQ(menuBar->focusChild(), nullptr);
}

TEST_F(MainFormTest, OpeningThePortShowsItsStatus) {
    openPort(3);
    EXPECT_EQ(context.icom, 3);
    EXPECT_EQ(panel1(), "COM3 ok ");
    EXPECT_EQ(context.okcom, 1);
    // Opening again fails with the system's text, and keeps the state.
    click(w(), "openCommand");
    EXPECT_EQ(dialogs.messages(), QStringList{"Device is already open"});
    EXPECT_EQ(context.okcom, 1);
}

TEST_F(MainFormTest, OpeningWithoutAPortPickedShowsTheSystemError) {
    click(w(), "openCommand");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(dialogs.messages()[0].isEmpty());
    EXPECT_EQ(context.okcom, 0);
    EXPECT_TRUE(panel1().isEmpty());
}

TEST_F(MainFormTest, AManualProbeListsTheMachineThatAnswers) {
    bus.addMachine(5);
    openPort(1);
    probeByHand("5");
    clock.advance(1);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("05"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("0507550557 00"));
    EXPECT_EQ(text(w(), "commandText"), "5  5  7  85  5  87");
    // The window is held for a second: the reply is handled after it.
    clock.advance(500);
    EXPECT_TRUE(listed().isEmpty());
    clock.advance(600);
    EXPECT_EQ(text(w(), "backText"), "5  7  85  5  82");
    EXPECT_EQ(listed(), QStringList{" 5"});
    EXPECT_EQ(text(w(), "addrText"), " 5");
    EXPECT_EQ(context.addr, 5);
    EXPECT_EQ(panel1(), QStringLiteral("卡机号 = ") + " 5");
    EXPECT_TRUE(allMenusEnabled(true));

    // The same probe answered again lists the number again.
    probeByHand("5");
    clock.advance(1100);
    EXPECT_EQ(listed(), (QStringList{" 5", " 5"}));
}

TEST_F(MainFormTest, ABadCheckShowsTheReplyAndChangesNothingElse) {
    bus.addMachine(5).faults().badCheck = true;
    openPort(1);
    probeByHand("5");
    clock.advance(1100);
    EXPECT_EQ(text(w(), "backText"), "5  7  85  5  83");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(context.addr, 0);
    EXPECT_TRUE(allMenusEnabled(false));
}

TEST_F(MainFormTest, TheListShowsTheNumberTheMachineReports) {
    bus.addMachine(9).faults().answerAs = 17;
    openPort(1);
    probeByHand("9");
    clock.advance(1100);
    EXPECT_EQ(listed(), QStringList{" 17"});
    EXPECT_EQ(context.addr, 17);
}

TEST_F(MainFormTest, ManualProbeRefusals) {
    struct Case {
        const char* what;
        bool openFirst;
        QString typed;
        QString message;  // empty: a beep and no message
    } cases[] = {
        {"port not open", false, "5", QStringLiteral("请打开通讯")},
        {"nothing typed", true, "", QStringLiteral("请输入卡机号")},
        {"the first text", true, "?", QStringLiteral("请输入卡机号")},
        {"out of range", true, "300", ""},
        {"negative", true, "-1", ""},
    };
    for (const auto& c : cases) {
        MainForm fresh(context);
        fresh.open();
        dialogs.clear();
        bus.clearSent();
        if (c.openFirst) {
            emit control<QComboBox>(fresh.window(), "comCombo")->activated(0);
            click(fresh.window(), "openCommand");
        }
        setText(fresh.window(), "inaddrText", c.typed);
        click(fresh.window(), "lookforCommand");
        clock.advance(1100);
        EXPECT_TRUE(bus.sentBytes().isEmpty()) << c.what;
        if (c.message.isEmpty()) {
            ASSERT_EQ(dialogs.shown().size(), 1) << c.what;
            EXPECT_EQ(dialogs.shown()[0].kind, test::ScriptedDialogs::Kind::Beep) << c.what;
        } else {
            EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.what;
        }
        fresh.close();
    }
}

TEST_F(MainFormTest, TheScanProbesOneTo255AndStops) {
    bus.addMachine(7);
    bus.addMachine(255);
    openPort(1);
    click(w(), "autoCommand");
    clock.advance(255 * 250 + 2000);
    // One probe per number, 1 first and 255 last, 250 ms apart.
    QByteArray addresses = bus.sentBytes(LineSetting::Address);
    ASSERT_EQ(addresses.size(), 255);
    for (int i = 0; i < 255; ++i) ASSERT_EQ(static_cast<std::uint8_t>(addresses[i]), i + 1);
    EXPECT_EQ(bus.sent().back().atMs - bus.sent().front().atMs, 254 * 250 + 1);
    EXPECT_EQ(text(w(), "orderText"), " 255");
    EXPECT_EQ(listed(), (QStringList{" 7", " 255"}));
    // Stopped by itself: no further probes.
    clock.advance(5000);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address).size(), 255);
}

TEST_F(MainFormTest, StartingTheScanAgainBeginsAtOneAndStopStopsIt) {
    openPort(1);
    click(w(), "autoCommand");
    clock.advance(250 * 10 + 10);
    click(w(), "autoCommand");
    clock.advance(250 * 2 + 10);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address).right(3), hex("0a0102"));
    click(w(), "stopCommand");
    clock.advance(2000);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address).size(), 12);
}

TEST_F(MainFormTest, TheScanNeedsAnOpenPort) {
    click(w(), "autoCommand");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("请打开通讯口")});
    clock.advance(1000);
    EXPECT_TRUE(bus.sentBytes().isEmpty());
}

TEST_F(MainFormTest, ScanTicksWaitForTheManualProbesHold) {
    openPort(1);
    click(w(), "autoCommand");
    clock.advance(260);  // probe 1 went out at 250
    probeByHand("100");
    clock.advance(1100);
    // The ticks that fell in the hold ran as one, after it.
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("01 64 02"));
}

TEST_F(MainFormTest, AMenuCommandHandsThePortOver) {
    bus.addMachine(5);
    ExtraFunctionsWindow kjfjgn;
    form.setOpener("KJFJGN", [&] { kjfjgn.open(); });
    openPort(2);
    probeByHand("5");
    clock.advance(1100);
    menu("KJFJGN")->trigger();
    EXPECT_EQ(context.okcom, 0);
    EXPECT_FALSE(bus.portHeld(2));
    ASSERT_TRUE(kjfjgn.isOpen());
    EXPECT_EQ(kjfjgn.window()->windowTitle(), QStringLiteral("卡机附加功能"));
    EXPECT_EQ(text(kjfjgn.window(), "commandText"), "Text2");

    dialogs.clear();
    probeByHand("5");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("请打开通讯")});

    // Items without a window only close the port.
    click(w(), "openCommand");
    EXPECT_EQ(context.okcom, 1);
    menu("DXLH")->trigger();
    EXPECT_EQ(context.okcom, 0);
    EXPECT_FALSE(bus.portHeld(2));
}

TEST_F(MainFormTest, AScanTickWithThePortHandedOverStopsTheScan) {
    bus.addMachine(1);  // its answer enables the menu
    openPort(1);
    click(w(), "autoCommand");
    clock.advance(260);
    menu("OEM")->trigger();
    clock.advance(2000);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("01"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Reopened, the port stays quiet until a new scan is started.
    click(w(), "openCommand");
    clock.advance(2000);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("01"));
}

TEST_F(MainFormTest, ClickingAListedMachineSelectsIt) {
    bus.addMachine(5);
    bus.addMachine(12);
    openPort(1);
    probeByHand("5");
    clock.advance(1100);
    probeByHand("12");
    clock.advance(1100);
    auto* list = control<QListWidget>(w(), "addrsList");
    emit list->itemClicked(list->item(0));
    EXPECT_EQ(context.addr, 5);
    EXPECT_EQ(text(w(), "addrText"), " 5");
    EXPECT_EQ(panel1(), QStringLiteral("卡机号 = ") + " 5");
}

TEST_F(MainFormTest, TheExclusiveGroupSwitchesItsFiveItems) {
    bus.addMachine(5);
    openPort(1);
    probeByHand("5");
    clock.advance(1100);
    context.setExclusiveMenusEnabled(false);
    for (const QString& n : MainForm::menuNames())
        EXPECT_EQ(menu(n)->isEnabled(), !MainForm::exclusiveMenuNames().contains(n))
            << n.toStdString();
    context.setExclusiveMenusEnabled(true);
    EXPECT_TRUE(allMenusEnabled(true));
}

TEST(IdleWindows, CaptionsAndControls) {
    CardEntryZeroWindow m0;
    m0.open();
    EXPECT_EQ(m0.window()->windowTitle(), QStringLiteral("抹0一条发卡数据"));
    QStringList buttons;
    for (auto* b : m0.window()->findChildren<QPushButton*>()) buttons << b->text();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("获取卡号"), QStringLiteral("抹0")}));
    m0.close();
    EXPECT_FALSE(m0.isOpen());
}

}  // namespace
}  // namespace corvane
