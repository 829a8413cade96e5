#include "cards/cardsfixture.h"
#include "common/machinefiles.h"
#include "support/simparamblock.h"

#include <QLineEdit>
#include <QProgressBar>

#include <functional>

namespace corvane {
namespace {

using test::entry;
using test::readFileBytes;
using test::SimMachine;
using test::SimParamBlock;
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
            SimParamBlock block(m.paramBlock);
            block.setCardCount(std::uint16_t(sync.size() + extraInMachine));
            m.paramBlock = block.bytes();
            checkCount();
        }
        dialogs.clear();
    }
    // Starts the download and lets it ask machine 1 for its count; faults set from
    // here on meet the records.
    void startCounted(int machine = 1) {
        click(w(), "outputCommand");
        SimMachine& m = *bus.machine(machine);
        const auto counts = [&] {
            return std::count_if(m.received().begin(), m.received().end(), [](const QByteArray& f) {
                return f.size() > 1 && f[1] == '\x10';
            });
        };
        const auto before = counts();
        for (int ms = 0; ms < 1000 && counts() == before; ++ms) tick(1);
        ASSERT_NE(counts(), before) << "the download asks the machine for its count first";
    }
    void untilCardsWritten(int n) {
        for (int ms = 0; ms < 1000 && cardsWritten().size() < n; ++ms) tick(1);
    }
    // The card numbers of a machine's card list, as many as it counts.
    QList<std::uint32_t> machineCards(int machine = 1) {
        SimMachine& m = *bus.machine(machine);
        const ParamBlock block(m.paramBlock);
        QList<std::uint32_t> out;
        for (int i = 0; i < block.cardCount(); ++i)
            out << CardListRecord::fromBytes(
                       m.flash.mid(block.flashAllocation().cardEntryAddress(i), 16))
                       .cardNumber;
        return out;
    }
    // Puts these cards into a machine's card list, as its keypad would.
    void holding(int machine, const QList<std::uint32_t>& cards) {
        SimMachine& m = *bus.machine(machine);
        SimParamBlock block(m.paramBlock);
        for (int i = 0; i < cards.size(); ++i)
            m.flash.replace(block.flashAllocation().cardEntryAddress(i), 16,
                            entry(cards[i], cards[i]).toBytes());
        block.setCardCount(std::uint16_t(cards.size()));
        m.paramBlock = block.bytes();
    }
    QList<std::uint32_t> cardsWritten(int machine = 1) {
        QList<std::uint32_t> out;
        for (const QByteArray& f : cardWrites(machine))
            out << CardListRecord::fromBytes(f.mid(2, 16)).cardNumber;
        return out;
    }
    QList<std::uint32_t> syncCards() {
        return QList<std::uint32_t>(fk.values().sync.cards.begin(), fk.values().sync.cards.end());
    }
    int questions() {
        return int(std::count_if(dialogs.shown().begin(), dialogs.shown().end(), [](const auto& d) {
            return d.kind == test::ScriptedDialogs::Kind::YesNo;
        }));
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
    dialogs.answer(false);
    startCounted();
    bus.machine(1)->faults().repliesLeft = 1;
    tick(50 * 102 + 300);
    EXPECT_EQ(text(w(), "timernumText"), " 101");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, test::ScriptedDialogs::Kind::YesNo);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("卡机太慢.正在发第 1条.要继续吗?"));
    EXPECT_FALSE(fk.outTimerRunning());
    EXPECT_EQ(cardsWritten(), (QList<std::uint32_t>{1, 2}));
}

// Faults on the line while records are in flight. Whatever the machine missed or
// answered late, the download ends with each card once in the machine, and the
// window's sync table holding exactly what the machine holds.
TEST_F(BulkDownloadTest, AStallGoesOnWithoutWritingACardTwice) {
    struct Case {
        const char* fault;
        std::function<void(SimMachine::Faults&)> set;
        std::function<void(SimMachine::Faults&)> heal;  // after the first question
    };
    const QList<Case> cases = {
        {"one write reply lost", [](auto& f) { f.dropReplies = 1; }, {}},
        {"the write reply and the first count lost", [](auto& f) { f.dropReplies = 2; }, {}},
        {"a reply cut short", [](auto& f) { f.cutReplies = 1; }, {}},
        {"a reply whose rest comes after the question",
         [](auto& f) {
             f.pieces = {2};
             f.pieceGapMs = 6000;
         },
         [](auto& f) { f.pieces.clear(); }},
        {"the machine deaf for three frames", [](auto& f) { f.deafFrames = 3; }, {}},
        {"every reply 6 s late", [](auto& f) { f.latencyMs = 6000; }, {}},
        {"replies 6 s late for a while", [](auto& f) { f.latencyMs = 6000; },
         [](auto& f) { f.latencyMs = 2; }},
    };
    const QList<std::uint32_t> cards{1, 2, 3, 4, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        fk.close();
        bus.removeAllMachines();
        QList<CardListRecord> add;
        for (std::uint32_t card : cards) add << entry(card, card + 100);
        prepared({}, add);
        SimMachine::Faults& faults = bus.machine(1)->faults();
        startCounted();
        c.set(faults);
        tick(50 * 101 + 300);
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("卡机太慢.正在发第 0条.要继续吗?"));
        if (c.heal) c.heal(faults);
        tick(300000);
        EXPECT_EQ(machineCards(), cards);
        EXPECT_EQ(
            QList<std::uint32_t>(fk.values().sync.cards.begin(), fk.values().sync.cards.end()),
            cards);
        EXPECT_EQ(listTexts(w(), "pcList").size(), cards.size());
        EXPECT_EQ(text(w(), "kjnpointText"), " 5");
        EXPECT_EQ(text(w(), "outText"), " 5");
        EXPECT_FALSE(fk.outTimerRunning());
        for (const auto& shown : dialogs.shown())
            EXPECT_EQ(shown.kind, test::ScriptedDialogs::Kind::YesNo) << shown.text.toStdString();
    }
}

TEST_F(BulkDownloadTest, NoAtTheStallStopsTheDownloadWhereItStands) {
    prepared({}, {entry(1, 1), entry(2, 2), entry(3, 3)});
    dialogs.answer(false);
    startCounted();
    // The machine stores the first record and answers it 6 s late.
    bus.machine(1)->faults().latencyMs = 6000;
    tick(50 * 101 + 300);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(fk.outTimerRunning());
    tick(60000);
    // Nothing more went out; the late answer still put the card in the table.
    EXPECT_EQ(cardsWritten(), QList<std::uint32_t>{1});
    // The count check, the download's count and the record.
    EXPECT_EQ(bus.machine(1)->received().size(), 3);
    EXPECT_EQ(machineCards(), QList<std::uint32_t>{1});
    EXPECT_EQ(fk.values().sync.cards, std::vector<std::uint32_t>{1});
    EXPECT_EQ(dialogs.shown().size(), 1);
}

// While the stall question is open the ticks run on and the late write reply comes,
// or the window is closed: no record goes twice, no second question comes, and the
// answer holds for the download as it stands then.
TEST_F(BulkDownloadTest, TheStallQuestionHoldsWhileTheWriteReplyComes) {
    struct Case {
        const char* name;
        int records;
        bool closeWindow;
        bool yes;
        QList<std::uint32_t> written;  // in the machine and the sync table
        QStringList messages;
    };
    const QList<Case> cases = {
        {"the reply comes, then Yes: the next record goes", 3, false, true, {1, 2, 3}, {}},
        {"the reply comes, then No: the download stops", 3, false, false, {1}, {}},
        {"the last reply comes, then Yes: the end", 1, false, true, {1}, {"输入附加表结束"}},
        {"the window is closed, then Yes", 3, true, true, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fk.close();
        bus.removeAllMachines();
        QList<CardListRecord> add;
        for (int card = 1; card <= c.records; ++card) add << entry(card, card + 100);
        prepared({}, add);
        SimMachine& m = *bus.machine(1);
        int framesBefore = -1, questionsMeanwhile = -1;
        dialogs.answer(c.yes);
        dialogs.whileOpen([&] {
            framesBefore = int(m.received().size());
            m.faults().latencyMs = 2;
            if (c.closeWindow) fk.close();
            tick(3000);  // sixty ticks
            questionsMeanwhile = int(dialogs.shown().size());
            EXPECT_EQ(int(m.received().size()), framesBefore);
        });
        startCounted();
        m.faults().latencyMs = 6000;  // the first record's reply comes under the question
        tick(60000);
        ASSERT_EQ(framesBefore, 3)
            << "the count check, the download's count and the first record, then the question";
        EXPECT_EQ(questionsMeanwhile, 1);
        EXPECT_EQ(machineCards(), c.written);
        EXPECT_EQ(cardsWritten(), c.written);  // none went twice
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_EQ(dialogs.shown().size(), 1 + c.messages.size());
        if (c.closeWindow) continue;
        EXPECT_EQ(
            QList<std::uint32_t>(fk.values().sync.cards.begin(), fk.values().sync.cards.end()),
            c.written);
        EXPECT_FALSE(fk.outTimerRunning());
    }
}

TEST_F(BulkDownloadTest, AMachineNumberRefusedMidwayStopsItAndAStartGoesOn) {
    prepared({}, {entry(1, 1), entry(2, 2), entry(3, 3)});
    click(w(), "outputCommand");
    untilCardsWritten(1);
    ASSERT_EQ(cardsWritten(), QList<std::uint32_t>{1});
    setText(w(), "addrText", "256");
    tick(500);
    EXPECT_EQ(cardsWritten(), QList<std::uint32_t>{1});
    EXPECT_FALSE(fk.outTimerRunning());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, test::ScriptedDialogs::Kind::Beep);
    EXPECT_EQ(control<QLineEdit>(w(), "addrText")->selectedText(), "256");

    // Started again, the written card is refused as a duplicate and the rest go.
    setText(w(), "addrText", " 1");
    click(w(), "outputCommand");
    tick(1000);
    EXPECT_EQ(cardsWritten(), (QList<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(machineCards(), (QList<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(listTexts(w(), "errorList").size(), 1);
    EXPECT_FALSE(fk.outTimerRunning());
}

TEST_F(BulkDownloadTest, ClosingTheWindowEndsTheDownload) {
    prepared({}, {entry(1, 1), entry(2, 2), entry(3, 3)});
    click(w(), "outputCommand");
    untilCardsWritten(1);
    fk.close();
    tick(1000);
    EXPECT_EQ(cardsWritten().size(), 1);
    EXPECT_FALSE(fk.outTimerRunning());
}

// The count that tells whether a record was stored is the machine's own, read for this
// download: not the count check of another machine, nor a count that changed since.
// Machine 1 (five cards, its table matching) was checked; the download goes to machine
// 2, whose card list lies elsewhere and holds three other cards, or to machine 1 after
// its list was cleared at the machine.
TEST_F(BulkDownloadTest, TheCountThatDecidesIsTheMachinesOwnReadForThisDownload) {
    struct Case {
        const char* name;
        int target;
        bool firstReplyLost;
        QList<std::uint32_t> before;  // the target's cards when the download starts
    };
    const QList<Case> cases = {
        {"another machine", 2, false, {30000, 30001, 30002}},
        {"another machine, the first reply lost", 2, true, {30000, 30001, 30002}},
        {"the list cleared behind the window", 1, false, {}},
        {"the list cleared, the first reply lost", 1, true, {}},
    };
    const QList<std::uint32_t> checked{10, 11, 12, 13, 14};
    const QList<std::uint32_t> added{20000, 20001, 20002};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fk.close();
        bus.removeAllMachines();
        QList<CardListRecord> sync, add;
        for (std::uint32_t card : checked) sync << entry(card, card);
        for (std::uint32_t card : added) add << entry(card, card + 1);
        prepared(sync, add);
        holding(1, checked);
        SimMachine& two = bus.addMachine(2);
        SimParamBlock block;
        block.setFlashAllocation({2, 40, 127, 128});
        two.paramBlock = block.bytes();
        holding(2, {30000, 30001, 30002});
        holding(c.target, c.before);

        setText(w(), "addrText", QString::number(c.target));
        dialogs.answer(true);
        startCounted(c.target);
        if (c.firstReplyLost) bus.machine(c.target)->faults().dropReplies = 1;
        tick(60000);

        EXPECT_EQ(machineCards(c.target), c.before + added);
        EXPECT_EQ(cardsWritten(c.target), added);  // none went twice
        EXPECT_EQ(syncCards(), checked + added);
        EXPECT_EQ(listTexts(w(), "pcList").size(), checked.size() + added.size());
        EXPECT_EQ(text(w(), "kjnpointText"), QString(" %1").arg(c.before.size() + added.size()));
        EXPECT_EQ(text(w(), "outText"), " 3");
        EXPECT_EQ(questions(), c.firstReplyLost ? 1 : 0);
        EXPECT_FALSE(fk.outTimerRunning());
    }
}

// A machine that answers a write without storing the card: its reply answers the
// record all the same, and the download goes on to the end without a question; the
// count check afterwards is what shows the difference.
TEST_F(BulkDownloadTest, AMachineThatAnswersWithoutStoringDoesNotHoldTheDownload) {
    prepared({}, {entry(1, 1), entry(2, 2), entry(3, 3)});
    bus.machine(1)->stores["cardWritesIgnored"] = QByteArray(1, '\1');
    click(w(), "outputCommand");
    tick(30000);
    EXPECT_EQ(cardsWritten(), (QList<std::uint32_t>{1, 2, 3}));
    EXPECT_TRUE(machineCards().isEmpty());
    EXPECT_EQ(syncCards(), (QList<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(text(w(), "kjnpointText"), " 0");
    EXPECT_EQ(text(w(), "outText"), " 3");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(fk.outTimerRunning());
}

// A machine slow to store a card answers each write 6 s late, after the stall
// question, with the count asked at Yes right behind it: one question a record, and
// every card once.
TEST_F(BulkDownloadTest, LateWriteRepliesCostOneQuestionEach) {
    const QList<std::uint32_t> cards{1, 2, 3, 4};
    QList<CardListRecord> add;
    for (std::uint32_t card : cards) add << entry(card, card);
    prepared({}, add);
    bus.machine(1)->faults().latencyByCommand[0x03] = 6000;
    dialogs.answer(true);
    click(w(), "outputCommand");
    tick(120000);
    EXPECT_EQ(questions(), int(cards.size()));
    EXPECT_EQ(cardsWritten(), cards);
    EXPECT_EQ(machineCards(), cards);
    EXPECT_EQ(syncCards(), cards);
    EXPECT_EQ(text(w(), "kjnpointText"), " 4");
    EXPECT_FALSE(fk.outTimerRunning());
}

// A machine slow in every answer, its count before the first record included: a count
// that comes after the question is still the answer, and no record goes while the
// count asked again at Yes may still come, so no reply is taken for another's.
TEST_F(BulkDownloadTest, AMachineSlowFromTheStartIsCountedOnce) {
    const QList<std::uint32_t> cards{1, 2, 3};
    QList<CardListRecord> add;
    for (std::uint32_t card : cards) add << entry(card, card);
    prepared({}, add);
    bus.machine(1)->faults().latencyMs = 6000;
    dialogs.answer(true);
    click(w(), "outputCommand");
    tick(300000);
    EXPECT_EQ(cardsWritten(), cards);
    EXPECT_EQ(machineCards(), cards);
    EXPECT_EQ(syncCards(), cards);
    EXPECT_EQ(text(w(), "kjnpointText"), " 3");
    EXPECT_EQ(text(w(), "outText"), " 3");
    // The count check, then the download's count, and a record after each count.
    QList<char> codes;
    for (const QByteArray& f : bus.machine(1)->received()) codes << f[1];
    EXPECT_EQ(codes, (QList<char>{0x10, 0x10, 0x03, 0x10, 0x03, 0x10, 0x03, 0x10}));
    EXPECT_FALSE(fk.outTimerRunning());
}

// "输入卡机[D]" pressed again while the download runs begins it again from the first
// record. What the first start left on the line is settled first: a count it asked is
// awaited, not asked again, and a record in flight is taken into the sync table when
// its late reply comes, so that the new start refuses it.
TEST_F(BulkDownloadTest, AStartWhileTheDownloadRunsWritesNoCardTwice) {
    struct Case {
        const char* name;
        bool whileARecordIsInFlight;
        QList<char> codes;  // what the machine received
    };
    const QList<Case> cases = {
        {"while the count is out", false, {0x10, 0x10, 0x03, 0x03, 0x03}},
        {"while a record's reply is late", true, {0x10, 0x10, 0x03, 0x10, 0x03, 0x03}},
    };
    const QList<std::uint32_t> cards{1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fk.close();
        bus.removeAllMachines();
        QList<CardListRecord> add;
        for (std::uint32_t card : cards) add << entry(card, card);
        prepared({}, add);
        SimMachine& m = *bus.machine(1);
        dialogs.answer(true);
        startCounted();
        if (c.whileARecordIsInFlight) {
            m.faults().latencyByCommand[0x03] = 6000;
            untilCardsWritten(1);
            tick(2000);  // the reply comes 4 s after the new start, before a stall
            m.faults().latencyByCommand.clear();
        }
        click(w(), "outputCommand");
        tick(60000);
        QList<char> codes;
        for (const QByteArray& f : m.received()) codes << f[1];
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(machineCards(), cards);
        EXPECT_EQ(syncCards(), cards);
        EXPECT_EQ(listTexts(w(), "errorList").size(), c.whileARecordIsInFlight ? 1 : 0);
        EXPECT_EQ(text(w(), "kjnpointText"), " 3");
        EXPECT_FALSE(fk.outTimerRunning());
        EXPECT_EQ(questions(), 0);
    }
}

}  // namespace
}  // namespace corvane
