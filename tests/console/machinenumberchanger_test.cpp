#include "console/machinenumberchanger.h"

#include "console/mainform.h"
#include "toolwindowfixture.h"

namespace corvane {
namespace {

using test::hex;

class MachineNumberChangerTest : public test::ToolWindowFixture<MachineNumberChanger> {
  protected:
    void renumber(const QString& present, const QString& next) {
        setText(w(), "addrText", present);
        setText(w(), "newaddrText", next);
        click(w(), "modifyCommand");
        clock.advance(1100);
    }
};

TEST_F(MachineNumberChangerTest, RenumbersTheMachineFromTheMenuAndLeavesTheSelectionAlone) {
    bus.addMachine(5);
    MainForm mainForm(context);
    mainForm.setOpener("XGKJH", [&] { form.open(); });
    mainForm.open();
    emit control<QComboBox>(mainForm.window(), "comCombo")->activated(0);
    click(mainForm.window(), "openCommand");
    setText(mainForm.window(), "inaddrText", "5");
    click(mainForm.window(), "lookforCommand");
    clock.advance(1100);
    mainForm.window()->findChild<QAction*>("XGKJH")->trigger();
    ASSERT_TRUE(form.isOpen());
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("修改卡机号"));
    EXPECT_EQ(text(w(), "commandText"), "Text1");
    EXPECT_EQ(text(w(), "backText"), "Text2");
    EXPECT_EQ(text(w(), "newaddrText"), "Text4");
    EXPECT_EQ(text(w(), "addrText"), " 5");
    EXPECT_EQ(status(), "1ok ");

    bus.clearSent();
    setText(w(), "newaddrText", "12");
    click(w(), "modifyCommand");
    EXPECT_EQ(text(w(), "commandText"), "5  5  7  85  12  94");
    clock.advance(1100);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("05"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("0507550c5e 00"));
    // The machine answers under its new number.
    EXPECT_EQ(text(w(), "backText"), "12  7  85  12  82");
    EXPECT_NE(bus.machine(12), nullptr);
    EXPECT_EQ(context.addr, 5);
    EXPECT_EQ(text(mainForm.window(), "addrText"), " 5");
}

TEST_F(MachineNumberChangerTest, NumbersThatAreNotSent) {
    struct Case {
        const char* present;
        const char* next;
        const char* frame;  // empty: nothing sent, a beep
    } cases[] = {
        {" 5", "12abc", "0507550c5e"},  // leading digits
        {" 5", "0", "0507550052"},
        {" 5", "Text4", ""},  // the box's first text never renumbers to 0
        {" 5", "", ""},
        {" 5", "256", ""},
        {" 5", "-1", ""},
        {"abc", "12", ""},
    };
    bus.addMachine(5);
    form.open();
    for (const auto& c : cases) {
        bus.clearSent();
        dialogs.clear();
        renumber(c.present, c.next);
        const QByteArray frame = hex(c.frame);
        if (frame.isEmpty()) {
            EXPECT_TRUE(bus.sentBytes().isEmpty()) << c.present << " -> " << c.next;
            beepedOnly(c.next);
        } else {
            EXPECT_EQ(bus.sentBytes(LineSetting::Data), frame + hex("00")) << c.next;
            EXPECT_TRUE(dialogs.shown().isEmpty());
        }
        // Put the machine back for the next case.
        bus.removeAllMachines();
        bus.addMachine(5);
    }
}

TEST_F(MachineNumberChangerTest, AReplyWithABadCheckIsOnlyShown) {
    bus.addMachine(5).faults().badCheck = true;
    form.open();
    renumber(" 5", "12");
    EXPECT_EQ(text(w(), "backText"), "12  7  85  12  83");
    // No reply at all leaves the box as it was.
    bus.removeAllMachines();
    renumber(" 5", "12");
    EXPECT_EQ(text(w(), "backText"), "12  7  85  12  83");
}

TEST_F(MachineNumberChangerTest, APortHeldElsewhereIsReportedAndTakenAtTheNextSend) {
    bus.addMachine(5);
    auto other = bus.makeLine();
    QString error;
    ASSERT_TRUE(other->open(1, &error));
    form.open();
    EXPECT_EQ(dialogs.messages(), QStringList{"Device or resource busy"});
    EXPECT_TRUE(form.isOpen());
    EXPECT_TRUE(status().isEmpty());

    other->close();
    renumber(" 5", "6");
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("0507550654 00"));
    EXPECT_EQ(text(w(), "backText"), "6  7  85  6  82");
    // The open button on an open port fails as the system says.
    dialogs.clear();
    click(w(), "openCommand");
    EXPECT_EQ(dialogs.messages(), QStringList{"Device is already open"});
    form.close();
    EXPECT_FALSE(bus.portHeld(1));
}

}  // namespace
}  // namespace corvane
