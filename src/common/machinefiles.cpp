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

void appendNulTextLine(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) fail(f);
    const QByteArray line = nulTextLineBytes(text);
    // The bytes reach the disk only at the flush: a full disk shows there.
    if (f.write(line) != line.size() || !f.flush()) fail(f);
    f.close();
}

void deleteIfPresent(const QString& path) {
    QFile f(path);
    if (!f.exists()) return;
    if (!f.remove()) fail(f);
}

namespace recordfile {

qint64 count(const QString& path) {
    return QFileInfo(path).size() / kRecordSize;
}

QList<QByteArray> readAll(const QString& path) {
    QList<QByteArray> records;
    QFile f(path);
    if (!f.exists()) return records;
    if (!f.open(QIODevice::ReadOnly)) fail(f);
    const QByteArray all = f.readAll();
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
