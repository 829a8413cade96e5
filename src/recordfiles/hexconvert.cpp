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

// Pass 2's cut of the data lines into records, judged and written to the end file.
class RecordPass {
  public:
    RecordPass(DataType type, const QString& prefix, const ErrData& errData, LineWriter& out,
               ConversionResult& result)
        : type_(type), splitter_(type, prefix), errData_(errData), out_(out), result_(result) {}

    template <typename Ch>
    void feed(qint64 n, std::basic_string_view<Ch> line) {
        n_ = n;
        splitter_.feed(line, [this](auto record) { this->take(record); });
    }

  private:
    void take(std::string_view record) {  // ASCII: the bytes are the characters
        if (errData_.judgeAscii(record, type_)) {
            result_.list2.append(record);
            return;
        }
        result_.list1.appendNumbered(n_, record);
        out_.writeLine(QByteArrayView(record.data(), qsizetype(record.size())));
        result_.total = result_.list1.size();
    }
    void take(std::u16string_view record) {
        if (errData_(record, type_)) {
            result_.list2.append(record);
            return;
        }
        result_.list1.appendNumbered(n_, record);
        out_.writeTextLine(QStringView(record.data(), qsizetype(record.size())));
        result_.total = result_.list1.size();
    }

    DataType type_;
    RecordSplitter splitter_;
    const ErrData& errData_;
    LineWriter& out_;
    ConversionResult& result_;
    qint64 n_ = 0;
};

// Pass 1 writes every line's data field to the intermediate file. In standard mode
// it lists them; in a record mode pass 2 takes each line as it is written, as the
// file gives it back (the text through the ANSI code page and back), and cuts it
// into records.
void convertLines(QFile& source, const ConversionRequest& request, LineWriter& data,
                  RecordPass* records, ConversionResult& result) {
    const bool listed = records == nullptr;
    LineReader reader(source, request.sourcePath);
    QByteArrayView raw;
    qint64 n = 0;
    while (reader.next(raw)) {
        ++n;
        const QByteArrayView line = withoutTrailingBlanks(raw);
        if (isAsciiBytes(line)) {
            const std::string_view field =
                hexDataField(std::string_view(line.data(), std::size_t(line.size())));
            data.writeLine(QByteArrayView(field.data(), qsizetype(field.size())));
            if (listed)
                result.list1.appendNumbered(n, field);
            else
                records->feed(n, field);
        } else {
            const QString text = gbk::decode(line);
            const std::u16string_view field = hexDataField(u16(text));
            const QByteArray bytes =
                gbk::encode(QStringView(field.data(), qsizetype(field.size())));
            data.writeLine(bytes);
            if (listed)
                result.list1.appendNumbered(n, field);
            else if (isAsciiBytes(bytes))
                records->feed(n, std::string_view(bytes.constData(), std::size_t(bytes.size())));
            else
                records->feed(n, u16(gbk::decode(bytes)));
        }
        if (listed) result.total = n;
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
    LineWriter dataOut(data.device(), intermediate);
    if (!request.mode.type) {  // standard data: the intermediate file is the result
        convertLines(source, request, dataOut, nullptr, made);
        dataOut.flush();
        data.commit();
        made.targetPath = intermediate;
        result = std::move(made);
        return;
    }
    const DataType type = *request.mode.type;
    const QString end = endFilePath(request);
    refuseSource(end, request.sourcePath);
    PendingFile records(end);
    {
        LineWriter out(records.device(), end);
        RecordPass pass(type, machinePrefix(request.machine, type), errData, out, made);
        convertLines(source, request, dataOut, &pass, made);
        dataOut.flush();
        out.flush();
    }
    records.commit();
    made.targetPath = end;
    result = std::move(made);
    // The intermediate file, never given its name, goes with `data`.
}

}  // namespace corvane::recordfiles
