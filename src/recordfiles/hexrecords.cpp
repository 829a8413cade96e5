#include "recordfiles/hexrecords.h"

#include "common/text.h"

#include <cmath>

namespace corvane::recordfiles {

QString machinePrefix(double machine, DataType type) {
    // Any typed number gives a prefix; one too large for an integer keeps its
    // low digits, which a double holds exactly once it is that large.
    const double whole = std::isfinite(machine) ? std::nearbyint(machine) : 0.0;
    if (type == kTextRecord3789) {
        const double low = std::fmod(whole, 256.0);  // two's complement for negatives
        return hexByteText(static_cast<std::uint8_t>(int(low < 0 ? low + 256.0 : low)));
    }
    if (whole < 0 && whole > -100)
        return (QStringLiteral("000") + QString::number(static_cast<int>(whole))).right(3);
    return zeroPaddedText(static_cast<int>(std::fmod(std::fabs(whole), 1000.0)), 3);
}

RecordCut recordCutOf(DataType type) {
    if (type == kTextRecord4637) return {20, "FF99", ""};
    return {16, "AA", "AA"};
}

RecordSplitter::RecordSplitter(DataType type, QStringView prefix) : cut_(recordCutOf(type)) {
    const int room = kMaxRecord - cut_.length - int(cut_.mark.size());
    prefixLength_ = int(std::min<qsizetype>(prefix.size(), room));
    for (int i = 0; i < prefixLength_; ++i) {
        record_[i] = prefix[i].unicode();
        record8_[i] = char(record_[i]);
        prefixAscii_ = prefixAscii_ && record_[i] < 0x80;
    }
}

std::u16string RecordSplitter::carry() const {
    if (carryLength_ >= std::size_t(cut_.length)) return {};
    return std::u16string(carry_, carryLength_);
}

}  // namespace corvane::recordfiles
