// The real line end to end: QSerialPort on a pseudo-terminal, simulated machines
// behind it. Waits are bounded in real time; no test asserts a time.

#include "link/qtserialline.h"
#include "link/comdevice.h"
#include "link/linkport.h"
#include "support/ptybridge.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace corvane {
namespace {

using test::PtyBridge;

constexpr int kWaitMs = 3000;

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

// Sets or unsets an environment variable for one scope.
class EnvVar {
  public:
    EnvVar(const char* name, std::optional<QByteArray> value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            qputenv(name_, *old_);
        } else {
            qunsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<QByteArray> old_;
};

TEST(PtyBridgeTest, TellsFramesByTheirStructure) {
    PtyBridge bridge;
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    bridge.addMachine(5);
    bridge.addMachine(7);
    const QByteArray ring = commandFrame(Command::RingBell, 3, hex("010203"));
    const QByteArray card = commandFrame(Command::WriteCardRecord, 2, QByteArray(16, '\x11'));
    const QByteArray picture =
        commandFrame(Command::WritePictureSegment, 9, QByteArray(17, '\x22'));
    QByteArray badProbe = probeFrame(5);
    badProbe.back() = static_cast<char>(badProbe.back() ^ 0x40);
    // One stream: frames whose length byte is one short, a check without the address
    // byte, pads of 00 between them, a frame with a wrong check byte.
    const QByteArray stream = "\x03" + ring + hex("00") + "\x07" +
                              commandFrame(Command::FindMachine, 7) + hex("00") + "\x02" + card +
                              hex("0000") + "\x09" + picture + hex("00") + "\x05" + badProbe +
                              hex("00") + "\x05" + probeFrame(5) + hex("00");

    const int fd =
        ::open(bridge.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, stream.constData(), stream.size()), stream.size());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return bridge.bytesReceived().size() == stream.size(); }, kWaitMs));
    QByteArray replies;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            char b[64];
            const ssize_t n = ::read(fd, b, sizeof b);
            if (n > 0) replies.append(b, n);
            return replies.size() >= 9;
        },
        kWaitMs));
    ::close(fd);

    EXPECT_EQ(bridge.frames(),
              (QList<QByteArray>{"\x03" + ring, "\x07" + commandFrame(Command::FindMachine, 7),
                                 "\x02" + card, "\x09" + picture, "\x05" + probeFrame(5)}));
    EXPECT_EQ(bridge.rejected(), QList<QByteArray>{"\x05" + badProbe});
    EXPECT_EQ(replies, hex("07030105") + hex("0507550552"));
}

class QtSerialLineTest : public ::testing::Test {
  protected:
    QtSerialLineTest()
        : com3("CORVANE_COM3", bridge.slavePath().toLocal8Bit()),
          port(systemClock(), std::make_unique<QtSerialLine>(),
               [this](const QString& e) { errors << e; }) {
        port.onReply([this](const Reply& r) { replies << r.bytes; });
    }

    bool awaitReplies(int n) {
        return QTest::qWaitFor([&] { return replies.size() >= n; }, kWaitMs);
    }

    PtyBridge bridge;
    EnvVar com3;
    QStringList errors;
    QList<QByteArray> replies;
    LinkPort port;
};

TEST_F(QtSerialLineTest, ProbeReachesTheMachineAndItsReplyTheHandler) {
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    bridge.addMachine(5);
    ASSERT_TRUE(port.open(3)) << errors.join(' ').toStdString();
    ASSERT_TRUE(port.send(5, Command::SetMachineNumber, "\x05"));
    ASSERT_TRUE(awaitReplies(1));
    EXPECT_EQ(replies, QList<QByteArray>{hex("0507550552")});
    EXPECT_EQ(bridge.frames(), QList<QByteArray>{hex("05 0507550557")});
    // The pad byte goes out with the frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bridge.bytesReceived().size() >= 7; }, kWaitMs));
    EXPECT_EQ(bridge.bytesReceived(), hex("05 0507550557 00"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(QtSerialLineTest, AnswersAcrossReopeningAndFromEachMachine) {
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    bridge.addMachine(5);
    bridge.addMachine(7);
    ASSERT_TRUE(port.open(3));
    port.send(5, Command::SetMachineNumber, "\x05");
    ASSERT_TRUE(awaitReplies(1));
    port.close();
    ASSERT_TRUE(port.open(3)) << errors.join(' ').toStdString();
    port.send(7, Command::FindMachine);
    ASSERT_TRUE(awaitReplies(2));
    EXPECT_EQ(replies, (QList<QByteArray>{hex("0507550552"), hex("07030105")}));
    EXPECT_EQ(bridge.frames(), (QList<QByteArray>{hex("05 0507550557"), hex("07 030105")}));
}

TEST_F(QtSerialLineTest, OpenFailuresCarryTheSystemText) {
    EnvVar com4("CORVANE_COM4", QByteArray("/nonexistent/corvane-tty"));
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    struct Case {
        const char* what;
        int com;
        bool openFirst;
    } cases[] = {{"device missing", 4, false}, {"line open already", 3, true}};
    for (const auto& c : cases) {
        QtSerialLine line;
        if (c.openFirst) {
            ASSERT_TRUE(line.open(c.com, nullptr)) << c.what;
        }
        QString error;
        EXPECT_FALSE(line.open(c.com, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    // Through the port: the failure reaches the window's error reporter.
    errors.clear();
    LinkPort missing(systemClock(), std::make_unique<QtSerialLine>(),
                     [this](const QString& e) { errors << e; });
    EXPECT_FALSE(missing.open(4));
    EXPECT_FALSE(missing.isOpen());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors[0].isEmpty());
    EXPECT_FALSE(missing.send(5, Command::FindMachine));
}

TEST_F(QtSerialLineTest, ARefusedOpenLeavesTheOpenLineAsItWas) {
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    bridge.addMachine(5);
    int faults = 0;
    port.onFault([&] { ++faults; });
    ASSERT_TRUE(port.open(3));
    // Refused with a reply awaited, and on another port number: the wait goes on and
    // the port keeps its number.
    ASSERT_TRUE(port.send(5, Command::SetMachineNumber, "\x05"));
    EXPECT_FALSE(port.open(4));
    EXPECT_EQ(errors, QStringList{"Device is already open"});
    ASSERT_TRUE(awaitReplies(1));
    for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portNumber(), 3);

    ASSERT_TRUE(port.send(5, Command::SetMachineNumber, "\x05"));
    ASSERT_TRUE(awaitReplies(2));
    // Reopened by the next send on the number it kept.
    port.close();
    ASSERT_TRUE(port.send(5, Command::SetMachineNumber, "\x05"));
    ASSERT_TRUE(awaitReplies(3));
    EXPECT_EQ(replies, QList<QByteArray>(3, hex("0507550552")));
    EXPECT_EQ(bridge.frames(), QList<QByteArray>(3, hex("05 0507550557")));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(faults, 0);
}

TEST_F(QtSerialLineTest, EachSettingReachesTheDevice) {
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    QtSerialLine line;
    QStringList faults;
    line.onFault([&](const QString& f) { faults << f; });
    // Twice over, across a reopening: the second opening finds the device as the
    // first left it.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(line.open(3, nullptr)) << opening;
        for (LineSetting setting :
             {LineSetting::Data, LineSetting::Address, LineSetting::Data, LineSetting::Address}) {
            line.setSetting(setting);
            const auto got = bridge.lineSettings();
            ASSERT_TRUE(got) << opening;
            const bool address = setting == LineSetting::Address;
            EXPECT_TRUE(got->baud19200) << opening << address;
            EXPECT_TRUE(got->eightDataBits) << opening << address;
            EXPECT_EQ(got->twoStopBits, address) << opening << address;
            // No parity for the address byte; space for the data: the mark-or-space flag
            // without odd, the parity bit itself lost on a pseudo-terminal.
            if (address) {
                EXPECT_FALSE(got->parityBit) << opening;
            } else {
                EXPECT_TRUE(got->markOrSpace) << opening;
                EXPECT_FALSE(got->oddOrMark) << opening;
            }
        }
        line.close();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(' ').toStdString();
}

TEST_F(QtSerialLineTest, APulledOutLineIsReportedOnceAndThePortCloses) {
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    bridge.addMachine(5);
    int stops = 0;
    port.onFault([&] { ++stops; });
    ASSERT_TRUE(port.open(3));
    // Mid-transaction: machine 9 is silent, its reply is awaited.
    ASSERT_TRUE(port.send(9, Command::FindMachine));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.bytesReceived().size() >= 5; }, kWaitMs));
    bridge.hangUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, kWaitMs));
    ASSERT_EQ(errors.size(), 1);
    // The device's name and what became of it, not the error number left over.
    EXPECT_EQ(errors[0], bridge.slavePath() + ": Device removed or disconnected")
        << errors[0].toStdString();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.isHeld());
    // No further report however long the events run.
    for (int i = 0; i < 200; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(errors.size(), 1);
    // The port still answers: the next send tries to open the vanished device.
    EXPECT_FALSE(port.send(5, Command::FindMachine));
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(stops, 1);
}

TEST_F(QtSerialLineTest, NoiseWithNoReplyAwaitedIsDroppedAsItComes) {
    ASSERT_TRUE(bridge.isOpen()) << bridge.error().toStdString();
    bridge.addMachine(5);
    ASSERT_TRUE(port.open(3));
    int most = 0;
    for (int i = 0; i < 24; ++i) {
        bridge.deliver(QByteArray(16 * 1024, '\x5a'));
        ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.outputPending() == 0; }, kWaitMs));
        most = std::max(most, port.line().bytesBuffered());
    }
    // What the pseudo-terminal still holds comes in too.
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    most = std::max(most, port.line().bytesBuffered());
    EXPECT_LE(most, LinkPort::kUnaskedBytesKept);
    // The next send empties the buffers and its reply is read whole.
    port.send(5, Command::SetMachineNumber, "\x05");
    ASSERT_TRUE(awaitReplies(1));
    EXPECT_EQ(replies, QList<QByteArray>{hex("0507550552")});
    EXPECT_TRUE(errors.isEmpty());
}

TEST(ComDeviceTest, MapsComNumbersToDevices) {
    struct Case {
        int com;
        std::optional<QByteArray> variable;
        const char* device;
    } cases[] = {
        {1, std::nullopt, "/dev/ttyS0"},
        {4, std::nullopt, "/dev/ttyS3"},
        {1, QByteArray("/dev/ttyUSB0"), "/dev/ttyUSB0"},
        {12, QByteArray("/dev/pts/7"), "/dev/pts/7"},
        // An empty variable names no device.
        {2, QByteArray(""), "/dev/ttyS1"},
    };
    for (const auto& c : cases) {
        const QByteArray name = "CORVANE_COM" + QByteArray::number(c.com);
        EnvVar var(name.constData(), c.variable);
        EXPECT_EQ(comDeviceName(c.com), QString::fromLatin1(c.device)) << name.constData();
    }
}

}  // namespace
}  // namespace corvane
