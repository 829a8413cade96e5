// The HEX reader on any bytes: lines as the plain split gives them, at any chunk
// size, and a data field that lies inside its line.
#include "recordfiles/hexrecords.h"
#include "recordfiles/textfiles.h"

#include "common/gbk.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdlib>

using namespace corvane::recordfiles;

namespace {

template <typename Ch>
void checkField(std::basic_string_view<Ch> line) {
    const std::basic_string_view<Ch> field = hexDataField(line);
    if (field.empty()) return;
    if (field.data() < line.data() + 9 || field.data() + field.size() > line.data() + line.size())
        std::abort();
    if (field.size() > 510) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const qsizetype chunk = 1 + data[0] % 64;  // small chunks: every line crosses a boundary
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));

    QList<QByteArray> expected = bytes.split('\n');
    if (expected.last().isEmpty()) expected.removeLast();
    for (QByteArray& l : expected)
        if (l.endsWith('\r')) l.chop(1);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer, QStringLiteral("fuzz"), chunk);
    QByteArrayView raw;
    qsizetype n = 0;
    while (reader.next(raw)) {
        if (n >= expected.size() || raw != expected[n]) std::abort();
        ++n;
        // Copied so that a read past the line is a read past the allocation.
        const QByteArray line = withoutTrailingBlanks(raw).toByteArray();
        if (isAsciiBytes(line)) checkField(std::string_view(line.constData(), size_t(line.size())));
        const QString text = corvane::gbk::decode(line);
        checkField(u16(text));
    }
    if (n != expected.size()) std::abort();
    return 0;
}
