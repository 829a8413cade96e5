/*
 * Drives the window that loads a 512-byte start picture into a machine, with the line, the clock
 * and the dialogs simulated. A download reads a text file into a buffer and sends it as 32
 * segments of 16 bytes, one per 50 ms tick, going on to the next once the last is acknowledged.
 * The tests move the clock by tick counts, then compare the frames received, the stored picture
 * and the window's texts. Dialog answers are queued before the click or tick that opens the
 * dialog. The buffer outlives a load and even the window, so some tests depend on what an earlier
 * load left there.
 */
#include "settings/bootpicture.h"

#include "gui/statusbar.h"
#include "support/consolefixture.h"

#include <QFile>

namespace corvane::test {
namespace {

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

const QString kPicture = QStringLiteral("bootPicture");

// A picture file of the given bytes, 16 to a line, upper-case digit pairs.
QByteArray pictureText(const QByteArray& bytes) {
    QByteArray text;
    // mid() stops at the end of the data, so 600 bytes give 37 full lines and one of 8 bytes, 38
    // in all, and 512 bytes give 32.
    for (qsizetype at = 0; at < bytes.size(); at += 16)
        text += bytes.mid(at, 16).toHex().toUpper() + "\r\n";
    return text;
}

QByteArray counting(int n, int from = 0) {
    QByteArray b;
    // The cast wraps at 256, so counting(512, 7) runs from 7 to 255, then from 0 to 6, and
    // repeats. Segments k and k + 16 then hold the same 16 bytes and differ in their index and
    // check bytes alone.
    for (int i = 0; i < n; ++i) b.append(static_cast<char>(from + i));
    return b;
}

// The loader runs on a context made here, so that the lines it opens can be recorded. The order of
// the members matters: the list of lines and the context are built before the loader and destroyed
// after it.
class BootPictureTest : public ConsoleFixture {
  protected:
    BootPictureTest()
        : machine(bus.addMachine(5)),
          recordingContext(
              clock,
              [this] {
                  auto line = bus.makeLine();
                  // The pointer kept here does not own the line; the returned object does. It can
                  // be used only as long as that owner keeps the line alive.
                  lines.push_back(static_cast<SimLine*>(line.get()));
                  return line;
              },
              dialogs),
          loader(recordingContext) {
        // The port and the machine number must be set before open(), which takes the port and
        // shows both.
        recordingContext.icom = 2;
        recordingContext.addr = 5;
        loader.open();
        w = loader.window();
    }

    QString status() { return control<PanelStatusBar>(w, "Sta_Info")->simpleText(); }
    // The frames machine 5 received with the segment code, in order.
    QList<QByteArray> segmentsReceived() const {
        QList<QByteArray> out;
        // Received frames come without the address byte, so the code is byte 1. The erase frame 04
        // 40 55 14 has its 55 at byte 2 and is not picked.
        for (const auto& f : machine.received())
            if (f.size() > 1 && f[1] == '\x55') out << f;
        return out;
    }
    void chooseFile(const QString& name, const QByteArray& contents) {
        writeFileBytes(folder.file(name), contents);
        dialogs.chooseFile(folder.file(name));
    }
    QStringList questions() const {
        QStringList out;
        for (const auto& s : dialogs.shown())
            if (s.kind == ScriptedDialogs::Kind::YesNo) out << s.text;
        return out;
    }

    SimMachine& machine;
    std::vector<SimLine*> lines;
    ConsoleContext recordingContext;
    BootPictureLoader loader;
    QWidget* w = nullptr;
};

TEST_F(BootPictureTest, OpensItsPortWithTheMachineNumberLocked) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("开机画面"));
    EXPECT_EQ(text(w, "addrText"), " 5");
    for (const char* name : {"addrText", "commandText", "backText", "countText"})
        EXPECT_TRUE(control<QLineEdit>(w, name)->isReadOnly()) << name;
    EXPECT_EQ(status(), " 2ok ");
    EXPECT_TRUE(bus.portHeld(2));
    EXPECT_FALSE(loader.downloading());
    clock.advance(1000);
    EXPECT_TRUE(bus.sent().empty());
}

TEST_F(BootPictureTest, PictureChoicesAndTheirReplies) {
    // One button press and its reply. An empty answerAs lets machine 5 answer under its own
    // number; 6 makes the reply carry another address, which the window reports as a failure. The
    // four status texts all differ, so one left over from the case before cannot pass.
    struct Case {
        const char* button;
        BootPictureLoader::PendingKind pendingKind;
        const char* frame;  // sent under the data setting, pad included
        const char* commandText;
        std::optional<int> answerAs;
        QString status;
    } cases[] = {
        {"clearCmd",
         BootPictureLoader::PendingKind::Erase,
         "04405514 00",
         "5  4  64  85  20",
         {},
         QStringLiteral("清除OEM图片成功!")},
        {"clearCmd", BootPictureLoader::PendingKind::Erase, "04405514 00", "5  4  64  85  20", 6,
         QStringLiteral("清除OEM图片失败!")},
        {"dispCmd",
         BootPictureLoader::PendingKind::BuiltIn,
         "04400041 00",
         "5  4  64  0  65",
         {},
         QStringLiteral("选用机内图片成功!")},
        {"dispCmd", BootPictureLoader::PendingKind::BuiltIn, "04400041 00", "5  4  64  0  65", 6,
         QStringLiteral("选用机内图片失败!")},
    };
    for (const auto& c : cases) {
        bus.clearSent();
        machine.faults().answerAs = c.answerAs;
        click(w, c.button);
        EXPECT_EQ(loader.pendingKind(), c.pendingKind);
        clock.advance(20);
        EXPECT_EQ(bus.sentBytes(LineSetting::Address), hex("05")) << c.button;
        EXPECT_EQ(bus.sentBytes(LineSetting::Data), hex(c.frame)) << c.button;
        EXPECT_EQ(text(w, "commandText"), c.commandText);
        EXPECT_EQ(text(w, "backText"),
                  c.answerAs ? QStringLiteral("6  3  64  0  0") : QStringLiteral("5  3  64  0  0"));
        EXPECT_EQ(status(), c.status) << c.button << " as " << c.answerAs.value_or(5);
    }
}

TEST_F(BootPictureTest, EverySendClosesAndReopensThePort) {
    ASSERT_EQ(lines.size(), 1u);
    SimLine& line = *lines.front();
    // Bytes left from before are gone with the reopening.
    bus.deliver(2, hex("AABBCC"));
    clock.advance(1);
    line.clearOperations();
    click(w, "clearCmd");
    clock.advance(1);
    // The address byte is drained before the line takes the data setting, since a change of
    // setting could spoil a byte still on its way out.
    EXPECT_EQ(
        line.operations(),
        (QStringList{"close", "clear input", "clear output", "address setting", "open", "write 05",
                     "drain", "clear output", "data setting", "write 04 40 55 14 00"}));
    clock.advance(20);
    EXPECT_EQ(text(w, "backText"), "5  3  64  0  0");
}

TEST_F(BootPictureTest, DownloadSendsThe32SegmentsInOrder) {
    const QByteArray picture = counting(512, 7);
    chooseFile("picture.txt", pictureText(picture));
    click(w, "lordCmd");
    EXPECT_EQ(loader.pendingKind(), BootPictureLoader::PendingKind::Segment);
    EXPECT_EQ(status(), QStringLiteral("正在下传图片......"));
    EXPECT_EQ(control<QListWidget>(w, "fileList")->count(), 32);
    EXPECT_TRUE(bus.sent().empty());

    clock.advance(51);  // the first tick, then the pause before the frame
    ASSERT_EQ(segmentsReceived().size(), 1);
    // Address 5, then 13 and 55 hex as 19 and 85, the segment index 0 and the first four picture
    // bytes; the rest of the frame is not shown.
    EXPECT_EQ(text(w, "commandText"), "5  19  85  0  7  8  9  10");
    clock.advance(20);
    EXPECT_EQ(status(), QStringLiteral("下传图片 0段!"));
    EXPECT_EQ(text(w, "backText"), "5  3  85  83");

    // Tick n comes at 50n ms and sends segment n - 1. The clock stands 71 ms after the click, so
    // this takes it to 1571, past tick 31 at 1550. The next 50 ms bring tick 32 with the last
    // segment.
    clock.advance(30 * 50);
    EXPECT_EQ(status(), QStringLiteral("下传图片 30段!"));
    clock.advance(50);
    EXPECT_EQ(status(), QStringLiteral("下传图片成功!"));
    EXPECT_FALSE(loader.downloading());
    clock.advance(2000);
    const auto segments = segmentsReceived();
    ASSERT_EQ(segments.size(), 32);
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(static_cast<std::uint8_t>(segments[k][0]), 0x13);
        EXPECT_EQ(static_cast<std::uint8_t>(segments[k][2]), k);
    }
    EXPECT_EQ(machine.stores[kPicture], picture);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(BootPictureTest, ShortFileSendsWhatEarlierLoadsLeftInTheBuffer) {
    // Before any load the buffer holds zeros.
    chooseFile("empty.txt", "");
    click(w, "lordCmd");
    clock.advance(51);
    // The XOR of 05, 13 and 55 is 43; the zero index and the zero data leave it unchanged.
    EXPECT_EQ(bus.sentBytes(LineSetting::Data),
              hex("1355 00 00000000000000000000000000000000 43 00"));
    EXPECT_EQ(text(w, "commandText"), "5  19  85  0  0  0  0  0");
    clock.advance(32 * 50);
    ASSERT_EQ(status(), QStringLiteral("下传图片成功!"));
    EXPECT_EQ(machine.stores[kPicture], QByteArray(512, '\0'));

    chooseFile("long.txt", pictureText(counting(600, 1)));
    click(w, "lordCmd");
    clock.advance(33 * 50);
    ASSERT_EQ(status(), QStringLiteral("下传图片成功!"));

    chooseFile("short.txt", "0102\r\n");
    click(w, "lordCmd");
    clock.advance(33 * 50);
    ASSERT_EQ(status(), QStringLiteral("下传图片成功!"));
    // The two-byte file overwrites bytes 0 and 1 of the buffer. Bytes 2 to 511 are still those of
    // the 600-byte load, whose bytes from 512 on were not sent.
    EXPECT_EQ(machine.stores[kPicture], hex("0102") + counting(600, 1).mid(2, 510));
    // The lines of every load stay listed.
    EXPECT_EQ(control<QListWidget>(w, "fileList")->count(), 0 + 38 + 1);
}

TEST_F(BootPictureTest, StallQuestionAfterTenTicksWithoutAnAcknowledgement) {
    machine.faults().repliesLeft = 0;
    chooseFile("picture.txt", pictureText(counting(512)));
    dialogs.answer(true);   // go on: the segment goes again in that tick
    dialogs.answer(false);  // then stop
    click(w, "lordCmd");
    clock.advance(50);  // tick 1 sends segment 0
    clock.advance(9 * 50);
    // The count goes up by one per tick without an acknowledgement. At 10 there is still no
    // question; tick 11, at 550 ms, asks it.
    EXPECT_EQ(text(w, "countText"), " 10");
    EXPECT_TRUE(questions().isEmpty());
    clock.advance(50);
    EXPECT_EQ(text(w, "countText"), " 11");
    EXPECT_EQ(questions(), QStringList{QStringLiteral("卡机太慢.正在下发第 0段.要继续吗?")});
    clock.advance(1);
    EXPECT_EQ(segmentsReceived().size(), 2);

    // The count was not reset: the next tick asks again, and No stops where it stands.
    clock.advance(50);
    EXPECT_EQ(questions().size(), 2);
    EXPECT_FALSE(loader.downloading());
    clock.advance(1000);
    EXPECT_EQ(text(w, "countText"), " 12");
    EXPECT_EQ(segmentsReceived().size(), 2);
    EXPECT_EQ(loader.segmentIndex(), 0);

    // A new load starts again from segment 0.
    machine.faults().repliesLeft = -1;
    chooseFile("again.txt", pictureText(counting(512)));
    click(w, "lordCmd");
    clock.advance(51);
    EXPECT_EQ(static_cast<std::uint8_t>(segmentsReceived().last()[2]), 0);
}

// While the stall question is open the ticks run on and the acknowledgement of the
// segment in flight comes, or the window is closed: the ticks under it are lost, no
// segment goes twice, and the answer holds for the download as it stands then.
TEST_F(BootPictureTest, TheStallQuestionHoldsWhileTheAcknowledgementComes) {
    // One way the open question can end. The silentSegment is also the number of replies given
    // before the machine falls silent: 31 lets segments 0 to 30 be acknowledged and 31 not. The
    // status is null where the window is closed, since it is not compared there.
    struct Case {
        const char* name;
        int silentSegment;  // the segment whose acknowledgement comes under the question
        bool closeWindow;
        bool yes;
        int segmentsSent;
        const char* status;
    };
    const Case cases[] = {
        {"segment 0 acknowledged, then Yes: the rest go", 0, false, true, 32, "下传图片成功!"},
        {"segment 0 acknowledged, then No: the download stops", 0, false, false, 1,
         "下传图片 0段!"},
        {"the last segment acknowledged, then Yes: nothing more goes", 31, false, true, 32,
         "下传图片成功!"},
        {"the window closed, then Yes", 0, true, true, 1, nullptr},
    };
    const QByteArray picture = counting(512, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!loader.isOpen()) {
            loader.open();
            w = loader.window();
        }
        dialogs.clear();
        // The machine keeps the frames of earlier cases, so each case counts from where it begins.
        const qsizetype earlier = segmentsReceived().size();
        auto sentNow = [&] { return segmentsReceived().mid(earlier); };
        machine.faults().repliesLeft = c.silentSegment;
        chooseFile("picture.txt", pictureText(picture));
        int sentBefore = -1, questionsMeanwhile = -1;
        dialogs.answer(c.yes);
        // The callbacks are used up one per dialog in order, so the file dialog needs an empty one
        // ahead of the one meant for the stall question.
        dialogs.whileOpen([] {});  // the file dialog
        dialogs.whileOpen([&] {
            sentBefore = int(sentNow().size());
            machine.faults().repliesLeft = -1;
            // The withheld acknowledgement is built from the last frame received, so it fits the
            // segment in flight.
            const auto ack = machine.answer(machine.received().last());
            ASSERT_TRUE(ack);
            if (c.closeWindow)
                loader.close();
            else
                bus.deliver(2, *ack);
            // Thirty tick times pass under the open question; none of them may send a frame or ask
            // again.
            clock.advance(30 * 50);
            questionsMeanwhile = int(questions().size());
            EXPECT_EQ(int(sentNow().size()), sentBefore);
        });
        click(w, "lordCmd");
        // A Yes at segment 0 needs 11 ticks to reach the question, 30 under it and 31 for the
        // remaining segments, 72 in all, well within these 100.
        clock.advance(100 * 50);
        ASSERT_EQ(sentBefore, c.silentSegment + 1) << "no question was asked";
        EXPECT_EQ(questionsMeanwhile, 1);
        EXPECT_EQ(questions().size(), 1);
        const auto segments = sentNow();
        ASSERT_EQ(segments.size(), c.segmentsSent);
        for (int k = 0; k < segments.size(); ++k)
            EXPECT_EQ(static_cast<std::uint8_t>(segments[k][2]), k);
        if (c.closeWindow) continue;
        EXPECT_EQ(status(), QString::fromUtf8(c.status));
        EXPECT_FALSE(loader.downloading());
        if (c.segmentsSent == 32) {
            EXPECT_EQ(machine.stores[kPicture], picture);
        }
    }
}

TEST_F(BootPictureTest, NoTickRunsWhileAnAcknowledgementIsAwaited) {
    // The first byte comes at once, the rest three seconds later: the window waits.
    machine.faults().pieces = {1};
    machine.faults().pieceGapMs = 3000;
    chooseFile("picture.txt", pictureText(counting(512)));
    click(w, "lordCmd");
    clock.advance(50 + 2000);
    // Forty tick times have passed since tick 1, yet the count stands at 1: ticks are held back
    // while the rest of the reply is awaited.
    EXPECT_EQ(text(w, "countText"), " 1");
    EXPECT_EQ(segmentsReceived().size(), 1);
    // The acknowledgement, then the one tick that waited behind it sends the next
    // (the segment's frame and the reply take 14 ms on the line).
    clock.advance(1010 + 20);
    EXPECT_EQ(status(), QStringLiteral("下传图片 0段!"));
    // The acknowledgement set the count back and the one waiting tick raised it to 1. The other
    // ticks missed in the three seconds are not made up.
    EXPECT_EQ(text(w, "countText"), " 1");
    EXPECT_EQ(segmentsReceived().size(), 2);
    EXPECT_TRUE(questions().isEmpty());
}

TEST_F(BootPictureTest, AcknowledgementFromAnotherMachineStopsTheDownload) {
    chooseFile("picture.txt", pictureText(counting(512)));
    click(w, "lordCmd");
    clock.advance(2 * 50 + 20);
    ASSERT_EQ(status(), QStringLiteral("下传图片 1段!"));
    // Segments 0 and 1 are acknowledged by now, and the reply to segment 2 carries address 9. Its
    // check byte is right, 09 ^ 03 ^ 55 = 5F, shown as 95, so the address alone makes the download
    // fail.
    machine.faults().answerAs = 9;
    clock.advance(50);
    EXPECT_EQ(status(), QStringLiteral("下传图片失败!"));
    EXPECT_EQ(text(w, "backText"), "9  3  85  95");
    EXPECT_FALSE(loader.downloading());
    clock.advance(1000);
    EXPECT_EQ(segmentsReceived().size(), 3);
}

TEST_F(BootPictureTest, NoFileChosenOrUnreadableLoadsNothing) {
    click(w, "lordCmd");  // cancelled: no path
    // The kind is set even when the dialog is cancelled, so it does not tell whether a download
    // runs; downloading() does.
    EXPECT_EQ(loader.pendingKind(), BootPictureLoader::PendingKind::Segment);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Missing, a folder, and a file that opens but cannot be read.
    QStringList unreadable{folder.file("absent.txt"), folder.path()};
    // On Linux this file can be opened, but a read from its start fails. Elsewhere it does not
    // exist and the case is left out.
    if (QFile::exists("/proc/self/mem")) unreadable << "/proc/self/mem";
    for (const QString& path : unreadable) {
        SCOPED_TRACE(path.toStdString());
        dialogs.clear();
        dialogs.chooseFile(path);
        click(w, "lordCmd");
        ASSERT_EQ(dialogs.messages().size(), 1);
        // The message names the file it could not read, then the system's reason.
        EXPECT_TRUE(dialogs.messages().front().startsWith(path + "\n"));
        EXPECT_GT(dialogs.messages().front().size(), path.size() + 1);
        EXPECT_FALSE(loader.downloading());
        clock.advance(1000);
        EXPECT_TRUE(bus.sent().empty());
        EXPECT_EQ(status(), " 2ok ");
        EXPECT_EQ(control<QListWidget>(w, "fileList")->count(), 0);
    }
}

// After a good download, a load that cannot read its file sends nothing, and the bar
// no longer shows the earlier success beside the file's error.
TEST_F(BootPictureTest, ALoadThatFailsTakesBackAnEarlierSuccess) {
    // The status is what the bar falls back to after the failed load: the port text while the port
    // is held, and nothing once a failed line has closed it.
    struct Case {
        const char* name;
        QString path;
        bool lineFails;  // the line fails after the download and the port closes
        const char* status;
    };
    std::vector<Case> cases{{"a folder", folder.path(), false, " 2ok "},
                            {"a folder after the line failed", folder.path(), true, ""}};
    if (QFile::exists("/proc/self/mem"))
        cases.push_back({"a file that opens but cannot be read", "/proc/self/mem", false, " 2ok "});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        chooseFile("picture.txt", pictureText(counting(512)));
        click(w, "lordCmd");
        clock.advance(33 * 50);
        ASSERT_EQ(status(), QStringLiteral("下传图片成功!"));
        if (c.lineFails) {
            // The vanishing line brings a message of its own, which is cleared so that the count
            // below covers the file's error alone.
            lines.back()->vanish();
            ASSERT_EQ(dialogs.messages().size(), 1);
            dialogs.clear();
        }
        // The good download has already put frames on the bus, so the number sent is compared with
        // this one and not with zero.
        const qsizetype sent = bus.sent().size();
        dialogs.chooseFile(c.path);
        click(w, "lordCmd");
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().front().startsWith(c.path + "\n"));
        clock.advance(1000);
        EXPECT_EQ(bus.sent().size(), sent);
        EXPECT_FALSE(loader.downloading());
        EXPECT_EQ(status(), QString::fromLatin1(c.status));
    }
}

TEST_F(BootPictureTest, ClosingTheWindowEndsTheDownloadAndKeepsTheBuffer) {
    chooseFile("picture.txt", pictureText(counting(512, 3)));
    click(w, "lordCmd");
    clock.advance(3 * 50 + 20);
    loader.close();
    EXPECT_FALSE(bus.portHeld(2));
    clock.advance(1000);
    EXPECT_EQ(segmentsReceived().size(), 3);

    // Opened again: no download runs, and an empty file sends the bytes kept.
    loader.open();
    w = loader.window();
    EXPECT_FALSE(loader.downloading());
    chooseFile("empty.txt", "");
    click(w, "lordCmd");
    clock.advance(51);
    // Bytes 3 to 6 are the start of the picture loaded before the window closed, and the segment
    // index is 0 again although three segments had gone out.
    EXPECT_EQ(text(w, "commandText"), "5  19  85  0  3  4  5  6");
}

}  // namespace
}  // namespace corvane::test
