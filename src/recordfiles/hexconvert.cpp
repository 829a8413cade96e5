#include "recordfiles/hexconvert.h"

#include "common/gbk.h"
#include "recordfiles/hexrecords.h"
#include "recordfiles/textfiles.h"

#include <QDir>

#include <cerrno>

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

// Reads the intermediate file back from `path`; errors name it as `intermediate`.
void passTwo(const QString& path, const QString& intermediate, const ConversionRequest& request,
             const ErrData& errData, LineWriter& out, ConversionResult& result) {
    const DataType type = *request.mode.type;
    const QString prefix = machinePrefix(request.machine, type);
    RecordSplitter splitter(type, prefix);
    QFile file;
    file.setFileName(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) throw fileErrorOf(intermediate, file, errno);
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
    result = ConversionResult{};
    QFile source;
    openForReading(source, request.sourcePath);
    const QString intermediate = intermediateFilePath(request);
    refuseSource(intermediate, request.sourcePath);
    // Every output is written under a name of its own and takes its final name only
    // when whole; on a fault the run leaves nothing, and shows nothing as made.
    ConversionResult made;
    PendingFile data(intermediate);
    {
        LineWriter out(data.device(), intermediate);
        passOne(source, request, out, made);
        out.flush();
    }
    if (!request.mode.type) {  // standard data: the intermediate file is the result
        data.commit();
        made.targetPath = intermediate;
        result = std::move(made);
        return;
    }

    made.list1.clear();
    made.total = 0;
    const QString end = endFilePath(request);
    refuseSource(end, request.sourcePath);
    PendingFile records(end);
    {
        LineWriter out(records.device(), end);
        passTwo(data.temporaryPath(), intermediate, request, errData, out, made);
        out.flush();
    }
    records.commit();
    made.targetPath = end;
    result = std::move(made);
    // The intermediate file, never given its name, goes with `data`.
}

}  // namespace corvane::recordfiles
