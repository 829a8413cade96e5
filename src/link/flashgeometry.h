#pragma once
// The layout of a machine's flash: 128 sectors of 4096 bytes, byte addresses sent
// as three bytes high first, the 1000-byte blocks in which it is read, and the
// card-list, punch and picture regions that begin at the sectors its parameter
// block names.

#include "link/commands.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <functional>
#include <utility>

namespace corvane {

namespace flash {

constexpr int kSize = 524288;
constexpr int kSectorSize = 4096;
constexpr int kSectorCount = 128;
// The last byte address; the end of every block loop.
constexpr int kEnd = kSize - 1;

// ReadFlashBlock returns this many data bytes from the address asked for.
constexpr int kBlockSize = 1000;
constexpr int kBlockReplySize = 1007;
// Where the echoed address and the data stand in a block reply.
constexpr int kReplyEchoOffset = 1;
constexpr int kReplyDataOffset = 5;

constexpr int kCardRecordSize = 16;
constexpr int kPunchRecordSize = 12;
constexpr int kCardsPerSector = kSectorSize / kCardRecordSize;

constexpr int sectorStart(int sector) {
    return sector * kSectorSize;
}

}  // namespace flash

// A byte address as it goes on the wire: A2 = bits 18 to 16, A1 = bits 15 to 8,
// A0 = bits 7 to 0.
struct FlashAddress {
    std::uint8_t a2 = 0;
    std::uint8_t a1 = 0;
    std::uint8_t a0 = 0;

    static FlashAddress of(int address);
    static FlashAddress ofSector(int sector) { return of(flash::sectorStart(sector)); }
    // A2 * 65536 + A1 * 256 + A0.
    int value() const { return a2 * 65536 + a1 * 256 + a0; }
    // The three bytes, for the parameters of ReadFlashBlock.
    QByteArray bytes() const;
    friend bool operator==(const FlashAddress&, const FlashAddress&) = default;
};

// The first sectors of the three regions and the sector count, as PB 32 to 35 of the
// parameter block hold them.
struct FlashAllocation {
    int fksector = 0;    // first sector of the card list
    int dksector = 0;    // first sector of the punch records
    int kjhmsector = 0;  // first sector of the boot picture
    int allsector = 0;   // sectors of the flash

    // (dksector - fksector) * 256 entries; negative when the borders are out of order.
    int cardCapacity() const;
    // The greatest whole number not above (kjhmsector - dksector) * 4096 / 12.
    int punchCapacity() const;
    // The order the allocation editor writes: fksector <= dksector < kjhmsector.
    bool inWritableOrder() const { return fksector <= dksector && dksector < kjhmsector; }

    int cardListStart() const { return flash::sectorStart(fksector); }
    int punchStart() const { return flash::sectorStart(dksector); }
    int pictureStart() const { return flash::sectorStart(kjhmsector); }
    // Where entry k (from 0) of the card list and record k of the punches begin.
    int cardEntryAddress(int k) const { return cardListStart() + flash::kCardRecordSize * k; }
    int punchRecordAddress(int k) const { return punchStart() + flash::kPunchRecordSize * k; }

    friend bool operator==(const FlashAllocation&, const FlashAllocation&) = default;
};

// What a new machine is given: the card list in sectors 0 to 31, punches up to 126,
// the picture in 127.
constexpr FlashAllocation kDefaultAllocation{0, 32, 127, 128};

// The pieces of a ReadFlashBlock reply; both need a reply of 1005 bytes or more.
FlashAddress flashBlockEcho(QByteArrayView reply);
QByteArrayView flashBlockData(QByteArrayView reply);

// Whether a block reply is the block asked for: byte 0 names the machine addressed and
// bytes 1 to 3 echo the address asked for. Any other reply (a late one to an earlier
// request, another machine's, a damaged one) is no block of the transfer.
bool blockReplyMatches(QByteArrayView reply, std::uint8_t machine, const FlashAddress& address);

// How a block reply is awaited: as ReadFlashBlock's own wait, but the port goes on
// listening after a reply was read, so that the block asked for may still come after
// a reply that was not it. BlockReplyGate says which of the replies count.
ReplyWait flashBlockReplyWait();

// Which replies a window awaiting one block takes. After a request it awaits the first
// reply that begins to arrive; when that one is not the block asked for, it is dropped
// and the next one is awaited in its place, and so on. A reply whose bytes begin only
// after the wait for the last one gave up is not awaited (it came too late), nor is
// anything once the block was taken.
class BlockReplyGate {
  public:
    // A block was asked for.
    void asked(std::uint8_t machine, const FlashAddress& address);
    // A reply begins to arrive: whether it is awaited.
    bool begins();
    // The reply read: whether it is the block asked for, from the machine asked.
    bool takes(QByteArrayView reply);

  private:
    std::uint8_t machine_ = 0;
    FlashAddress address_;
    bool open_ = false;    // the next reply to begin is awaited
    bool inWait_ = false;  // the reply now arriving is awaited
};

// Cuts consecutive blocks into fixed-size records, carrying the bytes of a record
// that straddles two blocks over to the next.
class RecordCutter {
  public:
    // Called once per whole record, in order; false stops the cut.
    using Sink = std::function<bool(QByteArrayView record)>;

    explicit RecordCutter(int recordSize) : size_(recordSize) {}

    void reset() { carry_.clear(); }
    int carryCount() const { return static_cast<int>(carry_.size()); }
    const QByteArray& carry() const { return carry_; }
    // Puts back a carry taken from carry(), for a block that is to be cut once more.
    void restore(QByteArray carry) { carry_ = std::move(carry); }

    // Hands over every record the block completes. When the sink stops the cut, the
    // carry stays as it was before this block. Returns whether the whole block was cut.
    bool cut(QByteArrayView block, const Sink& sink);

  private:
    int size_;
    QByteArray carry_;
};

}  // namespace corvane
