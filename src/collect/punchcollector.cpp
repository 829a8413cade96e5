#include "collect/punchcollector.h"

#include "common/machinefiles.h"
#include "common/punchrecord.h"
#include "gui/dialogs.h"
#include "gui/linelist.h"
#include "gui/widgets.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace corvane {

namespace {
// A label that answers a click, as "清除>>" does.
class ClickableLabel final : public QLabel {
  public:
    ClickableLabel(const QString& text, QWidget* parent, std::function<void()> clicked)
        : QLabel(text, parent), clicked_(std::move(clicked)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            clicked_();
        QLabel::mouseReleaseEvent(event);
    }

  private:
    std::function<void()> clicked_;
};

QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
}  // namespace

PunchCollector::PunchCollector(ConsoleContext& context)
    : CollectorWindow(context,
                      {.objectName = QStringLiteral("fastcjdksjForm"),
                       .caption = QStringLiteral("采集打卡数据(B)"),
                       .exclusive = true},
                      kPunchCollection) {}

void PunchCollector::loadControls(QWidget* central) {
    makeControls(central, {QStringLiteral("[A] 核对条数"), QStringLiteral("[B] 起动采集"),
                           QStringLiteral("[C] 终止采集")});
    curdirText_ = makeTextBox(central, "curdirText");
    auto* curDirCommand = makeButton(central, "CurDirCommand", QStringLiteral("现行目录"));
    auto* label10 =
        new ClickableLabel(QStringLiteral("清除>>"), central, [this] { c_.dataList->clear(); });
    label10->setObjectName("Label10");

    auto* options = new QWidget(central);
    auto* optionRow = new QHBoxLayout(options);
    txtOption_ = makeOption(options, "txtOption", QStringLiteral(".txt"));
    mdbOption_ = makeOption(options, "mdbOption", QStringLiteral(".mdb"));
    Option_ = makeOption(options, "Option", QStringLiteral(".dat"));
    auto* adodc1 = new QLabel(QStringLiteral("Adodc1"), options);
    adodc1->setObjectName("Adodc1");
    for (QWidget* w : {static_cast<QWidget*>(txtOption_), static_cast<QWidget*>(mdbOption_),
                       static_cast<QWidget*>(Option_), static_cast<QWidget*>(adodc1)})
        optionRow->addWidget(w);

    auto* grid = new QGridLayout(central);
    addLabelled(grid, 0, QStringLiteral("卡机号"), c_.addrText);
    addLabelled(grid, 1, QStringLiteral("主机命令"), c_.commandText);
    addLabelled(grid, 2, QStringLiteral("卡机回应"), c_.backText);
    addLabelled(grid, 3, QStringLiteral("打卡条数"), c_.numText);
    addLabelled(grid, 4, QStringLiteral("首扇段"), c_.begincestorText);
    auto* addressLabel = new QLabel(QStringLiteral("起始地址"), central);
    addressLabel->setBuddy(c_.a18_a16Text);
    grid->addWidget(addressLabel, 5, 0);
    grid->addLayout(addressRow(), 5, 1);
    addLabelled(grid, 6, QStringLiteral("现行地址"), c_.flashcuraddrText);
    addLabelled(grid, 7, QStringLiteral("结束地址"), c_.flashendaddrText);
    addLabelled(grid, 8, QStringLiteral("读回字节"), c_.counterText);
    addLabelled(grid, 9, QStringLiteral("读回条数"), c_.readnumText);
    grid->addWidget(c_.timernumText, 10, 1);
    grid->addWidget(c_.numCommand, 0, 2);
    grid->addWidget(c_.readCommand, 1, 2);
    grid->addWidget(c_.breakCommand, 2, 2);
    grid->addWidget(options, 3, 2);
    grid->addWidget(curDirCommand, 4, 2);
    grid->addWidget(curdirText_, 5, 2);
    grid->addWidget(label10, 11, 0);
    grid->addWidget(c_.readProgressBar, 11, 1, 1, 2);
    grid->addWidget(c_.dataList, 12, 0, 1, 3);

    openPort(PortStatusForm::Long);
    database_ = std::make_unique<PunchDatabase>();
    attachCollector([this](QByteArrayView record, int seq, std::uint8_t machine,
                           bool list) { return storeRecord(record, seq, machine, list); },
                    {}, [this] { database_->store(); });
    txtOption_->setChecked(true);

    QObject::connect(curDirCommand, &QPushButton::clicked, [this] {
        curdirText_->setText(QDir::toNativeSeparators(QDir::currentPath()));
    });
}

void PunchCollector::unloadControls() {
    CollectorWindow::unloadControls();
    database_.reset();
    curdirText_ = nullptr;
    txtOption_ = mdbOption_ = Option_ = nullptr;
}

void PunchCollector::startClicked() {
    if (!collector_.countChecked()) {
        ctx_.dialogs.message(window(), QStringLiteral("未核对打卡条数"));
        return;
    }
    if (collector_.recordCount() <= 0) {
        ctx_.dialogs.message(window(), QStringLiteral("打卡条数为零"));
        return;
    }
    const auto from = collector_.startPoint();
    if (!from) return;
    // Deleted whichever output is chosen.
    if (!deleteTarget(machineFilePath(MachineFile::PunchText, from->machine))) return;
    database_->beginCollection();
    collector_.start(*from);
}

bool PunchCollector::storeRecord(QByteArrayView record, int seq, std::uint8_t machine, bool list) {
    const QString line = punchTextLine(PunchRecord::fromBytes(record), seq);
    // Listed before it is stored: a record that cannot be stored shows which it is.
    if (list) c_.dataList->addItem(line);
    // The option buttons are read for every record. A file that refuses the line
    // throws; the database's rows are stored at the end of the block.
    if (txtOption_->isChecked())
        appendNulTextLine(machineFilePath(MachineFile::PunchText, machine), line);
    else if (mdbOption_->isChecked())
        database_->add(machine, PunchDatabaseRow::of(record));
    return true;
}

}  // namespace corvane
