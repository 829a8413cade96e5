// Reading and writing the door-unlock password, kept as four packed-BCD bytes in the
// store "unlockPassword" (00 00 00 00 until one is written).
#include "support/simcommands.h"

namespace corvane::test {

namespace {

const QString kStore = QStringLiteral("unlockPassword");

QByteArray password(const SimMachine& m) {
    return m.stores.count(kStore) ? m.stores.at(kStore).left(4).leftJustified(4, '\0')
                                  : QByteArray(4, '\0');
}

void addPasswordCommands(SimCommandTable& table) {
    // 03 12 X: the number, two bytes of the machine's own, the password, the check.
    table.emplace(0x12, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 3) return std::nullopt;
        QByteArray r(1, static_cast<char>(m.replyNumber()));
        r.append('\x07');
        r.append('\x12');
        r.append(password(m));
        return SimMachine::withCheck(r);
    });
    // 07 13 P1 P2 P3 P4 X: acknowledged with the echoed code.
    table.emplace(0x13, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 7) return std::nullopt;
        m.stores[kStore] = frame.mid(2, 4);
        return m.reply({0x03, 0x13});
    });
}

}  // namespace

const SimCommandRegistrar registrar(&addPasswordCommands);

}  // namespace corvane::test
