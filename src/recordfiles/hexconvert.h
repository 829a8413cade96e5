#pragma once
// The converter's run: pass 1 strips a HEX file to its data text in the
// intermediate file; pass 2 cuts that text into records, judges them and writes
// the good ones into the end file.

#include "gui/textlist.h"
#include "recordfiles/errdata.h"

#include <QString>
#include <QTime>

#include <optional>

namespace corvane::recordfiles {

struct OutputMode {
    std::optional<DataType> type;  // none: standard data, pass 1 only
    QString stem;                  // "3789Hex_", "4637Hex_" or empty
};
OutputMode standardData();
OutputMode recordMode(DataType type);

struct ConversionRequest {
    QString sourcePath;
    OutputMode mode;
    double machine = 0;  // the typed machine number, for the prefix
    QString folder;      // where the output files go
    QTime time;          // names the intermediate file
};

// What a run shows: what it made, or nothing when it failed.
struct ConversionResult {
    TextList list1;      // numbered data lines or good records
    TextList list2;      // bad records
    qint64 total = 0;    // the figure of Label_total
    QString targetPath;  // the file Lbl_State names
};

QString intermediateFilePath(const ConversionRequest& request);
QString endFilePath(const ConversionRequest& request);

// The whole run. Throws FileError; the outputs are then left as they were before
// the run, and `result` is empty.
void convertHexFile(const ConversionRequest& request, const ErrData& errData,
                    ConversionResult& result);

}  // namespace corvane::recordfiles
