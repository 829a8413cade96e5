#include "collect/storeclearer.h"

#include "common/machinefiles.h"
#include "common/text.h"
#include "gui/dialogs.h"
#include "gui/statusbar.h"
#include "gui/widgets.h"
#include "portwindow/exchangeboxes.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

namespace {
// The AckFrame: the machine, a byte, the echoed command code, the check.
constexpr int kAckMachine = 0;
constexpr int kAckCode = 2;
constexpr int kAckCheck = 3;
}  // namespace

StoreClearer::StoreClearer(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("cleardataForm"),
                           .caption = QStringLiteral("清除存储数据"),
                           .exclusive = true}) {}

void StoreClearer::loadControls(QWidget* central) {
    auto* grid = new QGridLayout(central);
    const ExchangeBoxes boxes =
        addExchangeBoxes(grid, central, 0, {.commandBytes = 4, .replyBytes = 4});
    addrText = boxes.addrText;
    commandText = boxes.commandText;
    backText = boxes.backText;
    auto* dkclear =
        makeButton(central, QStringLiteral("dkclearCommand"), QStringLiteral("清除打卡数据"));
    auto* fkclear =
        makeButton(central, QStringLiteral("fkclearCommand"), QStringLiteral("清除发卡数据"));
    grid->addWidget(dkclear, 3, 0);
    grid->addWidget(fkclear, 3, 1);
    QObject::connect(dkclear, &QPushButton::clicked, dkclear, [this] {
        sendClear(Command::ClearPunchRecords, QStringLiteral("确认清除全部打卡数据"));
    });
    QObject::connect(fkclear, &QPushButton::clicked, fkclear, [this] {
        sendClear(Command::ClearCardList, QStringLiteral("确认清除全部发卡名单"));
    });

    addrText->setText(selectedMachineText());
    openPort(PortStatusForm::ShortWithBlank);
}

void StoreClearer::unloadControls() {
    addrText = commandText = backText = nullptr;
}

void StoreClearer::sendClear(Command command, const QString& question) {
    const auto address = machineNumberToSend(addrText);
    if (!address) return;
    if (!ctx_.dialogs.askYesNo(window(), question)) return;
    if (!isOpen()) return;  // the window closed while the question was open
    // The program's other events run while the acknowledgement is awaited, so a further
    // click can send again meanwhile.
    if (const auto shown = port().send(*address, command, {}, {.wait = yieldingWaitOf(command)}))
        commandText->setText(decimalBytesText(*shown));
}

void StoreClearer::receive(const Reply& reply) {
    if (reply.bytes.size() <= kAckCheck) return;
    backText->setText(decimalBytesText(reply.bytes));
    if (!reply.checkHolds) return;
    const auto code = static_cast<std::uint8_t>(reply.bytes[kAckCode]);
    if (code == commandInfo(Command::ClearPunchRecords).code) {
        statusBar().setPanelText(1, QStringLiteral("清除打卡数据 OK"));
    } else if (code == commandInfo(Command::ClearCardList).code) {
        statusBar().setPanelText(1, QStringLiteral("请除发卡名表 OK"));
        // The PC's copy of the list that machine no longer holds; the machine is the one
        // that answered, whatever the box says now.
        const int machine = static_cast<std::uint8_t>(reply.bytes[kAckMachine]);
        try {
            deleteIfPresent(machineFilePath(MachineFile::SyncTable, machine));
        } catch (const FileError& e) {
            // The machine's list is cleared; the stale table file must not pass unseen.
            ctx_.dialogs.message(window(), e.text());
        }
    }
}

}  // namespace corvane
