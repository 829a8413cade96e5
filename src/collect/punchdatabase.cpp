#include "collect/punchdatabase.h"

#include "common/text.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <utility>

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

void PunchDatabase::fail(const QString& description) {
    throw FileError{QDir::toNativeSeparators(path_), description};
}

void PunchDatabase::open() {
    if (open_) return;
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    if (!db.open()) fail(db.lastError().text());
    QSqlQuery q(db);
    // A table of the earlier layout, the five text fields alone, takes the machine
    // column once: its rows keep NULL there (no machine's) and stay.
    auto withMachineColumn = [&q] {
        if (!q.exec(QStringLiteral("PRAGMA table_info(punch)"))) return false;
        while (q.next())
            if (q.value(1).toString() == QLatin1String("machine")) return true;
        return q.exec(QStringLiteral("ALTER TABLE punch ADD COLUMN machine INTEGER"));
    };
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS punch (machine INTEGER NOT NULL, "
                               "cardnum TEXT, date TEXT, time TEXT, d1 TEXT, d2 TEXT)")) ||
        !withMachineColumn() ||
        !q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS punch_machine ON punch (machine)"))) {
        const QString why = q.lastError().text();
        db.close();
        fail(why);
    }
    open_ = true;
}

void PunchDatabase::beginCollection() {
    held_.clear();
    replaced_.clear();
}

void PunchDatabase::add(std::uint8_t machine, const PunchDatabaseRow& row) {
    held_.append({machine, row});
}

void PunchDatabase::store() {
    if (held_.isEmpty()) return;
    const QList<HeldRow> rows = std::exchange(held_, {});
    open();
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) fail(db.lastError().text());
    // A failed store closes the file: the next one opens it afresh, as it may have been
    // mended or replaced meanwhile.
    auto undo = [&](const QString& why) {
        db.rollback();
        db.close();
        open_ = false;
        fail(why);
    };
    std::set<std::uint8_t> replacedNow;
    QSqlQuery remove(db);
    if (!remove.prepare(QStringLiteral("DELETE FROM punch WHERE machine = ?")))
        undo(remove.lastError().text());
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO punch (machine, cardnum, date, time, d1, d2) "
                                       "VALUES (?, ?, ?, ?, ?, ?)")))
        undo(insert.lastError().text());
    for (const HeldRow& h : rows) {
        if (!replaced_.contains(h.machine) && replacedNow.insert(h.machine).second) {
            remove.addBindValue(int(h.machine));
            if (!remove.exec()) undo(remove.lastError().text());
        }
        insert.addBindValue(int(h.machine));
        for (const QString* field :
             {&h.row.cardnum, &h.row.date, &h.row.time, &h.row.d1, &h.row.d2})
            insert.addBindValue(*field);
        if (!insert.exec()) undo(insert.lastError().text());
    }
    if (!db.commit()) undo(db.lastError().text());
    replaced_.merge(replacedNow);
}

}  // namespace corvane
