#pragma once
// Every command the programs send, in one table: its code, how its frame is built,
// whether the pad byte follows, how many reply bytes are awaited and read, the
// deadline of the wait, and where the reply's check byte stands.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <cstdint>

namespace corvane {

enum class Command {
    SetMachineNumber,
    FindMachine,
    ReadLastCard,
    ReadPunchCountLegacy,
    ReadSectorRecords,
    SetClock,
    ReadParamBlock,
    ReadFlashBlock,
    WriteFlashAllocation,
    ClearPunchRecords,
    ClearCardList,
    ReadCardCountLegacy,
    ReadCardListSector,
    WriteCardRecord,
    WriteBellTable,
    SetRingCount,
    RingBell,
    SetRelayAndModes,
    SetPunchOptions,
    ReadUnlockPassword,
    WriteUnlockPassword,
    ClearOemPicture,
    SelectBuiltInPicture,
    WritePictureSegment,
    ReadFirmwareSerial,
    ReadOemCustomer,
};

// How the check byte of a frame is made.
enum class CheckRule {
    AddressAndFrame,  // XOR of the address byte and every frame byte before it
    FrameOnly,        // XOR of the frame bytes alone
};

struct CommandInfo {
    Command command;
    const char* name;
    std::uint8_t code;
    // The frame's first parameter bytes that never change (55 of the renumbering).
    QByteArrayView fixedParams;
    // Total parameter bytes after the fixed ones.
    int paramCount;
    // The length byte as sent when it is not the frame's own length; 0 otherwise.
    std::uint8_t lengthAsSent;
    bool padded;
    CheckRule check;
    int awaited;     // reply bytes awaited (N)
    int readLimit;   // reply bytes read at most (M)
    int deadlineMs;  // how long the reply is awaited (T)
    // Where the reply's check byte stands, the XOR of the reply bytes before it (K);
    // -1 where the reply is taken without a check.
    int checkAt;
};

const CommandInfo& commandInfo(Command command);

// The frame through its check byte, for the given address byte. `params` are the
// bytes after the command code and its fixed bytes.
QByteArray commandFrame(Command command, std::uint8_t address, QByteArrayView params = {});
// The same with `code` in place of the command's own, for a command whose code names
// what it writes (WriteBellTable: the code of the bell table).
QByteArray commandFrame(Command command, std::uint8_t address, QByteArrayView params,
                        std::uint8_t code);

// The XOR of bytes 0 to k-1 of a reply equals byte k. False when the reply is shorter.
bool replyCheckHolds(QByteArrayView reply, int k);
// The check of a reply to `command` at the command's check position. False when the
// command's reply has no check byte or the reply is too short to hold it.
bool replyCheckHolds(Command command, QByteArrayView reply);

// The reply wait of a command as one window performs it.
struct ReplyWait {
    int awaited;
    int readLimit;
    int deadlineMs;
    // Whether the program's other events run while the reply is awaited.
    bool yields = false;
    // For frame streams: the receive event is raised again while bytes stay buffered.
    bool stream = false;
};

ReplyWait replyWaitOf(Command command);
// The same wait, with the program's other events running meanwhile.
ReplyWait yieldingWaitOf(Command command);

// Frames of the console's small windows.
QByteArray setMachineNumberFrame(std::uint8_t present, std::uint8_t next);
// A machine asked to take the number it has answers with that number.
QByteArray probeFrame(std::uint8_t machine);
QByteArray setClockFrame(std::uint8_t machine, const QDateTime& localTime);

// Two decimal digits in one byte, the tens in the high nibble.
std::uint8_t packedBcd(int value);

}  // namespace corvane
