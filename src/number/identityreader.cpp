#include "number/identityreader.h"

#include "common/text.h"
#include "gui/statusbar.h"
#include "gui/widgets.h"
#include "link/portstatus.h"
#include "number/identity.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

namespace corvane {

IdentityReader::IdentityReader(IdentityContext& context, IdentityReaderTraits traits)
    : Form(traits.objectName, traits.caption), ctx_(context), traits_(std::move(traits)) {}

IdentityReader::~IdentityReader() = default;

void IdentityReader::load(QMainWindow* window) {
    auto* central = new QWidget(window);
    window->setCentralWidget(central);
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

    StatusBar1_ = new PanelStatusBar("StatusBar1", 1, window);
    window->setStatusBar(StatusBar1_);

    port_ = ctx_.makePort(window);
    port_->onReply([this](const QByteArray& reply) { receive(reply); });
    port_->onHeldChanged([this](bool held) { holdInput(held); });
    QObject::connect(readCmd_, &QPushButton::clicked, [this] { read(); });

    window->resize(360, 160);

    // Every opening takes the port and the machine of the last link test afresh.
    if (port_->open(ctx_.icom))
        StatusBar1_->setSimpleText(portStatusText(PortStatusForm::Short, ctx_.icom));
    addrText_->setText(signedNumberText(ctx_.addr));
}

void IdentityReader::unload() {
    port_.reset();  // closes the port
    addrText_ = valueText_ = nullptr;
    readCmd_ = nullptr;
    StatusBar1_ = nullptr;
}

void IdentityReader::read() {
    if (const auto machine = ctx_.typedMachine(addrText_)) port_->send(*machine, traits_.command);
}

void IdentityReader::receive(const QByteArray& reply) {
    if (!identity::replyHolds(reply)) return;
    valueText_->setText(traits_.decode(reply));
    port_->clearBuffers();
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
