// A collection whose line fails: on the simulated bus (the adapter pulled out) and on
// a pseudo-terminal whose other end is closed.
#include "collect/punchcollector.h"

#include "collectorfixture.h"
#include "gui/linelist.h"
#include "link/qtserialline.h"
#include "support/ptybridge.h"

#include <QTest>

namespace corvane {
namespace {

class CollectorLineFaultTest : public test::CollectorWindowTest<PunchCollector> {};

TEST_F(CollectorLineFaultTest, APulledOutLineStopsTheCollectionWithOneMessage) {
    auto& m = selectMachine(7);
    putPunches(m, 32, 250);
    form.open();
    countAndStart();
    ASSERT_EQ(listed(w()).size(), 83);
    clock.advance(kTick / 2);
    const QString ticks = text(w(), "timernumText");
    dialogs.clear();

    bus.pullOut(1);
    EXPECT_EQ(dialogs.messages(), QStringList{"COM1: Input/output error"});
    EXPECT_NE(status(w()), "COM1 ok ");
    // The timer is off: no tick, no block request, no stall question, nothing done.
    clock.advance(20 * kTick);
    EXPECT_EQ(text(w(), "timernumText"), ticks);
    EXPECT_EQ(blockRequests(m).size(), 1);
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_NE(status(w()), QStringLiteral("采集完毕"));
    EXPECT_EQ(listed(w()).size(), 83);
    // The window still answers: [A] tries the port again, which is gone.
    click(w(), "numCommand");
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().back(), "No such file or directory");
}

class CollectorOnARealLine : public test::CollectorFixture {};

TEST_F(CollectorOnARealLine, ClosingThePseudoTerminalMidCollectionStopsIt) {
    test::PtyBridge bridge;
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    putPunches(bridge.addMachine(7), 32, 250);
    qputenv("CORVANE_COM3", bridge.slavePath().toLocal8Bit());
    ConsoleContext realLine(
        clock, [] { return std::make_unique<QtSerialLine>(); }, dialogs);
    realLine.icom = 3;
    realLine.addr = 7;
    PunchCollector form(realLine);
    form.open();
    QWidget* w = form.window();
    auto text = [&](const char* name) { return w->findChild<QLineEdit*>(name)->text(); };
    auto click = [&](const char* name) { w->findChild<QPushButton*>(name)->click(); };
    // The port's pauses and deadlines run on the virtual clock, the bytes on the
    // program's events.
    auto until = [&](const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                clock.advance(1);
                return done();
            },
            5000);
    };
    auto listed = [&] { return w->findChild<LineList*>("dataList")->count(); };

    click("numCommand");
    ASSERT_TRUE(until([&] { return text("numText") == " 250"; }));
    click("readCommand");
    ASSERT_TRUE(until([&] { return listed() == 83; }));
    const QString ticks = text("timernumText");
    ASSERT_TRUE(dialogs.messages().isEmpty());

    bridge.hangUp();
    ASSERT_TRUE(until([&] { return !dialogs.messages().isEmpty(); }));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], bridge.slavePath() + ": Device removed or disconnected")
        << dialogs.messages()[0].toStdString();
    for (int i = 0; i < 30; ++i) {
        clock.advance(kTick);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(text("timernumText"), ticks);
    EXPECT_EQ(listed(), 83);
    // The window still answers.
    click("numCommand");
    EXPECT_EQ(dialogs.messages().size(), 2);
    form.close();
    qunsetenv("CORVANE_COM3");
}

}  // namespace
}  // namespace corvane
