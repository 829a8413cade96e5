/*
 * Pins down the arithmetic of the flash layout and the cutting of a block stream into records. The
 * geometry tests compare exact numbers, which fix 4096 bytes to a sector, 16 to a card entry and
 * 12 to a punch record. The cutter tests pass blocks in order to one RecordCutter, whose carry
 * links a cut to the next until reset() drops it.
 */
#include "link/flashgeometry.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace corvane {
namespace {

// Base 256, high byte first: 523000 = 7 * 65536 + 250 * 256 + 248. Both directions are checked, so
// of() and value() must stay inverse.
TEST(FlashGeometryTest, AddressesSplitIntoThreeBytes) {
    struct Case {
        int address;
        FlashAddress bytes;
    };
    for (const auto& c : std::initializer_list<Case>{
             {0, {0, 0, 0}},
             {1000, {0, 3, 232}},
             {131072, {2, 0, 0}},
             {523000, {7, 250, 248}},
             {flash::kEnd, {7, 255, 255}},
         }) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(FlashAddress::of(c.address), c.bytes);
        EXPECT_EQ(c.bytes.value(), c.address);
    }
    // The first byte of sector s: A2 = s div 16, A1 = (s mod 16) * 16, A0 = 0.
    EXPECT_EQ(FlashAddress::ofSector(32), (FlashAddress{2, 0, 0}));
    EXPECT_EQ(FlashAddress::ofSector(127), (FlashAddress{7, 240, 0}));
    EXPECT_EQ(FlashAddress::of(523000).bytes(), QByteArray("\x07\xFA\xF8"));
}

// A capacity is the difference of two sector numbers times 4096 over the record size. The default
// gives 32 * 256 = 8192 cards and 95 * 4096 / 12 = 32426.67, so 32426 punches. Sectors out of
// order give a negative capacity, not an error, and the division rounds down rather than toward
// zero.
TEST(FlashGeometryTest, CapacitiesOfAllocations) {
    struct Case {
        FlashAllocation allocation;
        int cards, punches;
        bool writable;
    };
    for (const auto& c : std::initializer_list<Case>{
             {kDefaultAllocation, 8192, 32426, true},
             {{10, 10, 127, 128}, 0, 39936, true},
             {{0, 0, 128, 128}, 0, 43690, true},
             {{0, 127, 128, 128}, 32512, 341, true},
             {{20, 10, 127, 128}, -2560, 39936, false},
             {{0, 127, 127, 128}, 32512, 0, false},
             // Read back out of order: the greatest whole number below -341.33.
             {{0, 33, 32, 128}, 8448, -342, false},
         }) {
        const auto& a = c.allocation;
        SCOPED_TRACE(testing::Message() << a.fksector << " " << a.dksector << " " << a.kjhmsector);
        EXPECT_EQ(a.cardCapacity(), c.cards);
        EXPECT_EQ(a.punchCapacity(), c.punches);
        EXPECT_EQ(a.inWritableOrder(), c.writable);
    }
}

TEST(FlashGeometryTest, RegionsBeginAtTheirSectors) {
    const FlashAllocation a = kDefaultAllocation;
    EXPECT_EQ(a.cardListStart(), 0);
    EXPECT_EQ(a.punchStart(), 131072);
    EXPECT_EQ(a.pictureStart(), 127 * 4096);
    EXPECT_EQ(a.cardEntryAddress(256), 4096);
    // Punch records lie back to back across sector borders.
    EXPECT_EQ(a.punchRecordAddress(342), 131072 + 4104);
}

TEST(FlashGeometryTest, BlockReplyPieces) {
    QByteArray reply(flash::kBlockReplySize, '\0');
    reply[1] = 7;
    reply[2] = char(250);
    reply[3] = char(248);
    reply[5] = 'F';
    // The data is bytes 5 to 1004; marks on its first and last byte show an offset wrong by one at
    // either end.
    reply[1004] = 'L';
    EXPECT_EQ(flashBlockEcho(reply), (FlashAddress{7, 250, 248}));
    const auto data = flashBlockData(reply);
    ASSERT_EQ(data.size(), 1000);
    EXPECT_EQ(data.front(), 'F');
    EXPECT_EQ(data.back(), 'L');
}

// Consecutive 1000-byte blocks of a byte stream that counts up from 0.
QByteArray streamBlock(int index) {
    QByteArray block(flash::kBlockSize, '\0');
    // The byte at stream position p is p % 251. As 251 divides neither record size, a lost or
    // repeated record changes the bytes that follow.
    for (int i = 0; i < block.size(); ++i) block[i] = static_cast<char>((index * 1000 + i) % 251);
    return block;
}

TEST(RecordCutterTest, CarriesRecordsAcrossBlocks) {
    // With 12-byte records, block 0 gives 83 (996 bytes) and leaves 4. Block 1 then offers 1004,
    // again 83 with 8 left, and block 2 offers 1008, exactly 84.
    for (const auto& [size, counts, carries] :
         std::initializer_list<std::tuple<int, std::vector<int>, std::vector<int>>>{
             {12, {83, 83, 84, 83}, {4, 8, 0, 4}},
             {16, {62, 63, 62}, {8, 0, 8}},
         }) {
        SCOPED_TRACE(size);
        RecordCutter cutter(size);
        QByteArray joined;
        for (std::size_t b = 0; b < counts.size(); ++b) {
            int n = 0;
            EXPECT_TRUE(cutter.cut(streamBlock(int(b)), [&, size = size](QByteArrayView r) {
                EXPECT_EQ(r.size(), size);
                joined.append(r);
                ++n;
                return true;
            }));
            EXPECT_EQ(n, counts[b]);
            EXPECT_EQ(cutter.carryCount(), carries[b]);
        }
        // The records are the unbroken stream, whatever block each byte came in.
        QByteArray stream;
        for (std::size_t b = 0; b < counts.size(); ++b) stream += streamBlock(int(b));
        EXPECT_EQ(joined, stream.first(joined.size()));
    }
}

TEST(RecordCutterTest, AStoppedCutKeepsTheCarryOfTheBlockBefore) {
    RecordCutter cutter(12);
    cutter.cut(streamBlock(0), [](QByteArrayView) { return true; });
    const QByteArray carry = cutter.carry();
    ASSERT_EQ(carry.size(), 4);

    int n = 0;
    // The callback refuses at the third record, when the first has already been completed from the
    // 4 carried bytes and 8 new ones. The carry must still read as it did before this cut.
    EXPECT_FALSE(cutter.cut(streamBlock(1), [&](QByteArrayView) { return ++n < 3; }));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(cutter.carry(), carry);

    cutter.reset();
    EXPECT_EQ(cutter.carryCount(), 0);
}

TEST(RecordCutterTest, ABlockTooShortToCompleteTheCarryAddsToIt) {
    RecordCutter cutter(12);
    int n = 0;
    const auto count = [&](QByteArrayView) { return ++n, true; };
    cutter.cut("abcde", count);
    cutter.cut("fgh", count);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(cutter.carry(), "abcdefgh");
    cutter.cut("ijklmnop", count);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(cutter.carry(), "mnop");
}

}  // namespace
}  // namespace corvane
