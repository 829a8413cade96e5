// The validator on any bytes: a verdict for every layout and both digit scans,
// the same whether the line is judged as bytes or as text.
#include "recordfiles/errdata.h"

#include "common/gbk.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace corvane::recordfiles;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView line(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool ascii = isAsciiBytes(line);
    const QString text = corvane::gbk::decode(line);
    for (const DigitScanTable* table : {&kPlevorinDigitScan, &kOstrelDigitScan}) {
        const ErrData errData(*table);
        for (DataType type : {kTextRecord3789, kTextRecord4637, kTextRecordVemtora}) {
            const bool asBytes = errData.judgeBytes(line, type);
            if (asBytes != errData(QStringView(text), type)) std::abort();
            if (ascii && asBytes != recordIsBad(std::string_view(line.data(), size), type, *table))
                std::abort();
        }
        // An unknown layout is judged good, without dialogs to ask.
        if (errData.judgeBytes(line, 3)) std::abort();
    }
    return 0;
}
