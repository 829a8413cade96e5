#pragma once
// A parameter block the tests and the simulated machines write: the product only
// reads ParamBlock, the setters live here. It holds nothing more than ParamBlock,
// so it passes wherever a ParamBlock is taken.

#include "link/paramblock.h"

namespace corvane::test {

class SimParamBlock : public ParamBlock {
  public:
    using ParamBlock::ParamBlock;
    SimParamBlock(const ParamBlock& block) : ParamBlock(block) {}  // NOLINT: implicit on purpose

    using ParamBlock::set;

    void setClockTime(std::uint8_t hh, std::uint8_t mm, std::uint8_t ss);
    // The date as it is shown: year, month, day (PB 7, 6, 5).
    void setClockDate(std::uint8_t yy, std::uint8_t mo, std::uint8_t dd);

    void setDeviceMode(std::uint8_t v) { set(kDeviceMode, v); }
    void setBellMode(std::uint8_t v) { set(kBellMode, v); }
    void setStorageMode(std::uint8_t v) { set(kStorageMode, v); }
    void setFontMode(std::uint8_t v) { set(kFontMode, v); }

    void setFksector(std::uint8_t v) { set(kFkSector, v); }
    void setDksector(std::uint8_t v) { set(kDkSector, v); }
    void setFlashAllocation(const FlashAllocation& a);

    // PB 37 high byte, PB 42 low byte.
    void setPunchLimit(std::uint16_t minutes);

    void setCardCount(std::uint16_t n) { setWord(kCardCount, n); }
    void setPunchCount(std::uint16_t n) { setWord(kPunchCount, n); }

    void setRelayTime(std::uint8_t seconds) { set(kRelayTime, seconds); }

    void setPunchOptions(std::uint8_t v) { set(kPunchOptions, v); }
    void setDisplayOptions(std::uint8_t v) { set(kDisplayOptions, v); }
    void setInvalidCardAlarm(std::uint8_t v) { set(kInvalidCardAlarm, v); }
    void setValidCardAlarm(std::uint8_t v) { set(kValidCardAlarm, v); }

    // Takes the first 20 bytes given; missing bytes are zeros.
    void setBellTable(int t, QByteArrayView table);
    void setRingCount(std::uint8_t n) { set(kRingCount, n); }

    // Stores 1 or 0 in each of the four mode bytes.
    void setModeBits(std::uint8_t bits);

  private:
    void setWord(int offset, std::uint16_t v) {
        set(offset, static_cast<std::uint8_t>(v >> 8));
        set(offset + 1, static_cast<std::uint8_t>(v & 0xFF));
    }
};

}  // namespace corvane::test
