#include "common/machinefiles.h"

#include "common/gbk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace corvane {

namespace {
QString& folderOverride() {
    static QString folder;
    return folder;
}

QString lastThree(const QString& s) {
    return s.right(3);
}

[[noreturn]] void fail(const QFile& f) {
    throw FileError{f.fileName(), f.errorString()};
}
}  // namespace

QString programFolder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) {
    folderOverride() = folder;
}

QString paddedMachineSuffix(int machine) {
    return lastThree(QStringLiteral("000") + QString::number(machine));
}

QString shortMachineSuffix(int machine) {
    return lastThree(QStringLiteral("0") + QString::number(machine));
}

QString machineFilePath(MachineFile file, int machine) {
    QString name;
    switch (file) {
        case MachineFile::PunchText:
            name = QStringLiteral("kq4637data") + paddedMachineSuffix(machine) + ".txt";
            break;
        case MachineFile::CardExport:
        case MachineFile::FlashDump:
            name = QStringLiteral("kq4637name") + paddedMachineSuffix(machine) + ".txt";
            break;
        case MachineFile::SyncTable:
            name = QStringLiteral("kq4637namelist") + shortMachineSuffix(machine) + ".dat";
            break;
        case MachineFile::AddTable:
            name = QStringLiteral("kq4637addlist") + shortMachineSuffix(machine) + ".dat";
            break;
    }
    return QDir(programFolder()).filePath(name);
}

QString nameListTextFilePath() {
    return QDir(programFolder()).filePath("kq4637namelist.txt");
}

QByteArray nulTextLineBytes(const QString& text) {
    QByteArray line = gbk::encode(text);
    line.append('\0');
    line.append("\r\n", 2);
    return line;
}

namespace {
// Where the last whole line of a text file ends: after its last CR LF, or at 0.
qint64 wholeLinesEnd(QFile& f) {
    constexpr qint64 kChunk = 4096;
    qint64 end = f.size();
    if (end == 0) return 0;
    // The common case: the file ends with a line end.
    if (end >= 2) {
        if (!f.seek(end - 2)) fail(f);
        if (f.read(2) == "\r\n") return end;
    }
    while (end > 0) {
        const qint64 from = std::max<qint64>(0, end - kChunk);
        // One byte more than the chunk, so that a CR LF across two chunks is seen.
        const qint64 to = std::min(f.size(), end + 1);
        if (!f.seek(from)) fail(f);
        const QByteArray chunk = f.read(to - from);
        if (chunk.size() != to - from) fail(f);
        const qsizetype at = chunk.lastIndexOf("\r\n");
        if (at >= 0) return from + at + 2;
        end = from;
    }
    return 0;
}
}  // namespace

void appendNulTextLine(const QString& path, const QString& text) {
    QFile f(path);
    // Unbuffered: a write that fails leaves no bytes behind in the device's buffer, so
    // that the file can be cut back to where the line began.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) fail(f);
    // A line cut short by an earlier fault (a full disk, a crash) is cut off first, so
    // that every line in the file is whole.
    const qint64 at = wholeLinesEnd(f);
    if (at != f.size() && !f.resize(at)) fail(f);
    if (f.pos() != at && !f.seek(at)) fail(f);
    const QByteArray line = nulTextLineBytes(text);
    if (f.write(line) != line.size()) {
        const FileError error{f.fileName(), f.errorString()};
        f.resize(at);  // as far as it goes; the next append cuts what stays
        throw error;
    }
    f.close();
}

void deleteIfPresent(const QString& path) {
    QFile f(path);
    if (!f.exists()) return;
    if (!f.remove()) fail(f);
}

QByteArray readWholeFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fail(f);
    QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) fail(f);
    return all;
}

namespace recordfile {

qint64 count(const QString& path) {
    return QFileInfo(path).size() / kRecordSize;
}

QList<QByteArray> readAll(const QString& path) {
    QList<QByteArray> records;
    if (!QFile::exists(path)) return records;
    const QByteArray all = readWholeFile(path);
    for (qsizetype at = 0; at + kRecordSize <= all.size(); at += kRecordSize)
        records.append(all.mid(at, kRecordSize));
    return records;
}

qint64 append(const QString& path, const QByteArray& records) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) fail(f);
    const qint64 before = f.size() / kRecordSize;
    const qint64 at = before * kRecordSize;
    if (at != f.pos() && !f.seek(at)) fail(f);
    if (f.write(records) != records.size() || !f.flush()) fail(f);
    return before;
}

void createEmpty(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail(f);
}

}  // namespace recordfile

}  // namespace corvane
