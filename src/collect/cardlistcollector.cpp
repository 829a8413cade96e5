#include "collect/cardlistcollector.h"

#include "common/cardrecord.h"
#include "common/machinefiles.h"
#include "gui/dialogs.h"
#include "gui/linelist.h"
#include "gui/widgets.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace corvane {

CardListCollector::CardListCollector(ConsoleContext& context)
    : CollectorWindow(context,
                      {.objectName = QStringLiteral("fastcjfksjForm"),
                       .caption = QStringLiteral("采集发卡数据"),
                       .exclusive = true},
                      kCardListCollection) {}

void CardListCollector::loadControls(QWidget* central) {
    makeControls(central, {QStringLiteral("核对条数[A]"), QStringLiteral("起动采集[B]"),
                           QStringLiteral("终止采集[C]")});
    filenameText_ = makeTextBox(central, "filenameText");
    auto* options = new QWidget(central);
    auto* optionRow = new QHBoxLayout(options);
    datOption_ = new QRadioButton(QStringLiteral(".dat  (发卡同步表)"), options);
    datOption_->setObjectName("datOption");
    txtOption_ = new QRadioButton(QStringLiteral(".txt  (对外输出表)"), options);
    txtOption_->setObjectName("txtOption");
    optionRow->addWidget(datOption_);
    optionRow->addWidget(txtOption_);

    auto* grid = new QGridLayout(central);
    addLabelled(grid, 0, QStringLiteral("卡机号"), c_.addrText);
    addLabelled(grid, 1, QStringLiteral("主机命令"), c_.commandText);
    addLabelled(grid, 2, QStringLiteral("卡返回应"), c_.backText);
    addLabelled(grid, 3, QStringLiteral("当前条数"), c_.numText);
    grid->addWidget(c_.begincestorText, 4, 1);
    grid->addLayout(addressRow(), 5, 1);
    grid->addWidget(c_.flashcuraddrText, 6, 1);
    grid->addWidget(c_.flashendaddrText, 7, 1);
    grid->addWidget(c_.counterText, 8, 1);
    grid->addWidget(c_.readnumText, 9, 1);
    grid->addWidget(c_.timernumText, 10, 1);
    grid->addWidget(c_.numCommand, 0, 2);
    grid->addWidget(c_.readCommand, 1, 2);
    grid->addWidget(c_.breakCommand, 2, 2);
    grid->addWidget(options, 3, 2);
    grid->addWidget(filenameText_, 11, 0, 1, 3);
    grid->addWidget(c_.readProgressBar, 12, 0, 1, 3);
    grid->addWidget(c_.dataList, 13, 0, 1, 3);

    openPort(PortStatusForm::LongWithBlank);
    attachCollector([this](QByteArrayView record, int seq, std::uint8_t machine,
                           bool list) { return storeEntry(record, seq, machine, list); },
                    [this](std::uint8_t machine) { emptyListTaken(machine); });
    txtOption_->setChecked(false);
    datOption_->setChecked(true);
}

void CardListCollector::unloadControls() {
    CollectorWindow::unloadControls();
    filenameText_ = nullptr;
    datOption_ = txtOption_ = nullptr;
}

void CardListCollector::emptyListTaken(std::uint8_t machine) {
    if (collector_.recordCount() != 0) return;
    // The machine's list is empty, and so is its copy, whichever output is chosen.
    const QString path = machineFilePath(MachineFile::SyncTable, machine);
    try {
        deleteIfPresent(path);
        recordfile::createEmpty(path);
    } catch (const FileError& e) {
        // An old copy left in place would pass for the machine's list.
        ctx_.dialogs.message(window(), e.text());
    }
}

void CardListCollector::startClicked() {
    if (collector_.recordCount() == 0) {
        ctx_.dialogs.message(window(), QStringLiteral("发卡条数为零"));
        return;
    }
    if (!collector_.countChecked()) {
        ctx_.dialogs.message(window(), QStringLiteral("未核对发卡条数"));
        return;
    }
    const auto from = collector_.startPoint();
    if (!from) return;
    const QString path = machineFilePath(
        datOption_->isChecked() ? MachineFile::SyncTable : MachineFile::CardExport, from->machine);
    filenameText_->setText(QDir::toNativeSeparators(path));
    if (!deleteTarget(path)) return;
    collector_.start(*from);
}

bool CardListCollector::storeEntry(QByteArrayView record, int seq, std::uint8_t machine,
                                   bool list) {
    const QString line = cardListLine(seq, CardListRecord::fromBytes(record));
    // Listed before it is stored: an entry that cannot be stored shows which it is.
    if (list) c_.dataList->addItem(line);
    // The option buttons are read for every entry. A file that refuses the entry throws.
    if (txtOption_->isChecked()) {
        appendNulTextLine(machineFilePath(MachineFile::CardExport, machine), line);
    } else if (datOption_->isChecked()) {
        const QString path = machineFilePath(MachineFile::SyncTable, machine);
        if (recordfile::count(path) >= kSyncTableLimit) return false;
        recordfile::append(path, record.toByteArray());
    }
    return true;
}

}  // namespace corvane
