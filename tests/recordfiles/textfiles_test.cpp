/*
 * Checks line splitting, buffered line writing, replacing a file whole, counting bad lines and
 * copying, on memory buffers and on real files in a temporary folder. The reader is compared with
 * a second, simple split of the same bytes, and the writer with text built by plain concatenation,
 * at several buffer sizes. The file tests read the folder back after success and after failure, so
 * what a failed step leaves on disk is checked along with the error it throws.
 */
#include "recordfiles/textfiles.h"

#include "filelimit.h"
#include "recordfiles/recordcheck.h"
#include "support/tempfolder.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace corvane::recordfiles {
namespace {

using corvane::test::FileSizeLimit;

// Each view is copied into the list before the reader moves on, so the result does not depend on
// how long a view stays valid.
QList<QByteArray> readLines(const QByteArray& bytes, qsizetype chunk) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer, QStringLiteral("buffer"), chunk);
    QList<QByteArray> lines;
    QByteArrayView line;
    while (reader.next(line)) lines << line.toByteArray();
    return lines;
}

// The same split done the plain way: LF ends a line, a CR before it goes with it.
QList<QByteArray> expectedLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    // Text that ends in LF splits into one empty piece too many: "a\n" gives "a" and "". Empty
    // input gives a single empty piece, so last() is valid there and the result is no lines.
    if (lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

TEST(LineReader, SplitsLikeThePlainSplitAtEveryChunkSize) {
    QByteArray garbage(5000, Qt::Uninitialized);
    QRandomGenerator rng(7);
    for (char& c : garbage) c = char(rng.bounded(256));
    const QByteArray longLine = QByteArray(100000, 'x') + "\r\nshort\r\n";
    const QList<QByteArray> inputs = {"",
                                      "\n",
                                      "\r\n\r\n",
                                      "one\r\ntwo",
                                      "one\r\ntwo\r\n",
                                      "lone\rcr\r\n",
                                      "a\nb\r\n\r\nc\r",
                                      longLine,
                                      garbage};
    // Chunks of 1 and 3 bytes part a CR from its LF, while 1 << 20 takes in the largest input,
    // about 100 KB, at once.
    for (const QByteArray& input : inputs)
        for (qsizetype chunk : {1, 3, 64, 1 << 20})
            EXPECT_EQ(readLines(input, chunk), expectedLines(input))
                << "chunk " << chunk << ", input of " << input.size() << " bytes";
}

TEST(LineReader, ALastLineWithOrWithoutItsLineBreakIsTheSame) {
    EXPECT_EQ(readLines("a\r\nb", 4), readLines("a\r\nb\r\n", 4));
    EXPECT_EQ(readLines("a\r\nb\r", 4), readLines("a\r\nb\r\n", 4));
}

TEST(LineWriter, WritesEveryLineWithCrLfWhateverItsBufferSize) {
    const QList<QByteArray> lines = {"", "short", QByteArray(100, 'y'), QByteArray(100000, 'x'),
                                     "", "last"};
    QByteArray expected;
    for (const QByteArray& l : lines) expected += l + "\r\n";
    // A 100-byte line takes 102 bytes with its CR LF, so a buffer of 101 ends inside the line
    // break. The 100000-byte line is larger than each of these buffers, 65536 included.
    for (qsizetype buffered : {1, 64, 101, 1 << 16}) {
        test::TempProgramFolder folder;
        const QString path = folder.file(QStringLiteral("out.txt"));
        {
            QFile file;
            createReplacing(file, path);
            LineWriter out(file, path, buffered);
            for (const QByteArray& l : lines) out.writeLine(l);
            out.flush();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), expected) << "buffer of " << buffered;
    }
}

TEST(PendingFile, TakesItsNameOnlyWhenWholeAndReportsAFullDiskByItsCause) {
    test::TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("out.txt"));
    test::writeFileBytes(path, "older\r\n");
    const QByteArray line(1000, 'x');
    {
        PendingFile pending(path);
        LineWriter out(pending.device(), path);
        out.writeLine(line);
        out.flush();
        EXPECT_EQ(test::readFileBytes(path), "older\r\n");  // not yet under its name
        pending.commit();
    }
    EXPECT_EQ(test::readFileBytes(path), line + "\r\n");
    // Hidden files are listed too, so a temporary file left under a dot name would show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});

    // A disk that fills up in the middle of a write.
    try {
        PendingFile pending(path);
        LineWriter out(pending.device(), path);
        // Each line takes 1002 bytes, so 149 lines make 149298 and the 150th crosses the limit.
        // The limit lives inside the try block, so it is gone before the handler and the reads
        // below run.
        const FileSizeLimit full(150000);
        for (int i = 0; i < 1000; ++i) out.writeLine(line);
        out.flush();
        ADD_FAILURE() << "wrote past a full disk";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path, QDir::toNativeSeparators(path));
        EXPECT_EQ(error.description, QString::fromLocal8Bit(std::strerror(EFBIG)));
    }
    EXPECT_EQ(test::readFileBytes(path), line + "\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
}

TEST(RecordCheck, CountsEveryLineOfALargeFileWithItsTrailingBlanksRemoved) {
    test::TempProgramFolder folder;
    QByteArray bytes;
    for (int i = 1; i <= 32767; ++i)
        bytes +=
            i % 1000 == 0 ? QByteArray("garbage\r\n") : QByteArray("120001230612251230AA   \r\n");
    test::writeFileBytes(folder.file("big.txt"), bytes);
    const LineCounts counts =
        countBadLines(folder.file("big.txt"), kTextRecord3789, ErrData(kPlevorinDigitScan));
    EXPECT_EQ(counts.lines, 32767);
    EXPECT_EQ(counts.bad, 32);
}

TEST(RecordCheck, NamesOfCorrectedFilesAndReportLines) {
    const QTime t(14, 5, 9);
    EXPECT_EQ(correctedFileName(QStringLiteral("data.txt"), t), QStringLiteral("data_140509.txt"));
    EXPECT_EQ(correctedFileName(QStringLiteral("ab"), t), QStringLiteral("ab_140509.txt"));
    // Each count here ends an eight-column stretch: five blanks and 120, then seven blanks and 3.
    EXPECT_EQ(reportLine(QStringLiteral("a.txt"), 120, 3), QStringLiteral("a.txt     120       3"));
    EXPECT_EQ(badLineNumber(7), QStringLiteral("00007"));
}

TEST(TextFiles, CopyReplacesAnOlderCopyAndFailsIntoAPlainFile) {
    test::TempProgramFolder folder;
    test::writeFileBytes(folder.file("src.txt"), "new\r\n");
    QDir(folder.path()).mkdir(QStringLiteral("copies"));
    // The older copy is the longer one, so a tail left behind by overwriting in place would show
    // in the comparison.
    test::writeFileBytes(folder.file("copies/src.txt"), "older and longer\r\n");
    copyReplacing(folder.file("src.txt"), folder.file("copies/src.txt"));
    EXPECT_EQ(test::readFileBytes(folder.file("copies/src.txt")), "new\r\n");

    test::writeFileBytes(folder.file("Err_File"), "a plain file");
    // A plain file already has the folder's name. This call stands outside the try block, so it
    // must not throw; the error is expected from the copy.
    ensureFolder(folder.file("Err_File"));
    try {
        copyReplacing(folder.file("src.txt"), folder.file("Err_File/src.txt"));
        ADD_FAILURE() << "copied into a plain file";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.path.contains(QStringLiteral("Err_File"))) << error.path.toStdString();
        EXPECT_FALSE(error.description.isEmpty());
    }
    EXPECT_EQ(test::readFileBytes(folder.file("Err_File")), "a plain file");
}

}  // namespace
}  // namespace corvane::recordfiles
