// The identity reader on the real serial line: a pseudo-terminal with a simulated
// machine behind it.
#include "gui/statusbar.h"
#include "link/qtserialline.h"
#include "number/identitycontext.h"
#include "number/identityreader.h"
#include "number/identitytoolmain.h"
#include "support/ptybridge.h"
#include "support/scripteddialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(NumberOnARealLine, LinkTestThenSerialNumber) {
    test::PtyBridge bridge;
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    bridge.addMachine(5).stores[QStringLiteral("firmwareSerial")] =
        QByteArray::fromHex("0102030405585958");
    qputenv("CORVANE_COM3", bridge.slavePath().toLocal8Bit());

    test::ScriptedDialogs dialogs;
    IdentityContext context(
        systemClock(), [] { return std::make_unique<QtSerialLine>(); }, dialogs);
    FirmwareSerialReader numForm(context);
    OemCustomerReader oemForm(context);
    IdentityToolMain start(context, numForm, oemForm);
    start.open();
    QWidget* w = start.window();
    w->findChild<QComboBox*>("comCombo")->setEditText("3");
    w->findChild<QLineEdit*>("addrText")->setText("5");
    w->findChild<QPushButton*>("linkCommand")->click();
    auto* numberCommand = w->findChild<QPushButton*>("numberCommand");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !numberCommand->isHidden(); }, 5000))
        << dialogs.messages().join("; ").toStdString();
    ASSERT_FALSE(bridge.frames().isEmpty());
    EXPECT_EQ(bridge.frames().first(), QByteArray::fromHex("05038086"));

    numberCommand->click();
    ASSERT_TRUE(numForm.isOpen()) << dialogs.messages().join("; ").toStdString();
    numForm.window()->findChild<QPushButton*>("readCmd")->click();
    auto* numText = numForm.window()->findChild<QLineEdit*>("numText");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !numText->text().isEmpty(); }, 5000));
    EXPECT_EQ(numText->text(), "0102030405XYX");
    numForm.close();
    start.close();
    qunsetenv("CORVANE_COM3");
}

}  // namespace
}  // namespace corvane
