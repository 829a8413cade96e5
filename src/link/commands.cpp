#include "link/commands.h"

#include <array>
#include <cassert>

namespace corvane {

namespace {

using namespace Qt::Literals::StringLiterals;
constexpr QByteArrayView none;
const QByteArrayView k55("\x55", 1);
const QByteArrayView k00("\x00", 1);

// clang-format off
const std::array<CommandInfo, 26> kCommands = {{
    // command                      name                    code  fixed params len   pad    check                       N     M     T     K
    {Command::SetMachineNumber,     "SetMachineNumber",     0x07, k55,  1,     0,    true,  CheckRule::AddressAndFrame, 5,    8,    1000,   4},
    {Command::FindMachine,          "FindMachine",          0x01, none, 0,     0,    true,  CheckRule::AddressAndFrame, 4,    4,    1000,   3},
    {Command::ReadLastCard,         "ReadLastCard",         0x0B, none, 0,     0,    true,  CheckRule::AddressAndFrame, 8,    10,   1000,   7},
    {Command::ReadPunchCountLegacy, "ReadPunchCountLegacy", 0xBB, k00,  0,     0,    true,  CheckRule::AddressAndFrame, 6,    10,   1000,   5},
    {Command::ReadSectorRecords,    "ReadSectorRecords",    0xBB, none, 1,     0,    true,  CheckRule::AddressAndFrame, 16,   16,   2000,  -1},
    {Command::SetClock,             "SetClock",             0x08, none, 7,     0,    true,  CheckRule::AddressAndFrame, 4,    4,    3000,   3},
    {Command::ReadParamBlock,       "ReadParamBlock",       0x10, none, 0,     0,    true,  CheckRule::AddressAndFrame, 131,  131,  1000,  -1},
    {Command::ReadFlashBlock,       "ReadFlashBlock",       0x05, none, 3,     0,    true,  CheckRule::AddressAndFrame, 1007, 1007, 1000,  -1},
    {Command::WriteFlashAllocation, "WriteFlashAllocation", 0x16, none, 4,     0,    true,  CheckRule::AddressAndFrame, 4,    4,    1000,  -1},
    {Command::ClearPunchRecords,    "ClearPunchRecords",    0x06, none, 0,     0,    false, CheckRule::AddressAndFrame, 4,    4,    1000,   3},
    {Command::ClearCardList,        "ClearCardList",        0x0C, none, 0,     0,    false, CheckRule::AddressAndFrame, 4,    4,    1000,   3},
    {Command::ReadCardCountLegacy,  "ReadCardCountLegacy",  0xCC, k00,  0,     0,    true,  CheckRule::AddressAndFrame, 6,    10,   1000,   5},
    {Command::ReadCardListSector,   "ReadCardListSector",   0xCC, none, 1,     0,    true,  CheckRule::AddressAndFrame, 20,   20,   2000,  -1},
    {Command::WriteCardRecord,      "WriteCardRecord",      0x03, none, 16,    0,    true,  CheckRule::FrameOnly,       5,    5,    3000,  -1},
    // CC stands for the code of the bell table written, which the caller gives.
    {Command::WriteBellTable,       "WriteBellTable",       0xCC, none, 20,    0,    true,  CheckRule::AddressAndFrame, 4,    4,    9000,   3},
    {Command::SetRingCount,         "SetRingCount",         0x3E, none, 1,     0,    true,  CheckRule::AddressAndFrame, 5,    5,    9000,  -1},
    {Command::RingBell,             "RingBell",             0x17, none, 3,     0x05, true,  CheckRule::AddressAndFrame, 7,    7,    1000,   6},
    {Command::SetRelayAndModes,     "SetRelayAndModes",     0x09, none, 6,     0,    true,  CheckRule::AddressAndFrame, 4,    4,    1000,  -1},
    {Command::SetPunchOptions,      "SetPunchOptions",      0x11, none, 6,     0,    true,  CheckRule::AddressAndFrame, 4,    4,    1000,  -1},
    {Command::ReadUnlockPassword,   "ReadUnlockPassword",   0x12, none, 0,     0,    true,  CheckRule::AddressAndFrame, 8,    10,   1000,   7},
    {Command::WriteUnlockPassword,  "WriteUnlockPassword",  0x13, none, 4,     0,    true,  CheckRule::AddressAndFrame, 4,    10,   1000,  -1},
    {Command::ClearOemPicture,      "ClearOemPicture",      0x40, k55,  0,     0,    true,  CheckRule::AddressAndFrame, 5,    5,    1000,  -1},
    {Command::SelectBuiltInPicture, "SelectBuiltInPicture", 0x40, k00,  0,     0,    true,  CheckRule::AddressAndFrame, 5,    5,    1000,  -1},
    {Command::WritePictureSegment,  "WritePictureSegment",  0x55, none, 17,    0x13, true,  CheckRule::AddressAndFrame, 4,    5,    10000, -1},
    {Command::ReadFirmwareSerial,   "ReadFirmwareSerial",   0x80, none, 0,     0,    true,  CheckRule::AddressAndFrame, 12,   16,   1000,  11},
    {Command::ReadOemCustomer,      "ReadOemCustomer",      0x82, none, 0,     0,    true,  CheckRule::AddressAndFrame, 12,   16,   1000,  11},
}};
// clang-format on

}  // namespace

const CommandInfo& commandInfo(Command command) {
    const auto& info = kCommands[static_cast<std::size_t>(command)];
    assert(info.command == command);
    return info;
}

QByteArray commandFrame(Command command, std::uint8_t address, QByteArrayView params) {
    return commandFrame(command, address, params, commandInfo(command).code);
}

QByteArray commandFrame(Command command, std::uint8_t address, QByteArrayView params,
                        std::uint8_t code) {
    const CommandInfo& info = commandInfo(command);
    // A frame with other parameter bytes than its command takes is a fault of the caller.
    Q_ASSERT_X(params.size() == info.paramCount, info.name, "parameter bytes of the frame");
    QByteArray frame;
    frame.reserve(3 + info.fixedParams.size() + params.size());
    frame.append('\0');  // the length byte, filled below
    frame.append(static_cast<char>(code));
    frame.append(info.fixedParams);
    frame.append(params);
    const auto length = static_cast<std::uint8_t>(frame.size() + 1);
    frame[0] = static_cast<char>(info.lengthAsSent ? info.lengthAsSent : length);
    std::uint8_t check = info.check == CheckRule::AddressAndFrame ? address : 0;
    for (char b : frame) check ^= static_cast<std::uint8_t>(b);
    frame.append(static_cast<char>(check));
    return frame;
}

bool replyCheckHolds(QByteArrayView reply, int k) {
    if (k < 0 || reply.size() <= k) return false;
    std::uint8_t x = 0;
    for (int i = 0; i < k; ++i) x ^= static_cast<std::uint8_t>(reply[i]);
    return x == static_cast<std::uint8_t>(reply[k]);
}

bool replyCheckHolds(Command command, QByteArrayView reply) {
    return replyCheckHolds(reply, commandInfo(command).checkAt);
}

ReplyWait replyWaitOf(Command command) {
    const CommandInfo& info = commandInfo(command);
    return ReplyWait{info.awaited, info.readLimit, info.deadlineMs};
}

ReplyWait yieldingWaitOf(Command command) {
    ReplyWait wait = replyWaitOf(command);
    wait.yields = true;
    return wait;
}

QByteArray setMachineNumberFrame(std::uint8_t present, std::uint8_t next) {
    const char nn = static_cast<char>(next);
    return commandFrame(Command::SetMachineNumber, present, QByteArrayView(&nn, 1));
}

QByteArray probeFrame(std::uint8_t machine) {
    return setMachineNumberFrame(machine, machine);
}

std::uint8_t packedBcd(int value) {
    return static_cast<std::uint8_t>(((value / 10) % 10) << 4 | (value % 10));
}

QByteArray setClockFrame(std::uint8_t machine, const QDateTime& localTime) {
    const QDate d = localTime.date();
    const QTime t = localTime.time();
    const char params[7] = {
        static_cast<char>(packedBcd(d.year() % 100)),
        static_cast<char>(packedBcd(d.month())),
        static_cast<char>(packedBcd(d.day())),
        static_cast<char>(packedBcd(t.hour())),
        static_cast<char>(packedBcd(t.minute())),
        static_cast<char>(packedBcd(t.second())),
        static_cast<char>(packedBcd(1)),
    };
    return commandFrame(Command::SetClock, machine, QByteArrayView(params, 7));
}

}  // namespace corvane
