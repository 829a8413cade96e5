#include "link/commands.h"
#include "common/text.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

TEST(CommandFrames, BytesOfTheSmallWindowsCommands) {
    struct Case {
        const char* what;
        QByteArray frame;
        const char* expected;
    } cases[] = {
        {"probe of 5", probeFrame(5), "05075505 57"},
        {"renumber 5 to 12", setMachineNumberFrame(5, 12), "0507550c 5e"},
        {"find machine 5", commandFrame(Command::FindMachine, 5), "0301 07"},
        {"last card of 1", commandFrame(Command::ReadLastCard, 1), "030b 09"},
        {"punch count of 1", commandFrame(Command::ReadPunchCountLegacy, 1), "04bb00 be"},
        {"clear punches of 5", commandFrame(Command::ClearPunchRecords, 5), "0306 00"},
        {"clock of 1", setClockFrame(1, QDateTime(QDate(2006, 10, 12), QTime(1, 50, 37))),
         "0a08061012015037 01 60"},
        {"ring bell keeps its short length", commandFrame(Command::RingBell, 0, hex("010203")),
         "0517010203 12"},
        {"sector records", commandFrame(Command::ReadSectorRecords, 2, hex("07")), "04bb07 ba"},
        {"bell table 2 of 1 checks its own code",
         commandFrame(Command::WriteBellTable, 1, hex("0800 1200 1730") + QByteArray(14, '\0'),
                      0x1E),
         "171e080012001730 0000000000000000000000000000 35"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.frame, hex(c.expected)) << c.what;
}

TEST(CommandFrames, ProbesAndCardRecordsAsTheyGoOut) {
    const QByteArray record = hex("00003039000000014142434400000000");
    struct Case {
        const char* what;
        QByteArray frame;
        const char* expected;
    } cases[] = {
        // The probe names the machine twice, so its check byte is the same for all.
        {"probe of 0", probeFrame(0), "0507550057"},
        {"probe of 1", probeFrame(1), "0507550157"},
        {"probe of 255", probeFrame(255), "050755ff57"},
        // The card write's check leaves the address byte out: one frame for every machine.
        {"card record to 1", commandFrame(Command::WriteCardRecord, 1, record),
         "1303 00003039000000014142434400000000 1c"},
        {"card record to 200", commandFrame(Command::WriteCardRecord, 200, record),
         "1303 00003039000000014142434400000000 1c"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.frame, hex(c.expected)) << c.what;
}

TEST(CommandFrames, PictureSegmentCarriesItsLengthAsSent) {
    const QByteArray frame = commandFrame(Command::WritePictureSegment, 3, QByteArray(17, '\x01'));
    EXPECT_EQ(frame.size(), 20);
    EXPECT_EQ(static_cast<std::uint8_t>(frame[0]), 0x13);
}

TEST(CommandFrames, WaitsOfTheLongTransfers) {
    for (int i = 0; i <= static_cast<int>(Command::ReadOemCustomer); ++i) {
        const auto& info = commandInfo(static_cast<Command>(i));
        EXPECT_GE(info.readLimit, info.awaited) << info.name;
    }
    EXPECT_EQ(replyWaitOf(Command::ReadFlashBlock).awaited, 1007);
    EXPECT_EQ(replyWaitOf(Command::SetClock).deadlineMs, 3000);
    EXPECT_EQ(replyWaitOf(Command::WritePictureSegment).deadlineMs, 10000);
}

TEST(CommandFrames, ReplyChecks) {
    EXPECT_TRUE(replyCheckHolds(hex("0507550552"), 4));
    EXPECT_FALSE(replyCheckHolds(hex("0507550553"), 4));
    EXPECT_FALSE(replyCheckHolds(hex("05075505"), 4));  // too short
}

TEST(MachineNumbers, TheRuleInBothForms) {
    using F = MachineNumberForm;
    struct Case {
        const char16_t* text;
        std::optional<int> whole;
        std::optional<int> leading;
    } cases[] = {
        {u" 5", 5, 5},      {u"12.5", 12, 12},  {u"13.5", 14, 14}, {u"300", {}, {}},
        {u"256", {}, {}},   {u"-1", {}, {}},    {u"abc", {}, 0},   {u"7a", {}, 7},
        {u"255", 255, 255}, {u"0", 0, 0},       {u"", {}, 0},      {u"?", {}, 0},
        {u"1e300", {}, {}}, {u" 1 2 ", {}, 12},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        auto asInt = [](std::optional<std::uint8_t> v) {
            return v ? std::optional<int>(*v) : std::nullopt;
        };
        EXPECT_EQ(asInt(machineNumberRule(text, F::WholeText)), c.whole) << text.toStdString();
        EXPECT_EQ(asInt(machineNumberRule(text, F::LeadingDigits)), c.leading)
            << text.toStdString();
    }
}

}  // namespace
}  // namespace corvane
