// The identity reader's start window and its two readers on a simulated bus.
#include "numberfixture.h"

#include "common/text.h"

namespace corvane::test {
namespace {

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

class NumberTest : public NumberFixture {
  protected:
    SimMachine& machineWithIdentity(int number) {
        SimMachine& m = bus.addMachine(number);
        m.stores[QStringLiteral("firmwareSerial")] = hex("123456789A414243");
        m.stores[QStringLiteral("oemCustomer")] = hex("B0A1004200430044");
        return m;
    }
};

TEST_F(NumberTest, StartsWithTheFourPortsAndTheReaderButtonsHidden) {
    auto* combo = control<QComboBox>(main(), "comCombo");
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), "1");
    EXPECT_EQ(combo->itemText(3), "4");
    EXPECT_TRUE(combo->currentText().isEmpty());
    EXPECT_TRUE(control<QPushButton>(main(), "numberCommand")->isHidden());
    EXPECT_TRUE(control<QPushButton>(main(), "oemCommand")->isHidden());
    EXPECT_TRUE(statusText(main(), "infoStatusBar").isEmpty());
}

TEST_F(NumberTest, LinkTestNeedsAPortAndAMachine) {
    struct Case {
        QString port, machine, message;
    } cases[] = {
        {"", "5", QStringLiteral("未选串口号")},
        {"1", "", QStringLiteral("未选卡机地址")},
        {"", "", QStringLiteral("未选串口号")},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        linkTest(c.port, c.machine);
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.port.toStdString();
    }
    EXPECT_TRUE(bus.sent().empty());
    EXPECT_FALSE(bus.portHeld(1));
}

TEST_F(NumberTest, LinkTestSendsTheSerialRequestWithThreePadBytes) {
    bus.addMachine(12);
    linkTest("3", "12abc");
    clock.advance(1);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("0C"));
    // X = 0C ^ 03 ^ 80.
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("03808F 000000"));
    EXPECT_EQ(bus.sent().front().com, 3);
    EXPECT_EQ(identityContext.icom, 3);
    EXPECT_EQ(identityContext.addr, 12);
    clock.advance(20);
    // The machine's data bytes are all 00 here: the check byte alone decides.
    EXPECT_TRUE(readerButtonsShown());
}

TEST_F(NumberTest, MachineNumberReadsTheLeadingNumber) {
    struct Case {
        QString typed;
        int address;  // -1: nothing sent
    } cases[] = {{"abc", 0}, {" 7x", 7}, {"12.5", 12}, {"13.5", 14}, {"300", -1}};
    for (const auto& c : cases) {
        bus.clearSent();
        linkTest("1", c.typed);
        clock.advance(1);
        if (c.address < 0)
            EXPECT_TRUE(bus.sent().empty()) << c.typed.toStdString();
        else
            EXPECT_EQ(bus.sentBytes(LineSetting::Address), QByteArray(1, char(c.address)))
                << c.typed.toStdString();
        clock.advance(1100);
    }
}

TEST_F(NumberTest, FailedLinkTestsLeaveTheButtonsAsTheyWere) {
    SimMachine& m = bus.addMachine(5);
    m.faults().badCheck = true;
    linkTest("1", "5");
    clock.advance(1100);
    EXPECT_FALSE(readerButtonsShown());

    m.faults().badCheck = false;
    m.faults().repliesLeft = 0;
    linkTest("1", "5");
    clock.advance(1100);
    EXPECT_FALSE(readerButtonsShown());

    // A test retried on the same port goes out again; once answered, the buttons
    // stay even when a later test fails.
    m.faults().repliesLeft = 1;
    passLinkTest(5);
    linkTest("1", "5");
    clock.advance(1100);
    EXPECT_TRUE(readerButtonsShown());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("; ").toStdString();
}

TEST_F(NumberTest, ReplyOfUpToSixteenBytesIsReadAndALateRestIsNot) {
    SimMachine& m = machineWithIdentity(5);
    passLinkTest(5);
    click(main(), "numberCommand");
    QWidget* w = numForm.window();

    m.faults().strayAfter = hex("3132333435");  // 17 bytes in all: the 17th stays
    click(w, "readCmd");
    clock.advance(20);
    EXPECT_EQ(text(w, "numText"), "123456789AABC");

    m.faults().strayAfter.clear();
    m.stores[QStringLiteral("firmwareSerial")] = hex("0000000000414141");
    m.faults().pieces = {11};
    m.faults().pieceGapMs = 1500;
    click(w, "readCmd");
    clock.advance(2000);
    EXPECT_EQ(text(w, "numText"), "123456789AABC");
}

TEST_F(NumberTest, LinkTestOnAnAbsentPortShowsTheSystemError) {
    bus.setPorts({1, 2});
    linkTest("4", "5");
    EXPECT_EQ(dialogs.messages(), QStringList{"No such file or directory"});
    EXPECT_TRUE(bus.sent().empty());
    linkTest("x", "5");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("未选串口号"));
}

TEST_F(NumberTest, SerialReaderTakesThePortAndReadsTheSerialNumber) {
    machineWithIdentity(5);
    passLinkTest(5);
    click(main(), "numberCommand");
    ASSERT_TRUE(numForm.isOpen());
    QWidget* w = numForm.window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("读序列号"));
    EXPECT_EQ(statusText(w), "1ok ");
    EXPECT_EQ(text(w, "addrText"), " 5");
    EXPECT_TRUE(start.isOpen());

    bus.clearSent();
    click(w, "readCmd");
    clock.advance(1);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("05"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("038086 00"));
    clock.advance(20);
    EXPECT_EQ(text(w, "numText"), "123456789AABC");

    // A bad reply keeps what is shown.
    bus.machine(5)->stores[QStringLiteral("firmwareSerial")] = hex("0000000000303030");
    bus.machine(5)->faults().badCheck = true;
    click(w, "readCmd");
    clock.advance(1100);
    EXPECT_EQ(text(w, "numText"), "123456789AABC");
    bus.machine(5)->faults().badCheck = false;
    click(w, "readCmd");
    clock.advance(20);
    EXPECT_EQ(text(w, "numText"), "0000000000000");
}

TEST_F(NumberTest, OemReaderReadsTheCustomerNameFromTheMachineInItsBox) {
    machineWithIdentity(5);
    SimMachine& other = bus.addMachine(7);
    other.stores[QStringLiteral("oemCustomer")] = hex("0041004200430044");
    passLinkTest(5);
    click(main(), "oemCommand");
    QWidget* w = oemForm.window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("读OEM"));
    EXPECT_EQ(control<QPushButton>(w, "readCmd")->text(), QStringLiteral("读委托客户"));

    click(w, "readCmd");
    clock.advance(20);
    EXPECT_EQ(text(w, "oemText"), QStringLiteral("啊BCD"));
    setText(w, "addrText", "7");
    click(w, "readCmd");
    clock.advance(1);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address).right(1), hex("07"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data).right(4), hex("038286 00"));
    clock.advance(20);
    EXPECT_EQ(text(w, "oemText"), "ABCD");
}

TEST_F(NumberTest, ReaderHoldsThePortUntilItClosesAndSetsItUpAtEveryOpening) {
    machineWithIdentity(5);
    passLinkTest(5);
    click(main(), "numberCommand");
    EXPECT_TRUE(bus.portHeld(1));
    // The start window gave its port up; a new link test finds it held.
    linkTest("1", "5");
    EXPECT_EQ(dialogs.messages(), QStringList{"Device or resource busy"});

    numForm.close();
    EXPECT_FALSE(bus.portHeld(1));
    dialogs.clear();
    click(main(), "numberCommand");
    ASSERT_TRUE(numForm.isOpen());
    EXPECT_EQ(statusText(numForm.window()), "1ok ");
    EXPECT_TRUE(bus.portHeld(1));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The second reader finds the port held by the first: the error, the window open,
    // no status text; its button then tries to open the port again.
    click(main(), "oemCommand");
    ASSERT_TRUE(oemForm.isOpen());
    EXPECT_EQ(dialogs.messages(), QStringList{"Device or resource busy"});
    EXPECT_TRUE(statusText(oemForm.window()).isEmpty());
    numForm.close();
    click(oemForm.window(), "readCmd");
    clock.advance(20);
    EXPECT_EQ(text(oemForm.window(), "oemText"), QStringLiteral("啊BCD"));
}

}  // namespace
}  // namespace corvane::test
