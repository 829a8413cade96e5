/*
 * Drives the bell time window against a simulated machine: a test types into the boxes, clicks a
 * button, moves the simulated clock on and compares the bytes on the line with the texts shown. A
 * request is an address byte followed by data bytes: a length, a code, the values if there are
 * some, a check byte and a closing 00. The check byte is the XOR of the address and the data bytes
 * before it. Replies take clock time, so the clock must be advanced between a click and a check of
 * its reply.
 */
#include "settings/bellschedule.h"

#include "link/paramblock.h"
#include "settings/settingsfixture.h"
#include "support/simparamblock.h"

namespace corvane {
namespace {

using test::hex;
using test::SimParamBlock;

class BellSchedulerTest : public test::SettingsFixture {
  protected:
    BellSchedulerTest() : form(context) { form.open(); }
    QMainWindow* w() { return form.window(); }

    void typeEntry(int i, const QString& hour, const QString& minute) {
        setText(w(), QStringLiteral("xsText(%1)").arg(i).toLatin1(), hour);
        setText(w(), QStringLiteral("xfText(%1)").arg(i).toLatin1(), minute);
    }
    QString box(const char* name, int i) {
        return text(w(), QStringLiteral("%1(%2)").arg(name).arg(i).toLatin1());
    }

    BellScheduler form;
};

TEST_F(BellSchedulerTest, OpensItsPortWithEmptyTablesAndTheRingCountChoices) {
    EXPECT_EQ(w()->windowTitle(), "Form1");
    EXPECT_TRUE(bus.portHeld(kCom));
    EXPECT_EQ(panel1(w()), " 1ok ");
    EXPECT_EQ(text(w(), "addrText"), " 1");
    for (const char* name : {"s1Text", "f2Text", "s3Text", "xsText", "xfText"})
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(box(name, i), "") << name << i;
    QComboBox* counts = combo(w(), "wnumCombo");
    ASSERT_EQ(counts->count(), 31);
    EXPECT_EQ(counts->itemText(0), " 0");
    EXPECT_EQ(counts->itemText(30), " 30");
    EXPECT_EQ(counts->currentText(), "1");
}

TEST_F(BellSchedulerTest, WritesATableAndAReadShowsIt) {
    typeEntry(1, "08", "00");
    typeEntry(2, "12", "0");
    typeEntry(3, "17", "30");
    click(w(), "w1Command");
    clock.advance(1);
    EXPECT_EQ(addressBytes(), hex("01"));
    // The check byte is 01 ^ 17 ^ 0E ^ 08 ^ 12 ^ 17 ^ 30 = 25. The seven unused entries go out as
    // 14 zero bytes, and the single "0" typed as a minute goes out as 00.
    EXPECT_EQ(dataBytes(), hex("170E 0800 1200 1730") + QByteArray(14, '\0') + hex("25 00"));
    // The command is shown in decimal, address first and without the closing 00: 12 hex reads 18,
    // 30 hex reads 48 and 25 hex reads 37.
    EXPECT_EQ(text(w(), "commandText"),
              "1  23  14  8  0  18  0  23  48" + QString("  0").repeated(14) + "  37");
    EXPECT_EQ(form.pendingKind(), BellScheduler::PendingKind::TableAck);
    clock.advance(50);
    EXPECT_EQ(panel1(w()), QStringLiteral("写打铃表一 OK"));
    EXPECT_EQ(text(w(), "backText"), "");  // the acknowledgement is not shown

    // The same entries as table 2 carry its code.
    forgetSent();
    click(w(), "w2Command");
    clock.advance(50);
    EXPECT_EQ(dataBytes().left(2), hex("171E"));
    // Code 1E differs from 0E by 10 hex, which moves the check byte from 25 to 35.
    EXPECT_EQ(dataBytes().right(2), hex("35 00"));
    EXPECT_EQ(panel1(w()), QStringLiteral("写打铃表二 OK"));

    click(w(), "readCommand");
    clock.advance(200);
    EXPECT_EQ(panel1(w()), QStringLiteral("读打铃表 OK"));
    for (const char* hours : {"s1Text", "s2Text"}) {
        EXPECT_EQ(box(hours, 1), "08");
        EXPECT_EQ(box(hours, 3), "17");
    }
    EXPECT_EQ(box("f1Text", 3), "30");
    // Entries left blank at the write, and the third table that was never written, read back as
    // 00.
    EXPECT_EQ(box("f2Text", 10), "00");
    EXPECT_EQ(box("s3Text", 1), "00");
}

TEST_F(BellSchedulerTest, AFullTableWriteIsShownWhole) {
    setText(w(), "addrText", "255");
    for (int i = 1; i <= 10; ++i) typeEntry(i, "23", "59");
    click(w(), "w3Command");
    clock.advance(1);
    EXPECT_EQ(text(w(), "commandText").split("  ").size(), 24);
    EXPECT_TRUE(showsWhole(w(), "commandText")) << text(w(), "commandText").toStdString();
}

TEST_F(BellSchedulerTest, ReadShowsBcdBytesAndTheRingCount) {
    SimParamBlock pb;
    pb.set(ParamBlock::bellEntryOffset(1, 1), 0x08);
    pb.set(ParamBlock::bellEntryOffset(1, 1) + 1, 0x30);
    // 7A is not a BCD value, yet it is shown digit by digit like the others.
    pb.set(ParamBlock::bellEntryOffset(3, 10) + 1, 0x7A);
    pb.setRingCount(3);
    machine.paramBlock = pb.bytes();
    click(w(), "readCommand");
    EXPECT_EQ(text(w(), "commandText"), "1  3  16  18");
    EXPECT_EQ(form.pendingKind(), BellScheduler::PendingKind::ReadTables);
    clock.advance(200);
    EXPECT_EQ(box("s1Text", 1), "08");
    EXPECT_EQ(box("f1Text", 1), "30");
    EXPECT_EQ(box("f3Text", 10), "7A");
    EXPECT_EQ(text(w(), "rnumText"), " 3");
    EXPECT_EQ(text(w(), "backText"), "1  1  0  0  0  0");
}

TEST_F(BellSchedulerTest, TheEchoedCodeNamesTheTableAndBadAcknowledgementsAreDropped) {
    const struct {
        const char* ack;
        QString status;
    } cases[] = {
        {"01030E0C", QStringLiteral("写打铃表一 OK")},
        {"01031E1C", QStringLiteral("写打铃表二 OK")},  // after the button of table 1
        {"01032E2C", QStringLiteral("写打铃表三 OK")},
        {"01020E0D", "before"},  // byte 1 is not 03
        {"01030E0D", "before"},  // check byte wrong
        {"01033E3C", "before"},  // no table's code
    };
    // The machine stays silent, so the reply delivered by hand is the one the window judges.
    machine.faults().repliesLeft = 0;
    for (const auto& c : cases) {
        // A known text is put in the panel first, so a dropped reply is recognised by that text
        // staying there.
        control<PanelStatusBar>(w(), "StatusBar1")->setPanelText(1, "before");
        click(w(), "w1Command");
        bus.deliver(kCom, hex(c.ack), 5);
        clock.advance(50);
        EXPECT_EQ(panel1(w()), c.status) << c.ack;
    }
}

TEST_F(BellSchedulerTest, BoxesAreReadAsHexadecimalDigits) {
    // Blanks are skipped and reading stops at the first other character that is no hex digit, so
    // "5x9" gives 05 and "x1" gives 00. "1FF" is 511, too much for one byte.
    const struct {
        const char* typed;
        int sent;  // -1: refused, nothing sent
    } cases[] = {
        {"8", 0x08}, {" 0 8", 0x08}, {"23", 0x23},   {"7a", 0x7A}, {"5x9", 0x05},
        {"", 0x00},  {"x1", 0x00},   {"00FF", 0xFF}, {"1FF", -1},
    };
    machine.faults().repliesLeft = 0;
    for (const auto& c : cases) {
        forgetSent();
        typeEntry(10, "", c.typed);
        click(w(), "w3Command");
        clock.advance(1);
        if (c.sent < 0) {
            EXPECT_TRUE(bus.sent().empty()) << c.typed;
            EXPECT_EQ(beeps(), 1);
        } else {
            ASSERT_EQ(dataBytes().size(), 24) << c.typed;
            // The length and the code take bytes 0 and 1 and the ten pairs take 2 to 21, so byte
            // 21 is the minute of entry 10.
            EXPECT_EQ(std::uint8_t(dataBytes()[21]), c.sent) << c.typed;
        }
    }
}

TEST_F(BellSchedulerTest, SetsTheRingCountAndShowsTheReplyWithBlanks) {
    combo(w(), "wnumCombo")->setEditText("3");
    click(w(), "wnumCommand");
    clock.advance(1);
    EXPECT_EQ(addressBytes(), hex("01"));
    EXPECT_EQ(dataBytes(), hex("043E0338 00"));
    EXPECT_EQ(text(w(), "commandText"), "1  4  62  3  56");
    clock.advance(50);
    EXPECT_EQ(ParamBlock(machine.paramBlock).ringCount(), 3);
    // Each byte with its leading blank, two blanks between: three blanks in all.
    EXPECT_EQ(text(w(), "backText"), " 1   62   3   0   60");
    EXPECT_EQ(panel1(w()), QStringLiteral("设打铃次数 OK"));

    forgetSent();
    combo(w(), "wnumCombo")->setCurrentIndex(30);
    click(w(), "wnumCommand");
    clock.advance(1);
    // The count goes out as a plain binary number, 30 as 1E, while the table boxes are taken as
    // hex digits.
    EXPECT_EQ(dataBytes().mid(2, 1), hex("1E"));

    forgetSent();
    combo(w(), "wnumCombo")->setEditText("256");
    click(w(), "wnumCommand");
    clock.advance(1);
    EXPECT_TRUE(bus.sent().empty());
}

TEST_F(BellSchedulerTest, WritesWaitNineSecondsWithoutHoldingTheWindowAndReadsOne) {
    // The first byte raises the receive event; the rest comes late.
    machine.faults().pieces = {1};
    // The gap of 8500 ms stays inside the nine seconds a write waits. The 1100 ms further down is
    // past the one second of a read, so that reply is not shown and the panel keeps its earlier
    // text.
    machine.faults().pieceGapMs = 8500;
    click(w(), "wnumCommand");
    clock.advance(10);
    EXPECT_TRUE(w()->centralWidget()->isEnabled());
    clock.advance(8600);
    EXPECT_EQ(panel1(w()), QStringLiteral("设打铃次数 OK"));

    machine.faults().pieceGapMs = 1100;
    click(w(), "readCommand");
    clock.advance(2000);
    EXPECT_EQ(text(w(), "rnumText"), "");
    EXPECT_EQ(panel1(w()), QStringLiteral("设打铃次数 OK"));
}

TEST_F(BellSchedulerTest, ARefusedMachineNumberSendsNothing) {
    setText(w(), "addrText", "256");
    for (const char* button : {"readCommand", "w1Command", "wnumCommand"}) click(w(), button);
    clock.advance(10);
    EXPECT_TRUE(bus.sent().empty());
    // The refusal leaves no request noted as pending.
    EXPECT_EQ(form.pendingKind(), BellScheduler::PendingKind::None);
}

}  // namespace
}  // namespace corvane
