#pragma once
// What the bulk download knows of the card count of the machine it writes to: whose
// count it is, the request that read it, and the record in flight.
//
// The count is the machine's own, read for this download: at its start, and again
// whenever the records are to go to a machine it has not counted. A record goes out
// only once such a count is known, so that after a stall the machine's count can tell
// whether the record in flight was stored. Only one count request is out at a time:
// a record never goes while an earlier request may still be answered, so that the
// reply to a record is never the tail of a count.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace corvane::cards {

class DownloadCount {
  public:
    // How long a record's reply, and a count request's, may take to come.
    static constexpr int kWriteDeadlineMs = 20000;

    // Nothing known: the next record waits for a count of its machine.
    void forget();

    // Holds a count of `machine` read in this download.
    bool holdsCountOf(std::uint8_t machine) const { return known_ && machine_ == machine; }
    int count() const { return count_; }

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

    // The record went out to `machine`; its reply names one card more than count() if
    // the machine stored it.
    void recordSent(std::uint8_t machine);
    bool recordInFlight() const { return inFlight_; }
    // The record in flight was answered (a write reply from its machine, or a count
    // that shows it stored): the machine now holds `count` cards.
    void recordAnswered(int count);

  private:
    bool known_ = false;
    std::uint8_t machine_ = 0;
    int count_ = 0;
    // The card capacity of the machine counted, which its block must show again.
    int capacity_ = 0;

    bool asking_ = false;
    std::int64_t askedUntilMs_ = 0;
    QByteArray arrived_;

    bool inFlight_ = false;
};

}  // namespace corvane::cards
