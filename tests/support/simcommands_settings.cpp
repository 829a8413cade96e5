// Bells, relay and modes, punch options: the writes change the parameter block, so
// that a read after a write shows them.
#include "link/paramblock.h"
#include "support/simcommands.h"
#include "support/simparamblock.h"

namespace corvane::test {

namespace {
constexpr int kAck = 0x03;

std::uint8_t byteAt(const QByteArray& frame, int i) {
    return static_cast<std::uint8_t>(frame[i]);
}

// Changes the machine's parameter block through its typed fields.
template <typename Change>
void changeBlock(SimMachine& m, Change change) {
    SimParamBlock pb(m.paramBlock);
    change(pb);
    m.paramBlock = pb.bytes();
}

void addSettingsCommands(SimCommandTable& table) {
    // 17 CC, ten entries, X: the code names the table; an acknowledgement echoes it.
    for (int t = 1; t <= ParamBlock::kBellTableCount; ++t) {
        const auto code = static_cast<std::uint8_t>(0x0E + 0x10 * (t - 1));
        table.emplace(
            code, [t, code](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
                if (frame.size() != 3 + ParamBlock::kBellTableSize) return std::nullopt;
                changeBlock(m, [&](SimParamBlock& pb) {
                    pb.setBellTable(t, QByteArrayView(frame).sliced(2, ParamBlock::kBellTableSize));
                });
                return m.reply({kAck, code});
            });
    }
    // 04 3E NN X.
    table.emplace(0x3E, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 4) return std::nullopt;
        const std::uint8_t rings = byteAt(frame, 2);
        changeBlock(m, [&](SimParamBlock& pb) { pb.setRingCount(rings); });
        return m.reply({0x3E, rings, 0x00});
    });
    // 05 17 NN LL JJ X: rings the bell; the machine keeps the last ring it was told.
    table.emplace(0x17, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 6) return std::nullopt;
        m.stores[QStringLiteral("lastRing")] = frame.mid(2, 3);
        return m.reply({0x17, byteAt(frame, 2), byteAt(frame, 3), byteAt(frame, 4), 0x00});
    });
    // 09 09 RR 00 HH LL FF 00 X.
    table.emplace(0x09, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 9) return std::nullopt;
        changeBlock(m, [&](SimParamBlock& pb) {
            pb.setRelayTime(byteAt(frame, 2));
            pb.setPunchLimit(static_cast<std::uint16_t>(byteAt(frame, 4) << 8 | byteAt(frame, 5)));
            pb.setModeBits(byteAt(frame, 6));
        });
        return m.reply({kAck, 0x09});
    });
    // 09 11 A B C D 00 00 X.
    table.emplace(0x11, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 9) return std::nullopt;
        changeBlock(m, [&](SimParamBlock& pb) {
            pb.setPunchOptions(byteAt(frame, 2));
            pb.setDisplayOptions(byteAt(frame, 3));
            pb.setInvalidCardAlarm(byteAt(frame, 4));
            pb.setValidCardAlarm(byteAt(frame, 5));
        });
        return m.reply({kAck, 0x11});
    });
}
}  // namespace

const SimCommandRegistrar registrar(&addSettingsCommands);

}  // namespace corvane::test
