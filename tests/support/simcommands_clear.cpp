// Clearing a machine's punch records or its card list: the count goes to zero and
// the machine acknowledges with the code it cleared.
#include "link/paramblock.h"
#include "support/simcommands.h"
#include "support/simparamblock.h"

namespace corvane::test {

namespace {
// 03 CC X: the count that `zero` sets back, then 03 and CC echoed.
void addClear(SimCommandTable& table, std::uint8_t code, void (*zero)(SimParamBlock&)) {
    table.emplace(
        code, [code, zero](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
            if (frame.size() != 3) return std::nullopt;
            SimParamBlock pb(m.paramBlock);
            zero(pb);
            m.paramBlock = pb.bytes();
            return m.reply({0x03, code});
        });
}

void addClearCommands(SimCommandTable& table) {
    addClear(table, 0x06, [](SimParamBlock& pb) { pb.setPunchCount(0); });
    addClear(table, 0x0C, [](SimParamBlock& pb) { pb.setCardCount(0); });
}
}  // namespace

const SimCommandRegistrar registrar(&addClearCommands);

}  // namespace corvane::test
