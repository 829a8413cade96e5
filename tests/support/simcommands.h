#pragma once
// The table by which simulated machines answer commands. Each group of commands
// adds its handlers from a file of its own (simcommands_<group>.cpp), through a
// registrar defined at namespace scope there:
//
//     const SimCommandRegistrar registrar([](SimCommandTable& table) { ... });

#include "support/simmachine.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace corvane::test {

// Handles a frame (through its check byte) sent to `machine`; nothing when the
// handler does not take this frame or the machine stays silent.
using SimCommandHandler =
    std::function<std::optional<QByteArray>(SimMachine& machine, const QByteArray& frame)>;
// Several handlers may share a command code (told apart by the frame's length).
using SimCommandTable = std::multimap<std::uint8_t, SimCommandHandler>;

struct SimCommandRegistrar {
    explicit SimCommandRegistrar(void (*add)(SimCommandTable& table));
};

const SimCommandTable& simCommandTable();

}  // namespace corvane::test
