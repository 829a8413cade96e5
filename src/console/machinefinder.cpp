#include "console/machinefinder.h"

#include "portwindow/probescan.h"
#include "gui/dialogs.h"
#include "gui/widgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace corvane {

namespace {
// The search keeps the window to itself this long after its send.
constexpr int kSearchHoldMs = 1000;
// Where the check byte of each reply lies: the probe draws the renumbering reply,
// the search a four-byte reply checked by its last byte.
constexpr int kProbeCheckAt = 4;
constexpr int kSearchCheckAt = 3;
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
    LinkPort* MSComm1;
};

MachineFinder::MachineFinder(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("czkjhForm"),
                           .caption = QStringLiteral("查找卡机号")}),
      console_(context) {}

MachineFinder::~MachineFinder() = default;

void MachineFinder::loadControls(QWidget* central) {
    ui_ = std::make_unique<Controls>();
    Controls& c = *ui_;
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
    c.MSComm1 = &port();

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

void MachineFinder::unloadControls() {
    ui_.reset();
}

void MachineFinder::startScan() {
    ui_->lookforTimer->start();
}

bool MachineFinder::scanStep(std::uint8_t number) {
    Controls& c = *ui_;
    c.orderText->setText(signedNumberText(number));
    pendingKind_ = PendingKind::Probe;
    // A port that cannot be opened has shown its error once; the scan would only
    // repeat it on every tick.
    return sendProbe(*c.MSComm1, number, c.commandText).has_value();
}

void MachineFinder::search() {
    Controls& c = *ui_;
    const QString selected = console_.selectedMachineText ? console_.selectedMachineText() : QString();
    const auto machine = machineNumberRule(selected, MachineNumberForm::LeadingDigits);
    if (!machine) {
        // The number lies in mainForm's box, not in one of this window's.
        ctx_.dialogs.beep();
        return;
    }
    pendingKind_ = PendingKind::Search;
    if (auto shown = c.MSComm1->send(*machine, Command::FindMachine)) {
        c.commandText->setText(decimalBytesText(*shown));
        c.MSComm1->holdFor(kSearchHoldMs);
    }
}

void MachineFinder::receive(const QByteArray& reply) {
    Controls& c = *ui_;
    const int checkAt = pendingKind_ == PendingKind::Probe ? kProbeCheckAt : kSearchCheckAt;
    c.backText->setText(decimalBytesText(reply.left(checkAt + 1)));
    if (!replyCheckHolds(reply, checkAt)) return;
    c.addrsList->addItem(signedNumberText(static_cast<std::uint8_t>(reply[0])));
    c.MSComm1->clearInput();
}

// The line failed: the scan stops.
void MachineFinder::stopTransfer() {
    ui_->lookforTimer->stop();
}

}  // namespace corvane
