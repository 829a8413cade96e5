#include "cards/cardlistconsole.h"
#include "cards/cardsfixture.h"
#include "common/machinefiles.h"

#include <QDir>
#include <QFile>

namespace corvane {
namespace {

using test::entry;
using test::hex;
using test::readFileBytes;
using test::writeTable;

class CardListConsoleTest : public test::CardsFixture {};

TEST_F(CardListConsoleTest, OpeningWithoutASyncTableCreatesAnEmptyOne) {
    QList<bool> menusEnabled;
    context.setExclusiveMenusEnabled = [&](bool on) { menusEnabled << on; };
    machineWith(5, 0);
    openFor(5);
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("发卡"));
    EXPECT_EQ(text(w(), "addrText"), " 5");
    EXPECT_EQ(panel1(), "COM2 ok ");
    EXPECT_TRUE(bus.portHeld(2));
    EXPECT_TRUE(QFile::exists(folder.file("kq4637namelist05.dat")));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("同步表中条数: 0")});
    EXPECT_EQ(text(w(), "pclistnumText"), " 0");
    EXPECT_EQ(text(w(), "pcpointText"), " 0");

    fk.close();
    EXPECT_FALSE(bus.portHeld(2));
    EXPECT_EQ(menusEnabled, (QList<bool>{false, true}));
}

TEST_F(CardListConsoleTest, OpeningListsTheSyncTableInFileOrder) {
    writeTable(folder.file("kq4637namelist05.dat"),
               {entry(3, 30, QStringLiteral("张三")), entry(1, 10), entry(2, 20)});
    openFor(5);
    const QStringList lines = listTexts(w(), "pcList");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0],
              QStringLiteral("00001  0000000003  0000000030  张三") + QString(4, QChar(0)));
    EXPECT_TRUE(lines[2].startsWith("00003  0000000002  0000000020  A"));
    EXPECT_EQ(fk.values().sync.size(), 3);
    EXPECT_EQ(fk.values().syncFileCount, 3);
    EXPECT_EQ(fk.values().syncLength, 3);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("同步表中条数: 3")});
}

TEST_F(CardListConsoleTest, APortThatCannotOpenStillLoadsTheTable) {
    context.icom = 7;  // no such port on the bus
    openFor(5);
    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "No such file or directory");
    EXPECT_EQ(shown[1], QStringLiteral("同步表中条数: 0"));
    EXPECT_TRUE(fk.isOpen());
}

TEST_F(CardListConsoleTest, TypedEntryGoesToTheAddTableOfTheTypedMachine) {
    openFor(5);
    setText(w(), "addrText", "7");
    typeEntry("12345", "678", QStringLiteral("张三"));
    control<QCheckBox>(w(), "cardincCheck")->setChecked(true);
    control<QCheckBox>(w(), "incCheck")->setChecked(true);
    click(w(), "waddlistCommand");

    EXPECT_EQ(readFileBytes(folder.file("kq4637addlist07.dat")),
              hex("00003039000002a6d5c5c8fd00000000"));
    EXPECT_EQ(
        listTexts(w(), "addList"),
        QStringList{QStringLiteral("00001  0000012345  0000000678  张三") + QString(4, QChar(0))});
    EXPECT_EQ(text(w(), "cardnumText"), " 12346");
    EXPECT_EQ(text(w(), "worknumText"), " 679");

    // The next entry takes the next SEQ; listing and clearing use mainForm's machine.
    click(w(), "waddlistCommand");
    EXPECT_EQ(listTexts(w(), "addList").size(), 2);
    EXPECT_TRUE(listTexts(w(), "addList")[1].startsWith("00002  0000012346  0000000679"));
    dialogs.clear();
    click(w(), "checkCommand");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("表为空表")});
    EXPECT_TRUE(QFile::exists(folder.file("kq4637addlist05.dat")));
    EXPECT_TRUE(listTexts(w(), "addList").isEmpty());
}

TEST_F(CardListConsoleTest, AnAddTableThatCannotBeWrittenIsNamedInAMessage) {
    openFor(5);
    // A folder where the add table should be: no one can open it as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir("kq4637addlist05.dat"));
    dialogs.clear();
    typeEntry("12345", "678", QStringLiteral("张三"));
    click(w(), "waddlistCommand");
    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(folder.file("kq4637addlist05.dat") + "\n"))
        << shown[0].toStdString();
    // The entry was not stored, so the typed numbers do not step on.
    EXPECT_EQ(text(w(), "cardnumText"), "12345");
}

// A table file that opens but cannot be read (here a link to a file of the system
// that refuses every read) is named in a message, not taken for an empty table.
TEST_F(CardListConsoleTest, TablesThatCannotBeReadAreNamedAndNothingIsSent) {
    if (!QFile::exists("/proc/self/mem")) GTEST_SKIP() << "no file that opens but cannot be read";
    const QString sync = folder.file("kq4637namelist05.dat");
    const QString add = folder.file("kq4637addlist05.dat");
    ASSERT_TRUE(QFile::link("/proc/self/mem", sync));
    ASSERT_TRUE(QFile::link("/proc/self/mem", add));
    machineWith(5, 0);
    openFor(5);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], sync + "\nInput/output error");
    EXPECT_TRUE(listTexts(w(), "pcList").isEmpty());

    checkCount();
    EXPECT_TRUE(fk.values().countChecked);
    dialogs.clear();
    click(w(), "checkCommand");
    click(w(), "outputCommand");
    EXPECT_EQ(dialogs.messages(), QStringList(2, add + "\nInput/output error"));
    tick(1000);
    EXPECT_TRUE(cardWrites(5).isEmpty());
    EXPECT_FALSE(fk.outTimerRunning());
    EXPECT_TRUE(listTexts(w(), "addList").isEmpty());
}

TEST_F(CardListConsoleTest, TypedNumbersAndNamesAsTheRecordHoldsThem) {
    struct Case {
        const char* card;
        QString name;
        const char* bytes;
    };
    const Case cases[] = {
        {"12.5", "A", "0000000c000000014100000000000000"},
        {"13.5", "A", "0000000e000000014100000000000000"},
        {"7x", "A", "00000007000000014100000000000000"},
        {"x7", "A", "00000000000000014100000000000000"},
        {"4294967295", "A", "ffffffff000000014100000000000000"},
        {"1", QStringLiteral("张三李四王"), "0000000100000001d5c5c8fdc0eecbc4"},
        {"1", QStringLiteral("a张三李四"), "000000010000000161d5c5c8fdc0eecb"},
    };
    openFor(5);
    for (const Case& c : cases) {
        QFile::remove(folder.file("kq4637addlist05.dat"));
        typeEntry(c.card, "1", c.name);
        click(w(), "waddlistCommand");
        EXPECT_EQ(readFileBytes(folder.file("kq4637addlist05.dat")).toHex(), QByteArray(c.bytes))
            << c.card << " " << c.name.toStdString();
    }
}

TEST_F(CardListConsoleTest, TypedEntryRefusals) {
    struct Case {
        const char* addr;
        const char* card;
        const char* work;
        QString name;
        QString message;  // empty: none, only the refused machine number's beep
    };
    const Case cases[] = {
        {"5", "1", "2", "   ", QStringLiteral("姓名不能为空白")},
        {"5", "", "", "", QStringLiteral("姓名不能为空白")},
        {"5", "1", "  ", "A", QStringLiteral("工号不能为空白")},
        {"5", " ", "2", "A", QStringLiteral("卡号不能为空白")},
        {"5", "4294967296", "2", "A", QStringLiteral("卡号不可大于4294967295")},
        {"5", "1", "4294967296", "A", QStringLiteral("工号不可大于4294967295")},
        {"5", "-1", "2", "A", QStringLiteral("卡号不可小于0")},
        {"300", "1", "2", "A", QString()},
    };
    openFor(5);
    for (const Case& c : cases) {
        dialogs.clear();
        setText(w(), "addrText", c.addr);
        typeEntry(c.card, c.work, c.name);
        click(w(), "waddlistCommand");
        EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.card << "/" << c.work;
        EXPECT_TRUE(listTexts(w(), "addList").isEmpty());
    }
    EXPECT_TRUE(QDir(folder.path()).entryList({"kq4637addlist*"}).isEmpty());
}

TEST_F(CardListConsoleTest, ListingAndClearingTheAddTable) {
    writeTable(folder.file("kq4637addlist05.dat"), {entry(1, 1), entry(2, 2)});
    openFor(5);
    dialogs.clear();
    click(w(), "checkCommand");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("表中条数: 2")});
    EXPECT_EQ(listTexts(w(), "addList").size(), 2);
    EXPECT_TRUE(listTexts(w(), "addList")[1].startsWith("00002  0000000002"));

    click(w(), "clearaddCommand1");
    EXPECT_FALSE(QFile::exists(folder.file("kq4637addlist05.dat")));
    EXPECT_TRUE(listTexts(w(), "addList").isEmpty());
    // Again with no file: no error.
    dialogs.clear();
    click(w(), "clearaddCommand1");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(CardListConsoleTest, ATornLastRecordIsOverwrittenByTheNextAppend) {
    writeTable(folder.file("kq4637addlist05.dat"), {entry(1, 1)});
    QFile f(folder.file("kq4637addlist05.dat"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\x01\x02\x03", 3);
    f.close();
    openFor(5);
    typeEntry("2", "2", "B");
    click(w(), "waddlistCommand");
    const QByteArray all = readFileBytes(folder.file("kq4637addlist05.dat"));
    ASSERT_EQ(all.size(), 32);
    EXPECT_EQ(all.mid(16), entry(2, 2, "B").toBytes());
}

TEST_F(CardListConsoleTest, ChoosingAnImportFileNeedsACountCheck) {
    machineWith(1, 0);
    int importsShown = 0;
    fk.setImportOpener([&] { ++importsShown; });
    openFor(1);
    dialogs.clear();
    click(w(), "filetoaddlistCommand");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("未核对条数")});
    EXPECT_EQ(dialogs.shown().size(), 1);  // no file dialog

    checkCount();
    ASSERT_TRUE(fk.values().countChecked);
    dialogs.clear();
    click(w(), "filetoaddlistCommand");  // cancelled, nothing chosen before
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("文件名为空")});
    dialogs.chooseFile("/tmp/names.txt");
    click(w(), "filetoaddlistCommand");
    click(w(), "filetoaddlistCommand");  // cancelled: the earlier choice stands
    EXPECT_EQ(importsShown, 2);
    EXPECT_EQ(fk.chosenFileName(), "/tmp/names.txt");
    EXPECT_EQ(fk.capacityText(), " 8192");
}

}  // namespace
}  // namespace corvane
