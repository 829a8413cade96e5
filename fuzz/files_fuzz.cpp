// The files the console reads back, on any bytes: the 16-byte card tables and the
// boot picture's text file.
#include "cards/cardtables.h"
#include "common/cardrecord.h"
#include "common/machinefiles.h"
#include "settings/picturetextfile.h"
#include "support/tempfolder.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

using namespace corvane;
using namespace corvane::test;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    TempProgramFolder folder;

    // A card table: every whole record, as the file holds it; an append overwrites a
    // torn last record.
    const QString table = folder.file(QStringLiteral("table.dat"));
    writeFileBytes(table, bytes);
    try {
        const QList<CardListRecord> records = cards::tablefile::readAll(table);
        if (records.size() != bytes.size() / CardListRecord::kSize) std::abort();
        for (qsizetype i = 0; i < records.size(); ++i)
            if (records[i].toBytes() != bytes.mid(i * CardListRecord::kSize, CardListRecord::kSize))
                std::abort();
        CardListRecord added;
        added.cardNumber = 0x01020304;
        if (cards::tablefile::append(table, added) != records.size()) std::abort();
        const QList<CardListRecord> after = cards::tablefile::readAll(table);
        if (after.size() != records.size() + 1 || after.last().toBytes() != added.toBytes())
            std::abort();
    } catch (const FileError&) {
        std::abort();  // a file in a folder of our own can always be read
    }

    // The picture text: never more bytes than the limit.
    const QString picture = folder.file(QStringLiteral("picture.txt"));
    writeFileBytes(picture, bytes);
    const std::size_t limit = std::size_t(data[0]) * 8;
    QString error;
    const std::optional<PictureText> text = readPictureTextFile(picture, limit, &error);
    if (!text || text->bytes.size() > limit) std::abort();
    return 0;
}
