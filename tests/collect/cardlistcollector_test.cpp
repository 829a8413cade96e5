/*
 * Runs the card-list collector window against a simulated machine and compares the files it writes
 * with the machine's flash. A run is a count check, a start, and then blocks of 1000 bytes asked
 * for as the clock passes the ticks; entries are 16 bytes, so an entry can lie across two blocks.
 * The datOption choice stores the raw entries in the sync table and txtOption writes lines of
 * text, each file belonging to one machine number. A start is refused until the count has been
 * checked in the open window.
 */
#include "collect/cardlistcollector.h"

#include "collectorfixture.h"
#include "common/machinefiles.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>

namespace corvane {
namespace {

using test::SimParamBlock;

class CardListCollectorTest : public test::CollectorWindowTest<CardListCollector> {
  protected:
    static QString syncTable(int machine) {
        return machineFilePath(MachineFile::SyncTable, machine);
    }
    static QString exportFile(int machine) {
        return machineFilePath(MachineFile::CardExport, machine);
    }
};

TEST_F(CardListCollectorTest, RebuildsTheSyncTableFromTwoBlocks) {
    auto& m = selectMachine(5);
    putCards(m, 0, 125);
    // An old table of three entries: the start has to delete it before the first block is in, or
    // its bytes would precede the new ones.
    test::writeFileBytes(syncTable(5), QByteArray(48, 'x'));
    form.open();
    EXPECT_EQ(status(w()), "COM 1 ok ");
    EXPECT_TRUE(control<QRadioButton>(w(), "datOption")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(w(), "txtOption")->isChecked());

    countCheck();
    EXPECT_EQ(text(w(), "numText"), " 125");
    EXPECT_EQ(text(w(), "begincestorText"), " 0");
    click(w(), "readCommand");
    EXPECT_EQ(text(w(), "filenameText"), QDir::toNativeSeparators(syncTable(5)));
    EXPECT_FALSE(QFile::exists(syncTable(5)));
    clock.advance(kBlockOnLine);
    // 1000 bytes hold 62 whole entries (992 bytes) and the first half of the 63rd, which waits for
    // the next block.
    EXPECT_EQ(listed(w()).size(), 62);
    EXPECT_EQ(text(w(), "a7_a0Text"), "0");
    clock.advance(kTick);
    // The echo of the block read from 1000.
    EXPECT_EQ(text(w(), "a18_a16Text"), "0");
    EXPECT_EQ(text(w(), "a15_a8Text"), "3");
    // The boxes hold the address byte by byte: 3 * 256 + 232 = 1000.
    EXPECT_EQ(text(w(), "a7_a0Text"), "232");
    EXPECT_EQ(status(w()), QStringLiteral("采集完毕"));
    EXPECT_EQ(text(w(), "readnumText"), " 125");

    const QStringList lines = listed(w());
    ASSERT_EQ(lines.size(), 125);
    // The name field keeps its full eight characters, so two letters are followed by six NULs.
    EXPECT_EQ(lines[0], QStringLiteral("00001  0000500000  0000000001  N0") + QString(6, QChar(0)));
    // The entry split between the blocks, put together from 8 bytes of each.
    EXPECT_EQ(lines[62],
              QStringLiteral("00063  0000500062  0000000063  N62") + QString(5, QChar(0)));
    EXPECT_EQ(test::readFileBytes(syncTable(5)), m.flash.left(2000));
    EXPECT_FALSE(QFile::exists(exportFile(5)));
}

TEST_F(CardListCollectorTest, AStartAgainBeginsAtTheListNotAtTheLastBlockShown) {
    auto& m = selectMachine(5);
    putCards(m, 4, 125);
    form.open();
    countAndStart();
    clock.advance(kTick);
    ASSERT_EQ(status(w()), QStringLiteral("采集完毕"));
    EXPECT_EQ(text(w(), "a15_a8Text"), "67");  // the block read from 17384

    click(w(), "readCommand");
    clock.advance(kBlockOnLine + kTick);
    // Sector 4 begins at 4 * 4096 = 16384, and the second block lies 1000 further on. The boxes
    // still show 17384 when the second start comes, yet it asks for 16384.
    EXPECT_EQ(blockRequests(m), (QList<int>{16384, 17384, 16384, 17384}));
    EXPECT_EQ(test::readFileBytes(syncTable(5)), m.flash.mid(16384, 2000));

    // Boxes edited by hand are taken as they stand.
    setText(w(), "a15_a8Text", "68");
    click(w(), "readCommand");
    clock.advance(100);
    // Only the middle box was edited; the low one still holds 232 from the last block, which makes
    // 17640.
    EXPECT_EQ(blockRequests(m).last(), 68 * 256 + 232);
}

TEST_F(CardListCollectorTest, AFullSyncTableTakesNoFurtherEntry) {
    auto& m = selectMachine(5);
    putCards(m, 0, 125);
    form.open();
    choose("txtOption");
    countAndStart();
    ASSERT_EQ(listed(w()).size(), 62);
    // The choice changes during the collection: the full table of an earlier
    // collection was not deleted at the start.
    const QByteArray full(16 * 32767, '\0');
    test::writeFileBytes(syncTable(5), full);
    choose("datOption");
    clock.advance(4 * kTick);
    // The entry that found the table full is listed, and nothing after it.
    EXPECT_EQ(listed(w()).size(), 63);
    EXPECT_EQ(test::readFileBytes(syncTable(5)).size(), full.size());
    EXPECT_EQ(blockRequests(m), (QList<int>{0, 1000}));
}

TEST_F(CardListCollectorTest, StopsAfterTheCountedEntries) {
    struct Case {
        int count;
        QList<int> requests;
    };
    // 62 entries are the most that one block completes, so the second request appears only in the
    // case of 100, which needs 1600 bytes.
    for (const Case& c : {Case{1, {0}}, Case{62, {0}}, Case{100, {0, 1000}}}) {
        SCOPED_TRACE(c.count);
        bus.removeAllMachines();
        auto& m = selectMachine(5);
        putCards(m, 0, 200);
        // This has to follow putCards, which sets the count to 200. The flash then holds more
        // entries than are counted, and the surplus must be left out even where a block brings it.
        setParams(m, [&](SimParamBlock& pb) { pb.setCardCount(std::uint16_t(c.count)); });
        form.open();
        countAndStart();
        clock.advance(5 * kTick);
        EXPECT_EQ(blockRequests(m), c.requests);
        EXPECT_EQ(listed(w()).size(), c.count);
        EXPECT_EQ(test::readFileBytes(syncTable(5)), m.flash.left(16 * c.count));
        EXPECT_EQ(status(w()), QStringLiteral("采集完毕"));
        form.close();
    }
}

TEST_F(CardListCollectorTest, AnEmptyListLeavesAnEmptySyncTable) {
    auto& m = selectMachine(5);
    form.open();
    click(w(), "readCommand");  // no count since the program started
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("发卡条数为零")});

    test::writeFileBytes(syncTable(5), QByteArray(32, 'x'));
    choose("txtOption");
    // A count of zero empties the old sync table at once, without a start and although the text
    // export is chosen.
    countCheck();
    ASSERT_TRUE(QFile::exists(syncTable(5)));
    EXPECT_EQ(QFile(syncTable(5)).size(), 0);
    click(w(), "readCommand");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("发卡条数为零"));

    putCards(m, 0, 3);
    countCheck();
    // The count is now 3, but a window opened anew wants its own check, so the refusal names the
    // missing check instead of a zero count.
    form.close();
    form.open();
    click(w(), "readCommand");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("未核对发卡条数"));
    clock.advance(3 * kTick);
    EXPECT_TRUE(blockRequests(m).isEmpty());
}

TEST_F(CardListCollectorTest, AnEmptyListWhoseOldCopyCannotGoSaysSo) {
    selectMachine(5);
    // A folder with something in it where the table should be: it cannot be removed.
    ASSERT_TRUE(QDir().mkpath(syncTable(5) + "/kept"));
    form.open();
    dialogs.clear();
    countCheck();
    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(syncTable(5) + "\n")) << shown[0].toStdString();
    // The count is shown even though the old table could not be removed.
    EXPECT_EQ(text(w(), "numText"), " 0");
}

TEST_F(CardListCollectorTest, TextExportKeepsTheNulsOfTheName) {
    auto& m = selectMachine(5);
    putCards(m, 0, 1);
    // Bytes 8 to 15 of the entry are its name: two GBK characters of two bytes each, then four
    // NULs.
    m.flash.replace(8, 8, test::bytes({0xD5, 0xC5, 0xC8, 0xFD, 0, 0, 0, 0}));
    form.open();
    choose("txtOption");
    countAndStart();
    EXPECT_EQ(text(w(), "filenameText"), QDir::toNativeSeparators(exportFile(5)));
    EXPECT_EQ(listed(w()), QStringList{QStringLiteral("00001  0000500000  0000000001  张三") +
                                       QString(4, QChar(0))});
    // The eight name bytes go out unchanged; the fifth NUL belongs to the line end, which is NUL,
    // CR, LF.
    EXPECT_EQ(test::readFileBytes(exportFile(5)),
              QByteArray("00001  0000500000  0000000001  ") +
                  test::bytes({0xD5, 0xC5, 0xC8, 0xFD, 0, 0, 0, 0, 0, '\r', '\n'}));
    EXPECT_FALSE(QFile::exists(syncTable(5)));
}

TEST_F(CardListCollectorTest, TheNumberTypedInChoosesTheMachineAndItsFile) {
    selectMachine(5);
    auto& seven = bus.addMachine(7);
    putCards(seven, 0, 3);
    test::writeFileBytes(syncTable(5), QByteArray(16, 'f'));
    // Ten entries long, so anything left of it would show behind the three new ones.
    test::writeFileBytes(syncTable(7), QByteArray(160, 's'));
    form.open();
    // Machine 5 stays the one selected in the context; the number in the box alone directs the run
    // to machine 7.
    setText(w(), "addrText", "7");
    countAndStart();
    EXPECT_EQ(test::readFileBytes(syncTable(7)), seven.flash.left(48));
    EXPECT_EQ(test::readFileBytes(syncTable(5)), QByteArray(16, 'f'));
}

TEST_F(CardListCollectorTest, StallQuestionComesAfterSixteenIdleTicks) {
    auto& m = selectMachine(5);
    putCards(m, 0, 200);
    // One reply for the count and one for the first block; the machine is silent after that.
    m.faults().repliesLeft = 1 + 1;
    form.open();
    dialogs.answer(false);
    countAndStart();
    // The first of these ticks asks for the block at 1000, and it counts towards the sixteen.
    clock.advance(16 * kTick);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(text(w(), "timernumText"), " 16");
    clock.advance(kTick);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("卡机太慢.正在采第 0到 1000字节.要继续吗?"));
    clock.advance(20 * kTick);
    // The answer No ends the collection: twenty more ticks bring no second question and no further
    // request.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(blockRequests(m), (QList<int>{0, 1000}));
}

TEST_F(CardListCollectorTest, AReplyThatBeginsToArriveRestartsTheTicks) {
    auto& m = selectMachine(5);
    putCards(m, 0, 200);
    form.open();
    countCheck();
    // The block comes too slowly to be read within its second.
    m.faults().pieces = {10};
    // Set after the count check, whose reply has to come whole for the start to be accepted.
    m.faults().pieceGapMs = 2000;
    click(w(), "readCommand");
    click(w(), "breakCommand");
    // The extra 100 ms put the check clearly past the second tick.
    clock.advance(2 * kTick + 100);
    EXPECT_EQ(text(w(), "timernumText"), " 2");
    // The bytes of an incomplete reply must not turn into entries.
    EXPECT_TRUE(listed(w()).isEmpty());
}

}  // namespace
}  // namespace corvane
