#include "cards/cardtables.h"

#include "common/machinefiles.h"
#include "common/text.h"

#include <QFile>

#include <algorithm>

namespace corvane::cards {

long long entryNumberRule(QStringView text) {
    return roundHalfEven(leadingNumber(text.trimmed()));
}

QString entryRangeMessage(long long card, long long work) {
    if (work > kLargestEntryNumber) return QStringLiteral("工号不可大于4294967295");
    if (card > kLargestEntryNumber) return QStringLiteral("卡号不可大于4294967295");
    if (work < 0) return QStringLiteral("工号不可小于0");
    if (card < 0) return QStringLiteral("卡号不可小于0");
    return {};
}

QString syncTablePath(int machine) {
    return machineFilePath(MachineFile::SyncTable, machine);
}

QString addTablePath(int machine) {
    return machineFilePath(MachineFile::AddTable, machine);
}

namespace tablefile {

qint64 count(const QString& path) {
    return recordfile::count(path);
}

QList<CardListRecord> readAll(const QString& path) {
    if (!QFile::exists(path)) recordfile::createEmpty(path);
    QList<CardListRecord> records;
    for (const QByteArray& bytes : recordfile::readAll(path))
        records.append(CardListRecord::fromBytes(bytes));
    return records;
}

void append(const QString& path, const CardListRecord& record) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) throw FileError{path, f.errorString()};
    const QByteArray bytes = record.toBytes();
    const qint64 at = f.size() / CardListRecord::kSize * CardListRecord::kSize;
    if (!f.seek(at) || f.write(bytes) != bytes.size()) throw FileError{path, f.errorString()};
}

}  // namespace tablefile

int SyncTable::findCard(std::uint32_t card) const {
    const auto it = std::find(cards.begin(), cards.end(), card);
    return it == cards.end() ? -1 : static_cast<int>(it - cards.begin());
}

}  // namespace corvane::cards
