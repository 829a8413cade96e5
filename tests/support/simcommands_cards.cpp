// Writing one entry into a machine's card list.
//
// 13 03, 16 record bytes, X: the record is stored as the next entry of the card-list
// region (from sector fksector) and the card count goes up by one, as long as the
// region has room; the reply carries the count after the write. A machine whose
// "cardWriteCount" store holds two bytes answers with that count instead, so a test
// can name the count it reports. A machine with a "cardWritesIgnored" store answers
// every write without storing it.
#include "link/paramblock.h"
#include "support/simcommands.h"
#include "support/simparamblock.h"

namespace corvane::test {

namespace {
void addCardCommands(SimCommandTable& table) {
    table.emplace(0x03, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 19) return std::nullopt;
        SimParamBlock block(m.paramBlock);
        const int count = block.cardCount();
        const int capacity = (block.dksector() - block.fksector()) * 256;
        const bool ignores = m.stores.count(QStringLiteral("cardWritesIgnored")) > 0;
        if (count < capacity && !ignores) {
            const qsizetype at = qsizetype(block.fksector()) * 4096 + qsizetype(count) * 16;
            if (at + 16 <= m.flash.size()) m.flash.replace(at, 16, frame.mid(2, 16));
            block.setCardCount(std::uint16_t(count + 1));
            m.paramBlock = block.bytes();
        }
        int reported = block.cardCount();
        const auto it = m.stores.find(QStringLiteral("cardWriteCount"));
        if (it != m.stores.end() && it->second.size() >= 2)
            reported = std::uint8_t(it->second[0]) << 8 | std::uint8_t(it->second[1]);
        return m.reply({0x03, reported >> 8, reported & 0xFF});
    });
}
}  // namespace

const SimCommandRegistrar registrar(&addCardCommands);

}  // namespace corvane::test
