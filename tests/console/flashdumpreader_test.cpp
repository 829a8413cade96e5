#include "console/flashdumpreader.h"

#include "common/machinefiles.h"
#include "toolwindowfixture.h"

#include <QDir>
#include <QFile>

namespace corvane {
namespace {

// Flash byte i holds i mod 251, so that every line tells where it came from.
char flashByte(int address) {
    return static_cast<char>(address % 251);
}

// A block's request and its 1007-byte reply on the line, and a block with the tick
// that follows it: the pace of a dump.
constexpr int kBlockLineMs = test::SimBus::lineMs(1007) + 20;
constexpr int kBlockMs = kBlockLineMs + FlashDumpReader::kTickMs;

class FlashDumpReaderTest : public test::ToolWindowFixture<FlashDumpReader> {
  protected:
    FlashDumpReaderTest() : machine(bus.addMachine(5)) {
        for (int i = 0; i < machine.flash.size(); ++i) machine.flash[i] = flashByte(i);
        context.icom = 2;
        context.addr = 5;
        form.open();
    }

    LineList* list() { return control<LineList>(w(), "dataList"); }
    QString line(int i) { return list()->text(i); }
    // The dump line of the flash bytes from `address` on.
    static QString lineAt(int address) {
        QByteArray b;
        for (int i = 0; i < 12; ++i) b.append(flashByte(address + i));
        return QString::fromLatin1(b.toHex().toUpper());
    }
    QByteArray dumpFile(int machineNumber = 5) {
        return test::readFileBytes(machineFilePath(MachineFile::FlashDump, machineNumber));
    }
    void setStart(int a2, int a1, int a0) {
        control<QComboBox>(w(), "a18_a16Combo")->setEditText(signedNumberText(a2));
        control<QComboBox>(w(), "a15_a8Combo")->setEditText(signedNumberText(a1));
        control<QComboBox>(w(), "a7_a0Combo")->setEditText(signedNumberText(a0));
    }
    // The flash addresses of the block requests sent so far.
    QList<int> requested() {
        QList<int> out;
        for (const QByteArray& f : machine.received())
            if (f.size() == 6 && f[1] == 0x05)
                out << (std::uint8_t(f[2]) << 16 | std::uint8_t(f[3]) << 8 | std::uint8_t(f[4]));
        return out;
    }

    test::SimMachine& machine;
};

TEST_F(FlashDumpReaderTest, OpensWithItsDefaults) {
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("读39sf040闪存"));
    EXPECT_EQ(text(w(), "addrText"), " 5");
    EXPECT_EQ(status(), " 2ok ");
    auto* a2 = control<QComboBox>(w(), "a18_a16Combo");
    auto* a1 = control<QComboBox>(w(), "a15_a8Combo");
    EXPECT_EQ(a2->count(), 8);
    EXPECT_EQ(a2->itemText(7), " 7");
    EXPECT_EQ(a1->count(), 256);
    EXPECT_EQ(a1->itemText(255), " 255");
    EXPECT_EQ(a1->currentText(), "0");
    EXPECT_EQ(control<QComboBox>(w(), "lenCombo")->currentText(), "12");
}

TEST_F(FlashDumpReaderTest, AWholeDumpFromZero) {
    click(w(), "readCommand");
    EXPECT_EQ(text(w(), "commandText"), "5  6  5  0  0  0  6");
    clock.advance(530 * kBlockMs);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address).left(2), QByteArray("\x05\x05"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data).left(7), QByteArray::fromHex("06050000000600"));

    const QList<int> asked = requested();
    ASSERT_EQ(asked.size(), 524);
    EXPECT_EQ(asked[1], 1000);
    EXPECT_EQ(asked.last(), 523000);
    for (int i = 0; i < asked.size(); ++i) ASSERT_EQ(asked[i], 1000 * i) << "request " << i;
    ASSERT_EQ(list()->count(), 43666);
    EXPECT_EQ(line(0), lineAt(0));
    // The first line of block 2: the last 4 bytes of block 1 and the first 8 of block 2.
    EXPECT_EQ(line(83), lineAt(996));
    EXPECT_EQ(line(43665), lineAt(523980));

    // Every line in the file as a NUL-terminated line; the 8 bytes still carried at the
    // end are never written.
    const QByteArray file = dumpFile();
    ASSERT_EQ(file.size(), 43666 * 27);
    EXPECT_EQ(file.left(27), lineAt(0).toLatin1() + QByteArray("\0\r\n", 3));
    EXPECT_EQ(file.right(27), lineAt(523980).toLatin1() + QByteArray("\0\r\n", 3));

    EXPECT_EQ(text(w(), "commandText"), "5  6  5  7  250  248  3");
    EXPECT_EQ(text(w(), "counterText"), " 524000");
    EXPECT_EQ(text(w(), "flashcuraddrText"), " 524000");
    EXPECT_EQ(text(w(), "flashendaddrText"), " 524287");
    EXPECT_EQ(text(w(), "backText"), "5  7  250  248  0");
    EXPECT_EQ(text(w(), "numText"), "7");
}

// A block takes longer on the line than a tick: the ticks that meet it ask for nothing,
// and the next block is asked for one tick after it is in.
TEST_F(FlashDumpReaderTest, TicksThatMeetABlockOnTheLineAskForNothing) {
    click(w(), "readCommand");
    for (int block = 0; block < 3; ++block) {
        SCOPED_TRACE(block);
        const std::int64_t asked = clock.nowMs();
        const int listed = list()->count();
        clock.advance(FlashDumpReader::kTickMs + 10);
        EXPECT_EQ(requested().size(), block + 1);
        EXPECT_EQ(list()->count(), listed);  // still on the line
        for (int ms = 0; ms < kBlockMs && list()->count() == listed; ++ms) clock.advance(1);
        ASSERT_GT(list()->count(), listed);
        EXPECT_GE(clock.nowMs() - asked, test::SimBus::lineMs(1007));
        clock.advance(FlashDumpReader::kTickMs - 1);
        EXPECT_EQ(requested().size(), block + 1);
        clock.advance(2);
        EXPECT_EQ(requested().size(), block + 2);
        EXPECT_EQ(requested().last(), 1000 * (block + 1));
    }
}

TEST_F(FlashDumpReaderTest, TheStartAddressDecidesHowManyBlocks) {
    struct Case {
        int a2, a1, a0;
        int blocks, lines;
    };
    for (const Case& c : {Case{7, 250, 248, 1, 83}, Case{7, 248, 47, 1, 83},  // 523000, 522287
                          Case{7, 161, 32, 24, 2000}}) {                      // 500000
        SCOPED_TRACE(testing::Message() << c.a2 << " " << c.a1 << " " << c.a0);
        list()->clear();
        machine.faults() = {};
        const auto before = requested().size();
        setStart(c.a2, c.a1, c.a0);
        control<QComboBox>(w(), "lenCombo")->setEditText("16");  // read by nothing
        click(w(), "readCommand");
        clock.advance(30 * kBlockMs);
        EXPECT_EQ(requested().size() - before, c.blocks);
        EXPECT_EQ(requested()[before], c.a2 << 16 | c.a1 << 8 | c.a0);
        ASSERT_EQ(list()->count(), c.lines);
        EXPECT_EQ(line(0), lineAt(c.a2 << 16 | c.a1 << 8 | c.a0));
    }
}

TEST_F(FlashDumpReaderTest, StoppingAndGoingOn) {
    // Stopped while a block is awaited: the block still comes and the dump goes on.
    click(w(), "readCommand");
    click(w(), "breakCommand");
    clock.advance(10 * kBlockMs);
    EXPECT_GT(requested().size(), 5);

    // Stopped between blocks (half a tick after one came in): it holds.
    const int listed = list()->count();
    for (int ms = 0; ms < kBlockMs && list()->count() == listed; ++ms) clock.advance(1);
    ASSERT_GT(list()->count(), listed);
    clock.advance(FlashDumpReader::kTickMs / 2);
    click(w(), "breakCommand");
    const auto stoppedAt = requested().size();
    const int lines = list()->count();
    clock.advance(10 * FlashDumpReader::kTickMs);
    EXPECT_EQ(requested().size(), stoppedAt);
    EXPECT_EQ(list()->count(), lines);

    // A new start begins again from the start address with an empty carry; the list and
    // the file keep the lines of the first dump.
    click(w(), "readCommand");
    clock.advance(kBlockLineMs);
    EXPECT_EQ(requested().last(), 0);
    ASSERT_EQ(list()->count(), lines + 83);
    EXPECT_EQ(line(lines), lineAt(0));
    EXPECT_EQ(dumpFile().size(), (lines + 83) * 27);
}

TEST_F(FlashDumpReaderTest, AMissedBlockStopsTheDump) {
    click(w(), "readCommand");
    clock.advance(2 * kBlockMs + kBlockLineMs);  // three blocks
    ASSERT_EQ(list()->count(), 83 + 83 + 84);
    machine.faults().dropReplies = 1;
    clock.advance(20 * FlashDumpReader::kTickMs);
    EXPECT_EQ(requested().size(), 4);
    EXPECT_EQ(list()->count(), 250);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A reply cut short is no block either.
    machine.faults().pieces = {1006};
    machine.faults().pieceGapMs = 5000;
    click(w(), "readCommand");
    clock.advance(20 * FlashDumpReader::kTickMs);
    EXPECT_EQ(requested().size(), 5);
    EXPECT_EQ(list()->count(), 250);
}

// A stop between blocks leaves a block processed and its follow-up not yet asked for;
// a new start must not take that follow-up for its own, whatever its first reply does.
struct FirstReplyAfterRestart {
    const char* name;
    test::SimMachine::Faults faults;
    int waitMs;  // how long the new start runs
    int lines;   // lines it lists: its first block, or none when that block is missed
    friend void PrintTo(const FirstReplyAfterRestart& c, std::ostream* os) { *os << c.name; }
};

class FlashDumpRestartTest : public FlashDumpReaderTest,
                             public testing::WithParamInterface<FirstReplyAfterRestart> {};

TEST_P(FlashDumpRestartTest, TheNewStartAwaitsItsOwnFirstBlock) {
    click(w(), "readCommand");
    clock.advance(kBlockLineMs);
    click(w(), "breakCommand");
    clock.advance(10 * FlashDumpReader::kTickMs);
    ASSERT_EQ(requested(), QList<int>{0});
    list()->clear();

    machine.faults() = GetParam().faults;
    click(w(), "readCommand");
    clock.advance(GetParam().waitMs);
    EXPECT_EQ(requested(), (QList<int>{0, 0}));
    ASSERT_EQ(list()->count(), GetParam().lines);
    if (GetParam().lines) {
        EXPECT_EQ(line(0), lineAt(0));
    }
}

test::SimMachine::Faults cutShort() {
    test::SimMachine::Faults f;
    f.pieces = {1006};
    f.pieceGapMs = 5000;
    return f;
}
test::SimMachine::Faults silent() {
    test::SimMachine::Faults f;
    f.dropReplies = 1;
    return f;
}
// The first byte comes after the first tick, well within the deadline.
test::SimMachine::Faults slow() {
    test::SimMachine::Faults f;
    f.latencyMs = FlashDumpReader::kTickMs + 100;
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FlashDumpRestartTest,
    testing::Values(
        FirstReplyAfterRestart{"CutShort", cutShort(), 20 * FlashDumpReader::kTickMs, 0},
        FirstReplyAfterRestart{"Silent", silent(), 20 * FlashDumpReader::kTickMs, 0},
        FirstReplyAfterRestart{"Slow", slow(), FlashDumpReader::kTickMs + 200 + kBlockLineMs, 83}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlashDumpReaderTest, ClearingTheListLeavesTheFileAndTheDump) {
    click(w(), "readCommand");
    clock.advance(kBlockMs + kBlockLineMs);
    ASSERT_EQ(list()->count(), 166);
    click(w(), "clearLabel");
    EXPECT_EQ(list()->count(), 0);
    clock.advance(kBlockMs);
    ASSERT_EQ(list()->count(), 84);
    EXPECT_EQ(line(0), lineAt(1992));
    EXPECT_EQ(dumpFile().size(), 250 * 27);
}

// Another machine's reply (byte 0 given) or another block's (an address byte given),
// with other data, ahead of every block reply.
std::function<void(QByteArray&)> replyAhead(int byte, int value) {
    return [=](QByteArray& r) {
        QByteArray other = r;
        other.replace(5, 1000, QByteArray(1000, '\xEE'));
        other[byte] = static_cast<char>(value);
        r = other + r;
    };
}

TEST_F(FlashDumpReaderTest, OnlyTheBlockAskedForFromTheMachineAskedIsDumped) {
    struct Case {
        const char* name;
        test::SimMachine::Faults faults;
        bool startTwice;  // a start pressed again while the first block is on its way
    };
    auto faults = [](int latencyMs, std::function<void(QByteArray&)> alter) {
        test::SimMachine::Faults f;
        f.latencyMs = latencyMs;
        f.alterReply = std::move(alter);
        return f;
    };
    const Case cases[] = {
        // The reply to the first start comes after the second start's request, and the
        // second start's reply after the next block's request.
        {"late replies crossing the requests", faults(1500, {}), true},
        {"another machine's reply ahead of each block", faults(2, replyAhead(0, 9)), false},
        {"a reply echoing another address ahead of each block", faults(2, replyAhead(2, 0x7F)),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(machineFilePath(MachineFile::FlashDump, 5));
        list()->clear();
        machine.faults() = c.faults;
        setStart(7, 161, 32);  // 500000: 24 blocks, 2000 lines
        click(w(), "readCommand");
        if (c.startTwice) {
            clock.advance(500);
            click(w(), "readCommand");
        }
        clock.advance(200 * kBlockMs);
        ASSERT_EQ(list()->count(), 2000);
        QByteArray expected;
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(line(i), lineAt(500000 + 12 * i)) << "line " << i;
            expected += lineAt(500000 + 12 * i).toLatin1() + QByteArray("\0\r\n", 3);
        }
        EXPECT_EQ(dumpFile(), expected);
        EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), QStringList{"kq4637name005.txt"});
    }
}

TEST_F(FlashDumpReaderTest, AReplyThatIsNotTheBlockAskedForChangesNothing) {
    for (int byte : {0, 1, 3}) {
        SCOPED_TRACE(byte);
        QFile::remove(machineFilePath(MachineFile::FlashDump, 5));
        list()->clear();
        int replies = 0;
        machine.faults().alterReply = [&](QByteArray& r) {
            if (++replies == 2) r[byte] = static_cast<char>(r[byte] ^ 0x01);
        };
        click(w(), "readCommand");
        clock.advance(20 * FlashDumpReader::kTickMs);
        // The dump waits for the second block; the reply that was not it left no line
        // and no file of its own.
        EXPECT_EQ(requested().mid(requested().size() - 2), (QList<int>{0, 1000}));
        EXPECT_EQ(list()->count(), 83);
        EXPECT_EQ(dumpFile().size(), 83 * 27);
        EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), QStringList{"kq4637name005.txt"});
        EXPECT_EQ(text(w(), "backText"), "5  0  0  0  0");
        machine.faults() = {};
    }
}

TEST_F(FlashDumpReaderTest, ADumpFileThatCannotBeWrittenStopsTheDump) {
    QDir(programFolder()).mkpath("kq4637name005.txt");  // a folder where the file should be
    click(w(), "readCommand");
    clock.advance(10 * FlashDumpReader::kTickMs);
    EXPECT_EQ(requested().size(), 1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("kq4637name005.txt"));
}

// The dump file may hold lines from elsewhere: a copy edited on another system, a note
// typed at its end. A dump goes after every byte of them.
TEST_F(FlashDumpReaderTest, ADumpKeepsWhatTheFileHeld) {
    const QByteArray consoleLine = lineAt(0).toLatin1() + QByteArray("\0\r\n", 3);
    struct Case {
        const char* name;
        QByteArray held;
        QByteArray lineEnd;  // put between them so that the dump starts on its own line
    } cases[] = {
        {"three lines ended by LF alone", "first line\nsecond line\nthird line\n", ""},
        {"two console lines and a note without a line end",
         consoleLine + consoleLine + "read again after the fault", "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list()->clear();
        test::writeFileBytes(machineFilePath(MachineFile::FlashDump, 5), c.held);
        click(w(), "readCommand");
        clock.advance(3 * kBlockMs + kBlockLineMs);  // four blocks
        click(w(), "breakCommand");
        clock.advance(2 * kBlockMs);
        ASSERT_EQ(list()->count(), 333);
        QByteArray dump;
        for (int i = 0; i < 333; ++i) dump += lineAt(12 * i).toLatin1() + QByteArray("\0\r\n", 3);
        EXPECT_EQ(dumpFile(), c.held + c.lineEnd + dump);
    }
}

TEST_F(FlashDumpReaderTest, AStartThatDoesNotFitItsByteSendsNothing) {
    for (const auto& [a2, a1] : {std::pair{"8", "0"}, {"0", "256"}, {"x", "0"}, {"1.5", "0"}}) {
        SCOPED_TRACE(a2);
        control<QComboBox>(w(), "a18_a16Combo")->setEditText(a2);
        control<QComboBox>(w(), "a15_a8Combo")->setEditText(a1);
        click(w(), "readCommand");
        clock.advance(1000);
        EXPECT_TRUE(bus.sent().empty());
    }
}

TEST_F(FlashDumpReaderTest, ARefusedStartWhileABlockIsOnItsWayLeavesTheDumpWhole) {
    click(w(), "readCommand");
    clock.advance(3 * kBlockMs + kBlockLineMs);  // four blocks, four bytes carried
    ASSERT_EQ(list()->count(), 333);
    machine.faults().latencyMs = 100;
    clock.advance(FlashDumpReader::kTickMs + 50);  // block 4000 asked for, not yet come
    control<QComboBox>(w(), "a18_a16Combo")->setEditText("8");
    click(w(), "readCommand");  // refused
    clock.advance(2 * kBlockMs);
    // The dump goes on as if nothing had been pressed: block 4000 joins the carry, and
    // the next request follows it.
    EXPECT_EQ(requested().mid(0, 6), (QList<int>{0, 1000, 2000, 3000, 4000, 5000}));
    ASSERT_GE(list()->count(), 416);
    for (int i = 330; i < 416; ++i) ASSERT_EQ(line(i), lineAt(12 * i)) << "line " << i;
}

}  // namespace
}  // namespace corvane
