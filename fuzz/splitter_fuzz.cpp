// The record splitter on any lines: records are the prefix, at most one record's
// data and the mark, and the validator judges every one of them.
#include "recordfiles/errdata.h"
#include "recordfiles/hexrecords.h"

#include "common/gbk.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace corvane::recordfiles;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const DataType type = data[0] & 1 ? kTextRecord4637 : kTextRecord3789;
    const QString prefix = machinePrefix(double(data[0] >> 1), type);
    const RecordCut cut = recordCutOf(type);
    RecordSplitter splitter(type, prefix);
    const ErrData errData(kOstrelDigitScan);

    auto check = [&](std::u16string_view record) {
        const std::size_t most = std::size_t(prefix.size() + cut.length) + cut.mark.size();
        const std::size_t least = std::size_t(prefix.size()) + cut.mark.size() + 1;
        if (record.size() > most || record.size() < least) std::abort();
        if (record.substr(0, std::size_t(prefix.size())) != u16(prefix)) std::abort();
        (void)errData(record, type);
    };

    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    for (const QByteArray& piece : bytes.split('\n')) {
        // Each line in an allocation of its own, so a read past it is caught.
        const QByteArray line = piece;
        if (isAsciiBytes(line)) {
            splitter.feed(std::string_view(line.constData(), std::size_t(line.size())), check);
        } else {
            const QString text = corvane::gbk::decode(line);
            splitter.feed(u16(text), check);
        }
        if (splitter.carry().size() >= std::size_t(cut.length)) std::abort();
    }
    return 0;
}
