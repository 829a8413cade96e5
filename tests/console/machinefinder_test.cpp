#include "console/machinefinder.h"

#include "toolwindowfixture.h"

namespace corvane {
namespace {

using test::hex;

class MachineFinderTest : public test::ToolWindowFixture<MachineFinder> {
  protected:
    MachineFinderTest() {
        // The text of mainForm's selected-machine box, which the search reads.
        context.selectedMachineText = [this] { return selected; };
    }

    QStringList listed() { return listTexts(w(), "addrsList"); }

    QString selected = " 5";
};

TEST_F(MachineFinderTest, OpensWithItsPortAndEmptyBoxes) {
    form.open();
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("查找卡机号"));
    EXPECT_EQ(status(), "1ok ");
    for (const char* box : {"orderText", "commandText", "backText"})
        EXPECT_TRUE(text(w(), box).isEmpty()) << box;
    EXPECT_EQ(text(w(), "addrText"), "Text1");
    EXPECT_EQ(text(w(), "inaddrText"), "Text1");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(bus.portHeld(1));
}

TEST_F(MachineFinderTest, TheScanProbesOneTo255OnItsOwnPortAndListsWhoAnswers) {
    bus.addMachine(7);
    bus.addMachine(255);
    bus.addMachine(9).faults().badCheck = true;
    form.open();
    click(w(), "autoCommand");
    clock.advance(255 * 250 + 2000);
    const QByteArray addresses = bus.sentBytes(LineSetting::Address);
    ASSERT_EQ(addresses.size(), 255);
    for (int i = 0; i < 255; ++i) ASSERT_EQ(static_cast<std::uint8_t>(addresses[i]), i + 1);
    EXPECT_EQ(bus.sent().back().atMs - bus.sent().front().atMs, 254 * 250 + 1);
    EXPECT_EQ(bus.sentBytes(LineSetting::Data).right(6), hex("050755ff57 00"));
    EXPECT_EQ(text(w(), "orderText"), " 255");
    EXPECT_EQ(text(w(), "commandText"), "255  5  7  85  255  87");
    EXPECT_EQ(listed(), (QStringList{" 7", " 255"}));
    clock.advance(5000);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address).size(), 255);

    // Clicking a listed number shows it.
    auto* list = control<QListWidget>(w(), "addrsList");
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(text(w(), "addrText"), " 255");
}

TEST_F(MachineFinderTest, StopEndsTheScanAndAStartBeginsAtOne) {
    form.open();
    click(w(), "autoCommand");
    clock.advance(250 * 3 + 10);
    click(w(), "stopCommand");
    clock.advance(2000);
    click(w(), "autoCommand");
    clock.advance(260);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("010203 01"));
    // Closing the window ends the scan with its port.
    form.close();
    EXPECT_FALSE(bus.portHeld(1));
    clock.advance(2000);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address).size(), 4);
}

TEST_F(MachineFinderTest, AScanOnAPortThatWillNotOpenStopsAfterItsFirstError) {
    context.icom = 0;
    form.open();
    click(w(), "autoCommand");
    clock.advance(5000);
    EXPECT_EQ(dialogs.messages().size(), 2);  // at opening, then the first tick
    EXPECT_TRUE(bus.sentBytes().isEmpty());
}

TEST_F(MachineFinderTest, TheSearchAsksTheMachineSelectedInTheMainWindow) {
    bus.addMachine(5);
    form.open();
    setText(w(), "addrText", "99");
    click(w(), "lookforCommand");
    EXPECT_EQ(text(w(), "commandText"), "5  3  1  7");
    // The window is held for a second after the send.
    clock.advance(500);
    EXPECT_TRUE(text(w(), "backText").isEmpty());
    clock.advance(600);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("05"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("030107 00"));
    EXPECT_EQ(text(w(), "backText"), "5  3  1  7");
    EXPECT_EQ(listed(), QStringList{" 5"});
}

TEST_F(MachineFinderTest, SearchRepliesThatAreNotListed) {
    struct Case {
        const char* what;
        QString selected;
        bool badCheck;
        bool sends;
    } cases[] = {
        {"bad check", " 5", true, true},
        {"letters read as machine 0, which is silent", "abc", false, true},
        {"out of range", "300", false, false},
    };
    test::SimMachine& m = bus.addMachine(5);
    form.open();
    for (const auto& c : cases) {
        bus.clearSent();
        dialogs.clear();
        m.faults().badCheck = c.badCheck;
        selected = c.selected;
        click(w(), "lookforCommand");
        clock.advance(1100);
        EXPECT_EQ(!bus.sentBytes().isEmpty(), c.sends) << c.what;
        EXPECT_EQ(dialogs.shown().size(), c.sends ? 0 : 1) << c.what;
        EXPECT_TRUE(listed().isEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace corvane
