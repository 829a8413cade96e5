// Reading the parameter block whole and the flash by 1000-byte blocks.
#include "support/simcommands.h"

namespace corvane::test {

namespace {
void addParamFlashCommands(SimCommandTable& table) {
    // 03 10 X: the machine's number, one byte of its own, the 128 bytes, one more.
    table.emplace(0x10, [](SimMachine& m, const QByteArray&) -> std::optional<QByteArray> {
        QByteArray r;
        r.append(char(m.replyNumber()));
        r.append(m.stores.count(QStringLiteral("paramByte1"))
                     ? m.stores.at(QStringLiteral("paramByte1")).left(1)
                     : QByteArray(1, '\x01'));
        r.append(m.paramBlock.left(128).leftJustified(128, '\0'));
        return SimMachine::withCheck(r);
    });
    // 06 05 A2 A1 A0 X: the address echoed, one byte of its own, 1000 flash bytes
    // (FF past the end), two more.
    table.emplace(0x05, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() < 6) return std::nullopt;
        const qsizetype address = qsizetype(std::uint8_t(frame[2])) << 16 |
                                  qsizetype(std::uint8_t(frame[3])) << 8 |
                                  qsizetype(std::uint8_t(frame[4]));
        QByteArray r;
        r.append(char(m.replyNumber()));
        r.append(frame.mid(2, 3));
        r.append('\0');
        QByteArray block = address < m.flash.size() ? m.flash.mid(address, 1000) : QByteArray();
        r.append(block.leftJustified(1000, '\xFF'));
        r.append(QByteArray(1, '\0'));
        return SimMachine::withCheck(r);
    });
}
}  // namespace

const SimCommandRegistrar registrar(&addParamFlashCommands);

}  // namespace corvane::test
