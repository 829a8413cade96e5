// The older per-sector commands: the card-list count, and the streams of one
// LegacySector (256 records) of punch records or card-list entries, a frame each.
//
// The records come from the machine's flash regions, as many as its parameter block
// counts; a sector past the last record is answered with nothing. The punch count
// (BB with 00) is answered with the small windows' commands.
#include "link/flashgeometry.h"
#include "link/paramblock.h"
#include "support/simcommands.h"

#include <algorithm>

namespace corvane::test {

namespace {
constexpr int kSectorRecords = 256;

// Frames of the records of `sector` (1-based): the machine, the code, the sector,
// the record, then the XOR of the frame's earlier bytes. Nothing when the sector holds
// no record.
std::optional<QByteArray> sectorStream(const SimMachine& m, std::uint8_t code, int sector,
                                       int firstSector, int recordSize, int count) {
    QByteArray stream;
    const int first = (sector - 1) * kSectorRecords;
    const int end = std::min(first + kSectorRecords, count);
    for (int k = first; k < end; ++k) {
        QByteArray frame;
        frame.append(char(m.replyNumber()));
        frame.append(char(code));
        frame.append(char(sector));
        const qsizetype at = qsizetype(flash::sectorStart(firstSector)) + qsizetype(k) * recordSize;
        frame.append(m.flash.mid(at, recordSize).leftJustified(recordSize, '\xFF'));
        stream.append(SimMachine::withCheck(frame));
    }
    if (stream.isEmpty()) return std::nullopt;
    return stream;
}

void addSectorCommands(SimCommandTable& table) {
    // 04 BB SS X, SS from 1: the punch records of sector SS.
    table.emplace(0xBB, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 4 || frame[2] == '\0') return std::nullopt;
        const ParamBlock pb(m.paramBlock);
        return sectorStream(m, 0xBB, std::uint8_t(frame[2]), pb.dksector(), flash::kPunchRecordSize,
                            pb.punchCount());
    });
    // 04 CC 00 X: the card-list count; 04 CC SS X: the entries of sector SS. The bell
    // table write shares the code with a longer frame.
    table.emplace(0xCC, [](SimMachine& m, const QByteArray& frame) -> std::optional<QByteArray> {
        if (frame.size() != 4) return std::nullopt;
        const ParamBlock pb(m.paramBlock);
        if (frame[2] == '\0')
            return m.reply({0x00, 0x00, pb.cardCount() >> 8, pb.cardCount() & 0xFF});
        return sectorStream(m, 0xCC, std::uint8_t(frame[2]), pb.fksector(), flash::kCardRecordSize,
                            pb.cardCount());
    });
}
}  // namespace

const SimCommandRegistrar registrar(&addSectorCommands);

}  // namespace corvane::test
