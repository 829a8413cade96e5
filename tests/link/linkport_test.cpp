/*
 * Drives LinkPort against a simulated bus under a virtual clock, so simulated time passes only
 * where a test calls advance(). A send writes the address byte under one line setting and, after a
 * pause, the frame under another; the reply comes back through the handler of the send or of the
 * port. Results are checked between advances, which makes the order of sends, advances and checks
 * part of what is tested. Later tests compare the logged steps of the send variants, try the
 * simulator's fault knobs, and pull out or flood the line.
 */
#include "link/linkport.h"
#include "link/portstatus.h"
#include "support/simbus.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::bytes;
using test::SimBus;
using test::VirtualClock;

// fromHex() skips characters that are not hex digits, so a blank in a literal can set the address
// byte apart from the frame.
QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

// Members are built in the order they are declared and destroyed in reverse. The clock and bus
// must come before the port that uses them, and so must the two lists, because the port's
// callbacks write to them.
class LinkPortTest : public ::testing::Test {
  protected:
    LinkPortTest()
        : bus(clock), port(clock, bus.makeLine(), [this](const QString& e) { errors << e; }) {
        port.onReply([this](const Reply& r) { replies << r.bytes; });
    }

    VirtualClock clock;
    SimBus bus;
    QStringList errors;
    QList<QByteArray> replies;
    LinkPort port;
};

// The frame's first byte is its length, 5, and its last is the XOR of the address and the frame
// bytes before it: 05 ^ 05 ^ 07 ^ 55 ^ 05 = 57. The pad of 00 comes after the frame and is left
// out of the bytes that send() returns.
TEST_F(LinkPortTest, TransactionWritesAddressThenFrameUnderTheirSettings) {
    bus.addMachine(5);
    ASSERT_TRUE(port.open(2));
    const auto shown = port.send(5, Command::SetMachineNumber, hex("05"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(decimalBytesText(*shown), "5  5  7  85  5  87");
    // The frame waits for the pause after the address byte.
    EXPECT_EQ(bus.sentBytes(), hex("05"));
    clock.advance(1);
    EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("05"));
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("0507550557 00"));
    EXPECT_EQ(bus.sent()[1].atMs - bus.sent()[0].atMs, 1);
    clock.advance(20);
    ASSERT_EQ(replies.size(), 1);
    // The reply's check covers just its own bytes, 05 ^ 07 ^ 55 ^ 05 = 52, and so differs from the
    // 57 that was sent.
    EXPECT_EQ(replies[0], hex("0507550552"));
}

TEST_F(LinkPortTest, TheReplyComesWithItsCommandAndItsCheck) {
    auto& m = bus.addMachine(5);
    QList<Reply> got;
    port.onReply([&](const Reply& r) { got << r; });
    ASSERT_TRUE(port.open(1));
    port.send(5, Command::SetMachineNumber, hex("05"));
    clock.advance(100);
    port.send(5, Command::FindMachine);
    clock.advance(100);
    // A reply with a spoiled check is still delivered, with checkHolds false, so a handler has to
    // look at that flag itself.
    m.faults().badCheck = true;
    port.send(5, Command::FindMachine);
    clock.advance(100);
    // A reply without a check position never holds, whatever its bytes.
    m.faults().badCheck = false;
    // The knob is off again, so the false verdict on got[3] comes from the command and not from a
    // spoiled byte.
    port.send(5, Command::ReadParamBlock);
    clock.advance(100);
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[0].bytes, hex("0507550552"));
    EXPECT_EQ(got[0].command, Command::SetMachineNumber);
    EXPECT_TRUE(got[0].checkHolds);
    EXPECT_EQ(got[1].command, Command::FindMachine);
    EXPECT_TRUE(got[1].checkHolds);
    EXPECT_EQ(got[2].command, Command::FindMachine);
    EXPECT_FALSE(got[2].checkHolds);
    EXPECT_EQ(got[3].command, Command::ReadParamBlock);
    EXPECT_EQ(got[3].bytes.size(), 131);
    EXPECT_FALSE(got[3].checkHolds);
}

// A handler given with a send takes the reply in place of the port's own. The first handler
// replaces itself by sending again, so its closure must stay alive until it returns, and the new
// handler must not be wiped when the old one is done.
TEST_F(LinkPortTest, EachSendsOwnHandlerTakesItsReplies) {
    bus.addMachine(5);
    ASSERT_TRUE(port.open(1));
    QStringList taken;
    // The first reply's handler sends again: the next reply is that send's, the
    // handler running is replaced while it runs.
    port.send(5, Command::SetMachineNumber, hex("05"), {.onReply = [&](const Reply& r) {
                  taken << QStringLiteral("probe %1").arg(r.bytes.size());
                  port.send(5, Command::FindMachine, {}, {.onReply = [&](const Reply& s) {
                                taken << QStringLiteral("search %1").arg(s.bytes.size());
                            }});
              }});
    clock.advance(200);
    EXPECT_EQ(taken, (QStringList{"probe 5", "search 4"}));
    EXPECT_TRUE(replies.isEmpty());
    // A send without a handler of its own gives its reply to the port's handler.
    port.send(5, Command::FindMachine);
    clock.advance(100);
    EXPECT_EQ(taken.size(), 2);
    EXPECT_EQ(replies, (QList<QByteArray>{hex("05030107")}));
}

// The last byte of the two clears is the check, not a pad, even where it is zero: 05 ^ 03 ^ 06 =
// 00 for the first, 05 ^ 03 ^ 0c = 0a for the second. The other two commands end in a 00 after
// their check.
TEST_F(LinkPortTest, ClearsHaveNoPadAndPadCanBeWidened) {
    ASSERT_TRUE(port.open(1));
    struct Case {
        Command command;
        const char* wire;
    } cases[] = {
        {Command::ClearPunchRecords, "05 030600"},
        {Command::ClearCardList, "05 030c0a"},
        {Command::FindMachine, "05 030107 00"},
        {Command::ReadParamBlock, "05 031016 00"},
    };
    for (const auto& c : cases) {
        bus.clearSent();
        // No machine is on the bus, so this reply is still awaited when the next round sends; the
        // new send goes out all the same.
        port.send(5, c.command);
        clock.advance(1);
        EXPECT_EQ(bus.sentBytes(), hex(c.wire)) << commandInfo(c.command).name;
    }
    bus.clearSent();
    SendVariant threePads;
    threePads.padBytes = 3;
    port.send(1, Command::ReadFirmwareSerial, {}, {.variant = threePads});
    clock.advance(1);
    EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex("038082 000000"));
}

// The pieces are byte counts, and what is left of the reply follows as one more piece. For {2, 1,
// 1} that makes three gaps of 300 ms, so the last byte comes 900 ms after the first, in time; a
// single gap of 1005 ms is too long.
TEST_F(LinkPortTest, ReplyTimingAgainstTheDeadline) {
    struct Case {
        const char* what;
        std::vector<int> pieces;
        int gapMs;
        bool handled;
    } cases[] = {
        {"whole", {}, 0, true},
        {"in pieces within the deadline", {2, 1, 1}, 300, true},
        {"last byte after the deadline", {4}, 1005, false},
    };
    for (const auto& c : cases) {
        // A bus and port of their own keep the late bytes of one case out of the next, while the
        // shared clock runs on.
        SimBus bus2(clock);
        auto& m = bus2.addMachine(5);
        m.faults().pieces = c.pieces;
        m.faults().pieceGapMs = c.gapMs;
        QList<QByteArray> got;
        LinkPort p(clock, bus2.makeLine(), {});
        p.onReply([&](const Reply& r) { got << r.bytes; });
        ASSERT_TRUE(p.open(1));
        p.send(5, Command::SetMachineNumber, hex("05"));
        clock.advance(3000);
        EXPECT_EQ(got.size(), c.handled ? 1 : 0) << c.what;
        if (!c.handled) {
            // The late bytes stay buffered until the next send empties them.
            EXPECT_EQ(p.line().bytesBuffered(), 5) << c.what;
            // The clock does not move before the check below, so the count of 0 comes from the
            // emptying done by the send itself.
            p.send(9, Command::FindMachine);
            EXPECT_EQ(p.line().bytesBuffered(), 0) << c.what;
        }
    }
}

TEST_F(LinkPortTest, BytesBeyondTheReadLimitStayBuffered) {
    auto& m = bus.addMachine(1);
    // Five reply bytes and these six make eleven. The port waits for five but takes up to eight in
    // one read, which leaves dd ee ff.
    m.faults().strayAfter = hex("aabbccddeeff");
    // All eleven bytes must be buffered at once for the read limit to leave some:
    // on the line the read takes the five awaited as soon as they are in.
    m.faults().instantReplies = true;
    ASSERT_TRUE(port.open(1));
    port.send(1, Command::SetMachineNumber, hex("01"));
    clock.advance(10);
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies[0], hex("0107550152aabbcc"));  // 8 read of 11
    EXPECT_EQ(port.line().bytesBuffered(), 3);
}

// Two bytes arrive and three follow 400 ms later. Once it has begun on the reply, the port holds
// the window until the reply is complete. Work given to whenFree() is put off until then and runs
// once for its key, however often it was asked for.
TEST_F(LinkPortTest, AWaitThatDoesNotYieldHoldsTheWindow) {
    auto& m = bus.addMachine(1);
    m.faults().pieces = {2, 3};
    m.faults().pieceGapMs = 400;
    ASSERT_TRUE(port.open(1));
    QList<bool> heldChanges;
    port.onHeldChanged([&](bool h) { heldChanges << h; });
    port.send(1, Command::SetMachineNumber, hex("01"));
    clock.advance(10);
    EXPECT_TRUE(port.isHeld());
    int ticks = 0;
    port.whenFree(1, [&] { ++ticks; });
    port.whenFree(1, [&] { ++ticks; });  // the same key: one tick, not two
    EXPECT_EQ(ticks, 0);
    clock.advance(500);
    EXPECT_EQ(replies.size(), 1);
    EXPECT_FALSE(port.isHeld());
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(heldChanges, (QList<bool>{true, false}));

    // A yielding wait leaves the window free.
    replies.clear();
    // The values are the bytes awaited, the read limit, the deadline in milliseconds and whether
    // the wait yields.
    port.send(1, Command::SetMachineNumber, hex("01"), {.wait = ReplyWait{5, 8, 1000, true}});
    clock.advance(5);
    EXPECT_FALSE(port.isHeld());
    clock.advance(500);
    EXPECT_EQ(replies.size(), 1);
}

// The notice comes with the first bytes, ahead of the reply and whether or not the rest arrives in
// time. In the first exchange two bytes come, the other three miss the deadline, and no reply is
// delivered.
TEST_F(LinkPortTest, TellsWhenTheFirstBytesOfAReplyArrive) {
    auto& m = bus.addMachine(1);
    m.faults().pieces = {2};
    m.faults().pieceGapMs = 3000;  // the rest comes after the deadline
    ASSERT_TRUE(port.open(1));
    int begun = 0;
    port.onReplyBegins([&] {
        ++begun;
        EXPECT_TRUE(replies.isEmpty());
    });
    port.send(1, Command::SetMachineNumber, hex("01"));
    clock.advance(2);
    EXPECT_EQ(begun, 0);
    clock.advance(10);
    EXPECT_EQ(begun, 1);
    clock.advance(1500);
    EXPECT_TRUE(replies.isEmpty());
    EXPECT_EQ(begun, 1);
    clock.advance(2000);  // the rest has come and gone

    // A yielding wait is told as well, once per reply.
    m.faults().pieces.clear();
    port.send(1, Command::SetMachineNumber, hex("01"), {.wait = ReplyWait{5, 8, 1000, true}});
    clock.advance(20);
    EXPECT_EQ(replies.size(), 1);
    // A count of 2 also shows that the late rest of the first reply was not taken for the
    // beginning of another.
    EXPECT_EQ(begun, 2);
}

TEST_F(LinkPortTest, AHoldDefersTheReplyUntilItEnds) {
    bus.addMachine(3);
    ASSERT_TRUE(port.open(1));
    port.send(3, Command::SetMachineNumber, hex("03"));
    port.holdFor(1000);
    // One millisecond short of the hold's end. The reply is not handed over before the hold has
    // run out.
    clock.advance(999);
    EXPECT_TRUE(replies.isEmpty());
    clock.advance(5);
    EXPECT_EQ(replies.size(), 1);
}

TEST_F(LinkPortTest, OpeningFailuresReportTheSystemError) {
    EXPECT_FALSE(port.open(0));  // no port picked
    ASSERT_EQ(errors.size(), 1);
    ASSERT_TRUE(port.open(1));
    EXPECT_FALSE(port.open(1));  // open already
    EXPECT_EQ(errors.size(), 2);

    // Another window holds the port: the send opens nothing and writes nothing.
    LinkPort other(clock, bus.makeLine(), [this](const QString& e) { errors << e; });
    EXPECT_FALSE(other.open(1));
    EXPECT_FALSE(other.send(5, Command::FindMachine));
    clock.advance(5);
    EXPECT_TRUE(bus.sentBytes().isEmpty());
    // Two errors come from port, for number 0 and for the second open. The other two come from the
    // second port, whose send tried the taken line again and reported that as well.
    EXPECT_EQ(errors.size(), 4);

    // Once the port is free, the next send opens it on the number set before.
    port.close();
    EXPECT_TRUE(other.send(5, Command::FindMachine));
    clock.advance(1);
    EXPECT_EQ(bus.sentBytes(), hex("05 030107 00"));
}

TEST_F(LinkPortTest, StreamsRaiseTheReceiveEventWhileBytesStayBuffered) {
    ASSERT_TRUE(port.open(1));
    port.send(1, Command::ReadSectorRecords, hex("01"),
              {.wait = ReplyWait{4, 4, 2000, false, true}});
    // Ten bytes come at once and a read takes four. The second read must happen although nothing
    // new has arrived, and the last two bytes wait for the next delivery to make up a full four.
    bus.deliver(1, hex("01020304 05060708 0a0b"), 2);
    clock.advance(10);
    ASSERT_EQ(replies.size(), 2);
    EXPECT_EQ(replies[1], hex("05060708"));
    bus.deliver(1, hex("0c0d"), 0);
    clock.advance(10);
    ASSERT_EQ(replies.size(), 3);
    EXPECT_EQ(replies[2], hex("0a0b0c0d"));
}

// The blank at the end belongs to the text in all four forms; ShortWithBlank has one in front too.
TEST(PortStatus, TheFourForms) {
    EXPECT_EQ(portStatusText(PortStatusForm::Long, 2), "COM2 ok ");
    EXPECT_EQ(portStatusText(PortStatusForm::LongWithBlank, 2), "COM 2 ok ");
    EXPECT_EQ(portStatusText(PortStatusForm::ShortWithBlank, 2), " 2ok ");
    EXPECT_EQ(portStatusText(PortStatusForm::Short, 2), "2ok ");
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// The steps of the transaction as each kind of window performs them.
TEST(LinkPortVariants, StepsOfTheTransaction) {
    // openFirst sets the state the send starts from, and steps is the whole log of line operations
    // up to the frame. Where the send may not open a closed port, the log ends after the address
    // setting and nothing is written. The variant that reopens clears the output a second time,
    // between the drain and the data setting.
    struct Case {
        const char* what;
        SendVariant variant;
        bool openFirst;
        QStringList steps;
    } cases[] = {
        {"common, port closed",
         {},
         false,
         {"clear input", "clear output", "address setting", "open", "write 05", "drain",
          "data setting", "write 03 01 07 00"}},
        {"receive buffer only",
         {.clearsTransmit = false},
         true,
         {"clear input", "address setting", "write 05", "drain", "data setting",
          "write 03 01 07 00"}},
        {"needs the port open",
         {.opensIfClosed = false},
         false,
         {"clear input", "clear output", "address setting"}},
        {"opens before clearing",
         {.opensBeforeClearing = true},
         false,
         {"open", "clear input", "clear output", "address setting", "write 05", "drain",
          "data setting", "write 03 01 07 00"}},
        {"reopens for each send",
         {.reopensForEachSend = true},
         true,
         {"close", "clear input", "clear output", "address setting", "open", "write 05", "drain",
          "clear output", "data setting", "write 03 01 07 00"}},
    };
    for (const auto& c : cases) {
        test::VirtualClock clock;
        test::SimBus bus(clock);
        LinkPort port(clock, bus.makeLine(), {});
        port.setVariant(c.variant);
        if (c.openFirst)
            ASSERT_TRUE(port.open(1));
        else
            port.open(1), port.close();  // sets the port number, leaves it closed
        auto& line = dynamic_cast<test::SimLine&>(port.line());
        // Drops the steps of the opening and closing above, which leaves the log to the send
        // alone.
        line.clearOperations();
        port.send(5, Command::FindMachine);
        clock.advance(1);
        EXPECT_EQ(line.operations(), c.steps) << c.what;
    }
}

TEST(SimulatedMachines, RenumberingAndFaultKnobs) {
    test::VirtualClock clock;
    test::SimBus bus(clock);
    auto& m = bus.addMachine(5);
    QList<QByteArray> replies;
    LinkPort port(clock, bus.makeLine(), {});
    port.onReply([&](const Reply& r) { replies << r.bytes; });
    ASSERT_TRUE(port.open(1));

    // Sent to 5 but answered as 12, so the reply already carries the new number. It stands there
    // twice and cancels out of the XOR, so the check is 07 ^ 55 = 52, the same as for machine 5.
    port.send(5, Command::SetMachineNumber, QByteArray::fromHex("0c"));
    clock.advance(10);
    EXPECT_EQ(m.number(), 12);
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies[0], QByteArray::fromHex("0c07550c52"));

    // A dropped reply does not use up repliesLeft. The first search is dropped, the second takes
    // the one reply left, and the third finds the machine mute. It still receives them all, which
    // with the renumbering makes four.
    m.faults().dropReplies = 1;
    m.faults().repliesLeft = 1;
    port.send(12, Command::FindMachine);  // dropped
    clock.advance(10);
    port.send(12, Command::FindMachine);  // the last reply before it goes mute
    clock.advance(10);
    port.send(12, Command::FindMachine);  // mute
    clock.advance(10);
    ASSERT_EQ(replies.size(), 2);
    EXPECT_EQ(replies[1], QByteArray::fromHex("0c03010e"));
    EXPECT_EQ(m.received().size(), 4);

    // A value of -1 lifts the limit, so the machine answers again.
    m.faults().repliesLeft = -1;
    m.faults().latencyMs = 1500;
    port.send(12, Command::FindMachine);
    clock.advance(1400);
    EXPECT_EQ(replies.size(), 2);
    // The deadline runs from the first byte, not from the send.
    clock.advance(200);
    EXPECT_EQ(replies.size(), 3);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

using test::SimBus;
using test::VirtualClock;

// A port on COM1 of a bus with machine 5, counting what it reports.
struct FaultRig {
    VirtualClock clock;
    SimBus bus{clock};
    QStringList errors;
    QList<QByteArray> replies;
    QList<bool> heldChanges;
    int stops = 0;
    // How many times the window was told to stop, at each report.
    QList<int> stopsAtReport;
    // Declared last, so that the lists and the counter its callbacks write to exist before it and
    // outlive it. The callbacks hold this, so a rig has to stay where it was built.
    LinkPort port{clock, bus.makeLine(), [this](const QString& e) {
                      errors << e;
                      stopsAtReport << stops;
                  }};
    FaultRig() {
        bus.addMachine(5);
        port.onReply([this](const Reply& r) { replies << r.bytes; });
        port.onFault([this] { ++stops; });
        port.onHeldChanged([this](bool h) { heldChanges << h; });
    }
};

TEST(LinkPortFaults, APulledOutLineClosesThePortAndIsReportedOnce) {
    struct Case {
        const char* what;
        std::function<void(FaultRig&)> before;  // where the exchange stands at the fault
        bool held;
    } cases[] = {
        {"idle", [](FaultRig&) {}, false},
        {"reply awaited",
         [](FaultRig& r) {
             // A mute machine keeps the reply awaited with no byte coming in, a state in which the
             // window is not held.
             r.bus.machine(5)->faults().repliesLeft = 0;
             r.port.send(5, Command::FindMachine);
             r.clock.advance(5);
         },
         false},
        {"in a wait that holds",
         [](FaultRig& r) {
             // Two of the reply's four bytes are in after 10 ms and the rest is 800 ms away, so
             // the fault falls inside the holding wait.
             r.bus.machine(5)->faults().pieces = {2};
             r.bus.machine(5)->faults().pieceGapMs = 800;
             r.port.send(5, Command::FindMachine);
             r.clock.advance(10);
         },
         true},
        {"in the hold after a send",
         [](FaultRig& r) {
             r.port.send(5, Command::FindMachine);
             r.port.holdFor(1000);
             r.clock.advance(10);
         },
         true},
    };
    for (const auto& c : cases) {
        FaultRig r;
        ASSERT_TRUE(r.port.open(1)) << c.what;
        c.before(r);
        EXPECT_EQ(r.port.isHeld(), c.held) << c.what;
        int deferred = 0;
        r.port.whenFree(1, [&] { ++deferred; });
        // The tick may already have run where the port is free, so the test asks only that the
        // count does not grow after the fault.
        const int deferredBefore = deferred;

        r.bus.pullOut(1);
        EXPECT_EQ(r.errors, QStringList{"COM1: Input/output error"}) << c.what;
        // The window stopped its transfer before the report.
        EXPECT_EQ(r.stopsAtReport, QList<int>{1}) << c.what;
        EXPECT_FALSE(r.port.isOpen()) << c.what;
        EXPECT_EQ(r.port.state(), LinkPort::State::Closed) << c.what;
        EXPECT_FALSE(r.port.isHeld()) << c.what;
        if (c.held) {
            EXPECT_EQ(r.heldChanges, (QList<bool>{true, false})) << c.what;
        }
        // Long enough for the 800 ms piece and the 1000 ms hold to fall due, had they outlasted
        // the fault.
        r.clock.advance(3000);
        // Nothing that waited runs: no reply, no deferred tick, no second report.
        EXPECT_TRUE(r.replies.isEmpty()) << c.what;
        EXPECT_EQ(deferred, deferredBefore) << c.what;
        EXPECT_EQ(r.errors.size(), 1) << c.what;

        // The next send tries the port again, and finds it gone.
        r.bus.clearSent();
        EXPECT_FALSE(r.port.send(5, Command::FindMachine)) << c.what;
        ASSERT_EQ(r.errors.size(), 2) << c.what;
        EXPECT_EQ(r.errors[1], "No such file or directory") << c.what;
        // A failed opening is reported as an error but does not call the onFault handler, so the
        // count stays at 1.
        EXPECT_EQ(r.stops, 1) << c.what;
        EXPECT_TRUE(r.bus.sentBytes().isEmpty()) << c.what;
    }
}

// Opening does not show the refusal; it surfaces with the send. A refused data setting still lets
// the address byte out, since that goes under the other setting, while a refused address setting
// stops the send before a byte is written.
TEST(LinkPortFaults, ARefusedSettingIsAFaultAtTheFirstSend) {
    struct Case {
        const char* what;
        LineSetting refused;
        bool openFirst;
        QByteArray sentBeforeTheFault;
    } cases[] = {
        {"space parity refused", LineSetting::Data, true, QByteArray::fromHex("05")},
        {"address setting refused", LineSetting::Address, true, {}},
        {"refused when the send opens the port", LineSetting::Address, false, {}},
    };
    for (const auto& c : cases) {
        FaultRig r;
        r.bus.refuseSetting(c.refused);
        if (c.openFirst) {
            ASSERT_TRUE(r.port.open(1)) << c.what;
        } else {
            // Gives the port its number without opening it, which leaves the opening to the send.
            r.port.setPortNumber(1);
        }
        EXPECT_TRUE(r.errors.isEmpty()) << c.what;
        r.port.send(5, Command::FindMachine);
        r.clock.advance(50);
        EXPECT_EQ(r.errors, QStringList{"COM1: Invalid argument"}) << c.what;
        EXPECT_EQ(r.stops, 1) << c.what;
        EXPECT_FALSE(r.port.isOpen()) << c.what;
        EXPECT_EQ(r.bus.sentBytes(), c.sentBeforeTheFault) << c.what;
        EXPECT_TRUE(r.replies.isEmpty()) << c.what;
    }
}

TEST(LinkPortUnaskedBytes, NoiseWithNoReplyAwaitedIsNotKept) {
    FaultRig r;
    ASSERT_TRUE(r.port.open(1));
    const QByteArray noise(1000, '\x5a');
    // One delivery of 1000 bytes falls due each millisecond, 500000 bytes in all, with no send
    // before them. The port must keep no more than its limit, yet some remain, so the next send
    // has old bytes to clear.
    for (int i = 0; i < 500; ++i) r.bus.deliver(1, noise, i);
    r.clock.advance(600);
    EXPECT_LE(r.port.line().bytesBuffered(), LinkPort::kUnaskedBytesKept);
    EXPECT_GT(r.port.line().bytesBuffered(), 0);
    // The next send empties the buffers; its reply is read whole.
    r.port.send(5, Command::FindMachine);
    r.clock.advance(20);
    EXPECT_EQ(r.replies, QList<QByteArray>{QByteArray::fromHex("05030107")});
    EXPECT_TRUE(r.errors.isEmpty());
}

}  // namespace
}  // namespace corvane
