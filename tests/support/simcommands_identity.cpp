// The identity commands: the firmware serial number and the OEM customer name, eight
// data bytes each, kept in the stores "firmwareSerial" and "oemCustomer".
#include "support/simcommands.h"

namespace corvane::test {

namespace {

constexpr int kDataBytes = 8;

// Number, a length-like header byte, the echoed code, eight data bytes (a store
// shorter than eight is filled with 00), and the check byte.
std::optional<QByteArray> identityReply(SimMachine& m, const QByteArray& frame,
                                        const QString& store) {
    if (frame.size() != 3) return std::nullopt;
    QByteArray data = m.stores.count(store) ? m.stores.at(store).left(kDataBytes) : QByteArray();
    data.append(QByteArray(kDataBytes - data.size(), '\0'));
    QByteArray bytes(1, static_cast<char>(m.replyNumber()));
    bytes.append('\x0B');
    bytes.append(frame[1]);
    bytes.append(data);
    return SimMachine::withCheck(bytes);
}

void addIdentityCommands(SimCommandTable& table) {
    table.emplace(0x80, [](SimMachine& m, const QByteArray& frame) {
        return identityReply(m, frame, QStringLiteral("firmwareSerial"));
    });
    table.emplace(0x82, [](SimMachine& m, const QByteArray& frame) {
        return identityReply(m, frame, QStringLiteral("oemCustomer"));
    });
}

}  // namespace

const SimCommandRegistrar registrar(&addIdentityCommands);

}  // namespace corvane::test
