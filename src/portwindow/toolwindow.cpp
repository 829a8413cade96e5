#include "portwindow/toolwindow.h"

#include "gui/dialogs.h"
#include "gui/statusbar.h"
#include "portwindow/exchangeboxes.h"

#include <QLineEdit>
#include <QMainWindow>

namespace corvane {

ToolWindow::ToolWindow(PortContext& context, ToolWindowTraits traits)
    : Form(traits.objectName, traits.caption), ctx_(context), traits_(std::move(traits)) {}

void ToolWindow::load(QMainWindow* window) {
    auto* central = new QWidget(window);
    window->setCentralWidget(central);
    statusBar_ = new PanelStatusBar(traits_.statusBarName, traits_.statusPanels, window);
    window->setStatusBar(statusBar_);
    port_ = ctx_.makePort(window);
    port_->onReply([this](const Reply& reply) { receive(reply); });
    port_->onHeldChanged([this](bool held) { holdInput(held); });
    port_->onFault([this] { lineFailed(); });
    statusPanel_ = 0;
    if (traits_.exclusive && ctx_.setExclusiveMenusEnabled) ctx_.setExclusiveMenusEnabled(false);
    loadControls(central);
}

void ToolWindow::unload() {
    unloadControls();
    dropControls();
    port_.reset();  // closes the port
    statusBar_ = nullptr;
    if (traits_.exclusive && ctx_.setExclusiveMenusEnabled) ctx_.setExclusiveMenusEnabled(true);
}

bool ToolWindow::openPort(PortStatusForm form, int panel) {
    if (!port_->open(ctx_.icom)) return false;
    statusPanel_ = panel;
    statusShown_ = portStatusText(form, ctx_.icom);
    statusBar_->setPanelText(panel, statusShown_);
    return true;
}

void ToolWindow::lineFailed() {
    // The port is no longer "ok".
    if (statusPanel_ > 0 && statusBar_->panelText(statusPanel_) == statusShown_)
        statusBar_->setPanelText(statusPanel_, QString());
    stopTransfer();
}

std::optional<std::uint8_t> ToolWindow::machineNumber(const QLineEdit* box,
                                                      MachineNumberForm form) {
    return machineNumberRule(box->text(), form);
}

std::optional<std::uint8_t> ToolWindow::machineNumberToSend(QLineEdit* box,
                                                            MachineNumberForm form) {
    return ctx_.typedMachine(box, form);
}

bool ToolWindow::sendToBoxedMachine(const ExchangeBoxes& boxes, Command command,
                                    QByteArrayView params, const SendOptions& options) {
    const auto machine = machineNumberToSend(boxes.addrText);
    if (!machine) return false;
    const auto shown = port_->send(*machine, command, params, options);
    if (shown) boxes.commandText->setText(decimalBytesText(*shown));
    return shown.has_value();
}

void ToolWindow::markRefused(QLineEdit* box) {
    corvane::markRefused(ctx_.dialogs, box);
}

}  // namespace corvane
