#pragma once
// The file layer of the record-file tools: text files in the ANSI code page, read
// and written line by line, lines ending in CR LF. Failures are thrown as
// FileError with the system's description and the file's path.

#include "common/machinefiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringView>

#include <memory>

class QIODevice;

namespace corvane::recordfiles {

// Lines of a device, read in large chunks. A line ends at LF; a CR before the LF
// belongs to the line end. The last line needs no line end, so a file with and
// one without a final line break have the same lines. Lines may be of any length.
class LineReader {
  public:
    explicit LineReader(QIODevice& device, QString path, qsizetype chunk = 1 << 16);

    // The next line, valid until the next call; false at the end. Throws FileError.
    bool next(QByteArrayView& line);

  private:
    bool fill();

    QIODevice& device_;
    QString path_;
    QByteArray buffer_;
    qsizetype chunk_;
    qsizetype begin_ = 0;    // first unread byte
    qsizetype end_ = 0;      // end of the bytes held
    qsizetype scanned_ = 0;  // bytes after begin_ already searched for LF
    bool atEnd_ = false;
};

// An output file that is written under a temporary name in its folder and takes
// its final name, replacing a file of that name, only when it is whole: the folder
// holds the whole file or nothing of it. Dropped before commit(), it is removed.
class PendingFile {
  public:
    explicit PendingFile(QString finalPath);  // throws FileError
    ~PendingFile();

    QFileDevice& device() { return file_; }
    const QString& finalPath() const { return finalPath_; }
    // The temporary file's path, for reading it back before it is dropped.
    QString temporaryPath() const { return file_.fileName(); }

    // Flushes and closes the file and gives it its final name. Throws FileError.
    void commit();

  private:
    QString finalPath_;
    QFile file_;
    bool committed_ = false;
};

// Lines written through a buffer; each line gets CR LF. Throws FileError, naming
// `path` (the file's own name when it is empty).
class LineWriter {
  public:
    explicit LineWriter(QFileDevice& file, QString path = {}, qsizetype buffered = 1 << 16);
    ~LineWriter();  // writes what is buffered; errors there are lost, so flush() first

    void writeLine(QByteArrayView bytes);
    void writeTextLine(QStringView text);  // in the ANSI code page
    void flush();

  private:
    [[noreturn]] void fail(int savedErrno) const;

    QFileDevice& file_;
    QString path_;
    std::unique_ptr<char[]> buffer_;
    qsizetype capacity_;
    qsizetype used_ = 0;
};

// The line without the blanks (20) at its end.
QByteArrayView withoutTrailingBlanks(QByteArrayView line);
QStringView withoutTrailingBlanks(QStringView line);

// Opens for reading, or for writing a new empty file in place of an old one.
void openForReading(QFile& file, const QString& path);
void createReplacing(QFile& file, const QString& path);

// Copies a file over another of that name, as a PendingFile, so that an older copy
// stays whole when the copy fails.
void copyReplacing(const QString& from, const QString& to);

// Creates the folder when no entry of that name exists.
void ensureFolder(const QString& path);

// Deletes the file when it exists; an error names it in the system's separators.
void removeFile(const QString& path);

// True when both paths name one existing file.
bool sameFile(const QString& a, const QString& b);

// The error of a failed file operation: the device's description, or the system's
// own one (from the errno the failing call left) where the device has none.
FileError fileErrorOf(const QString& path, const QFileDevice& device, int savedErrno);

// Throws FileError with the text as the description, for faults the system does not name.
[[noreturn]] void failWith(const QString& path, const QString& description);

}  // namespace corvane::recordfiles
