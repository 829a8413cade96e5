/*
 * Drives the card list window over a simulated bus and checks the frames it sends and what it
 * shows of the replies. The fixture opens the window before a test's body runs and closes it
 * afterwards. A test puts a machine with its parameter block and flash on the bus, clicks a button
 * and moves the clock on; how far the clock has moved decides which frames are in when a box is
 * read.
 */
#include "collect/sectorcardlistviewer.h"
#include "gui/statusbar.h"
#include "link/flashgeometry.h"
#include "link/paramblock.h"
#include "sectorfixture.h"
#include "support/simparamblock.h"

#include <QLabel>

namespace corvane {
namespace {

using test::SimParamBlock;

class SectorCardListViewerTest : public test::SectorWindowsFixture {
  protected:
    // The base has already set port 1 and address 5 in `windows`, so the window opens with " 5" in
    // its address box.
    SectorCardListViewerTest() : viewer(windows) { viewer.open(); }
    ~SectorCardListViewerTest() override { viewer.close(); }

    QWidget* w() { return viewer.window(); }
    QString box(const char* name) { return text(w(), name); }

    SectorCardListViewer viewer;
};

TEST_F(SectorCardListViewerTest, Opening) {
    EXPECT_EQ(w()->objectName(), "cjfksjForm");
    EXPECT_EQ(w()->windowTitle(), "Form1");
    EXPECT_EQ(control<PanelStatusBar>(w(), "StatusBar1")->panelText(1), "1ok ");
    EXPECT_EQ(box("addrText"), " 5");
    EXPECT_EQ(control<QPushButton>(w(), "numCommand")->text(), QStringLiteral("核对条数"));
    EXPECT_EQ(control<QPushButton>(w(), "readCommand")->text(), QStringLiteral("起动采集"));
    EXPECT_EQ(w()->findChild<QPushButton*>("openCommand"), nullptr);
    EXPECT_TRUE(viewer.window()->centralWidget()->findChildren<QLabel*>().isEmpty());
    auto* sectors = control<QComboBox>(w(), "sectorCombo");
    ASSERT_EQ(sectors->count(), 125);
    EXPECT_EQ(sectors->currentText(), " 1");
}

TEST_F(SectorCardListViewerTest, CountFromTheMachine) {
    auto& m = bus.addMachine(5);
    SimParamBlock pb;
    pb.setCardCount(16);
    m.paramBlock = pb.bytes();
    click(w(), "numCommand");
    clock.advance(1);
    EXPECT_EQ(addressBytes(), hex("05"));
    // The fourth byte is the XOR of those before it, the address included: 05 ^ 04 ^ CC ^ 00 = CD.
    // The 00 after it is a pad, which the command box leaves out.
    EXPECT_EQ(dataBytes(), hex("04CC00CD 00"));
    EXPECT_EQ(box("numcommandText"), "5  4  204  0  205");
    clock.advance(10);
    EXPECT_EQ(box("numbackText"), "5  0  0  0  16  21");
    EXPECT_EQ(box("numText"), "16");
}

TEST_F(SectorCardListViewerTest, SectorThreeListsItsEntriesInHexadecimal) {
    auto& m = bus.addMachine(5);
    SimParamBlock pb;
    pb.setFksector(2);
    pb.setCardCount(600);
    m.paramBlock = pb.bytes();
    // A sector holds 256 entries of 16 bytes, so sector 3 starts at index 512, listed as number
    // 513.
    m.flash.replace(flash::sectorStart(2) + 16 * 512, 16,
                    hex("00003039 00000001 B2E2CAD400000000"));
    // Index 599 is the last of the 600 entries counted in the parameter block.
    m.flash.replace(flash::sectorStart(2) + 16 * 599, 16,
                    hex("FFFFFFFE 0000007B 4142434445464748"));
    // One frame is 20 bytes: address, code, sector, 16 bytes of entry and the check byte. The
    // first frame therefore comes alone and can be looked at before the rest.
    m.faults().pieces = {20};
    m.faults().pieceGapMs = 50;
    control<QComboBox>(w(), "sectorCombo")->setEditText("3");
    click(w(), "readCommand");
    clock.advance(1);
    EXPECT_EQ(dataBytes(), hex("04CC03CE 00"));
    EXPECT_EQ(box("commandText"), "5  4  204  3  206");

    clock.advance(20);
    ASSERT_EQ(listed(w()), QStringList{"00003039  00000001  B2E2CAD400000000     513"});
    EXPECT_EQ(box("cardText"), "005  00003039  ");
    EXPECT_EQ(box("numcardsText"), " 1");
    // The reply box shows the first 16 of the frame's 20 bytes, so the entry's last three bytes
    // and the check byte are absent.
    EXPECT_EQ(box("backText"), "5  204  3  0  0  48  57  0  0  0  1  178  226  202  212  0");

    clock.advance(1500);  // 87 frames more on the line
    const QStringList lines = listed(w());
    // The list ends at the card count and not at the end of the sector: 600 - 512 = 88 entries.
    ASSERT_EQ(lines.size(), 88);
    EXPECT_EQ(lines.last(), "FFFFFFFE  0000007B  4142434445464748     600");
    EXPECT_EQ(box("cardText"), "005  FFFFFFFE  ");
    EXPECT_TRUE(showsWhole(w(), "backText"));
    EXPECT_TRUE(showsLinesWhole(w(), "dataList"));
    EXPECT_EQ(box("numcardsText"), " 88");
}

}  // namespace
}  // namespace corvane
