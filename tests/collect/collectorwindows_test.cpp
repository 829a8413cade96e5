#include "collect/cardlistcollector.h"
#include "collect/punchcollector.h"
#include "collectorfixture.h"
#include "common/machinefiles.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <type_traits>

namespace corvane {
namespace {

template <typename W>
class CollectorWindowsTest : public test::CollectorWindowTest<W> {
  protected:
    static constexpr bool kPunch = std::is_same_v<W, PunchCollector>;
    // Three blocks of punch records, two of card-list entries.
    static constexpr int kRecords = kPunch ? 250 : 125;
    static constexpr int kFirstBlockRecords = kPunch ? 83 : 62;
    // Ticks up to the stall question.
    static constexpr int kStallTicks = kPunch ? 3 : 17;
    static constexpr int kTick = test::CollectorFixture::kTick;

    // Machine 5, selected, holding `records` records.
    test::SimMachine& machineWithRecords(int records = kRecords) {
        this->bus.removeAllMachines();
        auto& m = this->selectMachine(5);
        if constexpr (kPunch)
            this->putPunches(m, 32, records);
        else
            this->putCards(m, 0, records);
        return m;
    }
    // The file the window writes for machine `n` by its default choice.
    static QString outputFile(int n) {
        return machineFilePath(kPunch ? MachineFile::PunchText : MachineFile::SyncTable, n);
    }
    static QStringList programFolderFiles() {
        return QDir(programFolder())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    }
    static void emptyProgramFolder() {
        for (const QString& name : programFolderFiles()) {
            const QString path = QDir(programFolder()).filePath(name);
            if (!QFile::remove(path)) QDir(path).removeRecursively();
        }
    }
    // The list holds every record of the machine once, in flash order, and the output
    // file holds them as the window writes them; no other file was made.
    void expectEveryRecordOnce(const test::SimMachine& m, int records = kRecords) {
        EXPECT_EQ(this->status(this->w()), QStringLiteral("采集完毕"));
        const QStringList lines = this->listed(this->w());
        ASSERT_EQ(lines.size(), records);
        for (int k = 0; k < records; ++k)
            ASSERT_TRUE(
                lines[k].startsWith(QString("%1  %2")
                                        .arg(k + 1, 5, 10, QChar('0'))
                                        .arg((kPunch ? 1000 : 500000) + k, 10, 10, QChar('0'))))
                << lines[k].toStdString();
        if constexpr (kPunch)
            EXPECT_EQ(test::readFileBytes(outputFile(5)), this->nulLines(lines));
        else
            EXPECT_EQ(test::readFileBytes(outputFile(5)), m.flash.left(16 * records));
        EXPECT_EQ(programFolderFiles(), QStringList{QFileInfo(outputFile(5)).fileName()});
    }
};

using Windows = ::testing::Types<PunchCollector, CardListCollector>;
TYPED_TEST_SUITE(CollectorWindowsTest, Windows);

TYPED_TEST(CollectorWindowsTest, HoldsThePortAndTheExclusiveMenusWhileOpen) {
    QList<bool> menus;
    this->context.setExclusiveMenusEnabled = [&](bool enabled) { menus << enabled; };
    this->context.icom = 2;
    this->form.open();
    EXPECT_EQ(menus, QList<bool>{false});
    EXPECT_TRUE(this->bus.portHeld(2));
    this->form.close();
    EXPECT_EQ(menus, (QList<bool>{false, true}));
    EXPECT_FALSE(this->bus.portHeld(2));
}

TYPED_TEST(CollectorWindowsTest, AMachineNumberThatIsRefusedSendsNothing) {
    this->selectMachine(5);
    this->form.open();
    this->setText(this->w(), "addrText", "256");
    this->click(this->w(), "numCommand");
    this->clock.advance(1000);
    EXPECT_TRUE(this->bus.sent().empty());
    EXPECT_EQ(this->text(this->w(), "numText"), "");
}

// A block reply is the block asked for, from the machine asked, or it is dropped.
struct WrongReply {
    const char* name;
    // Changes the block replies of the machine; `stallTicks` is the window's.
    std::function<void(test::SimMachine::Faults&, int stallTicks)> set;
};

// A block reply with another machine's number, or another address, and other data.
QByteArray otherReply(QByteArray reply, int byte, int value) {
    reply.replace(5, 1000, QByteArray(1000, '\xEE'));
    reply[byte] = static_cast<char>(value);
    return reply;
}
// A reply ahead of every block reply.
std::function<void(QByteArray&)> ahead(int byte, int value) {
    return [=](QByteArray& r) {
        if (r.size() == 1007) r = otherReply(r, byte, value) + r;
    };
}
// The second block reply alone replaced.
std::function<void(QByteArray&)> secondInstead(int byte, int value) {
    auto seen = std::make_shared<int>(0);
    return [=](QByteArray& r) {
        if (r.size() == 1007 && ++*seen == 2) r = otherReply(r, byte, value);
    };
}

const WrongReply kWrongReplies[] = {
    // The reply comes after the stall question's Yes asked for the block again: it and
    // the reply to the second request cross the requests that follow.
    {"late replies crossing the requests asked again",
     [](auto& f, int stallTicks) { f.latencyMs = stallTicks * 1500 + 100; }},
    {"another machine's reply ahead of each block",
     [](auto& f, int) { f.alterReply = ahead(0, 9); }},
    {"a reply echoing another address ahead of each block",
     [](auto& f, int) { f.alterReply = ahead(2, 0x7F); }},
    {"the second block from another machine",
     [](auto& f, int) { f.alterReply = secondInstead(0, 9); }},
    {"the second block echoing another address",
     [](auto& f, int) { f.alterReply = secondInstead(3, 0x01); }},
};

TYPED_TEST(CollectorWindowsTest, OnlyTheBlockAskedForFromTheMachineAskedIsTaken) {
    for (const WrongReply& c : kWrongReplies) {
        SCOPED_TRACE(c.name);
        this->emptyProgramFolder();
        this->dialogs.clear();
        auto& m = this->machineWithRecords();
        this->form.open();
        this->countCheck();
        c.set(m.faults(), this->kStallTicks);
        this->click(this->w(), "readCommand");
        this->clock.advance(120 * this->kTick);
        this->expectEveryRecordOnce(m);
        EXPECT_TRUE(this->dialogs.messages().isEmpty());
        this->form.close();
    }
}

// Each block is still on the line when the next tick comes: the tick waits for it, as
// the window is busy reading it, and then asks for the next block, once.
TYPED_TEST(CollectorWindowsTest, ATickThatMeetsABlockOnTheLineAsksForTheNextOnce) {
    auto& m = this->machineWithRecords();
    this->form.open();
    this->countCheck();
    m.faults().latencyMs = this->kTick - 300;
    this->click(this->w(), "readCommand");
    this->clock.advance(this->kTick);  // the first tick, with the first block on the line
    EXPECT_TRUE(this->listed(this->w()).isEmpty());
    EXPECT_EQ(this->blockRequests(m).size(), 1);
    for (int ms = 0; ms < this->kTick && this->listed(this->w()).isEmpty(); ++ms)
        this->clock.advance(1);
    ASSERT_FALSE(this->listed(this->w()).isEmpty());
    this->clock.advance(2);
    EXPECT_EQ(this->blockRequests(m).size(), 2);

    this->clock.advance(10 * this->kTick);
    QList<int> eachOnce;
    for (int b = 0; b < (this->kPunch ? 3 : 2); ++b)
        eachOnce << (this->kPunch ? 131072 : 0) + 1000 * b;
    EXPECT_EQ(this->blockRequests(m), eachOnce);
    this->expectEveryRecordOnce(m);
    EXPECT_EQ(this->questions(), 0);
}

// What stops a record being stored, put in place after the first block, and taken away.
struct WriteFault {
    const char* name;
    std::function<bool(const QString& file)> set;
    std::function<bool(const QString& file)> clear;
    const char* description;  // the system's, as shown; empty: any
};

const WriteFault kWriteFaults[] = {
    {"a folder where the file goes",
     [](const QString& file) { return QFile::rename(file, file + ".aside") && QDir().mkdir(file); },
     [](const QString& file) { return QDir().rmdir(file) && QFile::rename(file + ".aside", file); },
     ""},
    {"a full disk",
     [](const QString& file) {
         return QFileInfo::exists("/dev/full") && QFile::rename(file, file + ".aside") &&
                QFile::link("/dev/full", file);
     },
     [](const QString& file) {
         return QFile::remove(file) && QFile::rename(file + ".aside", file);
     },
     "No space left on device"},
};

TYPED_TEST(CollectorWindowsTest, AFileThatCannotBeWrittenIsNamedOnceAndTheBlockStoredLater) {
    for (const WriteFault& c : kWriteFaults) {
        SCOPED_TRACE(c.name);
        this->emptyProgramFolder();
        this->dialogs.clear();
        auto& m = this->machineWithRecords();
        const QString file = this->outputFile(5);
        this->form.open();
        this->countAndStart();
        ASSERT_EQ(this->listed(this->w()).size(), this->kFirstBlockRecords);
        ASSERT_TRUE(c.set(file));

        this->clock.advance(this->kTick + 100);  // the second block
        QStringList shown = this->dialogs.messages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QDir::toNativeSeparators(file) + "\n"))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].endsWith(c.description)) << shown[0].toStdString();
        // The record that could not be stored is listed, the collection is not done.
        EXPECT_EQ(this->listed(this->w()).size(), this->kFirstBlockRecords + 1);
        EXPECT_NE(this->status(this->w()), QStringLiteral("采集完毕"));

        // Asked for again while the fault lasts: no further message.
        this->clock.advance((this->kStallTicks + 1) * this->kTick);
        EXPECT_GE(this->questions(), 1);
        EXPECT_EQ(this->dialogs.messages().size(), 1);

        ASSERT_TRUE(c.clear(file));
        this->clock.advance(4 * (this->kStallTicks + 1) * this->kTick);
        this->expectEveryRecordOnce(m);
        EXPECT_EQ(this->dialogs.messages().size(), 1);
        this->form.close();
    }
}

// What happens while the stall question is open. The machine holds three blocks of
// records and stays silent from the block `silentBlock` (1 to 3) on.
struct UnderTheQuestion {
    const char* name;
    int silentBlock;
    // What the machine's reply to the block in flight does: arrives whole, arrives
    // cut short, or nothing of it comes and the window is closed.
    enum { Whole, CutShort, WindowClosed } meanwhile;
    bool yes;
};

const UnderTheQuestion kUnderTheQuestion[] = {
    {"the block asked for comes, then Yes", 2, UnderTheQuestion::Whole, true},
    {"the block asked for comes, then No", 2, UnderTheQuestion::Whole, false},
    {"the last block comes, then Yes", 3, UnderTheQuestion::Whole, true},
    {"a reply begins and stops short, then Yes", 2, UnderTheQuestion::CutShort, true},
    {"the window is closed, then Yes", 2, UnderTheQuestion::WindowClosed, true},
};

// While the question is open the clock runs past many ticks and the reply to the
// block in flight comes: no tick asks again or sends, and the answer holds for the
// collection as it stands then, so no block is asked for twice nor stored twice.
TYPED_TEST(CollectorWindowsTest, TheStallQuestionHoldsWhileTicksAndRepliesCome) {
    constexpr int kThreeBlocks = TestFixture::kPunch ? 250 : 187;
    constexpr int kTwoBlocks = TestFixture::kPunch ? 166 : 125;
    const QList<int> blocks{0, 1000, 2000};
    for (const UnderTheQuestion& c : kUnderTheQuestion) {
        SCOPED_TRACE(c.name);
        this->emptyProgramFolder();
        this->dialogs.clear();
        auto& m = this->machineWithRecords(kThreeBlocks);
        m.faults().repliesLeft = c.silentBlock;  // the count and the blocks before
        this->form.open();
        this->countCheck();
        this->click(this->w(), "readCommand");
        int sentBefore = -1, questionsMeanwhile = -1;
        this->dialogs.answer(c.yes);
        this->dialogs.whileOpen([&] {
            sentBefore = int(this->bus.sent().size());
            m.faults().repliesLeft = -1;
            const auto reply = m.answer(m.received().last());
            ASSERT_TRUE(reply);
            if (c.meanwhile == UnderTheQuestion::WindowClosed)
                this->form.close();
            else
                this->bus.deliver(
                    1, c.meanwhile == UnderTheQuestion::Whole ? *reply : reply->left(10));
            this->clock.advance(3 * (this->kStallTicks + 1) * this->kTick);
            questionsMeanwhile = this->questions();
            // Nothing was sent while the question was open.
            EXPECT_EQ(int(this->bus.sent().size()), sentBefore);
        });
        this->clock.advance(10 * (this->kStallTicks + 1) * this->kTick);
        ASSERT_GE(sentBefore, 0) << "no question was asked";
        EXPECT_EQ(questionsMeanwhile, 1);

        QList<int> asked;  // the three blocks, from sector 32 or sector 0
        for (int b : blocks) asked << (TestFixture::kPunch ? 131072 : 0) + b;
        const QList<int> requests = this->blockRequests(m);
        if (c.meanwhile == UnderTheQuestion::WindowClosed) {
            EXPECT_EQ(int(this->bus.sent().size()), sentBefore);
            EXPECT_EQ(requests, asked.first(2));
            continue;
        }
        if (c.yes || c.silentBlock == 3) {
            this->expectEveryRecordOnce(m, kThreeBlocks);
            if (c.meanwhile == UnderTheQuestion::CutShort)
                EXPECT_EQ(requests, (QList<int>{asked[0], asked[1], asked[1], asked[2]}));
            else
                EXPECT_EQ(requests, asked);
        } else {
            // No: the collection stops with the block that came.
            EXPECT_EQ(this->listed(this->w()).size(), kTwoBlocks);
            EXPECT_EQ(requests, asked.first(2));
            EXPECT_NE(this->status(this->w()), QStringLiteral("采集完毕"));
        }
        EXPECT_EQ(this->questions(), 1);
        EXPECT_TRUE(this->dialogs.messages().isEmpty());
        this->form.close();
    }
}

}  // namespace
}  // namespace corvane
