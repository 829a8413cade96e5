#include "link/paramblock.h"

#include <algorithm>

namespace corvane {

ParamBlock::ParamBlock() : bytes_(kSize, '\0') {}

ParamBlock::ParamBlock(QByteArrayView bytes) : ParamBlock() {
    const auto n = std::min<qsizetype>(bytes.size(), kSize);
    std::copy_n(bytes.data(), n, bytes_.data());
}

std::optional<ParamBlock> ParamBlock::fromReply(QByteArrayView reply) {
    if (reply.size() < kReplyBlockOffset + kSize) return std::nullopt;
    return ParamBlock(reply.sliced(kReplyBlockOffset, kSize));
}

std::array<std::uint8_t, 3> ParamBlock::clockTime() const {
    return {at(kClockTime), at(kClockTime + 1), at(kClockTime + 2)};
}

std::array<std::uint8_t, 3> ParamBlock::clockDate() const {
    return {at(kClockDate), at(kClockDate + 1), at(kClockDate + 2)};
}

void ParamBlock::setClockTime(std::uint8_t hh, std::uint8_t mm, std::uint8_t ss) {
    set(kClockTime, hh);
    set(kClockTime + 1, mm);
    set(kClockTime + 2, ss);
}

void ParamBlock::setClockDate(std::uint8_t yy, std::uint8_t mo, std::uint8_t dd) {
    set(kClockDate, dd);
    set(kClockDate + 1, mo);
    set(kClockDate + 2, yy);
}

FlashAllocation ParamBlock::flashAllocation() const {
    return {fksector(), dksector(), kjhmsector(), allsector()};
}

void ParamBlock::setFlashAllocation(const FlashAllocation& a) {
    setFksector(static_cast<std::uint8_t>(a.fksector));
    setDksector(static_cast<std::uint8_t>(a.dksector));
    setKjhmsector(static_cast<std::uint8_t>(a.kjhmsector));
    setAllsector(static_cast<std::uint8_t>(a.allsector));
}

std::uint16_t ParamBlock::punchLimit() const {
    return static_cast<std::uint16_t>(at(kPunchLimitHigh) << 8 | at(kPunchLimitLow));
}

void ParamBlock::setPunchLimit(std::uint16_t minutes) {
    set(kPunchLimitHigh, static_cast<std::uint8_t>(minutes >> 8));
    set(kPunchLimitLow, static_cast<std::uint8_t>(minutes & 0xFF));
}

QByteArray ParamBlock::bellTable(int t) const {
    return bytes_.mid(bellTableOffset(t), kBellTableSize);
}

void ParamBlock::setBellTable(int t, QByteArrayView table) {
    QByteArray fitted =
        table.first(std::min<qsizetype>(table.size(), kBellTableSize)).toByteArray();
    fitted.resize(kBellTableSize, '\0');
    bytes_.replace(bellTableOffset(t), kBellTableSize, fitted);
}

std::uint8_t ParamBlock::modeBits() const {
    std::uint8_t bits = 0;
    if (deviceMode()) bits |= modebit::kDoorAccess;
    if (fontMode()) bits |= modebit::kTraditional;
    if (bellMode()) bits |= modebit::kBellsAllowed;
    if (storageMode()) bits |= modebit::kSentToHost;
    return bits;
}

void ParamBlock::setModeBits(std::uint8_t bits) {
    setDeviceMode((bits & modebit::kDoorAccess) ? 1 : 0);
    setFontMode((bits & modebit::kTraditional) ? 1 : 0);
    setBellMode((bits & modebit::kBellsAllowed) ? 1 : 0);
    setStorageMode((bits & modebit::kSentToHost) ? 1 : 0);
}

}  // namespace corvane
