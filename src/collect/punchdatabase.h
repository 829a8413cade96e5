#pragma once
// The punch collector's database output: an SQLite database in the program folder,
// kq4637data.sqlite, table `punch`, one row per punch record with the number of the
// machine it came from and five text fields of upper-case hexadecimal digits. A
// collection's rows replace that machine's rows of earlier collections. A file of the
// earlier layout, without the machine, gets the column at the first store; its rows
// stay, with no machine.

#include "common/machinefiles.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <set>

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

    // A collection begins: the first rows each machine stores from now on replace its
    // rows of earlier collections.
    void beginCollection();
    // Holds one row of machine `machine` for the next store.
    void add(std::uint8_t machine, const PunchDatabaseRow& row);
    // Stores the rows held, in one transaction; the database is opened, and its table
    // made, at the first store. Either every row held is stored or none is: then
    // FileError names the database file and the database's description of the fault.
    // The rows held are given up in both cases.
    void store();

    const QString& path() const { return path_; }

  private:
    struct HeldRow {
        std::uint8_t machine;
        PunchDatabaseRow row;
    };
    void open();
    [[noreturn]] void fail(const QString& description);

    QString path_;
    QString connection_;
    bool open_ = false;
    QList<HeldRow> held_;
    // Machines whose earlier rows this collection has replaced.
    std::set<std::uint8_t> replaced_;
};

}  // namespace corvane
