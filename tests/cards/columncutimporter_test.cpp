/*
 * Drives the column import window through a file on disk, mouse clicks and a stepped clock.
 * chooseFile writes the file and opens the window, cutThreeZones cuts the columns, assigns them
 * and runs the try, and a click on okCommand then starts an import that moves on with the clock.
 * Results are read back from the add table of machine 1 and from the recorded dialog messages. The
 * order matters: without a try the import does not start.
 */
#include "cards/columncutimporter.h"
#include "cards/cardsfixture.h"
#include "common/gbk.h"
#include "common/machinefiles.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

namespace corvane {
namespace {

using test::hex;
using test::readFileBytes;
using test::writeFileBytes;

class ColumnCutImporterTest : public test::CardsFixture {
  protected:
    ColumnCutImporterTest() : importer(context, fk) {}

    // The card window on machine 1, checked, with `lines` chosen for the import.
    void chooseFile(const QStringList& lines) {
        // GBK bytes with a CRLF after each line, the last included; an empty list gives an empty
        // file.
        QByteArray text;
        for (const QString& l : lines) text += gbk::encode(l) + "\r\n";
        writeFileBytes(folder.file("names.txt"), text);
        machineWith(1, 0);
        openFor(1);
        checkCount();
        dialogs.chooseFile(folder.file("names.txt"));
        click(w(), "filetoaddlistCommand");
        // A failed ASSERT returns from this helper alone, so the calling test still runs on.
        ASSERT_TRUE(importer.isOpen());
        // Messages from the setup are dropped, so a test can compare the whole message list with
        // what it caused itself.
        dialogs.clear();
    }
    QMainWindow* iw() { return importer.window(); }
    // A click on the boundary after character column k.
    void cutAfter(int k) {
        auto* canvas = iw()->findChild<QWidget*>("cutCanvas");
        // The character width counts in 1/1440 inch, so dots per inch over 1440 turns it into
        // pixels: at 96 dpi a width of 120 is 8 pixels, and k = 10 clicks at x = 80.
        const double px = k * importer.characterWidth() * canvas->logicalDpiX() / 1440.0;
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(qRound(px), 5));
    }
    void chooseZones(const char* card, const char* work, const char* name) {
        control<QComboBox>(iw(), "khCombo")->setCurrentText(card);
        control<QComboBox>(iw(), "ghCombo")->setCurrentText(work);
        control<QComboBox>(iw(), "nameCombo")->setCurrentText(name);
    }
    // Cards in zone 1 (columns 1 to 10), work numbers in zone 2 (11 to 16), names after.
    void cutThreeZones() {
        cutAfter(10);
        cutAfter(16);
        chooseZones("1", "2", "3");
        // The try has to come after the choice of zones, since it refuses an empty choice.
        click(iw(), "testCommand");
    }
    QList<CardListRecord> addTable() { return test::readTable(cards::addTablePath(1)); }

    // Built from the base fixture's members, which are constructed before it and destroyed after
    // it.
    ColumnCutImporter importer;
};

TEST_F(ColumnCutImporterTest, ImportsEveryLineByItsZones) {
    // Columns 11 and 17 are blank in all three lines, so zones 2 and 3 begin with a blank.
    chooseFile({QStringLiteral("0000012345 00678 张三"),
                QStringLiteral("4294967295 00001 张三李四王"),
                QStringLiteral("12         2       张三李  ")});
    EXPECT_EQ(iw()->windowTitle(), QStringLiteral("引入外部名表"));
    EXPECT_EQ(text(iw(), "filenameText"), folder.file("names.txt"));
    cutThreeZones();
    // The try shows the first line with its zones uncut, leading blanks included.
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("卡号:0000012345  工号: 00678 姓名: 张三")});

    click(iw(), "okCommand");
    QStringList counted;
    for (int i = 0; i < 4; ++i) {
        clock.advance(20);
        counted << text(iw(), "numText");
    }
    // Each 20 ms step imports one line; the fourth finds none left and the count stays at 3.
    EXPECT_EQ(counted, (QStringList{" 1", " 2", " 3", " 3"}));
    EXPECT_EQ(text(iw(), "allText"), " 3");
    EXPECT_FALSE(importer.importing());
    const QList<CardListRecord> made = addTable();
    ASSERT_EQ(made.size(), 3);
    // A record is 16 bytes: card and work number, four bytes each with the high byte first, then
    // eight bytes of GBK name. 12345 is 0x3039 and 678 is 0x2a6; the blank before the name is
    // dropped and zeros fill the rest.
    EXPECT_EQ(made[0].toBytes(), hex("00003039000002a6d5c5c8fd00000000"));
    // The largest 32-bit number still fits. Five characters are ten bytes in GBK, so the name
    // loses its fifth.
    EXPECT_EQ(made[1].toBytes(), hex("ffffffff00000001d5c5c8fdc0eecbc4"));
    EXPECT_EQ(made[2].toBytes(), hex("0000000c00000002d5c5c8fdc0ee0000"));

    // Each start goes through the whole file again.
    click(iw(), "okCommand");
    clock.advance(200);
    EXPECT_EQ(addTable().size(), 6);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(ColumnCutImporterTest, StopsOnceTheAddTableExceedsTheCapacity) {
    const struct {
        const char* capacity;
        int records;
        const char* message;
    } cases[] = {
        {" 2", 4, "条数已超 3"},
        {" 1.9", 3, "条数已超 2"},  // the number the box shows, not made whole
    };
    // Eight lines are more than either case stores, so the capacity ends the import and not the
    // end of the file.
    chooseFile(QStringList(8, QStringLiteral("0000000001 00001 A")));
    cutThreeZones();
    for (const auto& c : cases) {
        // Imports append, so the table of the case before has to go first.
        deleteIfPresent(cards::addTablePath(1));
        setText(w(), "allnumText", c.capacity);
        dialogs.clear();
        click(iw(), "okCommand");
        clock.advance(500);
        EXPECT_EQ(addTable().size(), c.records) << c.capacity;
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)}) << c.capacity;
        EXPECT_FALSE(importer.importing());
    }
}

TEST_F(ColumnCutImporterTest, TheTryComesFirstAndNeedsAllThreeZones) {
    chooseFile({QStringLiteral("0000000001 00001 A")});
    click(iw(), "okCommand");
    click(iw(), "testCommand");
    chooseZones("1", "", "");
    click(iw(), "testCommand");
    chooseZones("1", "2", "");
    click(iw(), "testCommand");
    // One message per click: the import wants a try first, and the try then reports the first
    // empty choice in the order card, work, name.
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("先[试一试]看"), QStringLiteral("卡号区间未选"),
                           QStringLiteral("工号区间未选"), QStringLiteral("姓名区间未选")}));
    clock.advance(100);
    EXPECT_TRUE(addTable().isEmpty());
}

TEST_F(ColumnCutImporterTest, ZonesThatDoNotFitTheCutsAreEmpty) {
    chooseFile({QStringLiteral("0000000007 00001 A")});
    cutAfter(16);
    cutAfter(10);  // right to left: zone 2 runs backwards
    // Two cuts make three zones, so there is no zone 9; the try accepts the choice and reads it as
    // empty.
    chooseZones("1", "2", "9");
    click(iw(), "testCommand");
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("卡号:0000000007 00001  工号: 姓名:")});
    click(iw(), "okCommand");
    clock.advance(100);
    ASSERT_EQ(addTable().size(), 1);
    // Blanks inside a number are passed over: the card zone reads 700001.
    EXPECT_EQ(addTable()[0].toBytes(), hex("000aae61000000000000000000000000"));
}

TEST_F(ColumnCutImporterTest, PrintsElevenLinesAndTakesTenCuts) {
    QStringList eleven;
    for (int i = 1; i <= 11; ++i) eleven << QString::number(i);
    chooseFile(eleven);
    // Four empty lines head the print. The dots come with the eleventh line although no twelfth
    // follows; the ten lines further down print without them.
    EXPECT_EQ(importer.printedLines(), QStringList(4, QString()) + eleven + QStringList{"......"});
    for (int i = 1; i <= 11; ++i) cutAfter(i);
    EXPECT_EQ(importer.cutCount(), 10);

    fk.close();  // the import window goes with the card window
    EXPECT_FALSE(importer.isOpen());
    importer.open();
    EXPECT_EQ(importer.cutCount(), 0);
    eleven.removeLast();
    // The last line has no line break here and must still be read. The window already shows the
    // old contents, so it is closed and opened again for the new ones.
    writeFileBytes(folder.file("names.txt"), eleven.join("\r\n").toLatin1());
    importer.close();
    importer.open();
    EXPECT_EQ(importer.printedLines(), QStringList(4, QString()) + eleven);
}

TEST_F(ColumnCutImporterTest, WithoutAChosenFileTheWindowStaysEmpty) {
    importer.open();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("文件名为空")});
    EXPECT_EQ(importer.printedLines(), QStringList(4, QString()));
}

TEST_F(ColumnCutImporterTest, AFileThatCannotBeReadIsNamedAndImportsNothing) {
    QStringList unreadable{folder.path()};
    // On Linux this file opens but fails when read from its start, while the folder above is no
    // readable file at all.
    if (QFile::exists("/proc/self/mem")) unreadable << "/proc/self/mem";
    machineWith(1, 0);
    openFor(1);
    checkCount();
    for (const QString& path : unreadable) {
        SCOPED_TRACE(path.toStdString());
        importer.close();
        dialogs.clear();
        dialogs.chooseFile(path);
        click(w(), "filetoaddlistCommand");
        ASSERT_TRUE(importer.isOpen());
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].startsWith(path + "\n"));
        EXPECT_EQ(importer.printedLines(), QStringList(4, QString()));
        cutThreeZones();
        click(iw(), "okCommand");
        clock.advance(100);
        EXPECT_TRUE(addTable().isEmpty());
    }
}

TEST_F(ColumnCutImporterTest, AFileWithoutLinesImportsNothing) {
    chooseFile({});
    cutThreeZones();
    click(iw(), "okCommand");
    clock.advance(100);
    EXPECT_TRUE(addTable().isEmpty());
    EXPECT_FALSE(importer.importing());
}

TEST_F(ColumnCutImporterTest, ClosingTheCardWindowEndsTheImport) {
    chooseFile(QStringList(10, QStringLiteral("0000000001 00001 A")));
    cutThreeZones();
    click(iw(), "okCommand");
    // Two 20 ms steps fit into 50 ms. The 500 ms after the close would be ample for the other
    // eight lines.
    clock.advance(50);
    fk.close();
    clock.advance(500);
    EXPECT_EQ(addTable().size(), 2);
}

}  // namespace
}  // namespace corvane
