/*
 * Runs a window that checks chosen record files for bad lines. Drive1 sets the folder of Dir1,
 * whose path feeds File1, and analyse() takes the names selected there. Check1 picks the route:
 * unticked, scanFiles() counts bad lines and copies the files that hold them; ticked, fixFiles()
 * writes a corrected file and stops at the first source with bad lines. That stop leaves
 * corrected_ open, the list filled and its first line in Text1, so that writeBack() and
 * deleteLine() can work through the list. File trouble arrives as a FileError, which is shown as a
 * message.
 */
#include "recordfiles/plevorinform.h"

#include "common/text.h"
#include "gui/dialogs.h"
#include "recordfiles/folderlists.h"
#include "recordfiles/recordcheck.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cerrno>

namespace corvane::recordfiles {

namespace {

const QString kCaption = QStringLiteral("检验原始数据");
// toggleUsage() compares the button's caption with this text to tell whether the usage lines are
// showing, so HelpCmd has to start out with it.
const QString kHelpCaption = QStringLiteral("帮助(&H)");
const QString kCancelCaption = QStringLiteral("取消(&C)");
const QString kSystemTitle = QStringLiteral("系统提示");
// A subfolder of the folder being scanned. usageLines() and the closing message of scanFiles()
// spell the name out for the user, apart from this constant.
const QString kErrFolder = QStringLiteral("Err_File");

// Built on the first call and kept, so the reference handed out stays valid for the life of the
// program.
const QStringList& usageLines() {
    static const QStringList lines = {
        QString(),
        QStringLiteral("使用说明："),
        QStringLiteral("1、本程序用来扫描文本文件中是否有乱数据。"),
        QString(),
        QStringLiteral("2、一次可以选中多个文件，如有错误数据，则"),
        QStringLiteral("   将此文件名列出来，并且会将这些文件复制"),
        QStringLiteral("   到【Err_file】文件夹中。"),
        QString(),
        QStringLiteral("3、如选中左下角的复选框，则可以将文件中的"),
        QStringLiteral("   错误数据列出来，并提供修改及回写数据功"),
        QStringLiteral("   能；但每次扫描到错误数据时将停止扫描下"),
        QStringLiteral("   一个文件。"),
        QString(),
        QStringLiteral("4、此程序不会改变原文件内容，所谓回写数据"),
        QStringLiteral("   也只是回写到一个新文件里，新文件以"),
        QStringLiteral("  【原文件名】+【当前时间】命名。"),
    };
    return lines;
}

// True for empty text as well. Just the space character counts as blank: a lone tab is content and
// would be written back.
bool onlyBlanks(const QString& text) {
    return withoutTrailingBlanks(QStringView(text)).isEmpty();
}

}  // namespace

PlevorinForm::PlevorinForm(Dialogs& dialogs, QWidget* parent)
    : RecordToolWindow(parent),
      dialogs_(dialogs),
      errData_(kPlevorinDigitScan, &dialogs, this),
      clock_([] { return QTime::currentTime(); }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    buildControls();
    // Comes after buildControls(), when Dir1 exists and its pathChanged is already connected to
    // File1, so that the first folder can fill the file list.
    Dir1->setPath(DriveList::currentFolderOf(Drive1->drive()));
}

// Every write-back is flushed as it is made, so nothing is left to report here.
PlevorinForm::~PlevorinForm() = default;

void PlevorinForm::buildControls() {
    auto* source = named(new QGroupBox(QStringLiteral("数据来源")), "Frame1");
    Drive1 = named(new DriveList, "Drive1");
    Drive1->setToolTip(QStringLiteral("请选择一个盘符"));
    Dir1 = named(new FolderList, "Dir1");
    Dir1->setToolTip(QStringLiteral("请选择路径"));
    File1 = named(new FileList, "File1");
    File1->setToolTip(QStringLiteral("请选取数据文件"));
    Option1 = named(new QRadioButton(QStringLiteral("VX3789")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("VX4637")), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Vemtora")), "Option3");
    auto* kinds = optionFrame(QStringLiteral("数据源类别"), "Frame3", {Option1, Option2, Option3});
    auto* sourceLayout = new QVBoxLayout(source);
    sourceLayout->addWidget(Drive1);
    sourceLayout->addWidget(Dir1);
    sourceLayout->addWidget(File1);
    sourceLayout->addWidget(kinds);

    auto* results = named(new QGroupBox(QStringLiteral("错误数据")), "Frame2");
    auto* label1 = named(new QLabel(QStringLiteral("行号        数据")), "Label1");
    List1 = named(new TextListView, "List1");
    // The model has to be set before the connections below: setModel() gives the view a new
    // selection model, and listClicked() is connected to that one.
    List1->setModel(list1Model_ = new TextListModel(this));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    label1->setBuddy(List1);
    Label3 = named(new QLabel(QStringLiteral("当前数据")), "Label3");
    Text1 = named(new QLineEdit, "Text1");
    Label3->setBuddy(Text1);
    Command3 = named(new QPushButton(QStringLiteral("回写本行(&W)")), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("删除本行(&D)")), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("全部删除(&E)")), "Command5");
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(Label3);
    editRow->addWidget(Text1, 1);
    auto* editButtons = new QHBoxLayout;
    editButtons->addWidget(Command3);
    editButtons->addWidget(Command4);
    editButtons->addWidget(Command5);
    auto* resultsLayout = new QVBoxLayout(results);
    // countsRow() creates both labels and stores them through its reference parameters; until this
    // call Label_total and Label_errcount are null.
    resultsLayout->addLayout(countsRow(Label_total, Label_errcount));
    resultsLayout->addWidget(label1);
    resultsLayout->addWidget(List1);
    resultsLayout->addLayout(editRow);
    resultsLayout->addLayout(editButtons);
    resultsLayout->addStretch();
    List1->setMinimumWidth(twipsWide(5200));

    Check1 = named(new QCheckBox(QStringLiteral("修正并生成新文件")), "Check1");
    Check1->setToolTip(QStringLiteral("在分析原数据时，生成一个新的不含错误数据的文件"));
    Command1 = named(new QPushButton(QStringLiteral("分析(&C)")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("退出(&Q)")), "Command2");
    HelpCmd = named(new QPushButton(kHelpCaption), "HelpCmd");
    setEscapeButton(Command2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Check1);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(HelpCmd);
    buttons->addWidget(Command2);

    auto* top = new QGridLayout(this);
    top->addWidget(source, 0, 0);
    top->addWidget(results, 0, 1);
    top->addLayout(buttons, 1, 0, 1, 2);
    // Ties the window's size to the layout, so it shrinks and grows by itself when
    // fixModeToggled() hides or shows the edit controls.
    top->setSizeConstraint(QLayout::SetFixedSize);
    fixModeToggled();  // not fixing: the edit controls hidden, the list at its full height

    connect(Drive1, &QComboBox::currentIndexChanged, this,
            [this] { Dir1->setPath(DriveList::currentFolderOf(Drive1->drive())); });
    connect(Dir1, &FolderList::pathChanged, this,
            [this](const QString& path) { File1->setFolder(path); });
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        const QStringList names = File1->selectedNames();
        if (!names.isEmpty()) File1->setToolTip(names.first());
    });
    connect(Check1, &QCheckBox::toggled, this, &PlevorinForm::fixModeToggled);
    connect(Command1, &QPushButton::clicked, this, &PlevorinForm::analyse);
    // Leaves through closeEvent(), as the title bar's button does, so the corrected file is
    // flushed and closed either way.
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, &PlevorinForm::writeBack);
    connect(Command4, &QPushButton::clicked, this, &PlevorinForm::deleteLine);
    connect(Command5, &QPushButton::clicked, this, &PlevorinForm::deleteAll);
    connect(List1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PlevorinForm::listClicked);
    connect(HelpCmd, &QPushButton::clicked, this, &PlevorinForm::toggleUsage);
}

QString PlevorinForm::folder() const {
    return Dir1->path();
}

// Option1 needs no test: optionFrame() ticks it at the start, and it is the answer whenever
// neither of the others is chosen.
DataType PlevorinForm::dataType() const {
    if (Option2->isChecked()) return kTextRecord4637;
    if (Option3->isChecked()) return kTextRecordVemtora;
    return kTextRecord3789;
}

void PlevorinForm::fixModeToggled() {
    const bool fixing = Check1->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text1),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Command5)})
        w->setVisible(fixing);
    // The list gives up height to the edit controls: at 96 dpi, 2220 twips are 148 pixels and 3300
    // are 220.
    List1->setFixedHeight(twipsHigh(fixing ? 2220 : 3300));
}

// Both routes start with an empty list and an empty Text1, so no line of an earlier run can be
// taken for one of this run.
void PlevorinForm::analyse() {
    const DataType type = dataType();
    list1Model_->clear();
    Text1->clear();
    const QStringList names = File1->selectedNames();
    if (Check1->isChecked())
        fixFiles(type, names);
    else
        scanFiles(type, names);
}

// Goes through every selected file unless one fails. The labels show running totals over the files
// so far, while each list row holds the counts of one file.
void PlevorinForm::scanFiles(DataType type, const QStringList& names) {
    // This heading takes row 0, which is why the number of reported files below is the row count
    // less one.
    list1Model_->appendText(QStringLiteral("文件名    总记录数   错误记录数"));
    Label_errcount->setText(QStringLiteral("0"));
    Label_total->setText(QStringLiteral("0"));
    qint64 lines = 0, bad = 0;
    const QDir dir(folder());
    for (const QString& name : names) {
        setWindowTitle(kCaption + QStringLiteral("   当前文件：  ") + name);
        const QString path = dir.filePath(name);
        try {
            const LineCounts counts = countBadLines(path, type, errData_);
            bad += counts.bad;
            lines += counts.lines;
            Label_errcount->setText(plainNumberText(bad));
            Label_total->setText(plainNumberText(lines));
            if (counts.bad > 0) {
                list1Model_->appendText(reportLine(name, counts.lines, counts.bad));
                const QString copies = dir.filePath(kErrFolder);
                ensureFolder(copies);
                // The whole file is copied, good lines included, and takes the place of an earlier
                // copy of the same name.
                copyReplacing(path, QDir(copies).filePath(name));
            }
        } catch (const FileError& error) {
            reportFileError(error);
            // One failure ends the run: later files are not scanned and no summary appears, but
            // the rows and totals gathered so far stay on view.
            return;
        }
    }
    // With nothing selected the loop above did not run, so the list holds just its heading and the
    // user is asked to choose files.
    if (names.isEmpty()) {
        dialogs_.message(this, QStringLiteral("请选中文件,再进行分析"), kSystemTitle);
        return;
    }
    const QString scanned = QStringLiteral("共扫描") + signedNumberText(names.size());
    const int reported = list1Model_->rowCount() - 1;
    if (reported == 0)
        dialogs_.message(this, scanned + QStringLiteral("个文件，未发现错误数据！"),
                         QStringLiteral("扫描文件结束"));
    else
        dialogs_.message(this,
                         scanned + QStringLiteral("个文件，有") + signedNumberText(reported) +
                             QStringLiteral("个文件含错数据，已复制到'Err_file'文件夹中"),
                         QStringLiteral("扫描文件结束"));
}

// Handles files in turn until one has bad lines, then stops, because the window can mend just one
// corrected file at a time. Files after that one are left for another run.
void PlevorinForm::fixFiles(DataType type, const QStringList& names) {
    const QDir dir(folder());
    for (const QString& name : names) {
        setWindowTitle(kCaption + QStringLiteral("   当前文件：  ") + name);
        const QString path = dir.filePath(name);
        // The clock is read anew for each file. At 09:05:07, data.txt gives data_090507.txt.
        const QString correctedName = correctedFileName(name, clock_());
        const QString correctedPath = dir.filePath(correctedName);
        // Lets go of the previous corrected file before anything else. From here on, a non-null
        // corrected_ means that this very file had bad lines.
        closeCorrectedStream();
        list1Model_->clear();
        TextList badLines;
        qint64 lines = 0;
        try {
            // A corrected file never takes the place of a file being checked.
            for (const QString& other : names)
                if (sameFile(correctedPath, dir.filePath(other)))
                    failWith(correctedPath, QStringLiteral("与被检验的文件同名，源文件不能被覆盖"));
            // The source first: a file that cannot be read leaves nothing behind. The
            // corrected file takes its name only once it holds every good line.
            QFile source;
            openForReading(source, path);
            PendingFile pending(correctedPath);
            {
                // The writer lives in a scope of its own so that its lines are flushed, and it is
                // gone, before commit() closes the file under it.
                LineWriter writer(pending.device(), correctedPath);
                lines = sortLines(source, path, type, errData_, writer, badLines);
                writer.flush();
            }
            // Without bad lines there is no commit, and the destructor of `pending` removes the
            // temporary file.
            if (!badLines.isEmpty()) {
                pending.commit();
                auto stream = std::make_unique<CorrectedStream>();
                stream->file.setFileName(correctedPath);
                errno = 0;
                // Append puts mended lines after the good ones, not at their old places.
                // Unbuffered lets writeBack() rely on the file's size when it has to take a line
                // back.
                if (!stream->file.open(QIODevice::WriteOnly | QIODevice::Append |
                                       QIODevice::Unbuffered))
                    throw fileErrorOf(correctedPath, stream->file, errno);
                stream->writer = std::make_unique<LineWriter>(stream->file, correctedPath);
                // Handed over last, once file and writer both work; a failure before this leaves
                // corrected_ null and writeBack() refuses to write.
                corrected_ = std::move(stream);
            }
        } catch (const FileError& error) {
            // Nothing was made, so nothing is offered for mending.
            showBadLineCount();
            reportFileError(error);
            return;
        }
        list1Model_->setTexts(std::move(badLines));
        showBadLineCount();
        Label_total->setText(plainNumberText(lines));
        if (corrected_) {
            // Loads the first bad line into Text1 before the message appears, so the user can
            // start mending as soon as it is dismissed.
            selectListRow(0);
            dialogs_.message(this,
                             QStringLiteral("将会在") + QDir::toNativeSeparators(folder()) +
                                 QStringLiteral("下生成文件:") + correctedName,
                             QStringLiteral("生成新文件"));
            return;
        }
        // A clean file leaves no corrected file, nor an older one of that name.
        try {
            removeFile(correctedPath);
        } catch (const FileError& error) {
            reportFileError(error);
            return;
        }
    }
}

// Appends the text of Text1, as edited, to the corrected file and then drops the selected row.
// Blank text writes and removes nothing; the call just goes back to the first row.
void PlevorinForm::writeBack() {
    if (!onlyBlanks(Text1->text())) {
        if (!corrected_) {
            dialogs_.message(
                this, QStringLiteral("没有可以回写的新文件，请先勾选“修正并生成新文件”再分析"),
                kSystemTitle);
            return;
        }
        // The length before the write is the point to cut back to if the line gets only partly
        // written.
        const qint64 whole = corrected_->file.size();
        try {
            corrected_->writer->writeTextLine(Text1->text());
            // Flushed per line so that a failure shows up here, while the row is still in the list
            // and its text still in Text1 for another try.
            corrected_->writer->flush();
        } catch (const FileError& error) {
            // The line is in the file whole or not at all.
            corrected_->file.resize(whole);
            reportFileError(error);
            return;
        }
        removeSelectedLine();
        Text1->clear();
    }
    if (list1Model_->rowCount() > 0) selectListRow(0);
    showBadLineCount();
}

// The corrected file is not touched: a bad line was never written there, so dropping its row is
// enough to leave it out.
void PlevorinForm::deleteLine() {
    // Text1 is cleared here because selectListRow() refills it only while rows remain; after the
    // last row it has to end up empty.
    if (removeSelectedLine()) Text1->clear();
    if (list1Model_->rowCount() > 0) selectListRow(0);
    showBadLineCount();
}

int PlevorinForm::selectedListRow() const {
    const QModelIndexList selected = List1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// Returns false and changes nothing when no row is selected.
bool PlevorinForm::removeSelectedLine() {
    const int row = selectedListRow();
    if (row < 0) return false;
    // Removing a row can change the selection, and the signal would make listClicked() overwrite
    // Text1 in the middle of the caller's work.
    const QSignalBlocker block(List1->selectionModel());
    list1Model_->removeText(row);
    return true;
}

// Empties the list but leaves corrected_ open and Label_total as it was.
void PlevorinForm::deleteAll() {
    list1Model_->clear();
    Text1->clear();
    Label_errcount->setText(QStringLiteral("0"));
}

void PlevorinForm::listClicked() {
    const int row = selectedListRow();
    // Skips the five-digit number and two blanks: "00012  ABC" puts "ABC" into Text1. A shorter
    // row gives empty text.
    if (row >= 0) Text1->setText(list1Model_->texts().at(row).mid(7));
}

// Usage lines and results share one list, so switching either way discards what it showed; earlier
// results do not come back.
void PlevorinForm::toggleUsage() {
    list1Model_->clear();
    if (HelpCmd->text() == kHelpCaption) {
        HelpCmd->setText(kCancelCaption);
        TextList lines;
        for (const QString& line : usageLines()) lines.append(QStringView(line));
        list1Model_->setTexts(std::move(lines));
    } else {
        HelpCmd->setText(kHelpCaption);
    }
}

void PlevorinForm::selectListRow(int row) {
    {
        const QSignalBlocker block(List1->selectionModel());
        List1->selectionModel()->setCurrentIndex(list1Model_->index(row),
                                                 QItemSelectionModel::ClearAndSelect);
    }
    // Called directly, since selecting a row that is already selected sends no signal and Text1
    // would keep its old text.
    listClicked();
}

// Takes the row count as the bad line count, which holds only while each row is a bad line.
// scanFiles() has a heading row and so sets the label itself.
void PlevorinForm::showBadLineCount() {
    Label_errcount->setText(plainNumberText(list1Model_->rowCount()));
}

// Does nothing when no corrected file is open. A failed flush is reported but not passed on, so
// the next file or the closing of the window still goes ahead.
void PlevorinForm::closeCorrectedStream() {
    if (!corrected_) return;
    try {
        corrected_->writer->flush();
    } catch (const FileError& error) {
        reportFileError(error);
    }
    // The writer is declared after the file and therefore destroyed first, while the file it
    // refers to still exists.
    corrected_.reset();
}

void PlevorinForm::reportFileError(const FileError& error) {
    dialogs_.message(this, error.text(), kSystemTitle);
}

void PlevorinForm::closeEvent(QCloseEvent* event) {
    closeCorrectedStream();
    QWidget::closeEvent(event);
}

}  // namespace corvane::recordfiles
