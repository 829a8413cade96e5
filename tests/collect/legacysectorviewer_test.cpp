// What the punch viewer and the card-list viewer share: the count reply, the frame
// stream read one frame per receive event, the machine the window was loaded for,
// and the numbers they refuse.
#include "collect/sectorcardlistviewer.h"
#include "collect/sectorpunchviewer.h"
#include "common/text.h"
#include "link/paramblock.h"
#include "sectorfixture.h"
#include "support/simparamblock.h"

#include <functional>

namespace corvane {
namespace {

using test::SimParamBlock;

// countFrame is tied to machine 5: its last byte is the XOR of the address and the bytes before
// it, 05^04^BB^00 = BA for the punch viewer and 05^04^CC^00 = CD for the card list. For another
// machine that byte would have to change.
struct Viewer {
    const char* name;
    std::function<std::unique_ptr<Form>(ConsoleContext&)> make;
    const char* countFrame;  // machine 5
    std::uint8_t sectorCode;
    int frameSize;
    int recordSize;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Viewer. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Viewer& v, std::ostream* os) {
    *os << v.name;
}

const Viewer kViewers[] = {
    {"punch", [](ConsoleContext& c) { return std::make_unique<SectorPunchViewer>(c); }, "04BB00BA",
     0xBB, 16, 12},
    {"cardlist", [](ConsoleContext& c) { return std::make_unique<SectorCardListViewer>(c); },
     "04CC00CD", 0xCC, 20, 16},
};

class LegacySectorViewerTest : public test::SectorWindowsFixture,
                               public ::testing::WithParamInterface<Viewer> {
  protected:
    // GetParam() can be used this early because googletest sets the parameter before it constructs
    // the fixture. Tests therefore start with the window open for the fixture's machine, and one
    // that closes it may open it again.
    LegacySectorViewerTest() : form(GetParam().make(windows)) { form->open(); }
    ~LegacySectorViewerTest() override { form->close(); }

    QWidget* w() { return form->window(); }
    QString box(const char* name) { return text(w(), name); }
    // The one-millisecond step lets the request go out before the caller looks at the bus.
    void requestSector(const QString& sector) {
        control<QComboBox>(w(), "sectorCombo")->setEditText(sector);
        click(w(), "readCommand");
        clock.advance(1);
    }
    // A frame from `machine` whose record bytes all hold `fill`.
    QByteArray frame(int machine, int fill) const {
        // Three header bytes, the record and zero padding: 3 + 12 + 1 = 16 for the punch viewer, 3
        // + 16 + 1 = 20 for the card list.
        QByteArray f(1, char(machine));
        f.append(char(GetParam().sectorCode));
        f.append('\x01');
        f.append(QByteArray(GetParam().recordSize, char(fill)));
        return f.leftJustified(GetParam().frameSize, '\0');
    }
    void deliver(const QByteArray& bytes, int delayMs = 0) {
        bus.deliver(1, bytes, delayMs);
        clock.settle();
    }

    // Destroyed before the base fixture, whose context the form was made with.
    std::unique_ptr<Form> form;
};

TEST_P(LegacySectorViewerTest, CountReplies) {
    // The count is bytes 3 and 4, high byte first: 01 2C is 300. Byte 5 is the XOR of bytes 0 to
    // 4, so 05^00^00^01^2C = 28 passes and 29 does not. 80 00 is 32768, one past the largest count
    // taken, although its check byte 85 is right.
    struct Case {
        const char* what;
        const char* reply;  // ten bytes are read at most: two of these stay behind
        const char* numback;
        const char* numText;
        int leftBuffered;
    } cases[] = {
        {"a good count empties the receive buffer", "0500 0001 2C28 AABBCCDDEEFF",
         "5  0  0  1  44  40", "300", 0},
        {"a bad check shows the count and leaves the buffer", "0500 0001 2C29 AABBCCDDEEFF",
         "5  0  0  1  44  41", "300", 2},
        {"a count past 32767 is not taken", "0500 0080 0085 AABBCCDDEEFF", "5  0  0  128  0  133",
         "kept", 2},
        {"byte 0 is not compared", "0900 0000 1019 AABBCCDDEEFF", "9  0  0  0  16  25", "16", 0},
    };
    // The cases share one window. Two of them leave two bytes behind, yet the reply after them is
    // again shown from its byte 0, so the leftovers must be gone by then.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bus.clearSent();
        // A marker that tells a refused count, which leaves the box alone, from one that was
        // written.
        setText(w(), "numText", "kept");
        click(w(), "numCommand");
        clock.advance(1);
        EXPECT_EQ(addressBytes(), hex("05"));
        // The frame is followed by a zero byte on the line; the command box expected next does not
        // show it.
        EXPECT_EQ(dataBytes(), hex(GetParam().countFrame) + hex("00"));
        EXPECT_EQ(box("numcommandText"), decimalBytesText(hex("05") + hex(GetParam().countFrame)));
        EXPECT_TRUE(box("commandText").isEmpty());
        deliver(hex(c.reply));
        clock.advance(5);
        EXPECT_EQ(box("numbackText"), c.numback);
        EXPECT_EQ(box("numText"), c.numText);
        EXPECT_EQ(line().bytesBuffered(), c.leftBuffered);
    }
}

TEST_P(LegacySectorViewerTest, FramesOnlyFromTheMachineTheWindowWasLoadedFor) {
    // The request goes to machine 6, but the window was loaded for 5: the frame from 6
    // goes with all its bytes, and the next one is read whole.
    setText(w(), "addrText", "6");
    requestSector("1");
    EXPECT_EQ(addressBytes(), hex("06"));
    // Both frames arrive in one piece, so dropping too few bytes of the first would shift the
    // second. The line number 1 expected below shows that the dropped frame is not counted either.
    deliver(frame(6, 0x11) + frame(5, 0x22));
    clock.advance(10);
    const QStringList lines = listed(w());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("22222222  ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("     1"));
    // At most 16 bytes are shown: the whole punch frame, but not the last four bytes of the
    // 20-byte card-list frame.
    EXPECT_EQ(box("backText"), decimalBytesText(frame(5, 0x22).left(16)));
    EXPECT_TRUE(box("cardText").startsWith("005  22222222  "));
}

TEST_P(LegacySectorViewerTest, AFrameCutByTheDeadlineBeginsTheNextRead) {
    requestSector("1");
    const QByteArray f = frame(5, 0x33);
    deliver(f.left(10));
    // Long enough for the read to give up on the incomplete frame. Its ten bytes must stay
    // buffered, or the remainder would be taken for the start of a frame.
    clock.advance(2100);
    EXPECT_TRUE(listed(w()).isEmpty());
    EXPECT_EQ(line().bytesBuffered(), 10);
    // The rest of the frame and the next frame: both read, the first from the bytes
    // that waited.
    deliver(f.mid(10) + frame(5, 0x44));
    clock.advance(10);
    const QStringList lines = listed(w());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("33333333") && lines[0].endsWith("     1"));
    EXPECT_TRUE(lines[1].startsWith("44444444") && lines[1].endsWith("     2"));
}

TEST_P(LegacySectorViewerTest, RefusedNumbersSendNothing) {
    // Sectors 1 to 125 are accepted, with blanks around them ignored. A half goes to the even
    // neighbour, so 2.5 sends 2 and 3.5 sends 4.
    struct Case {
        const char* addr;
        const char* sector;
        int sent;  // the sector byte that goes out, or -1 for nothing
    } cases[] = {
        {"256", "1", -1},  {"", "1", -1},    {"x5", "1", -1},  {" 5", "0", -1},
        {" 5", "126", -1}, {" 5", "", -1},   {" 5", "2x", -1}, {" 5", "abc", -1},
        {" 5", " 3 ", 3},  {" 5", "2.5", 2}, {" 5", "3.5", 4}, {" 5", "125", 125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.addr) + " / " + c.sector);
        bus.clearSent();
        dialogs.clear();
        // A refusal must leave the command box as it was, so the marker has to survive in those
        // cases.
        setText(w(), "commandText", "before");
        setText(w(), "addrText", c.addr);
        requestSector(c.sector);
        if (c.sent < 0) {
            EXPECT_TRUE(bus.sentBytes().isEmpty());
            EXPECT_EQ(box("commandText"), "before");
            EXPECT_EQ(dialogs.shown().size(), 1);  // the beep
        } else {
            ASSERT_EQ(dataBytes().size(), 5);
            EXPECT_EQ(std::uint8_t(dataBytes()[2]), c.sent);
            EXPECT_NE(box("commandText"), "before");
        }
    }
    // The count button refuses a bad address as well, not just the sector button.
    bus.clearSent();
    setText(w(), "addrText", "256");
    click(w(), "numCommand");
    clock.advance(1);
    EXPECT_TRUE(bus.sentBytes().isEmpty());
}

TEST_P(LegacySectorViewerTest, SectorsFromTheMachineAccumulateInTheList) {
    // A sector holds 256 records, so 300 records leave 300 - 256 = 44 for sector 2, numbered 257
    // to 300. Both counts are set because the same body runs for either viewer.
    auto& m = bus.addMachine(5);
    SimParamBlock pb;
    pb.setFksector(8);
    pb.setDksector(20);
    pb.setCardCount(300);
    pb.setPunchCount(300);
    m.paramBlock = pb.bytes();
    requestSector("2");
    clock.advance(1000);
    QStringList lines = listed(w());
    ASSERT_EQ(lines.size(), 44);
    EXPECT_TRUE(lines.first().endsWith("     257"));
    EXPECT_TRUE(lines.last().endsWith("     300"));
    // The count restarts with the next request; the lines stay.
    requestSector("1");
    clock.advance(3000);  // 256 frames on the line
    lines = listed(w());
    ASSERT_EQ(lines.size(), 300);
    EXPECT_TRUE(lines[44].endsWith("     1"));
    EXPECT_TRUE(lines.last().endsWith("     256"));
}

TEST_P(LegacySectorViewerTest, ACountRequestDuringAStreamTakesTheNextBytesAsItsReply) {
    requestSector("1");
    // Frames are due 10, 20, 30 and 40 ms from here. Stopping at 25 ms puts the count request
    // between the second and the third.
    for (int i = 0; i < 4; ++i) bus.deliver(1, frame(5, 0x50 + i), 10 * (i + 1));
    clock.advance(25);
    ASSERT_EQ(listed(w()).size(), 2);
    click(w(), "numCommand");
    clock.advance(30);
    // The third frame's first bytes went as the count reply; the rest of the stream is
    // not read as frames any more.
    EXPECT_EQ(listed(w()).size(), 2);
    EXPECT_EQ(box("numbackText"), decimalBytesText(frame(5, 0x52).left(6)));
    // Bytes 3 and 4 of the third frame are both fill, 0x52, which read as a count give 0x5252 =
    // 21074. The check byte does not match, but as in CountReplies the number is shown all the
    // same.
    EXPECT_EQ(box("numText"), plainNumberText(0x52 * 256 + 0x52));
}

TEST_P(LegacySectorViewerTest, OpenedAgainForAnotherMachine) {
    requestSector("1");
    deliver(frame(5, 0x11));
    clock.advance(5);
    ASSERT_EQ(listed(w()).size(), 1);
    form->close();
    // The address is taken over when the window opens, so it has to change between close and open.
    // Frames from 5 are then the foreign ones.
    windows.addr = 6;
    form->open();
    EXPECT_EQ(box("addrText"), " 6");
    EXPECT_TRUE(listed(w()).isEmpty());
    requestSector("1");
    deliver(frame(5, 0x11) + frame(6, 0x22));
    clock.advance(10);
    ASSERT_EQ(listed(w()).size(), 1);
    EXPECT_TRUE(listed(w())[0].startsWith("22222222"));
}

TEST_P(LegacySectorViewerTest, APortThatCannotOpenIsTriedAgainAtTheNextSend) {
    form->close();
    // A second line holds port 1, so opening the window fails with a message. The next send tries
    // again and adds a second message; once the port is free, the same click gets its frame out.
    auto other = bus.makeLine();
    QString error;
    ASSERT_TRUE(other->open(1, &error));
    form->open();
    EXPECT_EQ(dialogs.messages(), QStringList{"Device or resource busy"});
    click(w(), "numCommand");
    clock.advance(1);
    EXPECT_TRUE(bus.sentBytes().isEmpty());
    EXPECT_EQ(dialogs.messages().size(), 2);
    other->close();
    click(w(), "numCommand");
    clock.advance(1);
    EXPECT_EQ(dataBytes(), hex(GetParam().countFrame) + hex("00"));
}

// The viewer's name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Viewers, LegacySectorViewerTest, ::testing::ValuesIn(kViewers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
