/*
 * Builds the converter's window and runs one HEX conversion for each click. The chosen file, data
 * kind and machine number are gathered into a ConversionRequest, convertHexFile fills a
 * ConversionResult from it, and the result is moved into the two list models and the labels. The
 * controls themselves hold the input between clicks, so convert reads them afresh each time.
 */
#include "recordfiles/ostrelform.h"

#include "common/machinefiles.h"
#include "common/text.h"
#include "gui/dialogs.h"
#include "recordfiles/hexconvert.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane::recordfiles {

namespace {

// Stands alone in Lbl_State when there is no target path, and comes before the path otherwise.
const QString kTarget = QStringLiteral("目标文件：");

// A label whose text, however long, does not widen the window: what does not fit is
// left out in the middle. The window sets the whole text as its tooltip.
class PathLabel : public QLabel {
  public:
    using QLabel::QLabel;
    // The preferred size ignores the text, so the fixed-size layout of the window does not grow
    // when a long path is set.
    QSize sizeHint() const override { return minimumSizeHint(); }
    // Twenty "x" widths plus margins: with an "x" 7 pixels wide and no margins, 140 pixels.
    QSize minimumSizeHint() const override {
        const QFontMetrics fm = fontMetrics();
        const QMargins m = contentsMargins();
        return {fm.horizontalAdvance(QLatin1Char('x')) * 20 + m.left() + m.right(),
                fm.height() + m.top() + m.bottom()};
    }

  protected:
    // Replaces QLabel's own painting, so the text is drawn plain and on one line. Only the drawn
    // copy is shortened; text() still returns the whole path, which the tooltip relies on.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.drawText(area, int(alignment()) | Qt::TextSingleLine,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};

}  // namespace

// The validator gets the converter's digit table, so a 3789 record must also have digits at
// positions 3 to 18. The form keeps a reference to the dialogs, which must therefore outlive it.
// The clock is a callable that is asked at each conversion, not once here.
OstrelForm::OstrelForm(Dialogs& dialogs, QWidget* parent)
    : RecordToolWindow(parent),
      dialogs_(dialogs),
      errData_(kOstrelDigitScan, &dialogs, this),
      clock_([] { return QTime::currentTime(); }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("读取Hex文件并保存其中的数据_2006-08-30"));
    buildControls();
}

// Widgets are created without a parent and get one when their layout is installed on a group box
// or on the window, which then owns and deletes them. Signals are connected last, when the
// controls exist.
void OstrelForm::buildControls() {
    auto* source = named(new QGroupBox(QStringLiteral("数据来源")), "Frame1");
    auto* label3 = named(new QLabel(QStringLiteral("选择要读取的文件：")), "Label3");
    Txt_SourceFile = named(new QLineEdit, "Txt_SourceFile");
    // Only chooseFile fills this field, so a non-empty text means that a file was picked; convert
    // tests no more than that.
    Txt_SourceFile->setReadOnly(true);
    QPalette yellow = Txt_SourceFile->palette();
    yellow.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    Txt_SourceFile->setPalette(yellow);
    label3->setBuddy(Txt_SourceFile);
    Command1 = named(new QPushButton(QStringLiteral("…")), "Command1");
    Option4 = named(new QRadioButton(QStringLiteral("3789文本文件")), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("4637文本文件")), "Option5");
    Option1 = named(new QRadioButton(QStringLiteral("标准数据")), "Option1");
    auto* kinds =
        optionFrame(QStringLiteral("目的文件的数据类别"), "Frame3", {Option4, Option5, Option1});
    auto* label4 = named(new QLabel(QStringLiteral("机号：")), "Label4");
    // The default of 18 gives the prefix "12" (hexadecimal) in the 3789 layout and "018" in the
    // 4637 layout. With 16 data characters and the mark "AA" the first makes 20 characters; with
    // 20 data characters the second makes 23, the lengths the validator expects.
    txt_Mach = named(new QLineEdit(QStringLiteral("18")), "txt_Mach");
    label4->setBuddy(txt_Mach);
    cmd_Ostrel = named(new QPushButton(QStringLiteral("读取Hex")), "cmd_Ostrel");
    auto* sourceLayout = new QGridLayout(source);
    sourceLayout->addWidget(label3, 0, 0);
    sourceLayout->addWidget(Txt_SourceFile, 0, 1);
    sourceLayout->addWidget(Command1, 0, 2);
    sourceLayout->addWidget(kinds, 1, 0, 1, 3);
    auto* machineRow = new QHBoxLayout;
    machineRow->addWidget(label4);
    machineRow->addWidget(txt_Mach);
    machineRow->addStretch();
    machineRow->addWidget(cmd_Ostrel);
    sourceLayout->addLayout(machineRow, 2, 0, 1, 3);

    auto* results = named(new QGroupBox, "Frame2");
    auto* label1 = named(new QLabel(QStringLiteral("行号        数据")), "Label1");
    List1 = named(new TextListView, "List1");
    // The form owns the model and keeps it for its whole life; a conversion replaces the texts
    // inside it, not the model.
    List1->setModel(list1Model_ = new TextListModel(this));
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    label1->setBuddy(List1);
    auto* label5 = named(new QLabel(QStringLiteral("错误数据：")), "Label5");
    List2 = named(new TextListView, "List2");
    List2->setModel(list2Model_ = new TextListModel(this));
    List2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    label5->setBuddy(List2);
    Lbl_State = named(new PathLabel(kTarget), "Lbl_State");
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->addLayout(countsRow(Label_total, Label_errcount));
    resultsLayout->addWidget(label1);
    resultsLayout->addWidget(List1);
    resultsLayout->addWidget(label5);
    resultsLayout->addWidget(List2);
    resultsLayout->addWidget(Lbl_State);

    Command2 = named(new QPushButton(QStringLiteral("退出(&Q)")), "Command2");
    setEscapeButton(Command2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);

    auto* top = new QVBoxLayout(this);
    top->addWidget(source);
    top->addWidget(results);
    top->addLayout(buttons);
    // Ties the window to the layout's preferred size, so it cannot be resized by hand and the
    // minimum widths set below decide how wide it is.
    top->setSizeConstraint(QLayout::SetFixedSize);
    List1->setMinimumWidth(twipsWide(5600));
    // Room for a path of a few folders, not only its file name.
    Txt_SourceFile->setMinimumWidth(twipsWide(3600));

    connect(Command1, &QPushButton::clicked, this, &OstrelForm::chooseFile);
    connect(cmd_Ostrel, &QPushButton::clicked, this, &OstrelForm::convert);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// A cancelled dialog, or a name that is not an existing file, leaves the earlier choice in place.
// The path is stored absolute and with native separators, which convert turns back.
void OstrelForm::chooseFile() {
    const QString chosen = dialogs_.openFileName(this, QStringLiteral("选择十六进制文件"),
                                                 QStringLiteral("Hex(*.hex)"));
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile()) return;
    Txt_SourceFile->setText(QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()));
}

void OstrelForm::convert() {
    if (Txt_SourceFile->text().isEmpty()) {
        dialogs_.message(this, QStringLiteral("请先选择源hex文件"));
        return;
    }
    ConversionRequest request;
    request.sourcePath = QDir::fromNativeSeparators(Txt_SourceFile->text());
    // Option4 is not asked: whatever is neither standard data nor 4637 is converted as 3789.
    request.mode = Option1->isChecked()   ? standardData()
                   : Option5->isChecked() ? recordMode(kTextRecord4637)
                                          : recordMode(kTextRecord3789);
    request.machine = leadingNumber(txt_Mach->text());
    request.folder = programFolder();
    // Read at the click, since the intermediate file's name carries this time as HHmmss.
    request.time = clock_();

    // Each conversion starts its lists afresh, the bad records too.
    list1Model_->setTexts({});
    list2Model_->setTexts({});
    ConversionResult result;
    // Meant to run once for each conversion, because it moves the lists out of the result. The
    // count of bad records is therefore taken from the model, after the move, and not from
    // result.list2.
    auto show = [&] {  // what the run made: nothing when it failed
        list1Model_->setTexts(std::move(result.list1));
        list2Model_->setTexts(std::move(result.list2));
        Label_total->setText(plainNumberText(result.total));
        Label_errcount->setText(plainNumberText(list2Model_->rowCount()));
        // A run that failed made nothing to name.
        Lbl_State->setText(kTarget + QDir::toNativeSeparators(result.targetPath));
        Lbl_State->setToolTip(Lbl_State->text());
    };
    try {
        convertHexFile(request, errData_, result);
    } catch (const FileError& error) {
        // convertHexFile empties the result first and fills it only on success, so after a fault
        // this shows empty lists, zero counts and no target path. It runs before the message box,
        // so the window is already up to date behind it.
        show();
        dialogs_.message(this, error.text());
        return;
    }
    show();
}

}  // namespace corvane::recordfiles
