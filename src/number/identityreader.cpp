#include "number/identityreader.h"

#include "common/text.h"
#include "gui/widgets.h"
#include "link/portstatus.h"
#include "number/identity.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

IdentityReader::IdentityReader(IdentityContext& context, IdentityReaderTraits traits)
    : ToolWindow(context, {.objectName = traits.objectName, .caption = traits.caption}),
      traits_(std::move(traits)) {}

void IdentityReader::loadControls(QWidget* central) {
    auto* grid = new QGridLayout(central);

    addrText_ = makeTextBox(central, "addrText");
    addrText_->setFrame(false);
    addLabelled(grid, 0, QStringLiteral("地址："), addrText_);
    valueText_ = makeTextBox(central, traits_.valueBoxName);
    valueText_->setFrame(false);
    valueText_->setStyleSheet(QStringLiteral("color: red;"));
    addLabelled(grid, 1, traits_.valueLabel, valueText_);
    readCmd_ = makeButton(central, "readCmd", traits_.buttonCaption);
    grid->addWidget(readCmd_, 2, 1);

    QObject::connect(readCmd_, &QPushButton::clicked, [this] { read(); });

    central->window()->resize(360, 160);

    // Every opening takes the port and the machine of the last link test afresh.
    openPort(PortStatusForm::Short);
    addrText_->setText(selectedMachineText());
}

void IdentityReader::unloadControls() {
    addrText_ = valueText_ = nullptr;
    readCmd_ = nullptr;
}

void IdentityReader::read() {
    if (const auto machine = machineNumberToSend(addrText_, MachineNumberForm::LeadingDigits))
        port().send(*machine, traits_.command);
}

void IdentityReader::receive(const Reply& reply) {
    if (!reply.checkHolds) return;
    valueText_->setText(traits_.decode(reply.bytes));
    port().clearBuffers();
}

FirmwareSerialReader::FirmwareSerialReader(IdentityContext& context)
    : IdentityReader(context, {.objectName = QStringLiteral("numForm"),
                               .caption = QStringLiteral("读序列号"),
                               .valueBoxName = QStringLiteral("numText"),
                               .valueLabel = QStringLiteral("序列号："),
                               .buttonCaption = QStringLiteral("读序列号"),
                               .command = Command::ReadFirmwareSerial,
                               .decode = &identity::firmwareSerialNumber}) {}

OemCustomerReader::OemCustomerReader(IdentityContext& context)
    : IdentityReader(context, {.objectName = QStringLiteral("oemForm"),
                               .caption = QStringLiteral("读OEM"),
                               .valueBoxName = QStringLiteral("oemText"),
                               .valueLabel = QStringLiteral("oem号："),
                               .buttonCaption = QStringLiteral("读委托客户"),
                               .command = Command::ReadOemCustomer,
                               .decode = &identity::oemCustomerName}) {}

}  // namespace corvane
