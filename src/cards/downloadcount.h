#pragma once
// What the bulk download knows of the card count of the machine it writes to: whose
// count it is, whether it was read for this download, the request out for it, and the
// record in flight.
//
// The count is the machine's own, read for this download: at its start, and again
// whenever the records are to go to a machine it has not counted. A record goes out
// only once such a count is known, so that after a stall the machine's count can tell
// whether the record in flight was stored. Only one count request is out at a time:
// a record never goes while an earlier request may still be answered, so that the
// reply to a record is never the head of a count. A download started again keeps
// what is still out on the line: a count asked is awaited, not asked twice, and a
// record in flight is settled (its reply, or a count) before anything else goes.

#include "common/cardrecord.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace corvane::cards {

class DownloadCount {
  public:
    // How long a record's reply, and a count request's, may take to come.
    static constexpr int kWriteDeadlineMs = 20000;

    // A new download: the count read before is not this download's.
    void restart();

    // Holds a count of `machine` read in this download.
    bool holdsCountOf(std::uint8_t machine) const {
        return counted_ && fresh_ && machine_ == machine;
    }

    // A count request went out to `machine`.
    void asked(std::uint8_t machine, std::int64_t nowMs);
    // A count request went out and its answer may still come.
    bool asking(std::int64_t nowMs) const;
    // The machine that was asked, or that the record in flight went to.
    std::uint8_t machine() const { return machine_; }

    // What came in answer to the count request, once the bytes that arrived hold it.
    struct Answer {
        int count = 0;
        // The first bytes of the block, for the reply box.
        QByteArray shown;
        // The record in flight: stored by the machine's count, or answered by a write
        // reply that came ahead of the block.
        bool recordTaken = false;
    };
    // Bytes that arrived since the request; the answer once they hold the machine's
    // block, and nothing before or after.
    std::optional<Answer> arrived(QByteArrayView bytes);

    // The record went out to `machine`: if the machine stores it, it holds one card
    // more than the count read before.
    void recordSent(std::uint8_t machine, const CardListRecord& record);
    bool recordInFlight() const { return inFlight_; }
    const CardListRecord& record() const { return record_; }
    // The record in flight was sent by a download that has started again since.
    bool recordOfEarlierStart() const { return inFlight_ && earlierStart_; }
    // The record in flight was answered (a write reply from its machine, or a count
    // that shows it stored): the machine now holds `count` cards.
    void recordAnswered(int count);

  private:
    // A count of machine_ was read (counted_), and for this download (fresh_).
    bool counted_ = false;
    bool fresh_ = false;
    std::uint8_t machine_ = 0;
    int count_ = 0;
    // The card capacity of the machine counted, which its block must show again.
    int capacity_ = 0;

    bool asking_ = false;
    std::int64_t askedUntilMs_ = 0;
    QByteArray arrived_;

    bool inFlight_ = false;
    bool earlierStart_ = false;
    CardListRecord record_;
};

}  // namespace corvane::cards
