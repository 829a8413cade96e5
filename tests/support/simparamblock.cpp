#include "support/simparamblock.h"

namespace corvane::test {

void SimParamBlock::setClockTime(std::uint8_t hh, std::uint8_t mm, std::uint8_t ss) {
    set(kClockTime, hh);
    set(kClockTime + 1, mm);
    set(kClockTime + 2, ss);
}

void SimParamBlock::setClockDate(std::uint8_t yy, std::uint8_t mo, std::uint8_t dd) {
    set(kClockDate, dd);
    set(kClockDate + 1, mo);
    set(kClockDate + 2, yy);
}

void SimParamBlock::setFlashAllocation(const FlashAllocation& a) {
    set(kFkSector, static_cast<std::uint8_t>(a.fksector));
    set(kDkSector, static_cast<std::uint8_t>(a.dksector));
    set(kKjhmSector, static_cast<std::uint8_t>(a.kjhmsector));
    set(kAllSector, static_cast<std::uint8_t>(a.allsector));
}

void SimParamBlock::setPunchLimit(std::uint16_t minutes) {
    set(kPunchLimitHigh, static_cast<std::uint8_t>(minutes >> 8));
    set(kPunchLimitLow, static_cast<std::uint8_t>(minutes & 0xFF));
}

void SimParamBlock::setBellTable(int t, QByteArrayView table) {
    for (int i = 0; i < kBellTableSize; ++i)
        set(bellTableOffset(t) + i, i < table.size() ? static_cast<std::uint8_t>(table[i]) : 0);
}

void SimParamBlock::setModeBits(std::uint8_t bits) {
    setDeviceMode((bits & modebit::kDoorAccess) ? 1 : 0);
    setFontMode((bits & modebit::kTraditional) ? 1 : 0);
    setBellMode((bits & modebit::kBellsAllowed) ? 1 : 0);
    setStorageMode((bits & modebit::kSentToHost) ? 1 : 0);
}

}  // namespace corvane::test
