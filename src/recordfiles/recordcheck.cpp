/*
 * Judges the lines of one record file through ErrData, either counting them or sorting them into a
 * corrected file and a list of bad lines. Both loops draw lines from a LineReader and strip
 * trailing blanks before judging. Small helpers format the names and numbers shown to the user.
 */
#include "recordfiles/recordcheck.h"

#include "common/gbk.h"
#include "common/text.h"
#include "recordfiles/textfiles.h"

namespace corvane::recordfiles {

LineCounts countBadLines(const QString& path, DataType type, const ErrData& errData) {
    QFile file;
    openForReading(file, path);
    LineReader reader(file, path);
    LineCounts counts;
    QByteArrayView line;
    while (reader.next(line)) {
        ++counts.lines;
        if (errData.judgeBytes(withoutTrailingBlanks(line), type)) ++counts.bad;
    }
    return counts;
}

qint64 sortLines(QIODevice& source, const QString& path, DataType type, const ErrData& errData,
                 LineWriter& corrected, TextList& badLines) {
    LineReader reader(source, path);
    qint64 n = 0;
    QByteArrayView raw;
    while (reader.next(raw)) {
        ++n;
        const QByteArrayView line = withoutTrailingBlanks(raw);
        if (errData.judgeBytes(line, type)) {
            // Pure ASCII reads the same in GBK, so those bytes go in without decoding.
            if (isAsciiBytes(line))
                badLines.appendNumbered(n, std::string_view(line.data(), std::size_t(line.size())));
            else
                badLines.appendNumbered(n, u16(gbk::decode(line)));
        } else
            corrected.writeLine(line);  // the bytes as read: nothing is lost in a round trip
    }
    return n;
}

QString reportLine(const QString& fileName, qint64 lines, qint64 bad) {
    // Padding never cuts: a count longer than eight characters is kept whole and widens the row.
    return fileName + signedNumberText(lines).rightJustified(8) +
           signedNumberText(bad).rightJustified(8);
}

QString correctedFileName(const QString& sourceName, QTime time) {
    // "data.txt" at 09:05:07 gives "data_090507.txt", and "abc" gives "abc_090507.txt".
    const QString stem =
        sourceName.size() < 4 ? sourceName : sourceName.left(sourceName.size() - 4);
    return stem + QLatin1Char('_') + time.toString(QStringLiteral("HHmmss")) +
           QStringLiteral(".txt");
}

QString badLineNumber(qint64 n) {
    return zeroPaddedText(n, 5);
}

}  // namespace corvane::recordfiles
