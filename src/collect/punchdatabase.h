#pragma once
// The punch collector's database output: one row per punch record in an SQLite
// database in the program folder, table `punch`, five text fields of upper-case
// hexadecimal digits.

#include <QByteArrayView>
#include <QString>

namespace corvane {

struct PunchDatabaseRow {
    QString cardnum;  // record bytes 0 to 3
    QString date;     // bytes 4 to 6: year, month, day
    QString time;     // bytes 7 to 9: hour, minute, the seconds byte as stored
    QString d1;       // byte 10
    QString d2;       // byte 11

    // The first 12 bytes of `record`.
    static PunchDatabaseRow of(QByteArrayView record);
};

class PunchDatabase {
  public:
    // kq4637data.sqlite in the program folder.
    static QString defaultPath();

    explicit PunchDatabase(QString path = defaultPath());
    ~PunchDatabase();
    PunchDatabase(const PunchDatabase&) = delete;
    PunchDatabase& operator=(const PunchDatabase&) = delete;

    // Adds and stores one row; the database is opened, and its table made, at the
    // first row. False when the row could not be stored.
    bool addRow(const PunchDatabaseRow& row);

    const QString& path() const { return path_; }

  private:
    bool open();

    QString path_;
    QString connection_;
    bool open_ = false;
};

}  // namespace corvane
