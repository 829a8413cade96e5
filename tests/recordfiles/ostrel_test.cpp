#include "recordfiles/ostrelform.h"

#include "common/machinefiles.h"

#include "filelimit.h"
#include "formprobe.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace corvane::recordfiles {
namespace {

using corvane::test::readFileBytes;
using corvane::test::writeFileBytes;
using test::listLines;

// An Intel HEX data line around the given data text; address and checksum are
// never read, so they are left at zero.
QByteArray hexLine(const QByteArray& data) {
    const QByteArray count = QByteArray::number(data.size() / 2, 16).rightJustified(2, '0');
    return ":" + count.toUpper() + "000000" + data + "00\r\n";
}

class OstrelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        form.setClock([] { return QTime(14, 5, 9); });
    }

    template <typename T>
    T* control(const char* name) {
        return test::control<T>(form, name);
    }
    // Writes the source, chooses it through the file dialog and converts it.
    void convert(const QByteArray& hex) {
        writeFileBytes(source, hex);
        dialogs.chooseFile(source);
        control<QPushButton>("Command1")->click();
        control<QPushButton>("cmd_Ostrel")->click();
    }
    QStringList list(const char* name) { return listLines(control<QAbstractItemView>(name)); }
    QString text(const char* name) { return control<QLabel>(name)->text(); }
    QStringList outputFiles() {
        QStringList names = QDir(program.path()).entryList(QDir::Files);
        names.removeAll(QStringLiteral("dump.hex"));
        return names;
    }

    corvane::test::TempProgramFolder program;
    QString source = program.file("dump.hex");
    corvane::test::ScriptedDialogs dialogs;
    OstrelForm form{dialogs};
};

TEST_F(OstrelTest, WorkedExampleGivesThreeRecordsOnLinesOneTwoTwo) {
    convert(hexLine("0001230612251230AA00012406122512") + hexLine("31AA0001250612251232AA") +
            ":00000001FF\r\n");
    EXPECT_EQ(list("List1"),
              (QStringList{"00001  120001230612251230AA", "00002  120001240612251231AA",
                           "00002  120001250612251232AA"}));
    EXPECT_TRUE(list("List2").isEmpty());
    EXPECT_EQ(text("Label_total"), QStringLiteral("3"));
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("0"));
    EXPECT_EQ(readFileBytes(program.file("3789Hex_End.txt")),
              "120001230612251230AA\r\n120001240612251231AA\r\n120001250612251232AA\r\n");
    EXPECT_EQ(outputFiles(), QStringList{"3789Hex_End.txt"});  // the intermediate file is gone
    EXPECT_EQ(text("Lbl_State"), QStringLiteral("目标文件：") +
                                     QDir::toNativeSeparators(program.file("3789Hex_End.txt")));
}

TEST_F(OstrelTest, ARecordEndingALineBeforeItsSeparatorIsWrittenOnce) {
    convert(hexLine("0001220612251229AA0001230612251230") + hexLine("AA0001240612251231AA"));
    EXPECT_EQ(readFileBytes(program.file("3789Hex_End.txt")),
              "120001220612251229AA\r\n120001230612251230AA\r\n120001240612251231AA\r\n");
}

TEST_F(OstrelTest, A4637SeparatorSplitAcrossLinesLosesBothRecordsAndPrefixesAreDecimal) {
    control<QRadioButton>("Option5")->setChecked(true);
    control<QLineEdit>("txt_Mach")->setText(QStringLiteral("5"));
    convert(hexLine("00000001061225123045FF9900000002061225123046FF") +
            hexLine("9900000003061225123047FF99") + hexLine("00000004061225123048FF99"));
    EXPECT_EQ(list("List1"),
              (QStringList{"00001  00500000001061225123045", "00003  00500000004061225123048"}));
    EXPECT_EQ(readFileBytes(program.file("4637Hex_End.txt")),
              "00500000001061225123045\r\n00500000004061225123048\r\n");
}

TEST_F(OstrelTest, MachineNumberPrefixesIn3789Records) {
    control<QLineEdit>("txt_Mach")->setText(QStringLiteral("255"));
    convert(hexLine("0001230612251230AA"));
    EXPECT_EQ(list("List1"), QStringList{"00001  FF0001230612251230AA"});
}

TEST_F(OstrelTest, LowerCaseAaSplitsRecordsAndTheShortPiecesAreRejected) {
    const QByteArray hex = hexLine("0001aa0612251230aa0001230612251230AA");
    convert(hex);
    EXPECT_EQ(list("List2"), QStringList{"120612251230AA"});
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("1"));
    EXPECT_EQ(list("List1"), QStringList{"00001  120001230612251230AA"});
    // A second conversion starts the bad records afresh.
    control<QPushButton>("cmd_Ostrel")->click();
    EXPECT_EQ(list("List2"), QStringList{"120612251230AA"});
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("1"));
}

TEST_F(OstrelTest, StandardDataKeepsTheIntermediateFileAndListsEveryLine) {
    control<QRadioButton>("Option1")->setChecked(true);
    convert(hexLine("0001230612251230aa") + hexLine("00FF") + ":00000001FF\r\n");
    EXPECT_EQ(readFileBytes(program.file("140509.txt")), "0001230612251230aa\r\n00FF\r\n\r\n");
    EXPECT_EQ(list("List1"), (QStringList{"00001  0001230612251230aa", "00002  00FF", "00003  "}));
    EXPECT_EQ(text("Label_total"), QStringLiteral("3"));
    EXPECT_EQ(outputFiles(), QStringList{"140509.txt"});
    EXPECT_EQ(text("Lbl_State"),
              QStringLiteral("目标文件：") + QDir::toNativeSeparators(program.file("140509.txt")));
}

// A long row after a short one: the lists scroll, or are sized, to show it whole.
TEST_F(OstrelTest, ALongRowAfterAShortOneCanBeSeenWhole) {
    form.show();
    control<QRadioButton>("Option1")->setChecked(true);
    QByteArray wide;
    for (int i = 0; i < 31; ++i) wide += "0123456789ABCDEF";
    convert(hexLine("00") + hexLine(wide.left(500)));
    QApplication::processEvents();
    auto* list1 = control<QAbstractItemView>("List1");
    ASSERT_EQ(list("List1"), (QStringList{"00001  00", "00002  " + wide.left(500)}));
    EXPECT_TRUE(test::rowSeenWhole(list1, 1));

    // Bad records are never longer than the list is wide, so nothing scrolls; every row
    // is still as wide as the longest.
    control<QRadioButton>("Option4")->setChecked(true);
    convert(hexLine("AA01AA0123456789ABCDEAA0"));
    QApplication::processEvents();
    auto* list2 = control<QAbstractItemView>("List2");
    ASSERT_EQ(list("List2"), (QStringList{"1201AA", "120123456789ABCDEAA"}));
    EXPECT_GE(list2->sizeHintForIndex(list2->model()->index(0, 0)).width(),
              QFontMetrics(list2->font()).horizontalAdvance(QStringLiteral("120123456789ABCDEAA")));
    // The records' run left no long row behind in List1.
    EXPECT_EQ(list1->horizontalScrollBar()->maximum(), 0);
}

TEST_F(OstrelTest, LinesWithoutAByteCountGiveEmptyDataLines) {
    control<QRadioButton>("Option1")->setChecked(true);
    convert("\r\n:1\r\n:ZZ000000AB\r\n" + QByteArray(100000, ':') + "\r\n:0300000041424344   \r\n");
    EXPECT_EQ(readFileBytes(program.file("140509.txt")), "\r\n\r\n\r\n\r\n414243\r\n");
}

TEST_F(OstrelTest, NoSourceFileChosen) {
    control<QPushButton>("cmd_Ostrel")->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("请先选择源hex文件")});
    EXPECT_TRUE(outputFiles().isEmpty());
}

TEST_F(OstrelTest, FileChoiceTakesOnlyAnExistingFile) {
    writeFileBytes(source, hexLine("00"));
    auto* chosen = control<QLineEdit>("Txt_SourceFile");
    dialogs.chooseFile(program.file("missing.hex"));
    control<QPushButton>("Command1")->click();
    EXPECT_TRUE(chosen->text().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("选择十六进制文件"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Hex(*.hex)"));
    dialogs.chooseFile(source);
    control<QPushButton>("Command1")->click();
    EXPECT_EQ(chosen->text(), QDir::toNativeSeparators(source));
    control<QPushButton>("Command1")->click();  // cancelled
    EXPECT_EQ(chosen->text(), QDir::toNativeSeparators(source));
}

// A dump of n 3789 records, 16 data bytes (one record and its mark less 2) a line.
QByteArray dumpOf(int n) {
    QByteArray data;
    for (int i = 0; i < n; ++i)
        data += QByteArray::number(i % 1000000).rightJustified(6, '0') + "0612251230AA";
    QByteArray hex;
    for (qsizetype at = 0; at < data.size(); at += 32) hex += hexLine(data.mid(at, 32));
    return hex;
}

TEST_F(OstrelTest, ARunThatFailsLeavesNoFileAndShowsNothingAsMade) {
    // An older end file of a run that went well.
    convert(hexLine("0001230612251230AA"));
    const QByteArray older = readFileBytes(program.file("3789Hex_End.txt"));
    ASSERT_FALSE(older.isEmpty());
    auto filesNow = [&] {
        QStringList names = QDir(program.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("dump.hex"));
        return names;
    };
    auto expectNothingMade = [&](const char* fault) {
        EXPECT_EQ(filesNow(), QStringList{"3789Hex_End.txt"}) << fault;
        EXPECT_EQ(readFileBytes(program.file("3789Hex_End.txt")), older) << fault;
        EXPECT_EQ(text("Label_total"), QStringLiteral("0")) << fault;
        EXPECT_EQ(text("Label_errcount"), QStringLiteral("0")) << fault;
        EXPECT_TRUE(list("List1").isEmpty()) << fault;
        EXPECT_EQ(text("Lbl_State"), QStringLiteral("目标文件：")) << fault;
    };
    auto* sourceBox = control<QLineEdit>("Txt_SourceFile");
    auto* run = control<QPushButton>("cmd_Ostrel");

    // A source that is gone by the time it is converted.
    QFile::remove(source);
    run->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().last().contains(QDir::toNativeSeparators(source)));
    expectNothingMade("vanished source");

    // A source that opens but cannot be read.
    const QString unreadable = program.file("mem.hex");
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), unreadable));
    sourceBox->setText(QDir::toNativeSeparators(unreadable));
    for (QRadioButton* mode :
         {control<QRadioButton>("Option4"), control<QRadioButton>("Option1")}) {
        mode->setChecked(true);
        run->click();
        EXPECT_TRUE(dialogs.messages().last().contains(QDir::toNativeSeparators(unreadable)));
        QStringList names = filesNow();
        names.removeAll(QStringLiteral("mem.hex"));
        EXPECT_EQ(names, QStringList{"3789Hex_End.txt"}) << mode->text().toStdString();
    }
    QFile::remove(unreadable);
    control<QRadioButton>("Option4")->setChecked(true);

    // A disk that fills up, with records and with standard data.
    writeFileBytes(source, dumpOf(20000));
    sourceBox->setText(QDir::toNativeSeparators(source));
    for (const char* mode : {"Option4", "Option1"}) {
        control<QRadioButton>(mode)->setChecked(true);
        {
            const corvane::test::FileSizeLimit full(100000);
            run->click();
        }
        EXPECT_TRUE(
            dialogs.messages().last().endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << dialogs.messages().last().toStdString();
        expectNothingMade(mode);
    }
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("140509.txt")));
    control<QRadioButton>("Option4")->setChecked(true);

    // An end file that cannot take its name: the intermediate file goes too.
    QFile::remove(program.file("3789Hex_End.txt"));
    QDir(program.path()).mkdir(QStringLiteral("3789Hex_End.txt"));
    run->click();
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("3789Hex_End.txt")));
    EXPECT_TRUE(filesNow().isEmpty()) << filesNow().join(' ').toStdString();
    EXPECT_EQ(text("Label_total"), QStringLiteral("0"));
}

TEST_F(OstrelTest, ALongProgramFolderKeepsTheWindowsSize) {
    form.show();
    const QSize before = form.size();
    QString deep = program.path();
    for (int i = 0; i < 8; ++i) deep += QStringLiteral("/a_rather_long_folder_name_%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(deep));
    setProgramFolder(deep);
    convert(hexLine("0001230612251230AA"));
    QApplication::processEvents();
    const QString end = QDir(deep).filePath(QStringLiteral("3789Hex_End.txt"));
    EXPECT_EQ(text("Lbl_State"), QStringLiteral("目标文件：") + QDir::toNativeSeparators(end));
    EXPECT_EQ(form.size(), before);
    EXPECT_EQ(form.sizeHint(), before);
    setProgramFolder(program.path());
}

TEST_F(OstrelTest, ALargeDumpReachesTheListsInAFewModelSignals) {
    auto* model = control<QAbstractItemView>("List1")->model();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    convert(dumpOf(20000));
    EXPECT_EQ(model->rowCount(), 20000);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_LE(reset.count(), 2);
}

TEST_F(OstrelTest, EscapeEndsTheProgram) {
    EXPECT_EQ(test::exitCodeAfterEscape(form), 0);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace corvane::recordfiles
