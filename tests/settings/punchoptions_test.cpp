#include "settings/punchoptions.h"

#include "link/paramblock.h"
#include "settings/settingsfixture.h"
#include "support/simparamblock.h"

namespace corvane {
namespace {

using test::hex;
using test::SimParamBlock;

const char* const kWriteBoxes[] = {"WwmddkCheck",  "WwxkjlCheck",   "WwxkbjCheck", "WyxkbjCheck",
                                   "WcfdkbjCheck", "WbxskjhmCheck", "WxsbcdCheck"};
const char* const kCombos[] = {"wnumCombo", "wlenCombo", "wyxknumCombo", "wyxklenCombo"};

class PunchOptionEditorTest : public test::SettingsFixture {
  protected:
    PunchOptionEditorTest() : SettingsFixture(5), form(context) { form.open(); }
    QMainWindow* w() { return form.window(); }
    void write() {
        forgetSent();
        click(w(), "wCommand");
        clock.advance(50);
    }

    PunchOptionEditor form;
};

TEST_F(PunchOptionEditorTest, OpensWithoutThePortAndWithBeepChoices) {
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("打卡选择"));
    EXPECT_FALSE(bus.portHeld(kCom));
    EXPECT_EQ(panel1(w()), " 1ok ");
    // Opened again, the choices are there again.
    form.close();
    form.open();
    for (const char* name : kCombos) {
        QComboBox* c = combo(w(), name);
        ASSERT_EQ(c->count(), 10) << name;
        EXPECT_EQ(c->itemText(0), " 1");
        EXPECT_EQ(c->itemText(9), " 10");
        EXPECT_EQ(c->currentText(), "1");
    }
}

TEST_F(PunchOptionEditorTest, WritesTheOptionsAndTheBeeps) {
    write();
    EXPECT_EQ(addressBytes(), hex("05"));
    EXPECT_EQ(dataBytes(), hex("0911 00 00 11 11 0000 1D 00"));
    EXPECT_EQ(text(w(), "commandText"), "5  9  17  0  0  17  17  0  0  29");
    EXPECT_EQ(text(w(), "backText"), "5  3  17  23");
    EXPECT_EQ(form.pendingKind(), PunchOptionEditor::PendingKind::WriteReply);
    EXPECT_FALSE(bus.portHeld(kCom));

    for (const char* name : kWriteBoxes) control<QCheckBox>(w(), name)->setChecked(true);
    for (const char* name : kCombos) combo(w(), name)->setCurrentIndex(9);
    write();
    EXPECT_EQ(dataBytes(), hex("0911 F8 C0 AA AA 0000 25 00"));
    const ParamBlock pb(machine.paramBlock);
    EXPECT_EQ(pb.punchOptions(), 0xF8);
    EXPECT_EQ(pb.displayOptions(), 0xC0);
    EXPECT_EQ(pb.validCardAlarm(), 0xAA);
}

TEST_F(PunchOptionEditorTest, ReadTicksTheBoxesAndSplitsTheBeeps) {
    SimParamBlock pb;
    pb.setPunchOptions(0x88);
    pb.setDisplayOptions(0x40);
    pb.setInvalidCardAlarm(0x35);
    pb.setValidCardAlarm(0x00);
    machine.paramBlock = pb.bytes();
    click(w(), "readCommand");
    clock.advance(200);
    EXPECT_EQ(addressBytes(), hex("05"));
    EXPECT_EQ(dataBytes(), hex("031016 00"));
    EXPECT_EQ(text(w(), "commandText"), "5  3  16  22");
    EXPECT_FALSE(bus.portHeld(kCom));
    const struct {
        const char* box;
        bool ticked;
    } boxes[] = {
        {"RwmddkCheck", true},  {"RwxkjlCheck", false}, {"RwxkbjCheck", false},
        {"RyxkbjCheck", false}, {"RcfdkbjCheck", true}, {"RbxskjhmCheck", false},
        {"RxsbcdCheck", true},
    };
    for (const auto& b : boxes) EXPECT_EQ(checked(w(), b.box), b.ticked) << b.box;
    EXPECT_EQ(text(w(), "rnumText"), " 3");
    EXPECT_EQ(text(w(), "rlenText"), " 5");
    EXPECT_EQ(text(w(), "RyxknumText"), " 0");
    EXPECT_EQ(text(w(), "RyxklenText"), " 0");
    // The boxes to write keep their own values.
    EXPECT_FALSE(checked(w(), "WwmddkCheck"));
}

TEST_F(PunchOptionEditorTest, AShortReplyChangesNothingAndKeepsThePortOpen) {
    machine.faults().repliesLeft = 0;
    click(w(), "readCommand");
    QByteArray reply = paramBlockReply(QByteArray(128, '\xFF'));
    bus.deliver(kCom, reply.left(130), 5);
    clock.advance(2000);
    EXPECT_TRUE(bus.portHeld(kCom));
    EXPECT_FALSE(checked(w(), "RwmddkCheck"));
    EXPECT_EQ(text(w(), "rnumText"), "");
}

TEST_F(PunchOptionEditorTest, BeepsThatDoNotFitANibbleAreRefused) {
    const struct {
        const char* typed;
        int sent;  // -1: refused
    } cases[] = {{"15", 0x1F}, {"2.5", 0x12}, {"16", -1}, {"-1", -1}, {"x", 0x10}};
    for (const auto& c : cases) {
        combo(w(), "wlenCombo")->setEditText(c.typed);
        write();
        if (c.sent < 0) {
            EXPECT_TRUE(bus.sent().empty()) << c.typed;
        } else {
            EXPECT_EQ(std::uint8_t(dataBytes().at(4)), c.sent) << c.typed;
        }
    }
}

}  // namespace
}  // namespace corvane
