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

// Each checked command's reply as its machine sends it, the check byte last: the XOR
// of the bytes before it. No other position of these replies checks.
TEST(CommandReplies, CheckPositionsOfTheTable) {
    struct Case {
        Command command;
        const char* reply;
    } cases[] = {
        {Command::SetMachineNumber, "05075505 52"},
        {Command::FindMachine, "0c0301 0e"},
        {Command::ReadLastCard, "01070400003039 0b"},
        {Command::ReadPunchCountLegacy, "0105bb0010 af"},
        {Command::ReadCardCountLegacy, "0105cc0010 d8"},
        {Command::SetClock, "010308 0a"},
        {Command::ClearPunchRecords, "070306 02"},
        {Command::ClearCardList, "05030c 0a"},
        {Command::WriteBellTable, "01030e 0c"},
        {Command::RingBell, "010617010203 10"},
        {Command::ReadUnlockPassword, "01071212345678 1c"},
        {Command::ReadFirmwareSerial, "010b80 1234567890414243 52"},
        {Command::ReadOemCustomer, "010b82 b0a1b0a2b0a3b0a4 8c"},
    };
    for (const auto& c : cases) {
        const char* name = commandInfo(c.command).name;
        const QByteArray good = hex(c.reply);
        EXPECT_EQ(commandInfo(c.command).checkAt, good.size() - 1) << name;
        EXPECT_TRUE(replyCheckHolds(c.command, good)) << name;
        // Bytes read past the check byte are not looked at.
        EXPECT_TRUE(replyCheckHolds(c.command, good + hex("ffff"))) << name;
        QByteArray bad = good;
        bad[bad.size() - 1] = static_cast<char>(bad.back() ^ 0x01);
        EXPECT_FALSE(replyCheckHolds(c.command, bad)) << name;
        EXPECT_FALSE(replyCheckHolds(c.command, good.chopped(1))) << name;  // too short
    }
    // The replies the windows take without a check never "hold".
    const Command unchecked[] = {
        Command::ReadSectorRecords,    Command::ReadParamBlock,     Command::ReadFlashBlock,
        Command::WriteFlashAllocation, Command::ReadCardListSector, Command::WriteCardRecord,
        Command::SetRingCount,         Command::SetRelayAndModes,   Command::SetPunchOptions,
        Command::WriteUnlockPassword,  Command::ClearOemPicture,    Command::SelectBuiltInPicture,
        Command::WritePictureSegment,
    };
    for (Command command : unchecked) {
        EXPECT_EQ(commandInfo(command).checkAt, -1) << commandInfo(command).name;
        EXPECT_FALSE(replyCheckHolds(command, hex("0507550552 0c03010e")))
            << commandInfo(command).name;
    }
    EXPECT_EQ(std::size(cases) + std::size(unchecked),
              static_cast<std::size_t>(Command::ReadOemCustomer) + 1);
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
