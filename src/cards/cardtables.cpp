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

QList<QByteArray> readFileLines(const QString& path) {
    QList<QByteArray> lines = readWholeFile(path).split('\n');
    // The end of the last line, or of an empty file, starts no line of its own.
    if (lines.back().isEmpty()) lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

QString syncTablePath(int machine) {
    return machineFilePath(MachineFile::SyncTable, machine);
}

QString addTablePath(int machine) {
    return machineFilePath(MachineFile::AddTable, machine);
}

namespace tablefile {

QList<CardListRecord> readAll(const QString& path) {
    static_assert(CardListRecord::kSize == recordfile::kRecordSize);
    if (!QFile::exists(path)) recordfile::createEmpty(path);
    QList<CardListRecord> records;
    for (const QByteArray& bytes : recordfile::readAll(path))
        records.append(CardListRecord::fromBytes(bytes));
    return records;
}

qint64 append(const QString& path, const CardListRecord& record) {
    return recordfile::append(path, record.toBytes());
}

}  // namespace tablefile

int SyncTable::findCard(std::uint32_t card) const {
    const auto it = std::find(cards.begin(), cards.end(), card);
    return it == cards.end() ? -1 : static_cast<int>(it - cards.begin());
}

}  // namespace corvane::cards
