#include "settings/unlockpassword.h"

#include "gui/statusbar.h"
#include "support/consolefixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTest>

namespace corvane::test {
namespace {

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

const QString kPasswordStore = QStringLiteral("unlockPassword");

class UnlockPasswordTest : public ConsoleFixture {
  protected:
    UnlockPasswordTest() : machine(bus.addMachine(5)), editor(context) {
        context.icom = 2;
        context.addr = 5;
        editor.open();
        w = editor.window();
    }
    int beeps() const {
        int n = 0;
        for (const auto& s : dialogs.shown()) n += s.kind == ScriptedDialogs::Kind::Beep;
        return n;
    }

    SimMachine& machine;
    UnlockPasswordEditor editor;
    QWidget* w = nullptr;
};

TEST_F(UnlockPasswordTest, OpensItsPortAndTakesTheSelectedMachine) {
    EXPECT_EQ(w->objectName(), "dxksmmForm");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("读写开锁密码"));
    EXPECT_EQ(text(w, "addrText"), " 5");
    EXPECT_TRUE(text(w, "commandText").isEmpty());
    EXPECT_TRUE(text(w, "backText").isEmpty());
    EXPECT_EQ(control<PanelStatusBar>(w, "StatusBar1")->panelText(1), " 2ok ");
    EXPECT_TRUE(bus.portHeld(2));
    editor.close();
    EXPECT_FALSE(bus.portHeld(2));
}

TEST_F(UnlockPasswordTest, ReadShowsTheEightDigitsLeadingZerosIncluded) {
    machine.stores[kPasswordStore] = hex("01020304");
    click(w, "readCommand");
    EXPECT_EQ(editor.pendingKind(), UnlockPasswordEditor::PendingKind::Read);
    clock.advance(1);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("05"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("031214 00"));
    EXPECT_EQ(text(w, "commandText"), "5  3  18  20");
    clock.advance(20);
    EXPECT_EQ(text(w, "backText"), "5  7  18  1  2  3  4  20");
    EXPECT_EQ(text(w, "readText"), "01020304");
}

TEST_F(UnlockPasswordTest, ReadReplyWithABadCheckIsOnlyShown) {
    machine.stores[kPasswordStore] = hex("12345678");
    click(w, "readCommand");
    clock.advance(20);
    ASSERT_EQ(text(w, "readText"), "12345678");

    machine.stores[kPasswordStore] = hex("87654321");
    machine.faults().badCheck = true;
    click(w, "readCommand");
    clock.advance(20);
    EXPECT_EQ(text(w, "backText"), "5  7  18  135  101  67  33  145");
    EXPECT_EQ(text(w, "readText"), "12345678");

    // Another machine's number in byte 0 is not looked at.
    machine.faults().badCheck = false;
    machine.faults().answerAs = 9;
    click(w, "readCommand");
    clock.advance(20);
    EXPECT_EQ(text(w, "readText"), "87654321");
    EXPECT_TRUE(text(w, "backText").startsWith("9  7  18"));
}

TEST_F(UnlockPasswordTest, WriteSendsThePackedDigits) {
    QTest::keyClicks(control<QLineEdit>(w, "writeText"), "20061012");
    click(w, "writeCommand");
    EXPECT_EQ(editor.pendingKind(), UnlockPasswordEditor::PendingKind::Write);
    clock.advance(1);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("05"));
    // X = 05 ^ 07 ^ 13 ^ 20 ^ 06 ^ 10 ^ 12.
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("0713 20061012 35 00"));
    EXPECT_EQ(text(w, "commandText"), "5  7  19  32  6  16  18  53");
    clock.advance(20);
    EXPECT_EQ(machine.stores[kPasswordStore], hex("20061012"));
    EXPECT_EQ(text(w, "backText"), "5  3  19  21");
}

TEST_F(UnlockPasswordTest, WriteNeedsEightDigits) {
    struct Case {
        QString typed;
    } cases[] = {{""}, {"1234567"}, {"1234 678"}, {"1234x678"}};
    for (const auto& c : cases) {
        dialogs.clear();
        // setText passes by the key filter and the validator, as no user can.
        control<QLineEdit>(w, "writeText")->setText(c.typed);
        click(w, "writeCommand");
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("密码位数必为八位数字")})
            << c.typed.toStdString();
    }
    clock.advance(20);
    EXPECT_TRUE(bus.sent().empty());
    EXPECT_TRUE(machine.received().isEmpty());
}

TEST_F(UnlockPasswordTest, AReplyAfterARefusedWriteIsTakenAsTheWrites) {
    machine.stores[kPasswordStore] = hex("12345678");
    click(w, "readCommand");
    setText(w, "writeText", "1234567");
    click(w, "writeCommand");
    EXPECT_EQ(editor.pendingKind(), UnlockPasswordEditor::PendingKind::Write);
    clock.advance(20);
    EXPECT_EQ(text(w, "backText"), "5  7  18  18");
    EXPECT_TRUE(text(w, "readText").isEmpty());
}

TEST_F(UnlockPasswordTest, OnlyDigitKeysReachThePasswordBox) {
    auto* box = control<QLineEdit>(w, "writeText");
    QTest::keyClicks(box, "12a 3");
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "123");
    EXPECT_EQ(beeps(), 4);
    // Delete types nothing, even where the platform gives it the text DEL.
    QTest::keyClick(box, Qt::Key_Left);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(box, &del);
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(beeps(), 4);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, "3456789");
    EXPECT_EQ(box->text(), "12345678");
    // Pasted text must be digits as well.
    box->clear();
    box->insert("12x4");
    EXPECT_TRUE(box->text().isEmpty());
    box->insert("1204");
    EXPECT_EQ(box->text(), "1204");
}

TEST_F(UnlockPasswordTest, PasswordIsMaskedUntilTheUserAsksToSeeIt) {
    machine.stores[kPasswordStore] = hex("12345678");
    click(w, "readCommand");
    clock.advance(20);
    auto echo = [&](const char* name) { return control<QLineEdit>(w, name)->echoMode(); };
    EXPECT_EQ(echo("readText"), QLineEdit::Password);
    EXPECT_EQ(echo("writeText"), QLineEdit::Password);
    EXPECT_EQ(echo("backText"), QLineEdit::Password);
    // The read request carries no password.
    EXPECT_EQ(echo("commandText"), QLineEdit::Normal);

    control<QCheckBox>(w, "showPasswordCheck")->setChecked(true);
    for (const char* name : {"readText", "writeText", "backText", "commandText"})
        EXPECT_EQ(echo(name), QLineEdit::Normal) << name;

    control<QCheckBox>(w, "showPasswordCheck")->setChecked(false);
    setText(w, "writeText", "11223344");
    click(w, "writeCommand");
    clock.advance(20);
    EXPECT_EQ(echo("commandText"), QLineEdit::Password);
    // The acknowledgement carries none.
    EXPECT_EQ(echo("backText"), QLineEdit::Normal);
}

TEST_F(UnlockPasswordTest, RefusedMachineNumberOrNoReplySendsOrShowsNothing) {
    setText(w, "addrText", "5x");
    click(w, "readCommand");
    clock.advance(20);
    EXPECT_TRUE(bus.sent().empty());
    EXPECT_EQ(beeps(), 1);
    EXPECT_TRUE(text(w, "commandText").isEmpty());

    setText(w, "addrText", " 5 ");
    machine.faults().repliesLeft = 0;
    click(w, "readCommand");
    clock.advance(1100);
    EXPECT_EQ(text(w, "commandText"), "5  3  18  20");
    EXPECT_TRUE(text(w, "backText").isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

}  // namespace
}  // namespace corvane::test
