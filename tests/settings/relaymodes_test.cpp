#include "settings/relaymodes.h"

#include "link/paramblock.h"
#include "settings/settingsfixture.h"

namespace corvane {
namespace {

using test::hex;

class RelayModeEditorTest : public test::SettingsFixture {
  protected:
    RelayModeEditorTest() : form(context) { form.open(); }
    QMainWindow* w() { return form.window(); }

    void fill(const QString& relay, const QString& limit, const QString& font,
              const QString& device, const QString& bell, const QString& storage) {
        setText(w(), "wjdqText", relay);
        setText(w(), "wcardText", limit);
        combo(w(), "wfontCombo")->setEditText(font);
        combo(w(), "wdeviceCombo")->setEditText(device);
        combo(w(), "wclockCombo")->setEditText(bell);
        combo(w(), "wdatacombo")->setEditText(storage);
    }
    void write() {
        forgetSent();
        dialogs.clear();
        click(w(), "writeCommand");
        clock.advance(50);
    }
    std::uint8_t modeByteSent() { return std::uint8_t(dataBytes().at(6)); }

    const QString simplified = QStringLiteral("简体"), traditional = QStringLiteral("繁体");
    const QString attendance = QStringLiteral("考勤方式"), door = QStringLiteral("门禁方式");
    const QString noBells = QStringLiteral("禁止打铃"), bells = QStringLiteral("允许打铃");
    const QString kept = QStringLiteral("本机存储"), sentToHost = QStringLiteral("上传主机");

    RelayModeEditor form;
};

TEST_F(RelayModeEditorTest, OpensWithoutThePortAndEmptyCombos) {
    EXPECT_FALSE(bus.portHeld(kCom));
    EXPECT_EQ(panel1(w()), " 1ok ");
    EXPECT_EQ(text(w(), "addrText"), " 1");
    for (const char* name : {"wfontCombo", "wdeviceCombo", "wclockCombo", "wdatacombo"}) {
        EXPECT_EQ(combo(w(), name)->count(), 2) << name;
        EXPECT_EQ(combo(w(), name)->currentIndex(), -1) << name;
        EXPECT_EQ(combo(w(), name)->currentText(), "") << name;
    }
    EXPECT_EQ(combo(w(), "wdeviceCombo")->itemText(0), attendance);
}

TEST_F(RelayModeEditorTest, WritesRelayLimitAndModes) {
    fill("5", "1440", traditional, door, bells, kept);
    write();
    EXPECT_EQ(addressBytes(), hex("01"));
    EXPECT_EQ(dataBytes(), hex("0909 05 00 05A0 E0 00 41 00"));
    EXPECT_EQ(text(w(), "commandText"), "1  9  9  5  0  5  160  224  0  65");
    EXPECT_EQ(text(w(), "backText"), "1  3  9  11");
    EXPECT_EQ(form.pendingKind(), RelayModeEditor::PendingKind::WriteReply);
    EXPECT_FALSE(bus.portHeld(kCom));

    // A read shows what the machine took.
    click(w(), "readCommand");
    EXPECT_TRUE(bus.portHeld(kCom));
    clock.advance(200);
    EXPECT_FALSE(bus.portHeld(kCom));
    const struct {
        const char* box;
        QString shown;
    } expected[] = {
        {"jdqdelayText", " 5"},           {"carddelayText", " 1440"}, {"fontmodeText", traditional},
        {"devicemodeText", door},         {"clockmodeText", bells},   {"rdatamodeText", kept},
        {"backText", "1  1  0  0  0  0"},
    };
    for (const auto& e : expected) EXPECT_EQ(text(w(), e.box), e.shown) << e.box;
    // A second read opens the port again.
    forgetSent();
    click(w(), "readCommand");
    clock.advance(200);
    EXPECT_EQ(dataBytes(), hex("031012 00"));
    EXPECT_FALSE(bus.portHeld(kCom));
}

TEST_F(RelayModeEditorTest, ModeBitsAreClearOnlyForTheFirstItemExactly) {
    const struct {
        QString font, device, bell, storage;
        std::uint8_t bits;
    } cases[] = {
        {simplified, attendance, noBells, kept, 0x00},
        {simplified, attendance, noBells, "", 0x10},
        {simplified + " ", attendance, noBells, kept, 0x40},
        {simplified, door, noBells, sentToHost, 0x90},
        {"x", attendance, bells, kept, 0x60},
    };
    for (const auto& c : cases) {
        fill("0", "0", c.font, c.device, c.bell, c.storage);
        write();
        ASSERT_EQ(dataBytes().size(), 10);
        EXPECT_EQ(modeByteSent(), c.bits) << c.font.toStdString() << c.storage.toStdString();
    }
}

TEST_F(RelayModeEditorTest, FieldsAreTestedInOrderBeforeAnythingIsSent) {
    const QString relayMessage = QStringLiteral("继电器动作时间不可大于30秒");
    const QString limitMessage = QStringLiteral("打卡限时不可大于1440分");
    const struct {
        QString relay, limit, font, device, bell;
        QString message;  // empty: sent
    } cases[] = {
        {"30", "1440", simplified, attendance, noBells, ""},
        {"31", "1440", simplified, attendance, noBells, relayMessage},
        {"30", "1441", simplified, attendance, noBells, limitMessage},
        {"31", "1441", simplified, attendance, noBells, limitMessage},
        {"30.5", "1440", simplified, attendance, noBells, relayMessage},
        {"", "", simplified, attendance, noBells, QStringLiteral("继电器动作时间为空")},
        {"5", "", simplified, attendance, noBells, QStringLiteral("打卡限时为空")},
        {"5", "10", "", "", "", QStringLiteral("字体方式未设")},
        {"5", "10", simplified, "", "", QStringLiteral("设备方式未设")},
        {"5", "10", simplified, attendance, "", QStringLiteral("打铃方式未设")},
    };
    for (const auto& c : cases) {
        fill(c.relay, c.limit, c.font, c.device, c.bell, kept);
        write();
        const QString what = c.relay + "|" + c.limit;
        if (c.message.isEmpty()) {
            EXPECT_EQ(dataBytes().size(), 10) << what.toStdString();
            EXPECT_TRUE(dialogs.messages().isEmpty()) << what.toStdString();
        } else {
            EXPECT_TRUE(bus.sent().empty()) << what.toStdString();
            EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << what.toStdString();
        }
    }
}

TEST_F(RelayModeEditorTest, TextsThatDoNotFitTheFrameAreRefused) {
    // A blank is not empty, but it is no number either.
    for (const char* relay : {"abc", "-1", "5x", " "}) {
        fill(relay, "10", simplified, attendance, noBells, kept);
        write();
        EXPECT_TRUE(bus.sent().empty()) << relay;
        EXPECT_TRUE(dialogs.messages().isEmpty()) << relay;
        EXPECT_EQ(beeps(), 1) << relay;
    }
}

TEST_F(RelayModeEditorTest, TheLimitIsRoundedBeforeItIsSplit) {
    fill("0", "255.6", simplified, attendance, noBells, kept);
    write();
    EXPECT_EQ(dataBytes().mid(4, 2), hex("0100"));
    EXPECT_EQ(ParamBlock(machine.paramBlock).punchLimit(), 256);
}

TEST_F(RelayModeEditorTest, AReplyThatDoesNotComeLeavesThePortOpen) {
    machine.faults().repliesLeft = 0;
    click(w(), "readCommand");
    clock.advance(2000);
    EXPECT_TRUE(bus.portHeld(kCom));
    EXPECT_EQ(text(w(), "jdqdelayText"), "");
    form.close();
    EXPECT_FALSE(bus.portHeld(kCom));
}

}  // namespace
}  // namespace corvane
