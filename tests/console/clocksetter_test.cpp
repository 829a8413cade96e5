#include "console/clocksetter.h"

#include "link/paramblock.h"
#include "toolwindowfixture.h"

namespace corvane {
namespace {

using test::hex;

class ClockSetterTest : public test::ToolWindowFixture<ClockSetter> {
  protected:
    // The window's status bar has a single text.
    QString status() { return statusBar()->simpleText(); }
};

TEST_F(ClockSetterTest, SetsTheMachinesClockFromThePcs) {
    struct Case {
        QDateTime now;
        const char* frame;
        const char* shown;
    } cases[] = {
        {{QDate(2006, 10, 12), QTime(1, 50, 37)},
         "0a08061012015037016000",
         "1 A 8 6 10 12 1 50 37 1"},
        {{QDate(2026, 12, 31), QTime(23, 59, 9)},
         "0a08261231235909017400",
         "1 A 8 26 12 31 23 59 9 1"},
    };
    test::SimMachine& m = bus.addMachine(1);
    form.open();
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("修改日期时间"));
    EXPECT_EQ(text(w(), "addrText"), " 1");
    EXPECT_EQ(status(), " 1ok ");
    for (const auto& c : cases) {
        bus.clearSent();
        clock.setLocalTime(c.now);
        click(w(), "writeCommand");
        EXPECT_EQ(text(w(), "commandText"), c.shown);
        clock.advance(100);
        EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("01"));
        EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex(c.frame));
        EXPECT_EQ(text(w(), "backText"), "1 3 8 A");
        EXPECT_EQ(status(), QStringLiteral("修改日期时间成功"));
    }
    // The machine took the last one.
    const ParamBlock block(m.paramBlock);
    EXPECT_EQ(block.clockDate(), (std::array<std::uint8_t, 3>{0x31, 0x12, 0x26}));
    EXPECT_EQ(block.clockTime(), (std::array<std::uint8_t, 3>{0x23, 0x59, 0x09}));
}

TEST_F(ClockSetterTest, RepliesThatFail) {
    struct Case {
        const char* what;
        bool badCheck;
        std::optional<int> answerAs;
        QString boxDuringWait;  // what addrText holds when the reply comes; empty: unchanged
    } cases[] = {
        {"bad check", true, {}, {}},
        {"another machine answers", false, 2, {}},
        {"the box names another machine now", false, {}, " 2"},
        {"the box holds no number now", false, {}, "x"},
    };
    for (const auto& c : cases) {
        bus.removeAllMachines();
        test::SimMachine& m = bus.addMachine(1);
        m.faults().badCheck = c.badCheck;
        m.faults().answerAs = c.answerAs;
        // The reply comes in two pieces, so that the wait runs between them.
        m.faults().pieces = {1, 3};
        m.faults().pieceGapMs = 500;
        form.open();
        // The wait lets the window run: its box can be edited meanwhile.
        click(w(), "writeCommand");
        clock.advance(200);
        EXPECT_TRUE(w()->centralWidget()->isEnabled()) << c.what;
        if (!c.boxDuringWait.isEmpty()) setText(w(), "addrText", c.boxDuringWait);
        clock.advance(1000);
        EXPECT_EQ(status(), QStringLiteral("修改日期时间失败")) << c.what;
        EXPECT_TRUE(text(w(), "backText").isEmpty()) << c.what;
        form.close();
    }
}

TEST_F(ClockSetterTest, ASecondClickWhileTheFirstReplyIsAwaitedSendsAgain) {
    bus.addMachine(1).faults().latencyMs = 1500;
    form.open();
    click(w(), "writeCommand");
    clock.advance(1000);
    click(w(), "writeCommand");
    clock.advance(3000);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("0101"));
    EXPECT_EQ(status(), QStringLiteral("修改日期时间成功"));
}

TEST_F(ClockSetterTest, AReplyNotWholeWithinThreeSecondsLeavesTheStatus) {
    test::SimMachine& m = bus.addMachine(1);
    m.faults().pieces = {1, 3};
    m.faults().pieceGapMs = 3100;
    form.open();
    click(w(), "writeCommand");
    clock.advance(5000);
    EXPECT_EQ(status(), " 1ok ");
    EXPECT_TRUE(text(w(), "backText").isEmpty());
}

}  // namespace
}  // namespace corvane
