/*
 * Reads and writes record files by lines and replaces files in one step, turning failures into
 * FileError. LineReader hands out views into its own buffer, each good only until the next call.
 * LineWriter gathers lines ending in CR LF and needs a flush() before its file is closed or its
 * errors can be known. PendingFile writes under a temporary name that becomes the final one on
 * commit(), and copyReplacing() builds on it.
 */
#include "recordfiles/textfiles.h"

#include "common/gbk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace corvane::recordfiles {

// Callers zero errno before the operation and pass it in afterwards, so that an older failure is
// not blamed for this one.
FileError fileErrorOf(const QString& path, const QFileDevice& device, int savedErrno) {
    QString description = device.errorString();
    // A write cut short by a full disk leaves the device without a description of
    // its own; the system's is in errno.
    if (savedErrno != 0 &&
        (description.isEmpty() ||
         description == QCoreApplication::translate("QIODevice", "Unknown error")))
        description = QString::fromStdString(std::generic_category().message(savedErrno));
    return FileError{QDir::toNativeSeparators(path), description};
}

namespace {
[[noreturn]] void fail(const QFileDevice& f, int savedErrno = 0) {
    throw fileErrorOf(f.fileName(), f, savedErrno);
}
}  // namespace

void failWith(const QString& path, const QString& description) {
    throw FileError{QDir::toNativeSeparators(path), description};
}

LineReader::LineReader(QIODevice& device, QString path, qsizetype chunk)
    : device_(device), path_(std::move(path)), chunk_(chunk < 1 ? 1 : chunk) {}

// Returns false at the end of the input and throws on a read error. It may move or reallocate the
// buffer, so pointers into it have to be fetched again afterwards.
bool LineReader::fill() {
    if (atEnd_) return false;
    // Keep the unread part at the front; grow only when a line fills the buffer.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.constData() + begin_, size_t(end_ - begin_));
        end_ -= begin_;
        begin_ = 0;
    }
    // Doubling keeps long lines cheap to gather: with a chunk of 4 and 4 unread bytes filling the
    // buffer, it grows to 8, then to 16.
    if (buffer_.size() - end_ < chunk_) buffer_.resize(std::max(end_ + chunk_, buffer_.size() * 2));
    errno = 0;
    const qint64 got = device_.read(buffer_.data() + end_, buffer_.size() - end_);
    if (got < 0) {
        // A source that is no file has no file error to build on, so its own error text is used.
        if (auto* file = qobject_cast<QFileDevice*>(&device_))
            throw fileErrorOf(path_, *file, errno);
        failWith(path_, device_.errorString());
    }
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += got;
    return true;
}

bool LineReader::next(QByteArrayView& line) {
    for (;;) {
        const char* base = buffer_.constData();
        // scanned_ counts from begin_, so it stays right when fill() moves the data, and bytes
        // already searched are not searched again.
        const qsizetype from = begin_ + scanned_;
        if (const void* lf =
                from < end_ ? std::memchr(base + from, '\n', size_t(end_ - from)) : nullptr) {
            const qsizetype at = static_cast<const char*>(lf) - base;
            qsizetype stop = at;
            // Drops one CR before the LF. The test against begin_ keeps an empty line from looking
            // at the byte before it.
            if (stop > begin_ && base[stop - 1] == '\r') --stop;
            line = QByteArrayView(base + begin_, stop - begin_);
            begin_ = at + 1;
            scanned_ = 0;
            return true;
        }
        scanned_ = end_ - begin_;
        if (!fill()) {
            // A final LF opens no further line: "A\nB" gives two lines, "A\n" gives one.
            if (begin_ == end_) return false;
            base = buffer_.constData();
            qsizetype stop = end_;
            if (base[stop - 1] == '\r') --stop;
            line = QByteArrayView(base + begin_, stop - begin_);
            begin_ = end_;
            scanned_ = 0;
            return true;
        }
    }
}

LineWriter::LineWriter(QFileDevice& file, QString path, qsizetype buffered)
    : file_(file),
      path_(std::move(path)),
      buffer_(new char[std::size_t(std::max<qsizetype>(buffered, 64))]),
      capacity_(std::max<qsizetype>(buffered, 64)) {}

// A destructor cannot report a failed write, so an owner that has to know calls flush() first.
LineWriter::~LineWriter() {
    if (used_ > 0 && file_.isOpen()) file_.write(buffer_.get(), used_);
}

void LineWriter::fail(int savedErrno) const {
    throw fileErrorOf(path_.isEmpty() ? file_.fileName() : path_, file_, savedErrno);
}

void LineWriter::writeLine(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    // The 2 is for CR LF: a buffer of 64 holds a line of 62 bytes, and one of 63 goes out
    // directly, after the flush that keeps the lines in order.
    if (used_ + n + 2 > capacity_) {
        flush();
        if (n + 2 > capacity_) {  // a line longer than the buffer goes out by itself
            errno = 0;
            if (file_.write(bytes.data(), n) != n || file_.write("\r\n", 2) != 2 || !file_.flush())
                fail(errno);
            return;
        }
    }
    // An empty view may hold no data at all.
    if (n > 0) std::memcpy(buffer_.get() + used_, bytes.data(), std::size_t(n));
    used_ += n;
    buffer_[std::size_t(used_++)] = '\r';
    buffer_[std::size_t(used_++)] = '\n';
}

void LineWriter::writeTextLine(QStringView text) {
    writeLine(gbk::encode(text));
}

void LineWriter::flush() {
    errno = 0;
    if (used_ > 0) {
        // The count is zeroed before the write, so bytes that failed are not sent again by a later
        // flush or by the destructor.
        const qsizetype n = std::exchange(used_, 0);
        if (file_.write(buffer_.get(), n) != n) fail(errno);
    }
    if (!file_.flush()) fail(errno);
}

PendingFile::PendingFile(QString finalPath) : finalPath_(std::move(finalPath)) {
    // A name of its own beside the final one; created new, so that no other file is
    // ever written through it, with the permissions of any new file.
    const QFileInfo info(finalPath_);
    for (int attempt = 0;; ++attempt) {
        file_.setFileName(info.absoluteDir().filePath(
            QLatin1Char('.') + info.fileName() + QLatin1Char('.') +
            QString::number(QRandomGenerator::global()->generate(), 36)));
        errno = 0;
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) return;
        // Tries again only when the name was taken, up to 17 names in all; another cause, such as
        // a missing folder, throws at once.
        if (attempt >= 16 || !QFileInfo::exists(file_.fileName()))
            throw fileErrorOf(finalPath_, file_, errno);
    }
}

// Covers errors and clean files alike: without a commit() the temporary file is removed and the
// final name stays untouched.
PendingFile::~PendingFile() {
    if (!committed_) {
        file_.close();
        QFile::remove(file_.fileName());
    }
}

void PendingFile::commit() {
    errno = 0;
    if (!file_.flush()) throw fileErrorOf(finalPath_, file_, errno);
    file_.close();
    // close() returns nothing, so a failure in it can be seen only through error().
    if (file_.error() != QFileDevice::NoError) throw fileErrorOf(finalPath_, file_, errno);
    // Replaces a file of the final name in one step, as the system's rename does.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(file_.fileName().toStdU16String()),
                            std::filesystem::path(finalPath_.toStdU16String()), ec);
    // committed_ is still false here, so the destructor clears the temporary file away.
    if (ec) failWith(finalPath_, QString::fromLocal8Bit(ec.message()));
    committed_ = true;
}

QByteArrayView withoutTrailingBlanks(QByteArrayView line) {
    qsizetype n = line.size();
    while (n > 0 && line[n - 1] == ' ') --n;
    return line.first(n);
}

QStringView withoutTrailingBlanks(QStringView line) {
    qsizetype n = line.size();
    while (n > 0 && line[n - 1] == u' ') --n;
    return line.first(n);
}

void openForReading(QFile& file, const QString& path) {
    file.setFileName(path);
    if (QFileInfo(path).isDir()) failWith(path, QStringLiteral("Is a directory"));
    errno = 0;
    // Read in large chunks straight into the caller's buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) fail(file, errno);
}

// Empties an existing file at once, whereas copyReplacing() keeps the old one until the new copy
// is whole.
void createReplacing(QFile& file, const QString& path) {
    file.setFileName(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail(file, errno);
}

void copyReplacing(const QString& from, const QString& to) {
    QFile source;
    openForReading(source, from);
    PendingFile target(to);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 got = source.read(chunk.data(), chunk.size());
        if (got < 0) throw fileErrorOf(from, source, errno);
        // An empty source ends here on the first read and still produces an empty target.
        if (got == 0) break;
        errno = 0;
        if (target.device().write(chunk.constData(), got) != got)
            throw fileErrorOf(to, target.device(), errno);
    }
    target.commit();
}

void ensureFolder(const QString& path) {
    const QFileInfo info(path);
    // A link that leads nowhere fails exists(), hence the second test. Only the last folder of the
    // path is created; its parent has to be there.
    if (info.exists() || info.isSymLink()) return;
    std::error_code ec;
    std::filesystem::create_directory(std::filesystem::path(path.toStdU16String()), ec);
    if (ec) failWith(path, QString::fromLocal8Bit(ec.message()));
}

void removeFile(const QString& path) {
    deleteIfPresent(QDir::toNativeSeparators(path));
}

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    // Missing files have an empty canonical path, so without this test two of them would count as
    // the same file.
    if (!fa.exists() || !fb.exists()) return false;
    return fa.canonicalFilePath() == fb.canonicalFilePath();
}

}  // namespace corvane::recordfiles
