#include "cards/cardsfixture.h"
#include "common/machinefiles.h"

#include <QProgressBar>

namespace corvane {
namespace {

using test::entry;
using test::readFileBytes;
using test::SimMachine;
using test::writeTable;

class BulkDownloadTest : public test::CardsFixture {
  protected:
    // Machine 1 with the given sync table and add table; the window checked.
    void prepared(const QList<CardListRecord>& sync, const QList<CardListRecord>& add,
                  int extraInMachine = 0) {
        machineWith(1, int(sync.size()));
        writeTable(cards::syncTablePath(1), sync);
        writeTable(cards::addTablePath(1), add);
        openFor(1);
        checkCount();
        ASSERT_TRUE(fk.values().countChecked);
        if (extraInMachine) {
            SimMachine& m = *bus.machine(1);
            ParamBlock block(m.paramBlock);
            block.setCardCount(std::uint16_t(sync.size() + extraInMachine));
            m.paramBlock = block.bytes();
            checkCount();
        }
        dialogs.clear();
    }
    QList<std::uint32_t> cardsWritten() {
        QList<std::uint32_t> out;
        for (const QByteArray& f : cardWrites(1))
            out << CardListRecord::fromBytes(f.mid(2, 16)).cardNumber;
        return out;
    }
};

TEST_F(BulkDownloadTest, WritesTheAddTableInFileOrder) {
    prepared({}, {entry(10, 1, "A"), entry(11, 2, "B"), entry(12, 3, "C")});
    click(w(), "outputCommand");
    tick(1000);
    EXPECT_EQ(cardsWritten(), (QList<std::uint32_t>{10, 11, 12}));
    EXPECT_EQ(text(w(), "outText"), " 3");
    EXPECT_EQ(control<QProgressBar>(w(), "outProgressBar")->value(), 66);
    EXPECT_EQ(text(w(), "kjnpointText"), " 3");
    EXPECT_EQ(text(w(), "pcpointText"), " 3");
    EXPECT_FALSE(fk.outTimerRunning());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(listTexts(w(), "pcList").size(), 3);
    EXPECT_TRUE(listTexts(w(), "pcList")[2].startsWith("00003  0000000012  0000000003  C"));
    // The machine stored them; the sync table file did not change.
    const QByteArray flash = bus.machine(1)->flash;
    EXPECT_EQ(flash.mid(4096 + 32, 16), entry(12, 3, "C").toBytes());
    EXPECT_TRUE(readFileBytes(cards::syncTablePath(1)).isEmpty());

    // Reopened, the window loads the old file, and the machine holds more.
    fk.close();
    openFor(1);
    checkCount();
    EXPECT_EQ(panel1(), QStringLiteral("核对不符"));
}

TEST_F(BulkDownloadTest, DuplicateCardNumbersAreRefusedIntoTheRejectTable) {
    // The second is in the sync table; the last repeats one written just before.
    prepared({entry(20, 9)}, {entry(10, 1), entry(20, 2), entry(12, 3), entry(10, 4)});
    click(w(), "outputCommand");
    tick(1000);
    EXPECT_EQ(cardsWritten(), (QList<std::uint32_t>{10, 12}));
    EXPECT_EQ(listTexts(w(), "errorList"),
              (QStringList{"00001  0000000020  0000000002 A" + QString(7, QChar(0)),
                           "00002  0000000010  0000000004 A" + QString(7, QChar(0))}));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("输入附加表结束")});
    EXPECT_FALSE(fk.outTimerRunning());
    EXPECT_EQ(fk.values().rejectNo, 3);
}

TEST_F(BulkDownloadTest, AnEmptyAddTableEndsAtTheFirstTick) {
    prepared({}, {});
    click(w(), "outputCommand");
    tick(60);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("输入附加表结束")});
    EXPECT_FALSE(fk.outTimerRunning());
}

TEST_F(BulkDownloadTest, AFullMachineEndsTheDownload) {
    prepared({}, {entry(1, 1), entry(2, 2)}, 8191);
    click(w(), "outputCommand");
    tick(1000);
    EXPECT_EQ(cardsWritten(), QList<std::uint32_t>{1});
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("卡机发卡表已满")});
    EXPECT_FALSE(fk.outTimerRunning());

    // A full machine is refused at the start as well.
    checkCount();
    dialogs.clear();
    click(w(), "outputCommand");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("发卡数据表已满")});
}

TEST_F(BulkDownloadTest, AMachineThatStopsAnsweringIsAskedAbout) {
    prepared({}, {entry(1, 1), entry(2, 2)});
    bus.machine(1)->faults().repliesLeft = 1;
    dialogs.answer(false);
    click(w(), "outputCommand");
    tick(50 * 102 + 10);
    EXPECT_EQ(text(w(), "timernumText"), " 101");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, test::ScriptedDialogs::Kind::YesNo);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("卡机太慢.正在发第 1条.要继续吗?"));
    EXPECT_FALSE(fk.outTimerRunning());
    EXPECT_EQ(cardsWritten(), (QList<std::uint32_t>{1, 2}));
}

TEST_F(BulkDownloadTest, GoingOnAfterAStallSendsTheUnansweredRecordAgain) {
    prepared({}, {entry(1, 1), entry(2, 2)});
    bus.machine(1)->faults().dropReplies = 1;
    dialogs.answer(true);
    click(w(), "outputCommand");
    tick(50 * 101 + 10);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("卡机太慢.正在发第 0条.要继续吗?"));
    tick(1000);
    // The machine stored the first record once unanswered and once more.
    EXPECT_EQ(cardsWritten(), (QList<std::uint32_t>{1, 1, 2}));
    EXPECT_EQ(fk.values().sync.cards, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_FALSE(fk.outTimerRunning());
}

TEST_F(BulkDownloadTest, ClosingTheWindowEndsTheDownload) {
    prepared({}, {entry(1, 1), entry(2, 2), entry(3, 3)});
    click(w(), "outputCommand");
    tick(60);
    fk.close();
    tick(1000);
    EXPECT_EQ(cardsWritten().size(), 1);
    EXPECT_FALSE(fk.outTimerRunning());
}

}  // namespace
}  // namespace corvane
