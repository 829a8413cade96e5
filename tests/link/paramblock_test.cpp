/*
 * Checks how the 128-byte parameter block is taken out of a machine's reply and how its fields map
 * to byte offsets. The decoding and setter tests fill the block with EE first, so a read from the
 * wrong place or a stray write shows as a wrong value. Getters and setters must agree on offsets
 * and byte order, which the tests state as plain numbers. The last ones cover the bell tables, the
 * mode bits gathered from separate bytes, and the alarm nibbles.
 */
#include "link/paramblock.h"
#include "support/simparamblock.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace corvane {
namespace {

using test::SimParamBlock;

// A reply as a machine sends it: its number, one byte of its own, the block, one more.
QByteArray replyWith(const ParamBlock& block) {
    // Block offset n is therefore reply byte n + 2, and the whole reply comes to 131 bytes.
    return QByteArray("\x05\x63", 2) + block.bytes() + QByteArray(1, '\x77');
}

TEST(ParamBlockTest, DecodesTheFieldsOfAReply) {
    QByteArray raw(ParamBlock::kSize, '\xEE');  // every byte no field should pick up
    const auto put = [&](int at, std::initializer_list<int> bytes) {
        for (int b : bytes) raw[at++] = static_cast<char>(b);
    };
    put(1, {0x23, 0x59, 0x30});
    put(5, {0x05, 0x01, 0x08});
    put(21, {0x2A});
    put(26, {0});
    put(28, {1});
    put(29, {0});
    put(32, {0x00, 0x20, 0x7F, 0x80});
    // The high byte of the limit is here and the low byte at 42: 5 * 256 + 160 = 1440.
    put(37, {0x05});
    put(42, {0xA0});
    // Card count 0x2000 = 8192, then punch count 0x8000 = 32768, the first value that a signed
    // 16-bit reading would turn negative.
    put(48, {0x20, 0x00, 0x80, 0x00});
    put(53, {7});
    put(58, {2});
    put(59, {0x88});
    put(61, {0x40, 0x35, 0x00});
    put(124, {3});

    const auto block = ParamBlock::fromReply(replyWith(ParamBlock(raw)));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->clockTime(), (std::array<std::uint8_t, 3>{0x23, 0x59, 0x30}));
    EXPECT_EQ(block->clockDate(), (std::array<std::uint8_t, 3>{0x05, 0x01, 0x08}));
    EXPECT_EQ(block->machineNumber(), 0x2A);
    EXPECT_EQ(block->deviceMode(), 0);
    EXPECT_EQ(block->bellMode(), 1);
    EXPECT_EQ(block->storageMode(), 0);
    EXPECT_EQ(block->fontMode(), 2);
    EXPECT_EQ(block->flashAllocation(), kDefaultAllocation);
    // The bytes between the two halves of the limit (38 to 41 hold EE) take no part.
    EXPECT_EQ(block->punchLimit(), 1440);
    // Unsigned, high byte first: a count of 32768 and more is no negative number.
    EXPECT_EQ(block->cardCount(), 8192);
    EXPECT_EQ(block->punchCount(), 32768);
    EXPECT_EQ(block->relayTime(), 7);
    EXPECT_EQ(block->punchOptions(), 0x88);
    EXPECT_EQ(block->displayOptions(), 0x40);
    EXPECT_EQ(block->invalidCardAlarm(), 0x35);
    EXPECT_EQ(block->validCardAlarm(), 0x00);
    EXPECT_EQ(block->ringCount(), 3);
    EXPECT_EQ(block->bellTable(1), QByteArray(20, '\xEE'));
}

// Two bytes ahead of the block and its 128 make 130, the shortest reply accepted; 129 gives no
// block.
TEST(ParamBlockTest, ReplyMustHoldTheWholeBlock) {
    // Reply bytes 2 to 129 are the block; the last byte of the reply is not needed.
    EXPECT_FALSE(ParamBlock::fromReply(QByteArray(129, '\1')));
    ASSERT_TRUE(ParamBlock::fromReply(QByteArray(130, '\1')));
    QByteArray reply(131, '\0');
    reply[2] = 'a';
    reply[129] = 'z';
    const auto block = ParamBlock::fromReply(reply);
    EXPECT_EQ(block->at(0), 'a');
    EXPECT_EQ(block->at(127), 'z');
}

TEST(ParamBlockTest, EachSetterWritesOnlyItsOwnBytes) {
    struct Case {
        const char* field;
        std::function<void(SimParamBlock&)> write;
        std::map<int, int> bytes;  // offset -> value expected
    };
    // A short table is written whole, its missing entries as zeros.
    std::map<int, int> shortTable = {{84, 0x08}, {85, 0x30}};
    for (int i = 86; i < 104; ++i) shortTable[i] = 0;
    // The date goes in backwards: the first argument lands at offset 7 and the last at 5, whereas
    // the time keeps the order of its arguments. setModeBits() writes cleared bits as well, so
    // 0xA0 puts zeros at 58 and 29 besides the ones at 26 and 28.
    const std::vector<Case> cases = {
        {"clockTime",
         [](SimParamBlock& b) { b.setClockTime(0x01, 0x50, 0x37); },
         {{1, 0x01}, {2, 0x50}, {3, 0x37}}},
        {"clockDate",
         [](SimParamBlock& b) { b.setClockDate(0x06, 0x10, 0x12); },
         {{5, 0x12}, {6, 0x10}, {7, 0x06}}},
        {"cardCount", [](SimParamBlock& b) { b.setCardCount(300); }, {{48, 0x01}, {49, 0x2C}}},
        {"punchCount", [](SimParamBlock& b) { b.setPunchCount(43690); }, {{50, 0xAA}, {51, 0xAA}}},
        {"punchLimit", [](SimParamBlock& b) { b.setPunchLimit(1440); }, {{37, 0x05}, {42, 0xA0}}},
        {"flashAllocation",
         [](SimParamBlock& b) {
             b.setFlashAllocation({1, 2, 3, 128});
         },
         {{32, 1}, {33, 2}, {34, 3}, {35, 128}}},
        {"bellTable2", [](SimParamBlock& b) { b.setBellTable(2, "\x08\x30"); }, shortTable},
        {"modeBits",
         [](SimParamBlock& b) { b.setModeBits(0xA0); },
         {{26, 1}, {58, 0}, {28, 1}, {29, 0}}},
        {"ringCount", [](SimParamBlock& b) { b.setRingCount(30); }, {{124, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        SimParamBlock block(QByteArray(ParamBlock::kSize, '\xEE'));
        c.write(block);
        // Goes over the whole block, since an offset that is not in the map must still hold EE.
        for (int i = 0; i < ParamBlock::kSize; ++i) {
            const auto it = c.bytes.find(i);
            EXPECT_EQ(block.at(i), it == c.bytes.end() ? 0xEE : it->second) << "PB " << i;
        }
    }
}

// A table is 20 bytes, ten entries of two, counted from 1 and starting at offset 64. Table 3 is at
// 64 + 2 * 20 = 104, and its entry 10 at 104 + 9 * 2 = 122.
TEST(ParamBlockTest, BellTablesAndEntries) {
    EXPECT_EQ(ParamBlock::bellTableOffset(1), 64);
    EXPECT_EQ(ParamBlock::bellTableOffset(3), 104);
    EXPECT_EQ(ParamBlock::bellEntryOffset(2, 1), 84);
    EXPECT_EQ(ParamBlock::bellEntryOffset(3, 10), 122);

    SimParamBlock block;
    QByteArray table;
    for (int i = 0; i < 20; ++i) table.append(static_cast<char>(i + 1));
    block.setBellTable(3, table + "more");  // what does not fit is not written
    EXPECT_EQ(block.bellTable(3), table);
    // Table 3 ends at offset 123 and the ring count is at 124, where the first surplus byte would
    // have landed.
    EXPECT_EQ(block.ringCount(), 0);
}

TEST(ParamBlockTest, ModeBitsFollowTheModeBytes) {
    SimParamBlock block;
    block.setDeviceMode(5);  // any value but 0 is door access
    block.setStorageMode(1);
    EXPECT_EQ(block.modeBits(), modebit::kDoorAccess | modebit::kSentToHost);
    // Replaces the modes rather than adding to them: the device mode goes from 5 to 0 and the
    // storage mode from 1 to 0.
    block.setModeBits(modebit::kTraditional | modebit::kBellsAllowed);
    EXPECT_EQ(block.deviceMode(), 0);
    EXPECT_EQ(block.storageMode(), 0);
    EXPECT_EQ(block.modeBits(), modebit::kTraditional | modebit::kBellsAllowed);
}

// The high nibble is the count and the low one the length, so 0x35 reads as 3 and 5.
TEST(ParamBlockTest, AlarmBeepNibbles) {
    EXPECT_EQ(alarmBeepCount(0x35), 3);
    EXPECT_EQ(alarmBeepLength(0x35), 5);
    EXPECT_EQ(alarmBeep(10, 10), 0xAA);
}

}  // namespace
}  // namespace corvane
