/*
 * Checks the punch record window: how it opens, what it sends for a sector and how it lists the
 * records that come back one per frame. The fixture fills a simulated machine with numbered
 * records, so that a listed card number tells which record it came from. The replies are cut into
 * pieces with gaps between them, which lets a test look at the window, or change its sector box,
 * between two frames.
 */
#include "collect/sectorpunchviewer.h"
#include "gui/statusbar.h"
#include "link/flashgeometry.h"
#include "link/paramblock.h"
#include "sectorfixture.h"
#include "support/simparamblock.h"

#include <QLabel>

namespace corvane {
namespace {

using test::SimParamBlock;

class SectorPunchViewerTest : public test::SectorWindowsFixture {
  protected:
    SectorPunchViewerTest() : viewer(windows) { viewer.open(); }
    // Closes the window while the bus, the clock and the dialogs of the base still exist; the base
    // is destroyed only after this body has run.
    ~SectorPunchViewerTest() override { viewer.close(); }

    QWidget* w() { return viewer.window(); }
    QString box(const char* name) { return text(w(), name); }
    QComboBox* sectorCombo() { return control<QComboBox>(w(), "sectorCombo"); }

    // Machine 5 holding `count` punch records from sector 10; record k carries the card
    // number k + 1 and the time 08:30 with the seconds byte 75 (flagged).
    test::SimMachine& machineWithRecords(int count) {
        auto& m = bus.addMachine(5);
        SimParamBlock pb;
        pb.setDksector(10);
        pb.setPunchCount(count);
        m.paramBlock = pb.bytes();
        for (int k = 0; k < count; ++k) {
            const int n = k + 1;
            // The card number goes in high byte first. Starting from a QByteArray makes each +
            // append a byte; adding the chars to one another would sum them as integers. Record
            // 513 gets n = 514, that is 00 00 02 02.
            const QByteArray record = QByteArray(1, char(n >> 24)) + char(n >> 16) + char(n >> 8) +
                                      char(n) + hex("240517 083075 01A2");
            // Records lie 12 bytes apart without a gap: four of card number, three of date, three
            // of time and two more.
            m.flash.replace(flash::sectorStart(10) + 12 * k, 12, record);
        }
        return m;
    }

    SectorPunchViewer viewer;
};

TEST_F(SectorPunchViewerTest, Opening) {
    EXPECT_EQ(w()->objectName(), "cjdksjForm");
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("采集打卡数据"));
    EXPECT_EQ(control<PanelStatusBar>(w(), "StatusBar1")->panelText(1), "1ok ");
    EXPECT_EQ(box("addrText"), " 5");
    EXPECT_EQ(control<QPushButton>(w(), "numCommand")->text(), QStringLiteral("B 数据条数"));
    EXPECT_EQ(control<QPushButton>(w(), "readCommand")->text(), QStringLiteral("C 起动采集"));
    EXPECT_EQ(control<QPushButton>(w(), "openCommand")->text(), QStringLiteral("A 打开通讯口"));
    const std::pair<const char*, const char*> labelled[] = {
        {"Label1", "addrText"}, {"Label2", "numText"}, {"Label3", "numcommandText"}};
    for (auto [label, buddy] : labelled) {
        auto* l = control<QLabel>(w(), label);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), label);
        EXPECT_EQ(l->buddy()->objectName(), buddy);
    }
    // The edit field holds "1" without the blank that the list item " 1" has, so the text is not
    // simply that of the first item.
    EXPECT_EQ(sectorCombo()->currentText(), "1");
    ASSERT_EQ(sectorCombo()->count(), 125);
    EXPECT_EQ(sectorCombo()->itemText(0), " 1");
    EXPECT_EQ(sectorCombo()->itemText(124), " 125");
    // The open button does nothing: the port is open already.
    click(w(), "openCommand");
    clock.advance(5);
    EXPECT_TRUE(bus.sentBytes().isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SectorPunchViewerTest, SectorThreeListsItsRecordsWithTheirIndices) {
    auto& m = machineWithRecords(800);
    // Replaces the first record of sector 3, which would carry 513 (00000201), with a number that
    // the numbering cannot give here.
    m.flash.replace(flash::sectorStart(10) + 12 * 512, 12, hex("00003039 240517 083075 01A2"));
    // The first frame alone, the rest a while later.
    m.faults().pieces = {16};
    m.faults().pieceGapMs = 50;
    sectorCombo()->setEditText("3");
    click(w(), "readCommand");
    clock.advance(1);
    EXPECT_EQ(addressBytes(), hex("05"));
    // The check byte is 05 ^ 04 ^ BB ^ 03 = B9, and a pad byte 00 follows it.
    EXPECT_EQ(dataBytes(), hex("04BB03B9 00"));
    EXPECT_EQ(box("commandText"), "5  4  187  3  185");

    clock.advance(20);
    // The seconds byte is listed as its digits, 75, flag included; punchTextLine() would write it
    // as 15 with a star.
    ASSERT_EQ(listed(w()), QStringList{"00003039  24/05/17  08:30:75     513"});
    EXPECT_EQ(box("cardText"), "005  00003039  24/05/17  08:30:75  ");
    EXPECT_EQ(box("numcardsText"), " 513- 513");
    const QStringList back = box("backText").split("  ");
    ASSERT_EQ(back.size(), 16);
    // The values are the raw bytes in decimal, so the date 24 05 17 reads 36 5 23 and the seconds
    // 75 read 117. The sixteenth, the check byte, is not compared.
    EXPECT_EQ(back.mid(0, 15), (QStringList{"5", "187", "3", "0", "0", "48", "57", "36", "5", "23",
                                            "8", "48", "117", "1", "162"}));

    clock.advance(2500);  // 255 frames more on the line
    const QStringList lines = listed(w());
    // Sector 3 is full, as 800 records reach past its end at 768.
    ASSERT_EQ(lines.size(), 256);
    EXPECT_EQ(lines[1], "00000202  24/05/17  08:30:75     514");
    EXPECT_EQ(lines.last(), "00000300  24/05/17  08:30:75     768");
    EXPECT_EQ(box("numcardsText"), " 513- 768");
    // The last frame, its record and the lines are shown whole.
    for (const char* name : {"backText", "cardText"}) EXPECT_TRUE(showsWhole(w(), name)) << name;
    EXPECT_TRUE(showsLinesWhole(w(), "dataList"));
}

TEST_F(SectorPunchViewerTest, TheRangeFollowsTheSectorBoxAsItIsNow) {
    auto& m = machineWithRecords(800);
    m.faults().pieces = {16, 16, 16};
    m.faults().pieceGapMs = 50;
    sectorCombo()->setEditText("3");
    click(w(), "readCommand");
    clock.advance(20);
    // The range runs from the first number of the sector in the box to that number plus the lines
    // listed, less one.
    EXPECT_EQ(box("numcardsText"), " 513- 513");
    sectorCombo()->setEditText("4");
    // Just long enough for one more frame: the gap before it and its 16 bytes on the line.
    clock.advance(50 + test::SimBus::lineMs(16));
    // Sector 4 starts at 3 * 256 + 1 = 769, and two lines are listed, hence 770. The lines
    // themselves keep counting from the sector that was asked for, so the second still ends in
    // 514.
    EXPECT_EQ(box("numcardsText"), " 769- 770");
    EXPECT_TRUE(listed(w()).last().endsWith("     514"));
    // A box that names no sector leaves the range as it stood.
    sectorCombo()->setEditText("x");
    clock.advance(50 + test::SimBus::lineMs(16));
    EXPECT_EQ(box("numcardsText"), " 769- 770");
    // The third record was still listed, so only the range was left alone.
    EXPECT_EQ(listed(w()).size(), 3);
}

}  // namespace
}  // namespace corvane
