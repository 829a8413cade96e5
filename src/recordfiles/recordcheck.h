#pragma once
// The checker's work on one record file: count its lines and bad lines, or sort
// its good lines into a corrected file and list the bad ones.

#include "gui/textlist.h"
#include "recordfiles/errdata.h"

#include <QString>
#include <QStringList>
#include <QTime>

namespace corvane::recordfiles {

class LineWriter;

struct LineCounts {
    qint64 lines = 0;
    qint64 bad = 0;
};

// Every line is judged without its trailing blanks. Throws FileError.
LineCounts countBadLines(const QString& path, DataType type, const ErrData& errData);

// Reads the open `source` (named `path` in errors), writes its good lines (trailing
// blanks removed) to `corrected` and adds each bad line to `badLines` as its number,
// two blanks and the line. Returns the number of lines read. Throws FileError.
qint64 sortLines(QIODevice& source, const QString& path, DataType type, const ErrData& errData,
                 LineWriter& corrected, TextList& badLines);

// The report line of a file with bad lines: its name, then both counts
// right-aligned in eight characters.
QString reportLine(const QString& fileName, qint64 lines, qint64 bad);

// The corrected file's name: the source name without its last four characters
// (a name that short is kept whole), "_", the time as hhmmss, ".txt".
QString correctedFileName(const QString& sourceName, QTime time);

// A bad line's number as the list shows it: five digits with leading zeros.
QString badLineNumber(qint64 n);

}  // namespace corvane::recordfiles
