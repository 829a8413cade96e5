#include "console/punchcountviewer.h"

#include "link/paramblock.h"
#include "support/simparamblock.h"
#include "toolwindowfixture.h"

namespace corvane {
namespace {

using test::hex;
using test::SimParamBlock;

class PunchCountViewerTest : public test::ToolWindowFixture<PunchCountViewer> {
  protected:
    void storeCount(test::SimMachine& m, std::uint16_t count) {
        SimParamBlock block(m.paramBlock);
        block.setPunchCount(count);
        m.paramBlock = block.bytes();
    }
    void read() {
        click(w(), "numCommand");
        clock.advance(1100);
    }
};

TEST_F(PunchCountViewerTest, ReadsTheCount) {
    storeCount(bus.addMachine(1), 300);
    form.open();
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("得到打卡条数"));
    EXPECT_EQ(text(w(), "addrText"), " 1");
    EXPECT_EQ(status(), " 1ok ");
    read();
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("01"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("04bb00be 00"));
    EXPECT_EQ(text(w(), "commandText"), "1  4  187  0  190");
    EXPECT_EQ(text(w(), "backText"), "1  0  0  1  44  44");
    EXPECT_EQ(text(w(), "numText"), "300");
}

TEST_F(PunchCountViewerTest, CountsOfTheWholeUnsignedRangeAreShown) {
    test::SimMachine& m = bus.addMachine(1);
    form.open();
    for (int count : {0, 32767, 32768, 65535}) {
        storeCount(m, static_cast<std::uint16_t>(count));
        read();
        EXPECT_EQ(text(w(), "numText"), QString::number(count));
    }
}

TEST_F(PunchCountViewerTest, ACountThatFailsItsCheckLeavesTheLastGoodOneOnShow) {
    test::SimMachine& m = bus.addMachine(1);
    storeCount(m, 300);
    form.open();
    read();
    storeCount(m, 301);
    m.faults().badCheck = true;
    read();
    EXPECT_EQ(text(w(), "backText"), "1  0  0  1  45  44");
    EXPECT_EQ(text(w(), "numText"), "300");
}

TEST_F(PunchCountViewerTest, TheOpenButtonShowsThePortPlain) {
    storeCount(bus.addMachine(1), 3);
    auto other = bus.makeLine();
    QString error;
    ASSERT_TRUE(other->open(1, &error));
    form.open();
    EXPECT_EQ(dialogs.messages(), QStringList{"Device or resource busy"});
    EXPECT_TRUE(status().isEmpty());
    other->close();
    click(w(), "openCommand");
    EXPECT_EQ(status(), "1ok ");
    read();
    EXPECT_EQ(text(w(), "numText"), "3");
}

}  // namespace
}  // namespace corvane
