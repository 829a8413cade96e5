#include "console/machinefinder.h"

#include "gui/dialogs.h"
#include "gui/widgets.h"
#include "portwindow/probescan.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace corvane {

namespace {
// The search keeps the window to itself this long after its send.
constexpr int kSearchHoldMs = 1000;
}  // namespace

struct MachineFinder::Controls {
    QPushButton* openCommand;
    QPushButton* autoCommand;
    QPushButton* stopCommand;
    QPushButton* lookforCommand;
    std::unique_ptr<ProbeScan> lookforTimer;
    QLineEdit* orderText;
    QLineEdit* commandText;
    QLineEdit* backText;
    QListWidget* addrsList;
    QLineEdit* addrText;
    QLineEdit* inaddrText;
};

MachineFinder::MachineFinder(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("czkjhForm"),
                           .caption = QStringLiteral("查找卡机号")}),
      console_(context) {}

MachineFinder::~MachineFinder() = default;

void MachineFinder::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    c.openCommand = makeButton(central, "openCommand", QStringLiteral("A 打开通讯口"));
    c.autoCommand = makeButton(central, "autoCommand", QStringLiteral("自动查卡机号"));
    c.stopCommand = makeButton(central, "stopCommand", QStringLiteral("停止自动查找"));
    c.lookforCommand = makeButton(central, "lookforCommand", QStringLiteral("B 查找卡机号"));
    grid->addWidget(c.openCommand, 0, 0);
    grid->addWidget(c.autoCommand, 0, 1);
    grid->addWidget(c.stopCommand, 0, 2);
    grid->addWidget(c.lookforCommand, 0, 3);
    c.orderText = makeTextBox(central, "orderText");
    c.commandText = makeTextBox(central, "commandText");
    c.backText = makeTextBox(central, "backText");
    grid->addWidget(c.orderText, 1, 0, 1, 4);
    grid->addWidget(c.commandText, 2, 0, 1, 4);
    grid->addWidget(c.backText, 3, 0, 1, 4);
    c.addrsList = makeListBox(central, "addrsList");
    grid->addWidget(c.addrsList, 4, 0, 2, 2);
    c.addrText = makeTextBox(central, "addrText", "Text1");
    c.inaddrText = makeTextBox(central, "inaddrText", "Text1");
    grid->addWidget(c.addrText, 4, 2, 1, 2);
    grid->addWidget(c.inaddrText, 5, 2, 1, 2);

    c.lookforTimer = std::make_unique<ProbeScan>(
        ctx_.clock, port(), [this](std::uint8_t number) { return scanStep(number); });

    QObject::connect(c.openCommand, &QPushButton::clicked,
                     [this] { openPort(PortStatusForm::Short); });
    QObject::connect(c.autoCommand, &QPushButton::clicked, [this] { startScan(); });
    QObject::connect(c.stopCommand, &QPushButton::clicked, [this] { ui_->lookforTimer->stop(); });
    QObject::connect(c.lookforCommand, &QPushButton::clicked, [this] { search(); });
    QObject::connect(c.addrsList, &QListWidget::itemClicked,
                     [this](QListWidgetItem* item) { ui_->addrText->setText(item->text()); });

    openPort(PortStatusForm::Short);
}

void MachineFinder::startScan() {
    ui_->lookforTimer->start();
}

bool MachineFinder::scanStep(std::uint8_t number) {
    Controls& c = *ui_;
    c.orderText->setText(signedNumberText(number));
    // A port that cannot be opened has shown its error once; the scan would only
    // repeat it on every tick.
    return sendProbe(port(), number, c.commandText).has_value();
}

void MachineFinder::search() {
    Controls& c = *ui_;
    const QString selected =
        console_.selectedMachineText ? console_.selectedMachineText() : QString();
    const auto machine = machineNumberRule(selected, MachineNumberForm::LeadingDigits);
    if (!machine) {
        // The number lies in mainForm's box, not in one of this window's.
        ctx_.dialogs.beep();
        return;
    }
    if (auto shown = port().send(*machine, Command::FindMachine)) {
        c.commandText->setText(decimalBytesText(*shown));
        port().holdFor(kSearchHoldMs);
    }
}

void MachineFinder::receive(const Reply& reply) {
    Controls& c = *ui_;
    // The probe draws the renumbering reply, the search a shorter one: the box shows
    // each through its check byte.
    c.backText->setText(decimalBytesText(reply.bytes.left(commandInfo(reply.command).checkAt + 1)));
    if (!reply.checkHolds) return;
    c.addrsList->addItem(signedNumberText(static_cast<std::uint8_t>(reply.bytes[0])));
    port().clearInput();
}

// The line failed: the scan stops.
void MachineFinder::stopTransfer() {
    ui_->lookforTimer->stop();
}

}  // namespace corvane
