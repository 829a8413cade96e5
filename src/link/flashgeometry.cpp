#include "link/flashgeometry.h"

#include <algorithm>

namespace corvane {

FlashAddress FlashAddress::of(int address) {
    return {static_cast<std::uint8_t>((address >> 16) & 0xFF),
            static_cast<std::uint8_t>((address >> 8) & 0xFF),
            static_cast<std::uint8_t>(address & 0xFF)};
}

QByteArray FlashAddress::bytes() const {
    QByteArray b(3, '\0');
    b[0] = static_cast<char>(a2);
    b[1] = static_cast<char>(a1);
    b[2] = static_cast<char>(a0);
    return b;
}

int FlashAllocation::cardCapacity() const {
    return (dksector - fksector) * flash::kCardsPerSector;
}

int FlashAllocation::punchCapacity() const {
    const int bytes = (kjhmsector - dksector) * flash::kSectorSize;
    // Floor, not truncation: a border read back out of order gives the capacity
    // below, as the whole part of a negative quotient would be shown.
    int q = bytes / flash::kPunchRecordSize;
    if (bytes % flash::kPunchRecordSize != 0 && bytes < 0) --q;
    return q;
}

FlashAddress flashBlockEcho(QByteArrayView reply) {
    const int at = flash::kReplyEchoOffset;
    return {static_cast<std::uint8_t>(reply[at]), static_cast<std::uint8_t>(reply[at + 1]),
            static_cast<std::uint8_t>(reply[at + 2])};
}

QByteArrayView flashBlockData(QByteArrayView reply) {
    return reply.sliced(flash::kReplyDataOffset, flash::kBlockSize);
}

bool blockReplyMatches(QByteArrayView reply, std::uint8_t machine, const FlashAddress& address) {
    return reply.size() >= flash::kBlockReplySize &&
           static_cast<std::uint8_t>(reply[0]) == machine && flashBlockEcho(reply) == address;
}

ReplyWait flashBlockReplyWait() {
    ReplyWait wait = replyWaitOf(Command::ReadFlashBlock);
    wait.stream = true;
    return wait;
}

void BlockReplyGate::asked(std::uint8_t machine, const FlashAddress& address) {
    machine_ = machine;
    address_ = address;
    open_ = true;
    inWait_ = false;
}

bool BlockReplyGate::begins() {
    inWait_ = open_;
    open_ = false;
    return inWait_;
}

bool BlockReplyGate::takes(QByteArrayView reply) {
    if (!inWait_) return false;
    inWait_ = false;
    if (blockReplyMatches(reply, machine_, address_)) return true;
    open_ = true;
    return false;
}

bool RecordCutter::cut(QByteArrayView block, const Sink& sink) {
    QByteArray pending = carry_;
    qsizetype at = 0;
    if (!pending.isEmpty()) {
        const qsizetype need = std::min<qsizetype>(size_ - pending.size(), block.size());
        pending.append(block.first(need));
        at = need;
        if (pending.size() < size_) {
            carry_ = pending;
            return true;
        }
        if (!sink(pending)) return false;
    }
    for (; at + size_ <= block.size(); at += size_) {
        if (!sink(block.sliced(at, size_))) return false;
    }
    carry_ = block.sliced(at).toByteArray();
    return true;
}

}  // namespace corvane
