#include "console/flashallocationeditor.h"

#include "link/paramblock.h"
#include "support/simparamblock.h"
#include "toolwindowfixture.h"

namespace corvane {
namespace {

using test::SimParamBlock;

class FlashAllocationEditorTest : public test::ToolWindowFixture<FlashAllocationEditor> {
  protected:
    FlashAllocationEditorTest() : machine(bus.addMachine(1)) {
        SimParamBlock block;
        block.setFlashAllocation(kDefaultAllocation);
        machine.paramBlock = block.bytes();
        context.icom = 2;
        context.addr = 1;
        context.setExclusiveMenusEnabled = [this](bool on) { exclusiveMenusOn = on; };
        form.open();
    }

    QComboBox* combo(const char* name) { return control<QComboBox>(w(), name); }
    void choose(const QString& fk, const QString& dk, const QString& pic) {
        combo("fksectorCombo")->setEditText(fk);
        combo("dksectorCombo")->setEditText(dk);
        combo("kjhmsectorCombo")->setEditText(pic);
    }
    // The frames of allocation writes the machine received.
    QList<QByteArray> writes() {
        QList<QByteArray> out;
        for (const QByteArray& f : machine.received())
            if (f[1] == 0x16) out << f;
        return out;
    }

    test::SimMachine& machine;
    bool exclusiveMenusOn = true;
};

TEST_F(FlashAllocationEditorTest, HoldsTheExclusiveMenusWhileOpen) {
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("分配39SF040"));
    EXPECT_FALSE(exclusiveMenusOn);
    EXPECT_EQ(status(), "COM 2 ok ");
    EXPECT_EQ(text(w(), "addrText"), " 1");
    EXPECT_EQ(combo("fksectorCombo")->count(), 128);
    EXPECT_EQ(combo("dksectorCombo")->itemText(127), "127");
    EXPECT_EQ(combo("kjhmsectorCombo")->count(), 2);
    EXPECT_EQ(combo("kjhmsectorCombo")->itemText(1), "128");
    for (const char* name : {"fksectorCombo", "dksectorCombo", "kjhmsectorCombo"})
        EXPECT_TRUE(combo(name)->currentText().isEmpty()) << name;
    form.close();
    EXPECT_TRUE(exclusiveMenusOn);
    EXPECT_FALSE(bus.portHeld(2));
}

TEST_F(FlashAllocationEditorTest, ReadingShowsTheAllocationAndItsCapacities) {
    struct Case {
        FlashAllocation allocation;
        const char* help;
    };
    for (const Case& c : {
             Case{kDefaultAllocation, "可存储发卡名单8192条,可存储打卡数据32426条."},
             // Read back out of order: nothing is refused on reading.
             Case{{20, 10, 5, 128}, "可存储发卡名单-2560条,可存储打卡数据-1707条."},
         }) {
        SCOPED_TRACE(c.help);
        SimParamBlock block;
        block.setFlashAllocation(c.allocation);
        machine.paramBlock = block.bytes();
        click(w(), "readCommand");
        clock.advance(200);
        EXPECT_EQ(text(w(), "commandText"), "1  3  16  18");
        EXPECT_EQ(text(w(), "backText"), "1  1  0  0  0  0");
        EXPECT_EQ(text(w(), "fkText"), plainNumberText(c.allocation.fksector));
        EXPECT_EQ(text(w(), "dkText"), plainNumberText(c.allocation.dksector));
        EXPECT_EQ(text(w(), "kjhmText"), plainNumberText(c.allocation.kjhmsector));
        EXPECT_EQ(text(w(), "endText"), "128");
        EXPECT_EQ(text(w(), "helpText"), QString::fromUtf8(c.help));
    }
}

TEST_F(FlashAllocationEditorTest, AChosenAllocationIsConfirmedThenWritten) {
    struct Case {
        const char *fk, *dk, *pic;
        int cards, punches;
    };
    for (const Case& c : {Case{"10", "10", "127", 0, 39936}, Case{"0", "0", "128", 0, 43690},
                          Case{"0", "127", "128", 32512, 341}}) {
        SCOPED_TRACE(testing::Message() << c.fk << " " << c.dk << " " << c.pic);
        dialogs.clear();
        choose(c.fk, c.dk, c.pic);
        click(w(), "readCommand");
        clock.advance(200);
        ASSERT_FALSE(text(w(), "helpText").isEmpty());
        click(w(), "writeCommand");
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, test::ScriptedDialogs::Kind::YesNo);
        EXPECT_EQ(
            dialogs.lastText(),
            QStringLiteral("重新分配后一定要清除发卡数据和清除打卡数据.\n此分配可存储发卡名单.") +
                plainNumberText(c.cards) + QStringLiteral("条,可存储打卡数据") +
                plainNumberText(c.punches) + QStringLiteral("条."));
        EXPECT_TRUE(text(w(), "helpText").isEmpty());
        EXPECT_EQ(text(w(), "commandText"), QStringLiteral("1  7  22  ") + c.fk);
        clock.advance(200);

        const int fk = QString(c.fk).toInt(), dk = QString(c.dk).toInt(),
                  pic = QString(c.pic).toInt();
        QByteArray frame = QByteArray::fromHex("0716") + char(fk) + char(dk) + char(pic) + '\x80';
        char x = 1;
        for (char b : frame) x ^= b;
        ASSERT_FALSE(writes().isEmpty());
        EXPECT_EQ(writes().last(), frame + x);
        EXPECT_EQ(ParamBlock(machine.paramBlock).flashAllocation(),
                  (FlashAllocation{fk, dk, pic, 128}));
        EXPECT_EQ(status(), "OK");
    }
}

TEST_F(FlashAllocationEditorTest, AnsweringNoWritesNothing) {
    choose("0", "40", "127");
    dialogs.answer(false);
    click(w(), "writeCommand");
    clock.advance(200);
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(status(), "COM 2 ok ");
}

TEST_F(FlashAllocationEditorTest, SectorsOutOfOrderAreRefused) {
    struct Case {
        const char *fk, *dk, *pic, *message;
    };
    for (const Case& c : {Case{"20", "10", "127", "选择扇区时打卡扇区不能超前于发卡扇区"},
                          Case{"0", "127", "127", "选择扇区时开机画面扇区不能超前于打卡扇区"},
                          Case{"0", "128", "128", "选择扇区时开机画面扇区不能超前于打卡扇区"}}) {
        SCOPED_TRACE(c.message);
        dialogs.clear();
        choose(c.fk, c.dk, c.pic);
        click(w(), "writeCommand");
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
    }
    // Empty boxes, texts that are no number and sectors beyond the flash are marked.
    for (const auto& [fk, pic] : {std::pair{"", "127"}, {"a", "127"}, {"0", "129"}, {"0", "300"}}) {
        SCOPED_TRACE(testing::Message() << fk << " " << pic);
        dialogs.clear();
        choose(fk, "32", pic);
        click(w(), "writeCommand");
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, test::ScriptedDialogs::Kind::Beep);
    }
    clock.advance(200);
    EXPECT_TRUE(bus.sent().empty());
}

TEST_F(FlashAllocationEditorTest, TheDefaultGoesOutWithoutAQuestion) {
    SimParamBlock block;
    block.setFlashAllocation({0, 0, 128, 128});
    machine.paramBlock = block.bytes();
    click(w(), "setupCommand");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(text(w(), "commandText"), "1  7  22  0");
    clock.advance(200);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), QByteArray("\x01"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), QByteArray::fromHex("071600207F80CF00"));
    EXPECT_EQ(ParamBlock(machine.paramBlock).flashAllocation(), kDefaultAllocation);
    EXPECT_EQ(status(), "OK");
}

TEST_F(FlashAllocationEditorTest, OnlyTheEchoedCommandCountsAsAnAcknowledgement) {
    machine.faults().repliesLeft = 0;
    for (const auto& [reply, shown] : {std::pair{"0303FF00", "COM 2 ok "}, {"0909160000", "OK"}}) {
        SCOPED_TRACE(reply);
        click(w(), "setupCommand");
        bus.deliver(2, QByteArray::fromHex(reply), 5);
        clock.advance(200);
        EXPECT_EQ(status(), shown);
        EXPECT_TRUE(text(w(), "backText").isEmpty());
    }
}

// The window closed while the question was open: Yes writes nothing.
TEST_F(FlashAllocationEditorTest, AWindowClosedUnderTheQuestionWritesNothing) {
    choose("1", "40", "127");
    dialogs.answer(true);
    dialogs.whileOpen([this] { form.close(); });
    click(w(), "writeCommand");
    clock.advance(1000);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(form.isOpen());
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(ParamBlock(machine.paramBlock).flashAllocation(), kDefaultAllocation);
}

}  // namespace
}  // namespace corvane
