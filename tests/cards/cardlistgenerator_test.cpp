#include "cards/cardlistgenerator.h"
#include "cards/cardsfixture.h"
#include "cards/namelistfiletester.h"
#include "common/gbk.h"
#include "common/machinefiles.h"

#include <QDir>
#include <QFile>

namespace corvane {
namespace {

using test::entry;
using test::hex;
using test::readFileBytes;
using test::writeTable;

class CardListGeneratorTest : public test::ConsoleFixture {
  protected:
    CardListGeneratorTest() : wzmb(context) {
        context.addr = 3;
        wzmb.open();
    }
    QMainWindow* w() { return wzmb.window(); }
    QList<CardListRecord> addTable() { return test::readTable(cards::addTablePath(3)); }
    void run(const QString& length, int ms = 1000) {
        setText(w(), "allText", length);
        click(w(), "beginCommand");
        clock.advance(ms);
    }
    CardListGenerator wzmb;
};

QString ucs(std::initializer_list<char32_t> cps) {
    QString s;
    for (char32_t c : cps) s += QString::fromUcs4(&c, 1);
    return s;
}

TEST_F(CardListGeneratorTest, StartsFromItsDefaults) {
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("伪造名表"));
    EXPECT_EQ(text(w(), "addrText"), " 3");
    EXPECT_EQ(text(w(), "cText"), "1");
    EXPECT_EQ(text(w(), "allText"), "40000");
    EXPECT_EQ(gbk::encode(text(w(), "nameText")), hex("b0abb0adb0ae"));
}

TEST_F(CardListGeneratorTest, ARunMakesOneRecordMoreThanTheTableLength) {
    run("3");
    const QList<CardListRecord> made = addTable();
    ASSERT_EQ(made.size(), 4);
    EXPECT_EQ(made[0].toBytes(), hex("0000000100000001d2bbc6df81430000"));
    const QString names[] = {ucs({0x4E00, 0x4E03, 0x4E06}), ucs({0x4E00, 0x4E04, 0x4E06}),
                             ucs({0x4E01, 0x4E04, 0x4E07}), ucs({0x4E02, 0x4E04, 0x4E08})};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(made[c].cardNumber, std::uint32_t(c + 1));
        EXPECT_EQ(made[c].workNumber, std::uint32_t(c + 1));
        EXPECT_EQ(made[c].nameBytes, cardNameBytes(names[c])) << c;
    }
    EXPECT_EQ(text(w(), "numText"), " 3");
    EXPECT_EQ(text(w(), "allText"), " 3");
    EXPECT_EQ(text(w(), "cText"), "0000000004");
    EXPECT_EQ(text(w(), "nameText"), names[3]);
    EXPECT_FALSE(wzmb.running());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Started again, the run goes on from the numbers shown: the last one again.
    run("0");
    ASSERT_EQ(addTable().size(), 5);
    EXPECT_EQ(addTable()[4].cardNumber, 4u);
}

TEST_F(CardListGeneratorTest, AFullAddTableEndsTheRun) {
    QList<CardListRecord> ten;
    for (int i = 0; i < 10; ++i) ten << entry(100 + i, 100 + i);
    writeTable(cards::addTablePath(3), ten);
    run("10");
    EXPECT_EQ(addTable().size(), 12);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("条数已超 11")});
    EXPECT_FALSE(wzmb.running());
}

TEST_F(CardListGeneratorTest, StartValuesAsTheRecordHoldsThem) {
    setText(w(), "cText", "4000000000");
    setText(w(), "wText", "x");
    run("y");  // a length of 0: one record
    ASSERT_EQ(addTable().size(), 1);
    EXPECT_EQ(addTable()[0].toBytes().left(8), hex("ee6b280000000000"));
}

TEST_F(CardListGeneratorTest, ATableLengthIsNotMadeWhole) {
    run("1.9");  // counts 0 and 1 are not above it, 2 is
    EXPECT_EQ(addTable().size(), 2);
    EXPECT_FALSE(wzmb.running());
}

TEST_F(CardListGeneratorTest, ARunEndsBeforeANumberTheRecordCannotHold) {
    setText(w(), "cText", "4294967295");
    run("5");
    EXPECT_EQ(addTable().size(), 1);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("卡号不可大于4294967295")});
    EXPECT_FALSE(wzmb.running());
}

TEST_F(CardListGeneratorTest, ClosingTheWindowStopsTheRun) {
    run("100", 50);
    wzmb.close();
    clock.advance(1000);
    EXPECT_EQ(addTable().size(), 2);
}

class NameListFileTesterTest : public test::ConsoleFixture {
  protected:
    NameListFileTesterTest() { tester.open(); }
    NameListFileTester tester{dialogs};
};

TEST_F(NameListFileTesterTest, WritesTheSampleLineAndListsTheFile) {
    QMainWindow* w = tester.window();
    click(w, "readfileCommand");  // no file yet
    EXPECT_TRUE(listTexts(w, "dataList").isEmpty());
    click(w, "writefileCommand");
    EXPECT_EQ(readFileBytes(nameListTextFilePath()),
              QByteArray("1234567890 0000000000 wendakora\0\r\n", 34));
    click(w, "writefileCommand");
    click(w, "readfileCommand");
    click(w, "readfileCommand");
    EXPECT_EQ(listTexts(w, "dataList"), QStringList(4, "1234567890 0000000000 wendakora"));
}

TEST_F(NameListFileTesterTest, AFileThatCannotBeWrittenOrReadIsNamedInAMessage) {
    QMainWindow* w = tester.window();
    ASSERT_TRUE(QDir().mkdir(nameListTextFilePath()));
    click(w, "writefileCommand");
    click(w, "readfileCommand");
    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 2);
    for (const QString& m : shown)
        EXPECT_TRUE(m.startsWith(nameListTextFilePath() + "\n")) << m.toStdString();
    EXPECT_TRUE(listTexts(w, "dataList").isEmpty());

    // A file that opens but cannot be read says so too.
    if (!QFile::exists("/proc/self/mem")) return;
    ASSERT_TRUE(QDir().rmdir(nameListTextFilePath()));
    ASSERT_TRUE(QFile::link("/proc/self/mem", nameListTextFilePath()));
    dialogs.clear();
    click(w, "readfileCommand");
    EXPECT_EQ(dialogs.messages(), QStringList{nameListTextFilePath() + "\nInput/output error"});
    EXPECT_TRUE(listTexts(w, "dataList").isEmpty());
}

}  // namespace
}  // namespace corvane
