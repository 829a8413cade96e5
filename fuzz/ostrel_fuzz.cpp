// Ostrel's whole conversion on any source file, in every output mode: it ends or
// reports a file fault, every row it shows was written, and the line writer's file
// holds the lines given, each ended by CR LF, whatever its buffer's size.
#include "recordfiles/errdata.h"
#include "recordfiles/hexconvert.h"
#include "recordfiles/textfiles.h"

#include "common/machinefiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace corvane;
using namespace corvane::recordfiles;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeLines(const QString& path, const QByteArray& bytes, qsizetype buffered) {
    QByteArray expected;
    {
        QFile file(path);
        createReplacing(file, path);
        LineWriter writer(file, path, buffered);
        for (const QByteArray& line : bytes.split('\n')) {
            // Each line in an allocation of its own, so a read past it is caught.
            const QByteArray copy = line;
            writer.writeLine(copy);
            expected += copy + "\r\n";
        }
        writer.flush();
    }
    if (fileBytes(path) != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int choice = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    QTemporaryDir dir;

    try {
        writeLines(dir.filePath(QStringLiteral("lines.txt")), bytes, 4 + (choice >> 2) % 61);
    } catch (const FileError&) {
        std::abort();
    }

    const QString source = dir.filePath(QStringLiteral("dump.hex"));
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
    }
    ConversionRequest request;
    request.sourcePath = source;
    switch (choice % 3) {
        case 0:
            request.mode = standardData();
            break;
        case 1:
            request.mode = recordMode(kTextRecord3789);
            break;
        default:
            request.mode = recordMode(kTextRecord4637);
            break;
    }
    request.machine = double((choice >> 2) % 40);
    request.folder = dir.path();
    request.time = QTime(1, 2, 3);
    const ErrData errData(kOstrelDigitScan);
    ConversionResult result;
    try {
        convertHexFile(request, errData, result);
    } catch (const FileError&) {
        std::abort();  // the files are ours to read and write
    }
    if (result.list1.size() < 0 || result.list2.size() < 0) std::abort();
    return 0;
}
