#include "portwindow/toolwindow.h"
#include "console/mainform.h"
#include "gui/statusbar.h"
#include "gui/wrappingmenubar.h"
#include "support/consolefixture.h"

#include <QGridLayout>
#include <QTest>
#include <QToolButton>

namespace corvane {
namespace {

// The smallest exclusive tool window: opens its port at load and counts its openings.
class ProbeWindow final : public ToolWindow {
  public:
    explicit ProbeWindow(ConsoleContext& c)
        : ToolWindow(c, {.objectName = "probeForm", .caption = "probe", .exclusive = true}) {}
    int initializations = 0, loads = 0;

  protected:
    void initialize() override { ++initializations; }
    void loadControls(QWidget* central) override {
        ++loads;
        auto* grid = new QGridLayout(central);
        addrText = new QLineEdit(selectedMachineText(), central);
        grid->addWidget(addrText, 0, 0);
        openPort(PortStatusForm::ShortWithBlank);
    }
    void unloadControls() override { addrText = nullptr; }

  public:
    QLineEdit* addrText = nullptr;
};

class ToolWindowTest : public test::ConsoleFixture {};

TEST_F(ToolWindowTest, LifecycleOfAnExclusiveWindow) {
    bus.addMachine(5);
    MainForm mainForm(context);
    mainForm.open();
    emit control<QComboBox>(mainForm.window(), "comCombo")->activated(1);
    click(mainForm.window(), "openCommand");
    setText(mainForm.window(), "inaddrText", "5");
    click(mainForm.window(), "lookforCommand");
    clock.advance(1100);
    auto* fk = mainForm.window()->findChild<QAction*>("FK");
    ASSERT_TRUE(fk->isEnabled());

    ProbeWindow probe(context);
    mainForm.setOpener("FK", [&] { probe.open(); });
    fk->trigger();
    ASSERT_TRUE(probe.isOpen());
    EXPECT_FALSE(fk->isEnabled());
    EXPECT_TRUE(bus.portHeld(2));
    EXPECT_EQ(probe.addrText->text(), " 5");
    EXPECT_EQ(control<PanelStatusBar>(probe.window(), "StatusBar1")->panelText(1), " 2ok ");

    probe.close();
    EXPECT_TRUE(fk->isEnabled());
    EXPECT_FALSE(bus.portHeld(2));

    // Opened again: Load runs again, Initialize does not.
    probe.open();
    EXPECT_EQ(probe.loads, 2);
    EXPECT_EQ(probe.initializations, 1);
    probe.close();
}

// mainForm on port 2 with machine 5 listed, so that its menu items are enabled.
class HeldMainFormTest : public test::ConsoleFixture {
  protected:
    HeldMainFormTest() : mainForm(context) {
        bus.addMachine(5);
        mainForm.open();
        emit control<QComboBox>(w(), "comCombo")->activated(1);
        click(w(), "openCommand");
        probe("5");
        clock.advance(1100);
    }
    ~HeldMainFormTest() override { mainForm.close(); }

    QMainWindow* w() { return mainForm.window(); }
    void probe(const QString& number) {
        setText(w(), "inaddrText", number);
        click(w(), "lookforCommand");
    }
    // A click as the user makes it, through the window's input.
    void userClick(const char* button) {
        QTest::mouseClick(control<QPushButton>(w(), button), Qt::LeftButton);
    }
    void userMenuClick(const char* item) {
        auto* bar = qobject_cast<WrappingMenuBar*>(w()->menuWidget());
        ASSERT_NE(bar, nullptr);
        auto* action = bar->findChild<QAction*>(item);
        ASSERT_TRUE(action && action->isEnabled());
        QToolButton* button = bar->itemButton(action);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    int probesSent() const {
        return static_cast<int>(
            bus.sentBytes(LineSetting::Data).count(QByteArray::fromHex("0755")));
    }

    MainForm mainForm;
};

TEST_F(HeldMainFormTest, AMenuCommandDuringTheProbeHoldRunsAfterTheReplyIsListed) {
    bus.addMachine(9);
    QStringList listedWhenOpened;
    int opened = 0;
    mainForm.setOpener("CZKJH", [&] {
        ++opened;
        listedWhenOpened = listTexts(w(), "addrsList");
        EXPECT_EQ(context.okcom, 0);
    });
    probe("9");
    clock.advance(300);
    userMenuClick("CZKJH");
    // The command waits for the hold: the port stays open for the reply.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(context.okcom, 1);
    clock.advance(800);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(listedWhenOpened, (QStringList{" 5", " 9"}));
    EXPECT_EQ(context.okcom, 0);

    // Clicks during the hold are handled in the order they came.
    QStringList order;
    mainForm.setOpener("XGKJH", [&] { order << "XGKJH"; });
    mainForm.setOpener("BEER", [&] { order << "BEER"; });
    click(w(), "openCommand");
    probe("9");
    clock.advance(200);
    userMenuClick("BEER");
    userMenuClick("XGKJH");
    EXPECT_TRUE(order.isEmpty());
    clock.advance(900);
    EXPECT_EQ(order, (QStringList{"BEER", "XGKJH"}));
}

TEST_F(HeldMainFormTest, OneClickOnStopDuringASlowScanStopsIt) {
    // Machine 1 answers slowly: the wait for its reply holds the window.
    auto& slow = bus.addMachine(1);
    slow.faults().pieces = {1};
    slow.faults().pieceGapMs = 900;
    bus.clearSent();
    click(w(), "autoCommand");
    clock.advance(260);  // the first tick probes 1, whose reply begins
    EXPECT_EQ(probesSent(), 1);
    userClick("stopCommand");
    clock.advance(1000);  // the reply comes whole; the hold ends
    EXPECT_EQ(listTexts(w(), "addrsList"), (QStringList{" 5", " 1"}));
    clock.advance(2000);
    EXPECT_EQ(probesSent(), 1);
    EXPECT_EQ(text(w(), "orderText"), " 1");
}

TEST_F(HeldMainFormTest, APulledOutLineStopsTheScanWithOneMessage) {
    click(w(), "autoCommand");
    clock.advance(260 + 3 * 250);
    const QString reached = text(w(), "orderText");
    EXPECT_EQ(reached, " 4");
    dialogs.clear();
    bus.pullOut(2);
    EXPECT_EQ(dialogs.messages(), QStringList{"COM2: Input/output error"});
    EXPECT_EQ(context.okcom, 0);
    EXPECT_NE(control<PanelStatusBar>(w(), "StatusBar1")->panelText(1), "COM2 ok ");
    clock.advance(3000);
    EXPECT_EQ(text(w(), "orderText"), reached);
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The window still answers.
    probe("5");
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().back(), QStringLiteral("请打开通讯"));
}

}  // namespace
}  // namespace corvane
