#include "portwindow/toolwindow.h"
#include "console/mainform.h"
#include "gui/statusbar.h"
#include "support/consolefixture.h"

#include <QGridLayout>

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

}  // namespace
}  // namespace corvane
