/*
 * Checks the names of the per-machine files and the two ways of adding to them: text lines ended
 * by NUL, CR and LF, and binary records of 16 bytes. Both kinds of append are run against damaged
 * files and failing writes, since a file may end in half a line or half a record. Most tests work
 * in a temporary program folder, from which machineFilePath() builds its paths.
 */
#include "common/machinefiles.h"

#include "recordfiles/filelimit.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::TempProgramFolder;

TEST(MachineFiles, SuffixesAndPaths) {
    TempProgramFolder folder;
    struct Case {
        int machine;
        const char* padded;
        // One 0 goes before a number under 100 and none before larger ones: 0 gives 00, 12 gives
        // 012, 123 stays 123. The punch text, card export and dump use the padded form, the sync
        // and add tables this one.
        const char* shortSuffix;
    } cases[] = {{0, "000", "00"},
                 {5, "005", "05"},
                 {12, "012", "012"},
                 {123, "123", "123"},
                 {255, "255", "255"}};
    for (const auto& c : cases) {
        EXPECT_EQ(paddedMachineSuffix(c.machine), c.padded);
        EXPECT_EQ(shortMachineSuffix(c.machine), c.shortSuffix);
    }
    EXPECT_EQ(machineFilePath(MachineFile::PunchText, 5), folder.file("kq4637data005.txt"));
    EXPECT_EQ(machineFilePath(MachineFile::CardExport, 12), folder.file("kq4637name012.txt"));
    // The same path as the card export above: for one machine the two kinds share a file.
    EXPECT_EQ(machineFilePath(MachineFile::FlashDump, 12), folder.file("kq4637name012.txt"));
    EXPECT_EQ(machineFilePath(MachineFile::SyncTable, 5), folder.file("kq4637namelist05.dat"));
    EXPECT_EQ(machineFilePath(MachineFile::AddTable, 0), folder.file("kq4637addlist00.dat"));
    EXPECT_EQ(nameListTextFilePath(), folder.file("kq4637namelist.txt"));
}

TEST(MachineFiles, NulTextLinesAppendInTheCodePage) {
    TempProgramFolder folder;
    const QString path = machineFilePath(MachineFile::FlashDump, 7);
    appendNulTextLine(path, QString(24, QLatin1Char('x')));
    // 24 characters plus NUL, CR and LF.
    EXPECT_EQ(QFileInfo(path).size(), 27);
    appendNulTextLine(path, QStringLiteral("张三"));
    const QByteArray all = test::readFileBytes(path);
    // Two characters of two bytes each in the code page, then the line end; the count is in bytes,
    // not characters.
    EXPECT_EQ(all.mid(27).toHex(), "d5c5c8fd000d0a");
    EXPECT_EQ(all.mid(24, 3).toHex(), "000d0a");
}

// The length is given because the NUL would otherwise end the literal after "next".
const QByteArray kNext("next\0\r\n", 7);

TEST(MachineFiles, AnAppendKeepsEveryByteAndStartsOnALineOfItsOwn) {
    TempProgramFolder folder;
    const QString path = machineFilePath(MachineFile::FlashDump, 5);
    const QByteArray whole = QByteArray("00001  0000001000") + QByteArray("\0\r\n", 3);
    struct Case {
        const char* name;
        QByteArray before;   // what the file holds, every byte of which stays
        // Depends only on how the file ends: nothing after LF or in an empty file, LF after a lone
        // CR, CR LF after anything else.
        QByteArray lineEnd;  // what goes between it and the new line
    } cases[] = {
        {"an empty file", "", ""},
        {"whole console lines", whole + whole, ""},
        {"lines ended by LF alone", "first line\nsecond line\nthird line\n", ""},
        {"a note typed without a line end", whole + whole + "check the clock", "\r\n"},
        {"a line torn by a crash", whole + "01338  0000002337  24/0", "\r\n"},
        {"a line torn after its CR", whole + QByteArray("00002\0\r", 7), "\n"},
        {"a single character", "x", "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFileBytes(path, c.before);
        appendNulTextLine(path, "next");
        EXPECT_EQ(test::readFileBytes(path), c.before + c.lineEnd + kNext);
    }
}

// The disk fills up part way through an append, at each point of what it writes: the
// file holds again what it held, and the next append is whole on its own line.
TEST(MachineFiles, AFailedAppendTakesOutWhatItWroteAndNothingElse) {
    TempProgramFolder folder;
    const QString path = machineFilePath(MachineFile::PunchText, 5);
    const QByteArray held = QByteArray("00001  0000001000\0\r\n", 20) + "a note";
    // The append has nine bytes to write: CR LF to end the note, then "next", NUL, CR and LF. The
    // disk is full before the first of them, after the CR, after the LF, and after "nex".
    for (int room : {0, 1, 2, 5}) {
        SCOPED_TRACE(room);
        test::writeFileBytes(path, held);
        try {
            // The limit ends with the try block, so the appends further down have room again.
            const test::FileSizeLimit full(held.size() + room);
            appendNulTextLine(path, "next");
            ADD_FAILURE() << "no error raised";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path, path);
            EXPECT_EQ(e.description, "File too large");
        }
        EXPECT_EQ(test::readFileBytes(path), held);
        appendNulTextLine(path, "next");
        appendNulTextLine(path, "last");
        // Only "next" needs a CR LF before it; "last" follows a line that is already ended.
        EXPECT_EQ(test::readFileBytes(path), held + "\r\n" + kNext + QByteArray("last\0\r\n", 7));
    }
}

TEST(MachineFiles, DeleteIfPresentAndRecordFiles) {
    TempProgramFolder folder;
    const QString path = machineFilePath(MachineFile::SyncTable, 3);
    EXPECT_NO_THROW(deleteIfPresent(path));
    // A missing file counts as empty and is no error.
    EXPECT_EQ(recordfile::count(path), 0);
    recordfile::createEmpty(path);
    EXPECT_TRUE(QFileInfo::exists(path));
    // The 48 bytes make three records: two of 'a' and one of 'b'.
    recordfile::append(path, QByteArray(32, 'a') + QByteArray(16, 'b'));
    EXPECT_EQ(recordfile::count(path), 3);
    const auto records = recordfile::readAll(path);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[2], QByteArray(16, 'b'));
    deleteIfPresent(path);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(MachineFiles, RecordAppendWritesAfterTheLastWholeRecord) {
    TempProgramFolder folder;
    const QString path = machineFilePath(MachineFile::AddTable, 4);
    // The result is the number of whole records before the append, which is also the index of the
    // new one.
    EXPECT_EQ(recordfile::append(path, QByteArray(16, 'a')), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xyz", 3);
    f.close();
    // The torn tail is written over, and the count returned is of whole records.
    EXPECT_EQ(recordfile::append(path, QByteArray(16, 'b')), 1);
    EXPECT_EQ(test::readFileBytes(path), QByteArray(16, 'a') + QByteArray(16, 'b'));
    EXPECT_EQ(recordfile::append(path, QByteArray(16, 'c')), 2);
    EXPECT_EQ(recordfile::count(path), 3);
}

TEST(MachineFiles, UnwritableFolderRaisesTheSystemError) {
    TempProgramFolder folder;
    // The folder does not exist, so the file cannot be created in it.
    setProgramFolder(folder.file("missing-folder"));
    try {
        appendNulTextLine(machineFilePath(MachineFile::PunchText, 1), "x");
        FAIL() << "no error raised";
    } catch (const FileError& e) {
        EXPECT_FALSE(e.description.isEmpty());
        EXPECT_TRUE(e.path.endsWith("kq4637data001.txt"));
    }
}

TEST(MachineFiles, AFullDiskRaisesAnErrorInsteadOfLosingTheLine) {
    // The file opens and takes the bytes; only writing them out fails.
    const QString full = QStringLiteral("/dev/full");
    // The device is found on Linux; elsewhere there is nothing to test against.
    if (!QFileInfo::exists(full)) GTEST_SKIP() << "no full device here";
    try {
        appendNulTextLine(full, "x");
        ADD_FAILURE() << "no error raised";
    } catch (const FileError& e) {
        EXPECT_EQ(e.description, "No space left on device");
    }
    EXPECT_THROW(recordfile::append(full, QByteArray(16, 'a')), FileError);
}

}  // namespace
}  // namespace corvane
