#include "cards/downloadcount.h"

#include "link/paramblock.h"

namespace corvane::cards {

namespace {
// A write reply: the machine's number, one byte, the count, one byte.
constexpr int kWriteReplySize = 5;
// What is kept of the bytes that arrive: a block, with room for a late write reply
// and a late block ahead of it.
constexpr qsizetype kArrivedKept = 4 * ParamBlock::kReplySize;
}  // namespace

void DownloadCount::restart() {
    fresh_ = false;
    earlierStart_ = inFlight_;
}

void DownloadCount::asked(std::uint8_t machine, std::int64_t nowMs) {
    if (machine != machine_) counted_ = false;
    machine_ = machine;
    asking_ = true;
    // A count is awaited as long as a write: a machine busy storing the record in flight
    // answers it behind the record, and a machine slow to answer at all answers it
    // late; asked again meanwhile, it would answer twice, and the second answer would
    // be taken for the next record's.
    askedUntilMs_ = nowMs + kWriteDeadlineMs;
    arrived_.clear();
}

bool DownloadCount::asking(std::int64_t nowMs) const {
    return asking_ && nowMs < askedUntilMs_;
}

std::optional<DownloadCount::Answer> DownloadCount::arrived(QByteArrayView bytes) {
    if (!asking_) return std::nullopt;
    arrived_.append(bytes);
    if (arrived_.size() > kArrivedKept) arrived_.remove(0, arrived_.size() - kArrivedKept);
    // The block may come behind a late reply to the record in flight: it is looked for
    // wherever it begins. The machine counted before that record shows its card list
    // where it was found then, with a count the list can hold; a reply ahead does not.
    for (qsizetype at = 0; at + ParamBlock::kReplySize <= arrived_.size(); ++at) {
        if (std::uint8_t(arrived_[at]) != machine_) continue;
        const QByteArrayView reply = QByteArrayView(arrived_).sliced(at, ParamBlock::kReplySize);
        const auto block = ParamBlock::fromReply(reply);
        if (!block) continue;
        const int capacity = block->flashAllocation().cardCapacity();
        const int count = block->cardCount();
        if (inFlight_ && counted_ && (capacity != capacity_ || count > capacity)) continue;

        Answer answer{count, reply.first(6).toByteArray(), false};
        if (inFlight_) {
            // A write reply of the machine right ahead of the block answers the record as
            // any write reply does, whatever the count says.
            const bool replyAhead =
                at >= kWriteReplySize && std::uint8_t(arrived_[at - kWriteReplySize]) == machine_;
            answer.recordTaken = replyAhead || count > count_;
        }
        counted_ = fresh_ = true;
        count_ = count;
        capacity_ = capacity;
        // A record taken stays in flight until the window has taken it in.
        if (!answer.recordTaken) inFlight_ = false;
        asking_ = false;
        arrived_.clear();
        return answer;
    }
    return std::nullopt;
}

void DownloadCount::recordSent(std::uint8_t machine, const CardListRecord& record) {
    machine_ = machine;
    inFlight_ = true;
    earlierStart_ = false;
    record_ = record;
    asking_ = false;
    arrived_.clear();
}

void DownloadCount::recordAnswered(int count) {
    inFlight_ = false;
    count_ = count;
}

}  // namespace corvane::cards
