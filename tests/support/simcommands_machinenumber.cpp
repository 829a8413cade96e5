// Renumbering and finding machines.
#include "support/simcommands.h"

namespace corvane::test {

namespace {
void addMachineNumberCommands(SimCommandTable& table) {
    // Take the number in byte 3 and answer with it.
    table.emplace(0x07, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() < 5) return std::nullopt;
        const auto next = static_cast<std::uint8_t>(frame[3]);
        m.setNumber(next);
        return m.reply({0x07, 0x55, next});
    });
    // Who is there.
    table.emplace(0x01, [](SimMachine& m, const QByteArray&) -> std::optional<QByteArray> {
        return m.reply({0x03, 0x01});
    });
}

}  // namespace

const SimCommandRegistrar registrar(&addMachineNumberCommands);

}  // namespace corvane::test
