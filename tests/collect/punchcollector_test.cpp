/*
 * Drives the punch collection window against a simulated machine and clock, and checks what it
 * requests, lists and stores. A test puts records into the machine's flash, has the window take
 * the count, starts the collection and advances the clock; without the count the start is refused.
 * Records are 12 bytes and blocks 1000, so a block can end inside a record: one, two and three
 * blocks complete 83, 166 and 250 records. These go to a text file per machine, a database table
 * or just the list, and a block that is lost or cannot be stored is asked for again.
 */
#include "collect/punchcollector.h"

#include "collect/punchdatabase.h"
#include "collectorfixture.h"
#include "common/machinefiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace corvane {
namespace {

using test::SimParamBlock;

class PunchCollectorTest : public test::CollectorWindowTest<PunchCollector> {
  protected:
    static QString punchFile(int machine) {
        return machineFilePath(MachineFile::PunchText, machine);
    }
    // The rows of the punch database in the order stored: machine and card number.
    static QStringList databaseRows() {
        QStringList rows;
        {
            // The inner scope ends the query and the connection object before removeDatabase,
            // which Qt requires; otherwise it warns that the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "punchrows");
            db.setDatabaseName(PunchDatabase::defaultPath());
            EXPECT_TRUE(db.open());
            QSqlQuery q("SELECT machine, cardnum FROM punch ORDER BY rowid", db);
            while (q.next()) rows << q.value(0).toString() + ',' + q.value(1).toString();
        }
        QSqlDatabase::removeDatabase("punchrows");
        return rows;
    }
    // The rows of `count` records of machine `n`, cards 1000 on.
    static QStringList rowsOf(int n, int count) {
        // The database keeps card numbers as eight upper-case hex digits, so card 1000 of machine
        // 5 gives "5,000003E8", while the list shows the same card in decimal as 0000001000.
        QStringList rows;
        for (int k = 0; k < count; ++k)
            rows << QString("%1,%2").arg(n).arg(1000 + k, 8, 16, QChar('0')).toUpper();
        return rows;
    }
    // Closes the window at the end, so that databaseRows reads the file after the collector is
    // done with it. Three ticks are enough for the 250 records used at most, which take three
    // blocks.
    void collectIntoTheDatabase(int n) {
        form.open();
        setText(w(), "addrText", QString::number(n));
        choose("mdbOption");
        countAndStart();
        clock.advance(3 * kTick);
        EXPECT_EQ(status(w()), QStringLiteral("采集完毕"));
        form.close();
    }
};

TEST_F(PunchCollectorTest, TheDatabaseHoldsTheLastCollectionOfEachMachineOnce) {
    auto& five = selectMachine(5);
    auto& seven = bus.addMachine(7);
    putPunches(five, 32, 250);
    putPunches(seven, 40, 30);
    collectIntoTheDatabase(5);
    collectIntoTheDatabase(7);
    // The second collection of machine 5 finds fewer records: they replace the first's.
    putPunches(five, 32, 100);
    collectIntoTheDatabase(5);
    // Machine 7 comes first because the rows of machine 5 were removed and stored anew behind it.
    // Any of the first 250 left over would show up here as extra rows.
    EXPECT_EQ(databaseRows(), rowsOf(7, 30) + rowsOf(5, 100));
}

TEST_F(PunchCollectorTest, ADatabaseOfTheEarlierLayoutKeepsItsRowsAndTakesTheMachines) {
    const QString path = PunchDatabase::defaultPath();
    QFile::remove(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // This layout has no machine column, yet databaseRows selects one afterwards, so the
        // collector has to add it to the existing table. The two old rows then read as having an
        // empty machine.
        ASSERT_TRUE(
            q.exec("CREATE TABLE punch (cardnum TEXT, date TEXT, time TEXT, d1 TEXT, "
                   "d2 TEXT)"));
        ASSERT_TRUE(
            q.exec("INSERT INTO punch VALUES ('0000AAAA', '240517', '083015', '01', "
                   "'A2'), ('0000BBBB', '240518', '170000', '01', 'A2')"));
    }
    QSqlDatabase::removeDatabase("earlier");
    auto& m = selectMachine(5);
    putPunches(m, 32, 250);
    collectIntoTheDatabase(5);
    // A second, shorter collection shows that replacing goes by machine: 250 rows give way to 100,
    // and the rows without a machine stay in front.
    putPunches(m, 32, 100);
    collectIntoTheDatabase(5);  // replaces machine 5's rows, not the earlier ones
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    EXPECT_EQ(databaseRows(), QStringList({",0000AAAA", ",0000BBBB"}) + rowsOf(5, 100));
}

TEST_F(PunchCollectorTest, ADatabaseThatCannotTakeTheRowsIsNamedAndTheBlockStoredLater) {
    // Two ways to fail: a file that is not an SQLite database at all, and a valid one whose table
    // lacks nearly all the columns. Unlike the earlier layout in the test before, the latter is
    // not converted.
    struct Case {
        const char* name;
        std::function<void(const QString& path)> spoil;
    } cases[] = {
        {"no database",
         [](const QString& path) { test::writeFileBytes(path, QByteArray(4096, 'x')); }},
        {"a punch table of another layout",
         [](const QString& path) {
             {
                 QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "spoil");
                 db.setDatabaseName(path);
                 // ASSERT_TRUE leaves just this lambda, not the test, and needs it to return void.
                 ASSERT_TRUE(db.open());
                 QSqlQuery q(db);
                 ASSERT_TRUE(q.exec("CREATE TABLE punch (cardnum TEXT)"));
             }
             QSqlDatabase::removeDatabase("spoil");
         }},
    };
    auto& m = selectMachine(5);
    putPunches(m, 32, 250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        const QString path = PunchDatabase::defaultPath();
        QFile::remove(path);
        c.spoil(path);
        form.open();
        choose("mdbOption");
        countAndStart();
        // Nothing of the block was stored; its lines are listed.
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].startsWith(QDir::toNativeSeparators(path) + "\n"))
            << dialogs.messages()[0].toStdString();
        // All 83 lines of the block are listed although none was stored. With the text file the
        // listing stops at the record that failed, as ABlockThatCouldNotBeStored shows.
        EXPECT_EQ(listed(w()).size(), 83);
        ASSERT_TRUE(QFile::remove(path));
        clock.advance(8 * kTick);  // the stall question's Yes asks for the block again
        EXPECT_EQ(status(w()), QStringLiteral("采集完毕"));
        // The machine is shared by both cases and its request log keeps growing, so the last four
        // entries are compared. The first block, 131072 = 32 * 4096, appears twice: once refused
        // by the database and once repeated.
        EXPECT_EQ(blockRequests(m).mid(blockRequests(m).size() - 4),
                  (QList<int>{131072, 131072, 132072, 133072}));
        const QStringList lines = listed(w());
        ASSERT_EQ(lines.size(), 250);
        EXPECT_TRUE(lines[83].startsWith("00084  0000001083"));
        EXPECT_EQ(dialogs.messages().size(), 1);
        form.close();
        EXPECT_EQ(databaseRows(), rowsOf(5, 250));
    }
}

TEST_F(PunchCollectorTest, CollectsThreeBlocksOfRecordsIntoTheMachinesFile) {
    auto& m = selectMachine(7);
    putPunches(m, 32, 250);
    form.open();
    EXPECT_EQ(status(w()), "COM1 ok ");
    EXPECT_EQ(text(w(), "addrText"), " 7");

    click(w(), "numCommand");
    // The last number is the XOR of those before it: 7^3^16 = 20. The read command further down
    // follows the same rule, 7^6^5^2^0^0 = 6.
    EXPECT_EQ(text(w(), "commandText"), "7  3  16  20");
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), test::bytes({7}));
    // The address byte goes out at once under its own line setting; the data bytes follow only
    // when the clock has moved.
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), QByteArray());
    clock.advance(200);
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), test::bytes({3, 0x10, 0x14, 0}));
    EXPECT_EQ(text(w(), "backText"), "7  1  0  0  0  0");
    EXPECT_EQ(text(w(), "numText"), " 250");
    EXPECT_EQ(text(w(), "begincestorText"), " 32");
    // The start address is split over three boxes, high part first: 32 * 4096 = 131072 = 0x020000
    // gives 2, 0 and 0.
    EXPECT_EQ(text(w(), "a18_a16Text"), " 2");
    EXPECT_EQ(text(w(), "a15_a8Text"), " 0");
    EXPECT_EQ(text(w(), "a7_a0Text"), "0");

    click(w(), "readCommand");
    EXPECT_EQ(text(w(), "commandText"), "7  6  5  2  0  0  6");
    clock.advance(kBlockOnLine);
    // 1000 / 12 leaves 83 whole records and 4 bytes, which have to be kept for the next block.
    EXPECT_EQ(listed(w()).size(), 83);
    EXPECT_EQ(text(w(), "readnumText"), " 84");
    EXPECT_EQ(progress(w()), 33);
    clock.advance(kTick);
    EXPECT_EQ(listed(w()).size(), 166);
    // Offset and address of the second block, the latest received here: 131072 + 1000 = 132072.
    EXPECT_EQ(text(w(), "counterText"), " 1000");
    EXPECT_EQ(text(w(), "flashcuraddrText"), " 132072");
    EXPECT_EQ(text(w(), "flashendaddrText"), " 524287");
    EXPECT_NE(status(w()), QStringLiteral("采集完毕"));
    clock.advance(kTick);
    EXPECT_EQ(status(w()), QStringLiteral("采集完毕"));
    EXPECT_EQ(text(w(), "readnumText"), " 250");
    EXPECT_EQ(progress(w()), 100);
    // Ten more ticks must bring no fourth request: 250 * 12 = 3000 bytes are exactly three blocks.
    clock.advance(10 * kTick);
    EXPECT_EQ(blockRequests(m), (QList<int>{131072, 132072, 133072}));

    const QStringList lines = listed(w());
    ASSERT_EQ(lines.size(), 250);
    EXPECT_EQ(lines[0], "00001  0000001000  24/05/17  08:30:15   01  A2");
    // The 84th record lies across the first two blocks.
    EXPECT_EQ(lines[83], "00084  0000001083  24/05/17  08:30:15   01  A2");
    EXPECT_EQ(lines[249], "00250  0000001249  24/05/17  08:30:15   01  A2");
    EXPECT_EQ(test::readFileBytes(punchFile(7)), nulLines(lines));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(PunchCollectorTest, StartNeedsACountTakenSinceTheWindowOpened) {
    auto& m = selectMachine(5);
    form.open();
    click(w(), "readCommand");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("未核对打卡条数")});

    // The two refusals differ: the first message says the count was not checked, this one that it
    // is zero.
    countCheck();  // an empty machine
    click(w(), "readCommand");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("打卡条数为零"));

    putPunches(m, 32, 5);
    countCheck();
    // Closing and opening again discards the count of 5, so the start is refused as in a fresh
    // window.
    form.close();
    form.open();
    EXPECT_EQ(text(w(), "numText"), "");
    click(w(), "readCommand");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("未核对打卡条数"));
    clock.advance(5 * kTick);
    EXPECT_TRUE(blockRequests(m).isEmpty());
}

TEST_F(PunchCollectorTest, ACountAbove32767IsNotTaken) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 5);
    form.open();
    countCheck();
    // 0x8001 is 32769. The 9 turns up in the reply box, which proves that this second reply
    // arrived; the count of 5 and the start sector 32 must nevertheless stay.
    setParams(m, [](SimParamBlock& pb) {
        pb.set(0, 9);
        pb.setPunchCount(0x8001);
        pb.setDksector(40);
    });
    countCheck();
    EXPECT_EQ(text(w(), "backText"), "5  1  9  0  0  0");
    EXPECT_EQ(text(w(), "numText"), " 5");
    EXPECT_EQ(text(w(), "begincestorText"), " 32");
    EXPECT_EQ(text(w(), "a18_a16Text"), " 2");
    // The earlier count still stands.
    click(w(), "readCommand");
    clock.advance(kBlockOnLine);
    EXPECT_EQ(listed(w()).size(), 5);
}

TEST_F(PunchCollectorTest, ListOnlyChoiceWritesNoFileButDeletesTheOldOne) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 5);
    test::writeFileBytes(punchFile(5), "old collection");
    form.open();
    // With this choice the records are listed and no file is written, but the start still removes
    // the machine's earlier file, so no outdated one remains.
    choose("Option");
    countAndStart();
    EXPECT_EQ(listed(w()).size(), 5);
    EXPECT_EQ(status(w()), QStringLiteral("采集完毕"));
    EXPECT_FALSE(QFile::exists(punchFile(5)));
}

TEST_F(PunchCollectorTest, AnOldFileThatCannotBeDeletedStopsTheStartWithItsName) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 5);
    // A folder with something in it where the punch file should be: it cannot be removed.
    ASSERT_TRUE(QDir().mkpath(punchFile(5) + "/kept"));
    form.open();
    // Only messages from the start itself should count below.
    dialogs.clear();
    countAndStart();
    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(punchFile(5) + "\n")) << shown[0].toStdString();
    EXPECT_TRUE(listed(w()).isEmpty());
    EXPECT_TRUE(QDir(punchFile(5) + "/kept").exists());
}

TEST_F(PunchCollectorTest, FlaggedRecordGoesToTheDatabaseAsStored) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 2);
    // Replaces the second record, 12 bytes on. Its seconds byte 0x75 is 0x15 with two further bits
    // set: the list shows 15 and a star, the database keeps 75.
    m.flash.replace(32 * 4096 + 12, 12, punchRecord(1, 0x75));
    form.open();
    choose("mdbOption");
    countAndStart();
    const QStringList lines = listed(w());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], "00002  0000001001  24/05/17  08:30:15*  01  A2");
    EXPECT_FALSE(QFile::exists(punchFile(5)));
    form.close();

    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "punchcheck");
        db.setDatabaseName(PunchDatabase::defaultPath());
        ASSERT_TRUE(db.open());
        QSqlQuery q("SELECT cardnum, date, time, d1, d2 FROM punch", db);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < 5; ++i) fields << q.value(i).toString();
            rows << fields.join(',');
        }
    }
    QSqlDatabase::removeDatabase("punchcheck");
    EXPECT_EQ(rows, (QStringList{"000003E8,240517,083015,01,A2", "000003E9,240517,083075,01,A2"}));
}

TEST_F(PunchCollectorTest, ClearingTheListLeavesTheFileWhole) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 250);
    form.open();
    countAndStart();
    // The click empties the list between two blocks. The four bytes held of record 84 and the
    // running number must outlast it: 250 - 83 = 167 lines follow, starting at 00084.
    QTest::mouseClick(control<QLabel>(w(), "Label10"), Qt::LeftButton);
    EXPECT_TRUE(listed(w()).isEmpty());
    clock.advance(2 * kTick);
    const QStringList lines = listed(w());
    ASSERT_EQ(lines.size(), 167);
    EXPECT_TRUE(lines[0].startsWith("00084  0000001083"));
    const QByteArray file = test::readFileBytes(punchFile(5));
    EXPECT_EQ(file.count("\r\n"), 250);
    // The file is longer than the list now, so its end is compared with the lines left.
    EXPECT_TRUE(file.endsWith(nulLines(lines)));
}

TEST_F(PunchCollectorTest, StallQuestionAsksForTheBlockAfterTheLastOneReceived) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 1000);
    m.faults().repliesLeft = 1 + 5;  // the count and five blocks
    form.open();
    countAndStart();
    // Answers are used in order: Yes to the first question, No to the second.
    dialogs.answer(true);
    dialogs.answer(false);
    clock.advance(4 * kTick);  // blocks 2 to 5
    // Five blocks are 5000 bytes, and 5000 / 12 gives 416 whole records.
    EXPECT_EQ(listed(w()).size(), 416);
    clock.advance(2 * kTick);  // block 6 asked for, no answer: two idle ticks
    EXPECT_EQ(questions(), 0);
    clock.advance(kTick);
    ASSERT_EQ(questions(), 1);
    // The question names the range of the last block received, 4000 to 5000, while the request
    // that follows a Yes is for the one after it, 131072 + 5000 = 136072. Hence that address
    // appears twice.
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("卡机太慢.正在采第 4000到 5000字节.要继续吗?"));
    EXPECT_EQ(blockRequests(m),
              (QList<int>{131072, 132072, 133072, 134072, 135072, 136072, 136072}));

    clock.advance(3 * kTick);  // No this time: the collection stops
    EXPECT_EQ(questions(), 2);
    clock.advance(10 * kTick);
    EXPECT_EQ(questions(), 2);
    EXPECT_EQ(blockRequests(m).size(), 7);
}

TEST_F(PunchCollectorTest, BeforeAnyBlockArrivedTheQuestionIsAboutTheFirstBlock) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 100);
    m.faults().repliesLeft = 1;  // the count only
    form.open();
    countAndStart();
    m.faults().repliesLeft = -1;  // answers again from the block asked for again
    // Stops shortly after the third idle tick, before the repeated request is answered and the
    // next one sent. No answer is queued, and the collection goes on as after a Yes.
    clock.advance(3 * kTick - 100);
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("卡机太慢.正在采第 0到 1000字节.要继续吗?"));
    clock.advance(kTick + 100);
    EXPECT_EQ(blockRequests(m), (QList<int>{131072, 131072, 132072}));
    EXPECT_EQ(status(w()), QStringLiteral("采集完毕"));
    EXPECT_EQ(listed(w()).size(), 100);
}

TEST_F(PunchCollectorTest, BreakStopsTheTicksButABlockOnItsWayIsStillTaken) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 250);
    m.faults().latencyMs = 300;
    form.open();
    click(w(), "numCommand");
    clock.advance(400);
    click(w(), "readCommand");
    // Break comes while the first block is still 300 ms away. When that block arrives it is taken,
    // and the collection then runs to its end.
    click(w(), "breakCommand");
    clock.advance(300 + kBlockOnLine);
    EXPECT_EQ(listed(w()).size(), 83);
    clock.advance(3 * kTick);
    EXPECT_EQ(status(w()), QStringLiteral("采集完毕"));

    // A break with nothing on its way ends the requests.
    click(w(), "numCommand");
    clock.advance(400);
    click(w(), "readCommand");
    clock.advance(300 + kBlockOnLine);
    click(w(), "breakCommand");
    clock.advance(10 * kTick);
    // Three requests from the first run and one from the second. The list was not cleared by the
    // second start, so its 83 lines come after the 250.
    EXPECT_EQ(blockRequests(m).size(), 4);
    EXPECT_EQ(listed(w()).size(), 250 + 83);
}

TEST_F(PunchCollectorTest, EditedStartAddressIsFollowedUpToTheFlashEnd) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 1000);
    form.open();
    countCheck();
    // 7, 248 and 0 make 7 * 65536 + 248 * 256 = 522240. The third block starts at 524240, within
    // the flash that ends at 524287; a fourth would start at 525240, so none is requested and the
    // question comes instead.
    setText(w(), "a18_a16Text", "7");
    setText(w(), "a15_a8Text", " 248 ");
    dialogs.answer(false);
    click(w(), "readCommand");
    clock.advance(8 * kTick);
    EXPECT_EQ(blockRequests(m), (QList<int>{522240, 523240, 524240}));
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("卡机太慢.正在采第 2000到 3000字节.要继续吗?"));
}

TEST_F(PunchCollectorTest, AnAddressBoxThatHoldsNoByteStartsNothing) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 5);
    test::writeFileBytes(punchFile(5), "old collection");
    form.open();
    countCheck();
    // The top box takes 0 to 7, unlike the lower ones, which take a full byte.
    for (const char* bad : {"8", "-1", "x"}) {
        setText(w(), "a18_a16Text", bad);
        click(w(), "readCommand");
    }
    // Made valid again, so that the refusal that follows is due to the low box alone.
    setText(w(), "a18_a16Text", "2");
    setText(w(), "a7_a0Text", "256");
    click(w(), "readCommand");
    clock.advance(3 * kTick);
    EXPECT_TRUE(blockRequests(m).isEmpty());
    // The boxes are checked before the old file is deleted, so a refused start costs nothing.
    EXPECT_EQ(test::readFileBytes(punchFile(5)), "old collection");
    EXPECT_EQ(dialogs.shown().size(), 4);  // a beep each
}

TEST_F(PunchCollectorTest, ABlockThatCouldNotBeStoredIsAskedForAgain) {
    auto& m = selectMachine(5);
    putPunches(m, 32, 250);
    form.open();
    countAndStart();
    // The file cannot be written while a folder stands in its place.
    const QString file = punchFile(5);
    // Moved aside rather than deleted, because the first block's 83 records are already in it and
    // must be there when the collection resumes.
    ASSERT_TRUE(QFile::rename(file, file + ".aside"));
    ASSERT_TRUE(QDir().mkdir(file));
    clock.advance(kTick + 100);
    // The line of the record that could not be stored is listed, and the file named.
    EXPECT_EQ(listed(w()).size(), 84);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(file + "\n"));
    ASSERT_TRUE(QDir().rmdir(file));
    ASSERT_TRUE(QFile::rename(file + ".aside", file));

    clock.advance(3 * kTick);  // three idle ticks, then Yes
    // Just the first block counts as received, so the range is still 0 to 1000, and 132072 is
    // requested a second time.
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("卡机太慢.正在采第 0到 1000字节.要继续吗?"));
    clock.advance(2 * kTick);
    EXPECT_EQ(status(w()), QStringLiteral("采集完毕"));
    EXPECT_EQ(blockRequests(m), (QList<int>{131072, 132072, 132072, 133072}));
    const QStringList lines = listed(w());
    ASSERT_EQ(lines.size(), 250);
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_TRUE(lines[i].startsWith(
            QString("%1  %2").arg(i + 1, 5, 10, QChar('0')).arg(1000 + i, 10, 10, QChar('0'))))
            << lines[i].toStdString();
    EXPECT_EQ(test::readFileBytes(file), nulLines(lines));
}

}  // namespace
}  // namespace corvane
