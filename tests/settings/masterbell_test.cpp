#include "settings/masterbell.h"

#include "settings/settingsfixture.h"

namespace corvane {
namespace {

using test::hex;

class MasterBellTest : public test::SettingsFixture {
  protected:
    MasterBellTest() : SettingsFixture(5), bell(bus.addMachine(0)), form(context) { form.open(); }
    QMainWindow* w() { return form.window(); }
    void ringWith(const QString& times, const QString& length, const QString& pause) {
        setText(w(), "wnumText", times);
        setText(w(), "wlenText", length);
        setText(w(), "wjxText", pause);
        click(w(), "writeCmd");
        clock.advance(50);
    }

    test::SimMachine& bell;
    MasterBellRinger form;
};

TEST_F(MasterBellTest, RingsThroughMachineZeroWhateverTheNumberBox) {
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("主控打铃"));
    EXPECT_EQ(text(w(), "addrText"), " 5");
    EXPECT_EQ(panel1(w()), " 1ok ");
    ringWith("3", "2", "1");
    EXPECT_EQ(addressBytes(), hex("00"));
    EXPECT_EQ(dataBytes(), hex("0517030201 12 00"));
    EXPECT_EQ(text(w(), "commandText"), "0  5  23  3  2  1  18");
    EXPECT_EQ(bell.stores.at("lastRing"), hex("030201"));
    EXPECT_TRUE(machine.received().isEmpty());
    EXPECT_EQ(text(w(), "backText"), "0  23  3  2  1  0  23");
}

TEST_F(MasterBellTest, EmptyAndUnfitBoxesSendNothing) {
    const struct {
        const char *times, *length, *pause;
        bool message;
    } cases[] = {
        {"3", "2", "", true},     {"", "2", "1", true},   {"3", "", "1", true},
        {"256", "2", "1", false}, {"3", " ", "1", false}, {"3", "2", "1x", false},
        {"-1", "2", "1", false},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        ringWith(c.times, c.length, c.pause);
        EXPECT_TRUE(bus.sent().empty()) << c.times << "/" << c.length << "/" << c.pause;
        EXPECT_EQ(dialogs.messages(), c.message
                                          ? QStringList{QStringLiteral("次数,声长和间隙不可为空.")}
                                          : QStringList{});
        if (!c.message) {
            EXPECT_EQ(beeps(), 1);
        }
    }
    // Blanks at either end are trimmed; halves go to the even neighbour.
    ringWith(" 3 ", "2.5", "3.5");
    EXPECT_EQ(dataBytes().mid(2, 3), hex("030204"));
}

}  // namespace
}  // namespace corvane
