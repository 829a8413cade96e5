#include "common/machinefiles.h"

#include "common/gbk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
// What goes before a line so that it begins on a line of its own: nothing when the
// file is empty or ends a line (CR LF, or LF alone as other systems end theirs), LF
// after a bare CR (the first half of a line end, which it completes), else CR LF (a
// line torn by a crash, a note typed without a line end).
QByteArray lineEndBefore(QFile& f, qint64 size) {
    if (size == 0) return {};
    if (!f.seek(size - 1)) fail(f);
    const QByteArray last = f.read(1);
    if (last.size() != 1) fail(f);
    if (last[0] == '\n') return {};
    if (last[0] == '\r') return QByteArray("\n", 1);
    return QByteArray("\r\n", 2);
}

// A write cut short is tried again for the rest: either it goes on, or it fails at
// once, and then with the system's cause rather than a short count.
bool writeWhole(QFile& f, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}
}  // namespace

void appendNulTextLine(const QString& path, const QString& text) {
    QFile f(path);
    // Read as well: the file's last byte says whether it ends a line. Unbuffered: a
    // write that fails leaves no bytes behind in the device's buffer, so that the file
    // can be cut back to where this append began.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) fail(f);
    const qint64 at = f.size();
    const QByteArray bytes = lineEndBefore(f, at) + nulTextLineBytes(text);
    if (f.pos() != at && !f.seek(at)) fail(f);
    if (!writeWhole(f, bytes)) {
        const FileError error{f.fileName(), f.errorString()};
        // Only what this append wrote, its leading line end included; as far as the
        // system lets it, and the next append starts on a line of its own after it.
        f.resize(at);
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
