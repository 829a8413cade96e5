#include "console/lastcardviewer.h"

#include "toolwindowfixture.h"

namespace corvane {
namespace {

using test::hex;

class LastCardViewerTest : public test::ToolWindowFixture<LastCardViewer> {
  protected:
    // The machine's last card: bytes 1 to 6 of its reply.
    test::SimMachine& machineWithCard(int number, const char* bytes) {
        test::SimMachine& m = bus.addMachine(number);
        m.stores["lastCard"] = hex(bytes);
        return m;
    }
    void read() {
        click(w(), "readCommand");
        clock.advance(1100);
    }
};

TEST_F(LastCardViewerTest, ReadsTheLastCard) {
    machineWithCard(1, "00040012d687");
    form.open();
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("读取最近一次卡号"));
    EXPECT_EQ(text(w(), "addrText"), " 1");
    EXPECT_EQ(status(), "1ok ");
    for (const char* box : {"commandText", "backText", "cardnumText", "B4Text", "idText"})
        EXPECT_TRUE(text(w(), box).isEmpty()) << box;

    read();
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("01"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("030b09 00"));
    EXPECT_EQ(text(w(), "commandText"), "1  3  11  9");
    EXPECT_EQ(text(w(), "backText"), "1  0  4  0  18  214  135  70");
    EXPECT_EQ(text(w(), "cardnumText"), "0001234567");
    EXPECT_EQ(text(w(), "B4Text"), "018");
    EXPECT_EQ(text(w(), "idText"), "54919");
    EXPECT_EQ(status(), QStringLiteral("读取卡号成功"));
}

TEST_F(LastCardViewerTest, TheKindByteSaysWhetherACardNumberCame) {
    struct Case {
        const char* card;  // reply bytes 1 to 6
        const char* cardnum;
        const char* b4;
        const char* id;
    } cases[] = {
        {"00050012d687", "0000000000", "018", "54919"},
        {"0009ffffffff", "4294967295", "255", "65535"},
        {"00098000000a", "2147483658", "000", "00010"},
    };
    test::SimMachine& m = bus.addMachine(1);
    form.open();
    for (const auto& c : cases) {
        m.stores["lastCard"] = hex(c.card);
        read();
        EXPECT_EQ(text(w(), "cardnumText"), c.cardnum) << c.card;
        EXPECT_EQ(text(w(), "B4Text"), c.b4) << c.card;
        EXPECT_EQ(text(w(), "idText"), c.id) << c.card;
        EXPECT_EQ(status(), QStringLiteral("读取卡号成功"));
    }
}

TEST_F(LastCardViewerTest, AReplyFromAnotherMachineThanTheSelectedOneKeepsTheCardNumber) {
    machineWithCard(1, "00040012d687");
    machineWithCard(2, "000400000001");
    form.open();
    read();
    setText(w(), "addrText", "2");
    read();
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("0102"));
    EXPECT_EQ(status(), QStringLiteral("读取卡号不成功"));
    EXPECT_EQ(text(w(), "cardnumText"), "0001234567");
    EXPECT_EQ(text(w(), "B4Text"), "000");
    EXPECT_EQ(text(w(), "idText"), "00001");
}

TEST_F(LastCardViewerTest, ABadCheckOrNoReplyChangesNothingButTheReplyBox) {
    test::SimMachine& m = machineWithCard(1, "00040012d687");
    form.open();
    read();
    m.stores["lastCard"] = hex("000400000001");
    m.faults().badCheck = true;
    read();
    EXPECT_EQ(text(w(), "backText"), "1  0  4  0  0  0  1  5");
    EXPECT_EQ(text(w(), "cardnumText"), "0001234567");
    EXPECT_EQ(text(w(), "idText"), "54919");

    m.faults().badCheck = false;
    m.faults().repliesLeft = 0;
    read();
    EXPECT_EQ(text(w(), "backText"), "1  0  4  0  0  0  1  5");
    EXPECT_EQ(text(w(), "cardnumText"), "0001234567");
}

TEST_F(LastCardViewerTest, TheWholeBoxMustBeAMachineNumber) {
    bus.addMachine(7);
    form.open();
    for (const char* typed : {"7x", "", "256"}) {
        dialogs.clear();
        setText(w(), "addrText", typed);
        read();
        EXPECT_TRUE(bus.sentBytes().isEmpty()) << typed;
        beepedOnly(typed);
    }
    setText(w(), "addrText", " 7 ");
    read();
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("07"));
}

}  // namespace
}  // namespace corvane
