#pragma once
// The PC side of a machine's card list: the record files of the sync and add
// tables, the sync table in memory, and how a typed card or work number is read.

#include "common/cardrecord.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace corvane::cards {

constexpr long long kLargestEntryNumber = 4294967295LL;

// A card or work number typed into a box: the leading number of the trimmed text
// (0 when it begins with none), halves going to the even neighbour. The caller
// decides what to do with a value outside 0 to kLargestEntryNumber.
long long entryNumberRule(QStringView text);

// The message that refuses a card or work number a record cannot hold, or an empty
// text when both fit.
QString entryRangeMessage(long long card, long long work);

// A file cut into its lines without their ends (LF or CR LF; a last line without one
// counts). Throws FileError when it cannot be opened or read (readWholeFile).
QList<QByteArray> readFileLines(const QString& path);

QString syncTablePath(int machine);
QString addTablePath(int machine);

// Operations on a file of 16-byte card records, each opening the file for itself.
// Failures throw FileError.
namespace tablefile {
// Every whole record, in file order. A missing file is created empty first.
QList<CardListRecord> readAll(const QString& path);
// Writes the record as record number count + 1, so a torn last record is
// overwritten rather than shifting every later one. Returns that count.
qint64 append(const QString& path, const CardListRecord& record);
}  // namespace tablefile

// The card and work numbers of the machine's list as the PC knows it, entry i at
// index i; the window's list shows entry i as line i + 1.
struct SyncTable {
    std::vector<std::uint32_t> cards;
    std::vector<std::uint32_t> works;

    int size() const { return static_cast<int>(cards.size()); }
    void clear() {
        cards.clear();
        works.clear();
    }
    void add(std::uint32_t card, std::uint32_t work) {
        cards.push_back(card);
        works.push_back(work);
    }
    // Index of the first entry holding this card number, or -1.
    int findCard(std::uint32_t card) const;
};

}  // namespace corvane::cards
