#include "cards/cardsfixture.h"
#include "common/machinefiles.h"
#include "support/simparamblock.h"

#include <QFile>

namespace corvane {
namespace {

using test::entry;
using test::hex;
using test::readFileBytes;
using test::SimMachine;
using test::SimParamBlock;
using test::writeTable;

class CardWritesTest : public test::CardsFixture {
  protected:
    // Machine `number` holding the records of its sync table file; the window open
    // on it and the count checked.
    void checkedWith(int number, const QList<CardListRecord>& sync) {
        machineWith(number, int(sync.size()));
        writeTable(cards::syncTablePath(number), sync);
        openFor(number);
        checkCount();
        ASSERT_TRUE(fk.values().countChecked);
        dialogs.clear();
        bus.clearSent();
    }
};

TEST_F(CardWritesTest, CountCheckMatchesTheSyncTable) {
    SimMachine& m = machineWith(1, 3);
    writeTable(cards::syncTablePath(1), {entry(1, 1), entry(2, 2), entry(3, 3)});
    openFor(1);
    bus.clearSent();
    checkCount();
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("01"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("031012") + hex("00"));
    EXPECT_EQ(text(w(), "commandText"), "1  3  16  18");
    EXPECT_EQ(text(w(), "backText"), "1  1  0  0  0  0");
    EXPECT_EQ(text(w(), "numText"), " 3");
    EXPECT_EQ(text(w(), "kjnpointText"), " 3");
    EXPECT_EQ(text(w(), "allnumText"), " 8192");
    EXPECT_EQ(panel1(), QStringLiteral("核对正确"));
    EXPECT_TRUE(fk.values().countChecked);

    // The machine now holds another entry than the file had at load: a later check
    // says so and leaves the window checked.
    SimParamBlock block(m.paramBlock);
    block.setCardCount(4);
    m.paramBlock = block.bytes();
    dialogs.clear();
    checkCount();
    EXPECT_EQ(panel1(), QStringLiteral("核对不符"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("核对不符.\n请重新采集发卡数据表.\n更新同步表.")});
    EXPECT_TRUE(fk.values().countChecked);
}

TEST_F(CardWritesTest, CountCheckThatDoesNotMatchGuardsTheWrites) {
    machineWith(1, 3);
    writeTable(cards::syncTablePath(1), {entry(1, 1), entry(2, 2)});
    openFor(1);
    checkCount();
    EXPECT_EQ(panel1(), QStringLiteral("核对不符"));
    EXPECT_FALSE(fk.values().countChecked);
    dialogs.clear();
    typeEntry("5", "5", "A");
    click(w(), "writeCommand");
    click(w(), "outputCommand");
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("未核对条数"), QStringLiteral("未核对条数")}));
    EXPECT_TRUE(cardWrites(1).isEmpty());
}

TEST_F(CardWritesTest, AnAllocationWithThePunchesBeforeTheCardsEndsTheCheck) {
    SimMachine& m = machineWith(1, 0);
    SimParamBlock block(m.paramBlock);
    block.setFksector(10);
    block.setDksector(8);
    block.setCardCount(2);
    m.paramBlock = block.bytes();
    openFor(1);
    checkCount();
    EXPECT_EQ(text(w(), "numText"), " 2");
    EXPECT_EQ(text(w(), "allnumText"), "");
    EXPECT_FALSE(fk.values().countChecked);
    EXPECT_EQ(panel1(), "COM2 ok ");

    // After a check that held, the capacity found then still stands.
    block.setFksector(1);
    block.setDksector(33);
    block.setCardCount(0);
    m.paramBlock = block.bytes();
    checkCount();
    ASSERT_EQ(panel1(), QStringLiteral("核对正确"));
    block.setFksector(10);
    block.setDksector(8);
    block.setCardCount(5);
    m.paramBlock = block.bytes();
    checkCount();
    EXPECT_EQ(text(w(), "kjnpointText"), " 5");
    EXPECT_EQ(text(w(), "allnumText"), " 8192");
    EXPECT_EQ(fk.values().machineCapacity, 8192);
    EXPECT_EQ(panel1(), QStringLiteral("核对正确"));
    EXPECT_TRUE(fk.values().countChecked);
}

TEST_F(CardWritesTest, SingleWriteSendsTheTypedEntryAndKeepsItOnTheReply) {
    SimMachine& m = machineWith(1, 0);
    m.stores["cardWriteCount"] = hex("002a");
    openFor(1);
    checkCount();
    bus.clearSent();
    dialogs.clear();
    typeEntry("12345", "678", QStringLiteral("张三"));
    control<QCheckBox>(w(), "cardincCheck")->setChecked(true);
    click(w(), "writeCommand");
    tick();
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("01"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("130300003039000002a6d5c5c8fd000000009800"));
    EXPECT_EQ(text(w(), "commandText"),
              "1  19  3  0  0  48  57  0  0  2  A6  213  197  200  253  0  0  0  0  152");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("已写入卡机")});
    EXPECT_EQ(text(w(), "backText"), "1  3  0  42");
    EXPECT_EQ(text(w(), "kjnpointText"), " 42");
    EXPECT_EQ(fk.values().machineCount, 0);
    EXPECT_EQ(readFileBytes(cards::syncTablePath(1)), hex("00003039000002a6d5c5c8fd00000000"));
    EXPECT_EQ(listTexts(w(), "pcList"),
              QStringList{QStringLiteral("00001  0000012345  0000000678  张三")});
    EXPECT_EQ(text(w(), "pcpointText"), " 1");
    EXPECT_EQ(text(w(), "cardnumText"), " 12346");
    EXPECT_EQ(text(w(), "worknumText"), "678");
}

TEST_F(CardWritesTest, TheWindowShowsAWholeCardWriteAndWholeCardLines) {
    checkedWith(1, {entry(4000000000u, 4000000000u, QStringLiteral("张三李四"))});
    typeEntry("4294967295", "3999999999", QStringLiteral("王五赵六"));
    click(w(), "waddlistCommand");
    click(w(), "checkCommand");
    click(w(), "writeCommand");
    tick();
    ASSERT_EQ(cardWrites(1).size(), 1);
    for (const char* box : {"commandText", "backText", "cardnumText", "worknumText", "nameText"})
        EXPECT_TRUE(showsWhole(w(), box)) << box << ": " << text(w(), box).toStdString();
    for (const char* list : {"pcList", "addList"}) EXPECT_TRUE(showsLinesWhole(w(), list)) << list;
}

TEST_F(CardWritesTest, TheCardWriteFrameIsTheSameForEveryMachine) {
    checkedWith(2, {});
    typeEntry("3999999999", "4294967295", "AB");
    click(w(), "writeCommand");
    tick();
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("02"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("1303ee6b27ffffffffff41420000000000004e00"));
    EXPECT_EQ(cardWrites(2).size(), 1);
}

TEST_F(CardWritesTest, AnEntryTypedDuringTheWaitDoesNotEnterTheSyncTable) {
    checkedWith(1, {});
    bus.machine(1)->faults().latencyMs = 500;
    typeEntry("1", "1", "A");
    click(w(), "writeCommand");
    tick(50);
    typeEntry("2", "2", "B");  // the wait lets the window be used
    tick(1000);
    EXPECT_EQ(fk.values().sync.cards, std::vector<std::uint32_t>{1});
    EXPECT_TRUE(listTexts(w(), "pcList")[0].startsWith("00001  0000000001  0000000001  A"));
}

TEST_F(CardWritesTest, SingleWriteRefusals) {
    checkedWith(1, {entry(1, 678), entry(12345, 2)});
    struct Case {
        const char* card;
        const char* work;
        QString message;
    };
    const Case cases[] = {
        {"4294967296", "1", QStringLiteral("卡号不可大于4294967295")},
        {"5", "4294967296", QStringLiteral("工号不可大于4294967295")},
        // The first entry that matches in either number decides.
        {"12345", "678", QStringLiteral("工号重复!!!")},
        {"12345", "9", QStringLiteral("卡号重复!!!")},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        typeEntry(c.card, c.work, QStringLiteral(" 张三 "));
        click(w(), "writeCommand");
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.card;
    }
    EXPECT_TRUE(bus.sent().empty());
    EXPECT_EQ(listTexts(w(), "errorList"),
              (QStringList{QStringLiteral("00001  0000012345  0000000678 张三"),
                           QStringLiteral("00002  0000012345  0000000009 张三")}));
    EXPECT_EQ(text(w(), "errorText"), " 3");
}

TEST_F(CardWritesTest, RejectNumbersGoOnAcrossOpenings) {
    checkedWith(1, {entry(7, 7)});
    typeEntry("7", "8", "A");
    for (int i = 0; i < 3; ++i) click(w(), "writeCommand");
    fk.close();
    openFor(1);
    checkCount();
    EXPECT_TRUE(listTexts(w(), "errorList").isEmpty());
    typeEntry("7", "8", "A");
    click(w(), "writeCommand");
    EXPECT_EQ(listTexts(w(), "errorList"), QStringList{"00004  0000000007  0000000008 A"});
}

TEST_F(CardWritesTest, TheFullTestUsesTheCountOfTheLastCheck) {
    checkedWith(1, {});
    SimMachine& m = *bus.machine(1);
    SimParamBlock block(m.paramBlock);
    block.setCardCount(8191);
    m.paramBlock = block.bytes();
    // The machine holds more than the file: unchecked, but the window stays checked.
    checkCount();
    typeEntry("1", "1", "A");
    click(w(), "writeCommand");
    tick();
    typeEntry("2", "2", "A");
    click(w(), "writeCommand");
    tick();
    EXPECT_EQ(cardWrites(1).size(), 2);  // machineCount stays 8191 until the next check

    checkCount();  // 8192 now
    dialogs.clear();
    click(w(), "writeCommand");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("发卡数据表已满")});
}

TEST_F(CardWritesTest, LastCardReadFillsTheCardNumber) {
    // No machine on the bus: the replies are the test's own.
    openFor(1);
    struct Case {
        const char* reply;
        const char* cardnum;  // nullptr: the boxes keep what they held
        const char* cardno;
    };
    const Case cases[] = {
        {"010004000030390c", "0000012345", "0000012345  000,12345"},
        {"010005000030390d", nullptr, nullptr},  // not a card kind
        {"010009ffffffff08", "4294967295", "4294967295  255,65535"},
        {"010004000030390d", nullptr, nullptr},  // bad check byte
    };
    for (const Case& c : cases) {
        setText(w(), "cardnumText", "keep");
        setText(w(), "cardnoText", "keep");
        bus.clearSent();
        click(w(), "gatcardnoCommand");
        EXPECT_EQ(text(w(), "commandText"), "1  3  11  9");
        const QByteArray reply = hex(c.reply);
        bus.deliver(kCom, reply, 5);
        tick();
        EXPECT_EQ(text(w(), "backText"), decimalBytesText(reply.left(8))) << c.reply;
        EXPECT_EQ(text(w(), "cardnumText"), c.cardnum ? c.cardnum : "keep") << c.reply;
        EXPECT_EQ(text(w(), "cardnoText"), c.cardno ? c.cardno : "keep") << c.reply;
    }
}

}  // namespace
}  // namespace corvane
