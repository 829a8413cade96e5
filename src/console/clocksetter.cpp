#include "console/clocksetter.h"

#include "gui/statusbar.h"
#include "gui/widgets.h"
#include "portwindow/exchangeboxes.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

struct ClockSetter::Controls : ExchangeBoxes {
    QPushButton* writeCommand;
};

ClockSetter::ClockSetter(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("timeForm"),
                           .caption = QStringLiteral("修改日期时间")}) {}

ClockSetter::~ClockSetter() = default;

void ClockSetter::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    static_cast<ExchangeBoxes&>(c) = addExchangeBoxes(grid, central);
    c.writeCommand = makeButton(central, "writeCommand", QStringLiteral("修改"));
    grid->addWidget(c.writeCommand, 3, 1);
    // A clock write leaves the transmit buffer alone and lets the program run while
    // its acknowledgement is awaited.
    port().setVariant(SendVariant{.clearsTransmit = false});

    QObject::connect(c.writeCommand, &QPushButton::clicked, [this] { setClock(); });

    c.addrText->setText(selectedMachineText());
    openPort(PortStatusForm::ShortWithBlank);
}

void ClockSetter::setClock() {
    Controls& c = *ui_;
    const auto machine = machineNumberToSend(c.addrText);
    if (!machine) return;
    const QByteArray frame = setClockFrame(*machine, ctx_.clock.localNow());
    if (auto shown = port().sendFrame(*machine, Command::SetClock, frame,
                                      {.wait = yieldingWaitOf(Command::SetClock)}))
        c.commandText->setText(spacedHexText(shown->chopped(1)));  // without the check byte
}

void ClockSetter::receive(const Reply& reply) {
    Controls& c = *ui_;
    // The reply must come from the machine the box names now, which may differ from
    // the one the frame went to when the box was edited during the wait.
    const auto expected = machineNumber(c.addrText);
    if (expected && static_cast<std::uint8_t>(reply.bytes[0]) == *expected && reply.checkHolds) {
        c.backText->setText(spacedHexText(reply.bytes.left(4)));
        statusBar().setSimpleText(QStringLiteral("修改日期时间成功"));
    } else {
        statusBar().setSimpleText(QStringLiteral("修改日期时间失败"));
    }
}

}  // namespace corvane
