#include "recordfiles/hexconvert.h"

#include "common/gbk.h"
#include "recordfiles/hexrecords.h"
#include "recordfiles/textfiles.h"

#include <QDir>

namespace corvane::recordfiles {

OutputMode standardData() {
    return {std::nullopt, QString()};
}

OutputMode recordMode(DataType type) {
    return {type,
            type == kTextRecord4637 ? QStringLiteral("4637Hex_") : QStringLiteral("3789Hex_")};
}

QString intermediateFilePath(const ConversionRequest& request) {
    return QDir(request.folder)
        .filePath(request.mode.stem + request.time.toString(QStringLiteral("HHmmss")) +
                  QStringLiteral(".txt"));
}

QString endFilePath(const ConversionRequest& request) {
    return QDir(request.folder).filePath(request.mode.stem + QStringLiteral("End.txt"));
}

namespace {

// An output file must never be the file being converted.
void refuseSource(const QString& output, const QString& source) {
    if (sameFile(output, source))
        failWith(output, QStringLiteral("目标文件与源文件相同，源文件不能被覆盖"));
}

void passOne(QFile& source, const ConversionRequest& request, LineWriter& out,
             ConversionResult& result) {
    const bool listed = !request.mode.type.has_value();
    LineReader reader(source, request.sourcePath);
    QByteArrayView raw;
    qint64 n = 0;
    while (reader.next(raw)) {
        ++n;
        const QByteArrayView line = withoutTrailingBlanks(raw);
        if (isAsciiBytes(line)) {
            const std::string_view field =
                hexDataField(std::string_view(line.data(), std::size_t(line.size())));
            const QByteArrayView bytes(field.data(), qsizetype(field.size()));
            out.writeLine(bytes);
            if (listed) result.list1.appendNumbered(n, field);
        } else {
            const QString text = gbk::decode(line);
            const std::u16string_view field = hexDataField(u16(text));
            const QStringView fieldText(field.data(), qsizetype(field.size()));
            out.writeTextLine(fieldText);
            if (listed) result.list1.appendNumbered(n, field);
        }
        if (listed) result.total = n;
    }
}

void passTwo(const QString& intermediate, const ConversionRequest& request, const ErrData& errData,
             LineWriter& out, ConversionResult& result) {
    const DataType type = *request.mode.type;
    const QString prefix = machinePrefix(request.machine, type);
    RecordSplitter splitter(type, prefix);
    QFile file;
    openForReading(file, intermediate);
    LineReader reader(file, intermediate);
    qint64 n = 0;
    auto onRecord = [&](std::u16string_view record) {
        if (errData(record, type)) {
            result.list2.append(record);
            return;
        }
        result.list1.appendNumbered(n, record);
        result.total = result.list1.size();
        // A record is at most RecordSplitter::kMaxRecord characters.
        char narrow[RecordSplitter::kMaxRecord];
        char16_t wide = 0;
        for (std::size_t i = 0; i < record.size(); ++i) {
            wide |= record[i];
            narrow[i] = char(record[i]);
        }
        if (wide < 0x80)
            out.writeLine(QByteArrayView(narrow, qsizetype(record.size())));
        else
            out.writeTextLine(QStringView(record.data(), qsizetype(record.size())));
    };
    QByteArrayView raw;
    while (reader.next(raw)) {
        ++n;
        if (isAsciiBytes(raw)) {
            splitter.feed(std::string_view(raw.data(), std::size_t(raw.size())), onRecord);
        } else {
            const QString text = gbk::decode(raw);
            splitter.feed(u16(text), onRecord);
        }
    }
}

}  // namespace

void convertHexFile(const ConversionRequest& request, const ErrData& errData,
                    ConversionResult& result) {
    QFile source;
    openForReading(source, request.sourcePath);
    const QString intermediate = intermediateFilePath(request);
    result.targetPath = intermediate;
    refuseSource(intermediate, request.sourcePath);
    {
        QFile file;
        createReplacing(file, intermediate);
        LineWriter out(file);
        result.list1.clear();
        result.total = 0;
        passOne(source, request, out, result);
        out.flush();
    }
    if (!request.mode.type) return;  // standard data: the intermediate file is the result

    result.list1.clear();
    result.total = 0;
    const QString end = endFilePath(request);
    refuseSource(end, request.sourcePath);
    QFile file;
    createReplacing(file, end);
    {
        LineWriter out(file);
        passTwo(intermediate, request, errData, out, result);
        out.flush();
    }
    result.targetPath = end;
    removeFile(intermediate);
}

}  // namespace corvane::recordfiles
