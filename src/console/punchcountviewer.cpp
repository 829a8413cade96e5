#include "console/punchcountviewer.h"

#include "gui/widgets.h"
#include "portwindow/exchangeboxes.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtEndian>

namespace corvane {

// The exchange boxes stand unlabelled here, above the count.
struct PunchCountViewer::Controls : ExchangeBoxes {
    QLineEdit* numText;
    QPushButton* numCommand;
    QPushButton* openCommand;
};

PunchCountViewer::PunchCountViewer(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("dddktsForm"),
                           .caption = QStringLiteral("得到打卡条数")}) {}

PunchCountViewer::~PunchCountViewer() = default;

void PunchCountViewer::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    c.addrText = makeTextBox(central, "addrText");
    c.commandText = makeTextBox(central, "commandText");
    c.backText = makeTextBox(central, "backText");
    c.numText = makeTextBox(central, "numText");
    fitWidthTo(c.commandText, widestBytesText(5));
    fitWidthTo(c.backText, widestBytesText(6));
    int row = 0;
    for (QLineEdit* box : {c.addrText, c.commandText, c.backText, c.numText})
        grid->addWidget(box, row++, 0, 1, 2);
    c.numCommand = makeButton(central, "numCommand", QStringLiteral("取打卡条数"));
    c.openCommand = makeButton(central, "openCommand", QStringLiteral("打开通讯口"));
    grid->addWidget(c.openCommand, row, 0);
    grid->addWidget(c.numCommand, row, 1);

    QObject::connect(c.numCommand, &QPushButton::clicked, [this] { readCount(); });
    // The open button writes the port plain, the opening of the window with a blank.
    QObject::connect(c.openCommand, &QPushButton::clicked,
                     [this] { openPort(PortStatusForm::Short); });

    openPort(PortStatusForm::ShortWithBlank);
    c.addrText->setText(selectedMachineText());
}

void PunchCountViewer::readCount() {
    sendToBoxedMachine(*ui_, Command::ReadPunchCountLegacy);
}

void PunchCountViewer::receive(const Reply& reply) {
    Controls& c = *ui_;
    c.backText->setText(decimalBytesText(reply.bytes.left(6)));
    // A count that fails its check may be any number: the last good one stays on show.
    if (!reply.checkHolds) return;
    // The machine keeps the count as an unsigned 16-bit value, 65535 at most.
    c.numText->setText(plainNumberText(qFromBigEndian<quint16>(reply.bytes.constData() + 3)));
    port().clearBuffers();
}

}  // namespace corvane
