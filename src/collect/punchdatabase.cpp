#include "collect/punchdatabase.h"

#include "common/machinefiles.h"
#include "common/text.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>

namespace corvane {

PunchDatabaseRow PunchDatabaseRow::of(QByteArrayView record) {
    return {hexText(record.sliced(0, 4)), hexText(record.sliced(4, 3)),
            hexText(record.sliced(7, 3)), hexText(record.sliced(10, 1)),
            hexText(record.sliced(11, 1))};
}

QString PunchDatabase::defaultPath() {
    return QDir(programFolder()).filePath(QStringLiteral("kq4637data.sqlite"));
}

PunchDatabase::PunchDatabase(QString path) : path_(std::move(path)) {
    static std::atomic<int> serial{0};
    connection_ = QStringLiteral("punchdatabase%1").arg(++serial);
}

PunchDatabase::~PunchDatabase() {
    if (!QSqlDatabase::contains(connection_)) return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

bool PunchDatabase::open() {
    if (open_) return true;
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    if (!db.open()) return false;
    QSqlQuery create(db);
    if (!create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS punch (cardnum TEXT, date TEXT, "
                                    "time TEXT, d1 TEXT, d2 TEXT)")))
        return false;
    open_ = true;
    return true;
}

bool PunchDatabase::addRow(const PunchDatabaseRow& row) {
    if (!open()) return false;
    QSqlQuery insert(QSqlDatabase::database(connection_, false));
    insert.prepare(
        QStringLiteral("INSERT INTO punch (cardnum, date, time, d1, d2) VALUES (?, ?, ?, ?, ?)"));
    for (const QString* field : {&row.cardnum, &row.date, &row.time, &row.d1, &row.d2})
        insert.addBindValue(*field);
    return insert.exec();
}

}  // namespace corvane
