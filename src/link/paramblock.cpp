/*
 * Copies raw bytes into a block that is 128 bytes long whatever the input, so the named offsets
 * stay in range; multi-byte fields and mode flags are decoded from it at each call.
 */
#include "link/paramblock.h"

#include <algorithm>

namespace corvane {

ParamBlock::ParamBlock() : bytes_(kSize, '\0') {}

ParamBlock::ParamBlock(QByteArrayView bytes) : ParamBlock() {
    // Input past 128 bytes is ignored; a shorter one leaves the delegated constructor's zeros in
    // the tail.
    const auto n = std::min<qsizetype>(bytes.size(), kSize);
    std::copy_n(bytes.data(), n, bytes_.data());
}

std::optional<ParamBlock> ParamBlock::fromReply(QByteArrayView reply) {
    // 130 bytes suffice: the reply's last byte is not needed.
    if (reply.size() < kReplyBlockOffset + kSize) return std::nullopt;
    return ParamBlock(reply.sliced(kReplyBlockOffset, kSize));
}

std::array<std::uint8_t, 3> ParamBlock::clockTime() const {
    return {at(kClockTime), at(kClockTime + 1), at(kClockTime + 2)};
}

std::array<std::uint8_t, 3> ParamBlock::clockDate() const {
    return {at(kClockDate), at(kClockDate + 1), at(kClockDate + 2)};
}

FlashAllocation ParamBlock::flashAllocation() const {
    return {fksector(), dksector(), kjhmsector(), allsector()};
}

std::uint16_t ParamBlock::punchLimit() const {
    // High byte 0x01 and low byte 0x2C give 300.
    return static_cast<std::uint16_t>(at(kPunchLimitHigh) << 8 | at(kPunchLimitLow));
}

QByteArray ParamBlock::bellTable(int t) const {
    return bytes_.mid(bellTableOffset(t), kBellTableSize);
}

std::uint8_t ParamBlock::modeBits() const {
    std::uint8_t bits = 0;
    // Any nonzero mode byte sets its bit: door access and bells alone give 0xA0.
    if (deviceMode()) bits |= modebit::kDoorAccess;
    if (fontMode()) bits |= modebit::kTraditional;
    if (bellMode()) bits |= modebit::kBellsAllowed;
    if (storageMode()) bits |= modebit::kSentToHost;
    return bits;
}

}  // namespace corvane
