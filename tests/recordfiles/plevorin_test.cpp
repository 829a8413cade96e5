#include "recordfiles/plevorinform.h"

#include "common/gbk.h"
#include "filelimit.h"
#include "formprobe.h"
#include "recordfiles/folderlists.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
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

const QByteArray kGood = "120001230612251230AA";

class PlevorinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        QByteArray a, b, c;
        for (int i = 0; i < 5; ++i) a += kGood + "\r\n";
        // b.txt: ten lines, bad at 3 (Chinese text) and 7 (hour 24); good lines carry
        // trailing blanks, which the corrected file leaves out.
        for (int i = 1; i <= 10; ++i) {
            if (i == 3)
                b += gbk::encode(u"打卡数据乱码") + "\r\n";
            else if (i == 7)
                b += "120001230612252430AA\r\n";
            else
                b += "1200012306122512" + QByteArray::number(10 + i) + "AA  \r\n";
        }
        for (int i = 0; i < 4; ++i) c += kGood + "\r\n";
        c.chop(2);  // no line break after the last line
        writeFileBytes(file("a.txt"), a);
        writeFileBytes(file("b.txt"), b);
        writeFileBytes(file("c.txt"), c);
        bContent = b;
        form.setClock([] { return QTime(14, 5, 9); });
        form.findChild<FolderList*>("Dir1")->setPath(dir.path());
    }

    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    template <typename T>
    T* control(const char* name) {
        return test::control<T>(form, name);
    }
    void select(const QStringList& names) {
        auto* files = control<QListWidget>("File1");
        for (int i = 0; i < files->count(); ++i)
            files->item(i)->setSelected(names.contains(files->item(i)->text()));
    }
    void analyse() { control<QPushButton>("Command1")->click(); }
    void fixMode() { control<QCheckBox>("Check1")->setChecked(true); }
    QString text(const char* name) { return control<QLabel>(name)->text(); }

    QTemporaryDir dir;
    QByteArray bContent;
    corvane::test::ScriptedDialogs dialogs;
    PlevorinForm form{dialogs};
};

TEST_F(PlevorinTest, ScanCountsAllFilesReportsAndCopiesTheOneWithBadLines) {
    select({"a.txt", "b.txt", "c.txt"});
    analyse();
    EXPECT_EQ(listLines(control<QListView>("List1")),
              (QStringList{QStringLiteral("文件名    总记录数   错误记录数"),
                           QStringLiteral("b.txt      10       2")}));
    EXPECT_EQ(text("Label_total"), QStringLiteral("19"));
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("2"));
    EXPECT_EQ(readFileBytes(file("Err_File/b.txt")), bContent);
    EXPECT_EQ(QDir(file("Err_File")).entryList(QDir::Files), QStringList{"b.txt"});
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("共扫描 3个文件，有 1个文件含错数据，已复制到'Err_file'文件夹中"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("扫描文件结束"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("检验原始数据   当前文件：  c.txt"));
    EXPECT_EQ(readFileBytes(file("b.txt")), bContent);
}

TEST_F(PlevorinTest, ScanReplacesAnOlderCopyInErrFile) {
    QDir(dir.path()).mkdir(QStringLiteral("Err_File"));
    writeFileBytes(file("Err_File/b.txt"), "an older copy that is longer than nothing");
    select({"b.txt"});
    analyse();
    EXPECT_EQ(readFileBytes(file("Err_File/b.txt")), bContent);
}

TEST_F(PlevorinTest, ScanEndMessagesForCleanFilesAndForNoSelection) {
    select({"a.txt", "c.txt"});
    analyse();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("共扫描 2个文件，未发现错误数据！"));
    EXPECT_FALSE(QFileInfo::exists(file("Err_File")));
    select({});
    analyse();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("请选中文件,再进行分析"));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("系统提示"));
}

TEST_F(PlevorinTest, TheWrongRecordSourceMakesEveryLineBad) {
    control<QRadioButton>("Option2")->setChecked(true);
    select({"a.txt"});
    analyse();
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("5"));
    EXPECT_EQ(text("Label_total"), QStringLiteral("5"));
}

TEST_F(PlevorinTest, FixStopsAtTheFirstFileWithBadLinesAndListsThem) {
    fixMode();
    select({"a.txt", "b.txt", "c.txt"});
    analyse();
    EXPECT_FALSE(QFileInfo::exists(file("a_140509.txt")));  // clean: deleted at once
    EXPECT_FALSE(QFileInfo::exists(file("c_140509.txt")));  // never visited
    EXPECT_EQ(form.windowTitle(), QStringLiteral("检验原始数据   当前文件：  b.txt"));
    EXPECT_TRUE(form.hasCorrectedStream());
    auto* list = control<QListView>("List1");
    EXPECT_EQ(listLines(list), (QStringList{QStringLiteral("00003  打卡数据乱码"),
                                            QStringLiteral("00007  120001230612252430AA")}));
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("打卡数据乱码"));
    EXPECT_EQ(text("Label_total"), QStringLiteral("10"));
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("2"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("将会在") +
                                           QDir::toNativeSeparators(dir.path()) +
                                           QStringLiteral("下生成文件:b_140509.txt"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("生成新文件"));

    QByteArray good;
    for (int i : {1, 2, 4, 5, 6, 8, 9, 10})
        good += "1200012306122512" + QByteArray::number(10 + i) + "AA\r\n";
    EXPECT_EQ(readFileBytes(file("b_140509.txt")), good);
    EXPECT_EQ(readFileBytes(file("b.txt")), bContent);

    // Clicking the second bad line puts its record into the edit box.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("120001230612252430AA"));
}

// The list is far narrower than a long bad line; the short one before it must not
// set how far the list scrolls sideways.
TEST_F(PlevorinTest, ALongBadLineAfterAShortOneCanBeScrolledIntoViewWhole) {
    writeFileBytes(file("b.txt"), "x\r\n" + kGood + "\r\n" + QByteArray(203, '9') + "\r\n");
    form.show();
    fixMode();
    select({"b.txt"});
    analyse();
    QApplication::processEvents();
    auto* list = control<QListView>("List1");
    ASSERT_EQ(listLines(list), (QStringList{QStringLiteral("00001  x"),
                                            QStringLiteral("00003  ") + QString(203, '9')}));
    EXPECT_TRUE(test::rowSeenWhole(list, 1));
    // With the long line deleted, nothing is left to scroll to.
    list->setCurrentIndex(list->model()->index(1, 0));
    control<QPushButton>("Command4")->click();
    QApplication::processEvents();
    ASSERT_EQ(listLines(list), QStringList{QStringLiteral("00001  x")});
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
}

TEST_F(PlevorinTest, WriteBackAppendsAfterTheGoodLinesAndMovesToTheNextBadLine) {
    fixMode();
    select({"b.txt"});
    analyse();
    const QByteArray good = readFileBytes(file("b_140509.txt"));
    auto* edit = control<QLineEdit>("Text1");
    auto* list = control<QListView>("List1");

    edit->setText(QStringLiteral("120001230612251230AA 补"));
    control<QPushButton>("Command3")->click();
    EXPECT_EQ(readFileBytes(file("b_140509.txt")),
              good + gbk::encode(u"120001230612251230AA 补") + "\r\n");
    EXPECT_EQ(listLines(list), QStringList{QStringLiteral("00007  120001230612252430AA")});
    EXPECT_EQ(edit->text(), QStringLiteral("120001230612252430AA"));
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("1"));

    // Blanks only: nothing written, nothing removed, the first line selected again.
    list->clearSelection();
    edit->setText(QStringLiteral("   "));
    control<QPushButton>("Command3")->click();
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("120001230612252430AA"));

    edit->setText(QStringLiteral("120001230612252330AA"));
    control<QPushButton>("Command3")->click();
    EXPECT_EQ(readFileBytes(file("b_140509.txt")),
              good + gbk::encode(u"120001230612251230AA 补") + "\r\n120001230612252330AA\r\n");
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("0"));
}

TEST_F(PlevorinTest, WriteBackWithoutACorrectedFileWritesNothing) {
    control<QLineEdit>("Text1")->setText(QStringLiteral("120001230612252330AA"));
    control<QPushButton>("Command3")->click();
    EXPECT_EQ(dialogs.messages().size(), 1);
    // After a run over clean files only, there is still none.
    fixMode();
    select({"a.txt"});
    analyse();
    EXPECT_FALSE(form.hasCorrectedStream());
    control<QLineEdit>("Text1")->setText(QStringLiteral("120001230612252330AA"));
    control<QPushButton>("Command3")->click();
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(PlevorinTest, DeleteOneAndDeleteAll) {
    fixMode();
    select({"b.txt"});
    analyse();
    auto* list = control<QListView>("List1");
    control<QPushButton>("Command4")->click();
    EXPECT_EQ(listLines(list), QStringList{QStringLiteral("00007  120001230612252430AA")});
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("120001230612252430AA"));
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("1"));
    control<QPushButton>("Command5")->click();
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_TRUE(control<QLineEdit>("Text1")->text().isEmpty());
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("0"));
}

TEST_F(PlevorinTest, FixModeShowsTheEditControlsAndShortensTheList) {
    auto* list = control<QListView>("List1");
    const int tall = list->height();
    EXPECT_TRUE(control<QLineEdit>("Text1")->isHidden());
    fixMode();
    for (const char* name : {"Command3", "Command4", "Command5"})
        EXPECT_FALSE(control<QPushButton>(name)->isHidden()) << name;
    EXPECT_FALSE(control<QLineEdit>("Text1")->isHidden());
    EXPECT_EQ(list->height(), qRound(2220 * list->logicalDpiY() / 1440.0));
    EXPECT_LT(list->height(), tall);
    control<QCheckBox>("Check1")->setChecked(false);
    EXPECT_TRUE(control<QLineEdit>("Text1")->isHidden());
    EXPECT_EQ(list->height(), tall);
}

TEST_F(PlevorinTest, UsageToggleTwiceLeavesTheListEmpty) {
    auto* help = control<QPushButton>("HelpCmd");
    auto* list = control<QListView>("List1");
    help->click();
    EXPECT_EQ(help->text(), QStringLiteral("取消(&C)"));
    ASSERT_EQ(list->model()->rowCount(), 16);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("使用说明："));
    EXPECT_EQ(list->model()->index(15, 0).data().toString(),
              QStringLiteral("  【原文件名】+【当前时间】命名。"));
    help->click();
    EXPECT_EQ(help->text(), QStringLiteral("帮助(&H)"));
    EXPECT_EQ(list->model()->rowCount(), 0);
}

TEST_F(PlevorinTest, FileFaultsAreReportedByNameAndStopTheRun) {
    // An Err_File that is a plain file: the copy fails, nothing else is lost.
    writeFileBytes(file("Err_File"), "not a folder");
    control<QListWidget>("File1")->clear();
    form.findChild<FolderList*>("Dir1")->setPath(dir.path());
    select({"b.txt", "c.txt"});
    analyse();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.lastText().contains(QDir::toNativeSeparators(file("Err_File/b.txt"))))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(readFileBytes(file("Err_File")), "not a folder");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("检验原始数据   当前文件：  b.txt"));

    // A listed file that is gone by the time it is read.
    dialogs.clear();
    QFile::remove(file("a.txt"));
    select({"a.txt", "c.txt"});
    analyse();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.lastText().contains(QDir::toNativeSeparators(file("a.txt"))));
}

TEST_F(PlevorinTest, AFixRunThatFailsLeavesNoCorrectedFile) {
    fixMode();
    writeFileBytes(file("b_140509.txt"), "older");  // a file of the corrected file's name
    auto filesNow = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    const QStringList before = filesNow();
    auto expectNothingMade = [&](const char* fault) {
        EXPECT_EQ(filesNow(), before) << fault;
        EXPECT_EQ(readFileBytes(file("b_140509.txt")), "older") << fault;
        EXPECT_FALSE(form.hasCorrectedStream()) << fault;
        EXPECT_EQ(control<QListView>("List1")->model()->rowCount(), 0) << fault;
        EXPECT_EQ(text("Label_errcount"), QStringLiteral("0")) << fault;
    };

    // A source that opens but cannot be read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), file("m.txt")));
    form.findChild<FolderList*>("Dir1")->setPath(dir.path());
    const QStringList withLink = filesNow();
    select({"m.txt"});
    analyse();
    EXPECT_TRUE(dialogs.lastText().contains(QDir::toNativeSeparators(file("m.txt"))));
    EXPECT_EQ(filesNow(), withLink);
    EXPECT_FALSE(QFileInfo::exists(file("m_140509.txt")));
    QFile::remove(file("m.txt"));

    // A listed file that is gone by the time it is read.
    dialogs.clear();
    select({"b.txt"});
    const QByteArray b = readFileBytes(file("b.txt"));
    QFile::remove(file("b.txt"));
    analyse();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.lastText().contains(QDir::toNativeSeparators(file("b.txt"))));
    QStringList gone = before;
    gone.removeAll(QStringLiteral("b.txt"));
    EXPECT_EQ(filesNow(), gone);
    EXPECT_EQ(readFileBytes(file("b_140509.txt")), "older");

    // A disk that fills up while the good lines are written.
    QByteArray big = b;
    for (int i = 0; i < 20000; ++i) big += kGood + "\r\n";
    writeFileBytes(file("b.txt"), big);
    {
        const corvane::test::FileSizeLimit full(200000);
        analyse();
    }
    EXPECT_TRUE(dialogs.lastText().endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(QDir::toNativeSeparators(file("b_140509.txt"))));
    expectNothingMade("full disk");
}

TEST_F(PlevorinTest, AWriteBackOnAFullDiskLeavesTheFileAsItWas) {
    fixMode();
    select({"b.txt"});
    analyse();
    const QByteArray good = readFileBytes(file("b_140509.txt"));
    control<QLineEdit>("Text1")->setText(QString(300, QLatin1Char('1')));
    {
        const corvane::test::FileSizeLimit full(good.size() + 100);
        control<QPushButton>("Command3")->click();
    }
    EXPECT_TRUE(dialogs.lastText().endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_EQ(readFileBytes(file("b_140509.txt")), good);
    EXPECT_EQ(control<QListView>("List1")->model()->rowCount(), 2);
    // With room again, the next write-back is whole.
    control<QPushButton>("Command3")->click();
    EXPECT_EQ(readFileBytes(file("b_140509.txt")), good + QByteArray(300, '1') + "\r\n");
}

TEST_F(PlevorinTest, ThousandsOfBadLinesReachTheListInOneModelSignal) {
    QByteArray many;
    for (int i = 0; i < 30000; ++i) many += i % 2 ? kGood + "\r\n" : QByteArray("bad\r\n");
    writeFileBytes(file("b.txt"), many);
    fixMode();
    select({"b.txt"});
    auto* model = control<QListView>("List1")->model();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    analyse();
    ASSERT_EQ(model->rowCount(), 15000);
    EXPECT_EQ(model->index(14999, 0).data().toString(), QStringLiteral("29999  bad"));
    EXPECT_LE(inserted.count() + reset.count(), 2);  // at most emptied, then filled
    EXPECT_EQ(text("Label_errcount"), QStringLiteral("15000"));
}

TEST_F(PlevorinTest, EscapeEndsTheProgram) {
    EXPECT_EQ(test::exitCodeAfterEscape(form), 0);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PlevorinTest, FileListShowsTheFolderAndTheFirstSelectedNameAsTooltip) {
    auto* files = control<QListWidget>("File1");
    ASSERT_EQ(listLines(files), (QStringList{"a.txt", "b.txt", "c.txt"}));
    select({"b.txt", "c.txt"});
    EXPECT_EQ(files->toolTip(), QStringLiteral("b.txt"));
}

}  // namespace
}  // namespace corvane::recordfiles
