#include "settings/picturetextfile.h"

#include "support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace corvane::test {
namespace {

std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
    return {values.begin(), values.end()};
}

TEST(PictureTextFile, LinesCutIntoPiecesOfTwo) {
    struct Case {
        QString line;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"0102", bytesOf({0x01, 0x02})},
        // The blank belongs to the second piece and is skipped in it.
        {"12 34", bytesOf({0x12, 0x03, 0x04})},
        {"1G", bytesOf({0x01})},
        {"G1", bytesOf({0x00})},
        {"ABC", bytesOf({0xAB, 0x0C})},
        {"abF0", bytesOf({0xAB, 0xF0})},
        {"", {}},
        {"  ", bytesOf({0x00})},
        {QStringLiteral("图1"), bytesOf({0x00})},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(appendPictureLine(c.line, bytes, 100));
        EXPECT_EQ(bytes, c.bytes) << c.line.toStdString();
    }
}

TEST(PictureTextFile, BytesRunOnAcrossLinesAndStopAtTheLimit) {
    TempProgramFolder folder;
    const QString path = folder.file("picture.txt");
    writeFileBytes(path, "01\r\n\r\n0203\r\nFF");
    QString error;
    auto picture = readPictureTextFile(path, 100, &error);
    ASSERT_TRUE(picture) << error.toStdString();
    EXPECT_EQ(picture->bytes, bytesOf({0x01, 0x02, 0x03, 0xFF}));
    EXPECT_EQ(picture->lines, (QStringList{"01", "", "0203", "FF"}));
    EXPECT_FALSE(picture->truncated);

    picture = readPictureTextFile(path, 2, &error);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->bytes, bytesOf({0x01, 0x02}));
    EXPECT_TRUE(picture->truncated);

    EXPECT_FALSE(readPictureTextFile(folder.file("absent.txt"), 100, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PictureTextFile, LongLinesAreCutAsWholeLines) {
    TempProgramFolder folder;
    const QString path = folder.file("long.txt");
    // An odd line far longer than one read, then a line of its own.
    QByteArray odd = QByteArray("AB").repeated(4500) + "C";
    writeFileBytes(path, odd + "\r\n12");
    QString error;
    auto picture = readPictureTextFile(path, 100001, &error);
    ASSERT_TRUE(picture) << error.toStdString();
    ASSERT_EQ(picture->bytes.size(), 4500u + 1 + 1);
    EXPECT_EQ(picture->bytes[4499], 0xAB);
    EXPECT_EQ(picture->bytes[4500], 0x0C);
    EXPECT_EQ(picture->bytes[4501], 0x12);
    EXPECT_EQ(picture->lines, (QStringList{QString::fromLatin1(odd), "12"}));

    // A line that never ends fills the buffer and is not read further.
    picture = readPictureTextFile(path, 10, &error);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->bytes.size(), 10u);
    EXPECT_TRUE(picture->truncated);
}

TEST(PictureTextFile, AFileThatOpensButCannotBeReadGivesNoPicture) {
    TempProgramFolder folder;
    QString error;
    EXPECT_FALSE(readPictureTextFile(folder.path(), 100, &error));  // a folder
    EXPECT_FALSE(error.isEmpty());
    if (!QFile::exists("/proc/self/mem")) return;
    error.clear();
    EXPECT_FALSE(readPictureTextFile("/proc/self/mem", 100, &error));
    EXPECT_EQ(error, "Input/output error");
}

}  // namespace
}  // namespace corvane::test
