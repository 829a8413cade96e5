// The last card read, the punch count and the clock.
//
// The count and the clock live in the parameter block, where the parameter block
// read finds them too. The store "lastCard" holds bytes 1 to 6 of the last-card
// reply: a byte of the machine's, the kind byte, the card number high byte first.
#include "link/paramblock.h"
#include "support/simcommands.h"
#include "support/simparamblock.h"

namespace corvane::test {

namespace {
void addSmallWindowCommands(SimCommandTable& table) {
    table.emplace(0x0B, [](SimMachine& m, const QByteArray&) -> std::optional<QByteArray> {
        const auto it = m.stores.find(QStringLiteral("lastCard"));
        const QByteArray card =
            (it == m.stores.end() ? QByteArray() : it->second).leftJustified(6, '\0', true);
        auto b = [&](int i) { return int(static_cast<std::uint8_t>(card[i])); };
        return m.reply({b(0), b(1), b(2), b(3), b(4), b(5)});
    });
    // 04 BB 00 X, the count only; a sector number in place of 00 asks for a sector.
    table.emplace(0xBB, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 4 || frame[2] != '\0') return std::nullopt;
        const std::uint16_t count = ParamBlock(m.paramBlock).punchCount();
        return m.reply({0x00, 0x00, count >> 8, count & 0xFF});
    });
    // 0A 08 YY MM DD hh mm ss 01 X.
    table.emplace(0x08, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 10) return std::nullopt;
        auto b = [&](int i) { return static_cast<std::uint8_t>(frame[i]); };
        SimParamBlock block(m.paramBlock);
        block.setClockDate(b(2), b(3), b(4));
        block.setClockTime(b(5), b(6), b(7));
        m.paramBlock = block.bytes();
        return m.reply({0x03, 0x08});
    });
}
}  // namespace

const SimCommandRegistrar registrar(&addSmallWindowCommands);

}  // namespace corvane::test
