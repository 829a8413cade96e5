#include "settings/parameterview.h"

#include "link/paramblock.h"
#include "settings/settingsfixture.h"
#include "support/simparamblock.h"

namespace corvane {
namespace {

using test::hex;
using test::SimParamBlock;

class ParameterViewerTest : public test::SettingsFixture {
  protected:
    ParameterViewerTest() : form(context) { form.open(); }
    QMainWindow* w() { return form.window(); }
    void read(const ParamBlock& pb) {
        machine.paramBlock = pb.bytes();
        click(w(), "readCommand");
        clock.advance(200);
    }

    ParameterViewer form;
};

TEST_F(ParameterViewerTest, ShowsTheFieldsOfTheBlock) {
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("卡机参数"));
    EXPECT_TRUE(bus.portHeld(kCom));
    EXPECT_EQ(panel1(w()), " 1ok ");

    SimParamBlock pb;
    pb.setClockTime(0x23, 0x59, 0x30);
    pb.setClockDate(0x08, 0x01, 0x05);
    pb.setFlashAllocation({0x00, 0x20, 0x7F, 0x80});
    pb.setPunchCount(0x8000);
    pb.setCardCount(0);
    pb.setPunchLimit(1440);
    pb.setRelayTime(5);
    pb.setDeviceMode(1);
    pb.setBellMode(2);
    pb.setPunchOptions(punchoption::kRecordInvalidCards);
    pb.setBellTable(1, hex("0830"));
    read(pb);

    EXPECT_EQ(text(w(), "commandText"), "1  3  16  18");
    EXPECT_EQ(addressBytes(), hex("01"));
    EXPECT_EQ(dataBytes(), hex("031012 00"));
    const struct {
        const char* box;
        QString shown;
    } expected[] = {
        {"timeText", "23:59:30"},
        {"dateText", "8/1/5"},
        {"fksectorText", " 0"},
        {"dksectorText", " 32"},
        {"kjhmsectorText", " 127"},
        {"allsectorText", " 128"},
        {"fknumText", " 0"},
        {"dknumText", " 32768"},
        {"jdqText", " 5"},
        {"devicemodeText", " 1"},
        {"dkysText", " 1440"},
        {"clockmodeText", " 2"},
        {"belltimeText", "08:30"},
        {"vcardrecordText", " 1"},
        {"vcardclockText", " 0"},
        {"uploadText", " 0"},
        {"verText", ""},
        {"backText", "1  1  0  35  89  48"},
    };
    for (const auto& e : expected) EXPECT_EQ(text(w(), e.box), e.shown) << e.box;
}

TEST_F(ParameterViewerTest, ClockDigitsLoseTheirLeadingZeros) {
    SimParamBlock pb;
    pb.setClockTime(0x09, 0x05, 0x00);
    pb.setClockDate(0x10, 0x12, 0x31);
    read(pb);
    EXPECT_EQ(text(w(), "timeText"), "9:5:0");
    EXPECT_EQ(text(w(), "dateText"), "10/12/31");
}

TEST_F(ParameterViewerTest, NoReplyLeavesTheBoxes) {
    SimParamBlock pb;
    pb.setRelayTime(7);
    read(pb);
    machine.faults().repliesLeft = 0;
    pb.setRelayTime(9);
    read(pb);
    EXPECT_EQ(text(w(), "jdqText"), " 7");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

}  // namespace
}  // namespace corvane
