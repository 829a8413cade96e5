#pragma once
// A machine's 128-byte parameter block: the one place that says which byte means
// what. The console reads it whole (ReadParamBlock) and changes field groups through
// other commands. The product only reads it; the simulated machines of the tests
// write theirs through a writer derived from it.
//
// One-byte fields are unsigned; the two-byte counts are unsigned 16-bit, high byte
// first. The clock and the bell times are packed BCD and are handed over as bytes.

#include "link/flashgeometry.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

class ParamBlock {
  public:
    static constexpr int kSize = 128;

    // The ReadParamBlock reply: the machine's number, one byte of the machine's, the
    // block, one more byte.
    static constexpr int kReplySize = 131;
    static constexpr int kReplyBlockOffset = 2;

    // Offsets in the block.
    static constexpr int kClockTime = 1;  // 3 bytes: hour, minute, second
    static constexpr int kClockDate = 5;  // 3 bytes: day, month, year
    static constexpr int kMachineNumber = 21;
    static constexpr int kDeviceMode = 26;   // 0 attendance, else door access
    static constexpr int kBellMode = 28;     // 0 bells forbidden, else allowed
    static constexpr int kStorageMode = 29;  // 0 kept in the machine, else sent to the host
    static constexpr int kFkSector = 32;
    static constexpr int kDkSector = 33;
    static constexpr int kKjhmSector = 34;
    static constexpr int kAllSector = 35;
    static constexpr int kPunchLimitHigh = 37;
    static constexpr int kPunchLimitLow = 42;
    static constexpr int kCardCount = 48;   // 2 bytes
    static constexpr int kPunchCount = 50;  // 2 bytes
    static constexpr int kRelayTime = 53;
    static constexpr int kFontMode = 58;  // 0 simplified characters, else traditional
    static constexpr int kPunchOptions = 59;
    static constexpr int kDisplayOptions = 61;
    static constexpr int kInvalidCardAlarm = 62;
    static constexpr int kValidCardAlarm = 63;
    static constexpr int kBellTable1 = 64;  // tables 2 and 3 follow at 84 and 104
    static constexpr int kRingCount = 124;

    static constexpr int kBellTableCount = 3;
    static constexpr int kBellEntries = 10;
    static constexpr int kBellTableSize = 2 * kBellEntries;
    // Where table t (1 to 3) begins, and the hour byte of its entry i (1 to 10); the
    // minute is the byte after it.
    static constexpr int bellTableOffset(int t) { return kBellTable1 + kBellTableSize * (t - 1); }
    static constexpr int bellEntryOffset(int t, int i) { return bellTableOffset(t) + 2 * (i - 1); }

    // All zeros.
    ParamBlock();
    // The first 128 bytes given; missing bytes are zeros.
    explicit ParamBlock(QByteArrayView bytes);
    // The block of a ReadParamBlock reply (reply bytes 2 to 129); nothing when the
    // reply is too short to hold it.
    static std::optional<ParamBlock> fromReply(QByteArrayView reply);

    const QByteArray& bytes() const { return bytes_; }
    std::uint8_t at(int offset) const { return static_cast<std::uint8_t>(bytes_[offset]); }

    // PB 1, 2, 3 in that order: hour, minute, second.
    std::array<std::uint8_t, 3> clockTime() const;
    // PB 5, 6, 7 in block order; shown as PB 7, PB 6, PB 5.
    std::array<std::uint8_t, 3> clockDate() const;

    std::uint8_t machineNumber() const { return at(kMachineNumber); }

    std::uint8_t deviceMode() const { return at(kDeviceMode); }
    std::uint8_t bellMode() const { return at(kBellMode); }
    std::uint8_t storageMode() const { return at(kStorageMode); }
    std::uint8_t fontMode() const { return at(kFontMode); }

    std::uint8_t fksector() const { return at(kFkSector); }
    std::uint8_t dksector() const { return at(kDkSector); }
    std::uint8_t kjhmsector() const { return at(kKjhmSector); }
    std::uint8_t allsector() const { return at(kAllSector); }
    FlashAllocation flashAllocation() const;

    // PB 37 * 256 + PB 42, in minutes; the four bytes between take no part in it.
    std::uint16_t punchLimit() const;

    std::uint16_t cardCount() const { return word(kCardCount); }
    std::uint16_t punchCount() const { return word(kPunchCount); }

    std::uint8_t relayTime() const { return at(kRelayTime); }

    std::uint8_t punchOptions() const { return at(kPunchOptions); }
    std::uint8_t displayOptions() const { return at(kDisplayOptions); }
    std::uint8_t invalidCardAlarm() const { return at(kInvalidCardAlarm); }
    std::uint8_t validCardAlarm() const { return at(kValidCardAlarm); }

    // Table t, 1 to 3: ten entries of hour and minute, packed BCD.
    QByteArray bellTable(int t) const;

    std::uint8_t ringCount() const { return at(kRingCount); }

    // The four modes as the relay-and-modes command carries them: bit 7 door access,
    // bit 6 traditional characters, bit 5 bells allowed, bit 4 records sent to the
    // host.
    std::uint8_t modeBits() const;

  protected:
    // For a writer derived from it.
    void set(int offset, std::uint8_t value) { bytes_[offset] = static_cast<char>(value); }

  private:
    std::uint16_t word(int offset) const {
        return static_cast<std::uint16_t>(at(offset) << 8 | at(offset + 1));
    }

    QByteArray bytes_;
};

// The bits of the relay-and-modes command's mode byte.
namespace modebit {
constexpr std::uint8_t kDoorAccess = 0x80;
constexpr std::uint8_t kTraditional = 0x40;
constexpr std::uint8_t kBellsAllowed = 0x20;
constexpr std::uint8_t kSentToHost = 0x10;
}  // namespace modebit

// The bits of the punch options (PB 59).
namespace punchoption {
constexpr std::uint8_t kWithoutCardList = 0x80;
constexpr std::uint8_t kRecordInvalidCards = 0x40;
constexpr std::uint8_t kAlarmInvalidCard = 0x20;
constexpr std::uint8_t kAlarmValidCard = 0x10;
constexpr std::uint8_t kAlarmRepeatedPunch = 0x08;
}  // namespace punchoption

// The bits of the display options (PB 61).
namespace displayoption {
constexpr std::uint8_t kShowBootPicture = 0x80;
constexpr std::uint8_t kStaffNumberBcd = 0x40;
}  // namespace displayoption

// An alarm beep byte (PB 62, 63): the number of beeps in the high nibble, the length
// of one beep in seconds in the low nibble.
constexpr int alarmBeepCount(std::uint8_t b) {
    return b >> 4;
}
constexpr int alarmBeepLength(std::uint8_t b) {
    return b & 0x0F;
}
constexpr std::uint8_t alarmBeep(int count, int length) {
    return static_cast<std::uint8_t>(((count & 0x0F) << 4) | (length & 0x0F));
}

}  // namespace corvane
