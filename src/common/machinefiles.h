#pragma once
// Where the console keeps what it stores about each machine: files in its own
// program folder, one family per machine number.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace corvane {

// The folder that holds the running program. Tests point it at a folder of their own.
QString programFolder();
void setProgramFolder(const QString& folder);

// "005", "012", "123": always three digits. For the text files.
QString paddedMachineSuffix(int machine);
// "05", "012", "123": two characters for machines 0 to 9. For the record files.
QString shortMachineSuffix(int machine);

enum class MachineFile {
    PunchText,   // kq4637data<padded>.txt
    CardExport,  // kq4637name<padded>.txt
    FlashDump,   // the same file as CardExport
    SyncTable,   // kq4637namelist<short>.dat
    AddTable,    // kq4637addlist<short>.dat
};

QString machineFilePath(MachineFile file, int machine);
// The sample file of the name-list tester; it carries no machine number.
QString nameListTextFilePath();

// Errors of the file layer, with the system's description of what went wrong.
struct FileError {
    QString path;
    QString description;
    // What a message box shows: the file, then the system's description.
    QString text() const { return path + QLatin1Char('\n') + description; }
};

// One console text line: the text in the ANSI code page, one NUL, CR LF. The file
// is opened (created when missing), the line written at its end and the file closed
// again. No byte the file held is ever taken away: where it does not end a line (a
// line torn by a crash, a note without a line end), a line end goes first, so that the
// new line is whole on a line of its own. A line that cannot be written whole is taken
// out again, with that line end, as far as the system lets it.
// Throws FileError when it cannot be written.
void appendNulTextLine(const QString& path, const QString& text);

// The bytes of a NulTextLine, for callers that write many at once.
QByteArray nulTextLineBytes(const QString& text);

// Deletes the file when it exists; a missing file is no error. Throws FileError.
void deleteIfPresent(const QString& path);

// A file read whole. Throws FileError when it cannot be opened or read, so a file that
// opens but gives no bytes (a device, a fault on the disk) is not taken for an empty one.
QByteArray readWholeFile(const QString& path);

// Files of 16-byte records, opened for one operation and closed again.
namespace recordfile {
constexpr int kRecordSize = 16;
qint64 count(const QString& path);               // 0 when missing
QList<QByteArray> readAll(const QString& path);  // whole records only; throws FileError
// Writes the records after the last whole record, creating the file when missing,
// so a torn last record is overwritten rather than shifting every later one.
// Returns the number of whole records before them. Throws FileError.
qint64 append(const QString& path, const QByteArray& records);
void createEmpty(const QString& path);  // throws FileError
}  // namespace recordfile

}  // namespace corvane
