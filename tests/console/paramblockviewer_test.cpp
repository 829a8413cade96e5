#include "console/paramblockviewer.h"

#include "link/paramblock.h"
#include "toolwindowfixture.h"

namespace corvane {
namespace {

class ParamBlockViewerTest : public test::ToolWindowFixture<ParamBlockViewer> {
  protected:
    ParamBlockViewerTest() : machine(bus.addMachine(5)) {
        for (int i = 0; i < ParamBlock::kSize; ++i) machine.paramBlock[i] = static_cast<char>(i);
        machine.paramBlock[33] = 32;
        machine.stores["paramByte1"] = QByteArray(1, '\x2A');
        context.icom = 2;
        context.addr = 5;
        form.open();
    }

    QStringList listed() { return listTexts(w(), "dataList"); }
    void read() {
        click(w(), "readCommand");
        clock.advance(200);
    }

    test::SimMachine& machine;
};

TEST_F(ParamBlockViewerTest, OpensItsPortWithTheSelectedMachine) {
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("读24c16"));
    EXPECT_EQ(text(w(), "addrText"), " 5");
    EXPECT_EQ(status(), " 2ok ");
    EXPECT_TRUE(bus.portHeld(2));
    form.close();
    EXPECT_FALSE(bus.portHeld(2));
}

TEST_F(ParamBlockViewerTest, ListsEveryByteUnderItsHeadings) {
    read();
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), QByteArray("\x05"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), QByteArray::fromHex("03101600"));
    EXPECT_EQ(text(w(), "commandText"), "5  3  16  22");
    // The machine's number, its own byte, then PB 0 to 3.
    EXPECT_EQ(text(w(), "backText"), "5  42  0  1  2  3");
    EXPECT_EQ(text(w(), "numText"), "42");

    const QStringList lines = listed();
    ASSERT_EQ(lines.size(), 134);
    EXPECT_EQ(lines[0], "00  0");
    EXPECT_EQ(lines[5], "05  5");
    EXPECT_EQ(lines[21], QStringLiteral("以下本机号"));
    EXPECT_EQ(lines[22], "15  15");
    EXPECT_EQ(lines[34], "20  21");  // PB 33 holding 32
    EXPECT_EQ(lines[51], QStringLiteral("以下card_sum1"));
    EXPECT_EQ(lines[52], "32  32");
    EXPECT_EQ(lines[53], QStringLiteral("以下case_sum2"));
    EXPECT_EQ(lines[54], "33  33");
    EXPECT_EQ(lines[67], QStringLiteral("以下打铃时间表1"));
    EXPECT_EQ(lines[88], QStringLiteral("以下打铃时间表2"));
    EXPECT_EQ(lines[109], QStringLiteral("以下打铃时间表3"));
    EXPECT_EQ(lines[110], "68  68");
    EXPECT_EQ(lines[133], "7F  7F");

    // A second read appends a second listing below the first.
    read();
    const QStringList twice = listed();
    ASSERT_EQ(twice.size(), 268);
    EXPECT_EQ(twice.mid(134), lines);
}

TEST_F(ParamBlockViewerTest, AZeroBlockStillShowsTheMachinesByte) {
    machine.paramBlock.fill('\0');
    read();
    EXPECT_EQ(text(w(), "numText"), "42");
    EXPECT_EQ(listed().filter("00  ").size(), 128);
}

TEST_F(ParamBlockViewerTest, OnlyAWholeReplyIsListed) {
    // Fewer than 131 bytes within the second: nothing shown, no message.
    machine.faults().repliesLeft = 0;
    click(w(), "readCommand");
    bus.deliver(2, QByteArray(130, '\x11'), 5);
    clock.advance(1500);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(text(w(), "backText").isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The 131st byte after the deadline comes too late.
    click(w(), "readCommand");
    bus.deliver(2, QByteArray(130, '\x11'), 5);
    bus.deliver(2, QByteArray(1, '\x11'), 1100);
    clock.advance(1500);
    EXPECT_TRUE(listed().isEmpty());

    // Stray bytes after a reply: the first 131 are listed, once.
    machine.faults().repliesLeft = -1;
    machine.faults().strayAfter = QByteArray(9, '\xEE');
    read();
    EXPECT_EQ(listed().size(), 134);
    EXPECT_EQ(listed().last(), "7F  7F");
}

TEST_F(ParamBlockViewerTest, ARefusedMachineNumberSendsNothing) {
    for (const char* typed : {"300", "-1", "7a", ""}) {
        SCOPED_TRACE(typed);
        setText(w(), "addrText", typed);
        click(w(), "readCommand");
        clock.advance(200);
        EXPECT_TRUE(bus.sent().empty());
        EXPECT_TRUE(text(w(), "commandText").isEmpty());
    }
    EXPECT_EQ(dialogs.shown().size(), 4);  // a beep each
}

TEST_F(ParamBlockViewerTest, APortThatWillNotOpenIsReported) {
    form.close();
    context.icom = 7;  // no such port
    form.open();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], "No such file or directory");
    EXPECT_TRUE(status().isEmpty());
}

}  // namespace
}  // namespace corvane
