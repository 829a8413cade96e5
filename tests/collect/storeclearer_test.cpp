/*
 * Checks the window that clears a machine's punch records or its card list. A click asks a yes/no
 * question; a Yes with a valid machine number sends one frame, and the window then waits for a
 * four-byte acknowledgement. What the acknowledgement says, and not what was asked, decides the
 * status text and whether a sync table file is deleted. Replies come either from a simulated
 * machine or, where they must be odd, late or broken, from bytes the test delivers itself.
 */
#include "collect/storeclearer.h"
#include "common/machinefiles.h"
#include "gui/statusbar.h"
#include "sectorfixture.h"

#include <QFile>
#include <QLabel>

namespace corvane {
namespace {

class StoreClearerTest : public test::SectorWindowsFixture {
  protected:
    StoreClearerTest() : clearer(windows) {
        // Set before open(), which calls it with false; otherwise the first entry of
        // `menusEnabled` would be missing.
        windows.setExclusiveMenusEnabled = [this](bool on) { menusEnabled.append(on); };
        clearer.open();
    }
    ~StoreClearerTest() override { clearer.close(); }

    QWidget* w() { return clearer.window(); }
    QString box(const char* name) { return text(w(), name); }
    QString status() { return control<PanelStatusBar>(w(), "StatusBar1")->panelText(1); }
    // Puts a known text in the panel, so that a test can tell a status left alone from one written
    // again.
    void setStatus(const QString& s) {
        control<PanelStatusBar>(w(), "StatusBar1")->setPanelText(1, s);
    }
    static QString syncTable(int machine) {
        return machineFilePath(MachineFile::SyncTable, machine);
    }
    static void writeSyncTable(int machine) {
        // The tests look only at whether the file exists; its 32 bytes have no further use.
        test::writeFileBytes(syncTable(machine), QByteArray(32, '\x01'));
    }
    // Confirms the clear that `button` asks for and lets the frame go out.
    void clear(const char* button, bool yes = true) {
        // The answer has to be ready before the click, because the question comes up while the
        // click is handled.
        dialogs.answer(yes);
        click(w(), button);
        clock.advance(1);
    }

    // Declared before `clearer`, so it outlives the window whose closing still appends to it.
    QList<bool> menusEnabled;
    StoreClearer clearer;
};

TEST_F(StoreClearerTest, HoldsTheExclusiveMenusAndThePortWhileOpen) {
    EXPECT_EQ(w()->objectName(), "cleardataForm");
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("清除存储数据"));
    EXPECT_EQ(status(), " 1ok ");
    EXPECT_EQ(box("addrText"), " 5");
    const std::pair<const char*, const char*> labelled[] = {
        {"卡机号", "addrText"}, {"主机命令", "commandText"}, {"卡机回应", "backText"}};
    for (auto [label, boxName] : labelled) {
        // Hides the fixture's box() for the rest of this loop body.
        auto* box = control<QLineEdit>(w(), boxName);
        QLabel* found = nullptr;
        // The labels are found through the box they are the buddy of, not through an object name.
        for (auto* l : clearer.window()->centralWidget()->findChildren<QLabel*>())
            if (l->buddy() == box) found = l;
        ASSERT_NE(found, nullptr) << boxName;
        EXPECT_EQ(found->text(), QString::fromUtf8(label));
    }
    EXPECT_EQ(control<QPushButton>(w(), "dkclearCommand")->text(), QStringLiteral("清除打卡数据"));
    EXPECT_EQ(control<QPushButton>(w(), "fkclearCommand")->text(), QStringLiteral("清除发卡数据"));
    EXPECT_EQ(menusEnabled, QList<bool>{false});
    EXPECT_TRUE(bus.portHeld(1));
    clearer.close();
    // Closing gives back both the menus and the port.
    EXPECT_EQ(menusEnabled, (QList<bool>{false, true}));
    EXPECT_FALSE(bus.portHeld(1));
    clearer.open();
}

TEST_F(StoreClearerTest, EachClearGoesOutWithoutPadAfterItsQuestion) {
    struct Case {
        const char* button;
        int machine;
        const char* question;
        // The data bytes are 03, the code (06 for punches, 0C for cards) and the XOR check with
        // the address: 05 ^ 03 ^ 06 = 00 and 01 ^ 03 ^ 0C = 0E. The 00 that ends the first frame
        // is thus its check byte and not a pad.
        const char* frame;
        const char* shown;
        const char* status;
    } cases[] = {
        {"dkclearCommand", 5, "确认清除全部打卡数据", "030600", "5  3  6  0", "清除打卡数据 OK"},
        {"fkclearCommand", 1, "确认清除全部发卡名单", "030C0E", "1  3  12  14", "请除发卡名表 OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        bus.removeAllMachines();
        bus.addMachine(c.machine);
        bus.clearSent();
        dialogs.clear();
        // Drops the writes of the case before, so that the last write found below belongs to this
        // click.
        line().clearOperations();
        setText(w(), "addrText", QString::number(c.machine));
        clear(c.button);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].kind, test::ScriptedDialogs::Kind::YesNo);
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.question));
        EXPECT_EQ(bus.sentBytes(LineSetting::Address), QByteArray(1, char(c.machine)));
        EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex(c.frame));
        // The frame is the last write: no pad byte follows it.
        EXPECT_EQ(line().operations().filter("write").last(), "write " + hex(c.frame).toHex(' '));
        EXPECT_EQ(box("commandText"), c.shown);
        clock.advance(10);
        // The acknowledgement echoes the code, with byte 1 as 03.
        EXPECT_EQ(box("backText"), c.shown);
        EXPECT_EQ(status(), QString::fromUtf8(c.status));
    }
}

TEST_F(StoreClearerTest, TheCardListAckDeletesTheSyncTableOfTheMachineThatAnswered) {
    struct Case {
        // The file name has one 0 before a number under 100, so machine 7 gives 07, 12 gives 012
        // and 123 stays as it is.
        int machine;
        std::optional<int> answersAs;
        const char* file;  // the sync table deleted
    } cases[] = {
        {1, {}, "kq4637namelist01.dat"},
        {12, {}, "kq4637namelist012.dat"},
        {123, {}, "kq4637namelist123.dat"},
        {5, 7, "kq4637namelist07.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The machine named in the reply. In the last case machine 5 is asked but 7 answers: table
        // 07 goes and 05 stays.
        const int replying = c.answersAs.value_or(c.machine);
        bus.removeAllMachines();
        bus.addMachine(c.machine).faults().answerAs = c.answersAs;
        writeSyncTable(c.machine);
        writeSyncTable(replying);
        // A table of a machine that takes no part, to show that nothing else is deleted.
        writeSyncTable(200);
        setText(w(), "addrText", QString::number(c.machine));
        clear("fkclearCommand");
        // Asked but not yet acknowledged: the file stays.
        EXPECT_TRUE(QFile::exists(folder.file(c.file)));
        clock.advance(10);
        // For a reply from machine 7 this is 7 3 12 8, as the check byte is 07 ^ 03 ^ 0C = 08.
        EXPECT_EQ(box("backText"), decimalBytesText(test::SimMachine::withCheck(
                                       QByteArray(1, char(replying)) + hex("030C"))));
        EXPECT_EQ(status(), QStringLiteral("请除发卡名表 OK"));
        EXPECT_FALSE(QFile::exists(folder.file(c.file)));
        // The table of the machine asked survives only if another number answered.
        EXPECT_EQ(QFile::exists(syncTable(c.machine)), c.answersAs.has_value());
        EXPECT_TRUE(QFile::exists(syncTable(200)));
        QFile::remove(syncTable(c.machine));
    }
}

TEST_F(StoreClearerTest, TheEchoedCodeAloneSaysWhatWasCleared) {
    writeSyncTable(1);
    setText(w(), "addrText", "1");
    struct Case {
        const char* reply;
        const char* status;
    } cases[] = {
        // A punch clear acknowledged after a card-list request: no file goes.
        {"01030604", "清除打卡数据 OK"},
        // Byte 1 is not examined.
        {"01770670", "清除打卡数据 OK"},
        // A code of neither clear changes nothing.
        {"01031113", "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        setStatus("before");
        // The request is the card list clear each time, so a different outcome can come only from
        // the reply. No machine is on the bus to answer by itself.
        clear("fkclearCommand");
        bus.deliver(1, hex(c.reply));
        clock.advance(5);
        // The reply box shows a frame with a good check byte even if its code is unknown.
        EXPECT_EQ(box("backText"), decimalBytesText(hex(c.reply)));
        EXPECT_EQ(status(), QString::fromUtf8(c.status));
        EXPECT_TRUE(QFile::exists(syncTable(1)));
    }
}

TEST_F(StoreClearerTest, FailedAcknowledgementsChangeNothingButTheReplyBox) {
    writeSyncTable(1);
    setText(w(), "addrText", "1");
    struct Case {
        const char* what;
        // The right check byte would be 0E. The frame with 0F is shown but not acted on, while an
        // incomplete one is not even shown. The three-byte case has to stay last, as the lines
        // after the loop go on from its leftover bytes.
        const char* reply;
        const char* backText;
    } cases[] = {
        {"no reply", "", "before"},
        {"a bad check byte", "01030C0F", "1  3  12  15"},
        {"three bytes only", "01030C", "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setStatus("before");
        setText(w(), "backText", "before");
        clear("fkclearCommand");
        bus.deliver(1, hex(c.reply));
        // Long enough for the wait to end: the byte delivered after the loop no longer completes
        // an acknowledgement.
        clock.advance(1500);
        EXPECT_EQ(box("backText"), c.backText);
        EXPECT_EQ(status(), "before");
        EXPECT_TRUE(QFile::exists(syncTable(1)));
    }
    // The fourth byte that comes late stays buffered until the next send empties it.
    bus.deliver(1, hex("0E"));
    clock.advance(5);
    EXPECT_EQ(box("backText"), "before");
    // Together the four bytes are a valid card list acknowledgement, 01 03 0C 0E, but nobody is
    // waiting for it any more. Were it kept for the next request, it would delete the table then.
    EXPECT_EQ(line().bytesBuffered(), 4);
    clear("dkclearCommand");
    EXPECT_EQ(line().bytesBuffered(), 0);
    EXPECT_TRUE(QFile::exists(syncTable(1)));
}

TEST_F(StoreClearerTest, TheWaitLetsTheButtonsSendAgain) {
    setText(w(), "addrText", "1");
    clear("fkclearCommand");
    bus.deliver(1, hex("01030C"));
    clock.advance(100);
    // The acknowledgement is still awaited, and the window answers clicks meanwhile.
    EXPECT_TRUE(clearer.window()->centralWidget()->isEnabled());
    bus.clearSent();
    clear("dkclearCommand");
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("030604"));
    // Read as a fresh frame, because the second send dropped the three bytes of the first reply.
    // With them still there, the first four bytes would be 01 03 0C 01, which fails the check.
    bus.deliver(1, hex("01030604"));
    clock.advance(5);
    EXPECT_EQ(status(), QStringLiteral("清除打卡数据 OK"));
}

TEST_F(StoreClearerTest, NothingGoesOutWithoutAMachineNumberAndAYes) {
    struct Case {
        const char* addr;
        bool answer;
        // A No still costs one question. An address that is not a number of one byte is turned
        // down before the question, so the waiting Yes is not used.
        int questions;
    } cases[] = {{"5", false, 1}, {"256", true, 0}, {"", true, 0}, {"5x", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addr);
        for (const char* button : {"dkclearCommand", "fkclearCommand"}) {
            dialogs.clear();
            bus.clearSent();
            setText(w(), "commandText", "before");
            setText(w(), "addrText", c.addr);
            clear(button, c.answer);
            EXPECT_TRUE(bus.sentBytes().isEmpty());
            EXPECT_EQ(box("commandText"), "before");
            int asked = 0;
            // Counts the yes/no questions alone, so a dialog of another kind does not upset the
            // count.
            for (const auto& shown : dialogs.shown())
                if (shown.kind == test::ScriptedDialogs::Kind::YesNo) ++asked;
            EXPECT_EQ(asked, c.questions);
        }
    }
}

// The window closed while the question was open: Yes sends nothing.
TEST_F(StoreClearerTest, AWindowClosedUnderTheQuestionSendsNothing) {
    for (const char* button : {"dkclearCommand", "fkclearCommand"}) {
        SCOPED_TRACE(button);
        // The round before closed the window from within its question.
        if (!clearer.isOpen()) clearer.open();
        bus.clearSent();
        dialogs.whileOpen([this] { clearer.close(); });
        clear(button, true);
        // Leaves time for a frame sent late to show up on the bus.
        clock.advance(1000);
        EXPECT_FALSE(clearer.isOpen());
        EXPECT_TRUE(bus.sent().empty());
    }
}

}  // namespace
}  // namespace corvane
