// Moving the borders of the flash regions.
#include "support/simcommands.h"

namespace corvane::test {

namespace {
void addFlashAllocationCommands(SimCommandTable& table) {
    // 07 16 FK DK PIC ALL X: the four bytes go to PB 32 to 35 as they come; the stored
    // records stay where they lie.
    table.emplace(0x16, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() < 7) return std::nullopt;
        m.paramBlock.replace(32, 4, frame.mid(2, 4));
        return m.reply({0x03, 0x16});
    });
}
}  // namespace

const SimCommandRegistrar registrar(&addFlashAllocationCommands);

}  // namespace corvane::test
