#include "support/simmachine.h"

#include "support/simcommands.h"

namespace corvane::test {

namespace {
SimCommandTable& table() {
    static SimCommandTable t;
    return t;
}
}  // namespace

SimCommandRegistrar::SimCommandRegistrar(void (*add)(SimCommandTable& table)) {
    add(table());
}

const SimCommandTable& simCommandTable() {
    return table();
}

std::optional<QByteArray> SimMachine::answer(const QByteArray& frame) {
    if (frame.size() < 2) return std::nullopt;
    const auto [first, last] = simCommandTable().equal_range(static_cast<std::uint8_t>(frame[1]));
    for (auto it = first; it != last; ++it)
        if (auto reply = it->second(*this, frame)) return reply;
    return std::nullopt;
}

std::uint8_t SimMachine::replyNumber() const {
    return static_cast<std::uint8_t>(faults_.answerAs.value_or(number_));
}

QByteArray SimMachine::withCheck(QByteArray bytes) {
    std::uint8_t x = 0;
    for (char b : bytes) x ^= static_cast<std::uint8_t>(b);
    bytes.append(static_cast<char>(x));
    return bytes;
}

QByteArray SimMachine::reply(std::initializer_list<int> bytes) const {
    QByteArray b(1, static_cast<char>(replyNumber()));
    for (int v : bytes) b.append(static_cast<char>(v));
    return withCheck(b);
}

int SimMachine::latencyFor(const QByteArray& frame) const {
    if (frame.size() > 1) {
        const auto it = faults_.latencyByCommand.find(std::uint8_t(frame[1]));
        if (it != faults_.latencyByCommand.end()) return it->second;
    }
    return faults_.latencyMs;
}

}  // namespace corvane::test
