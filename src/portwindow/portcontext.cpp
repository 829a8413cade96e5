#include "portwindow/portcontext.h"

#include "gui/dialogs.h"

#include <QLineEdit>

namespace corvane {

std::unique_ptr<LinkPort> PortContext::makePort(QWidget* window) {
    auto port = std::make_unique<LinkPort>(clock, lines_(), messageOver(dialogs, window));
    port->setVariant(variant_);
    return port;
}

std::optional<std::uint8_t> PortContext::typedMachine(QLineEdit* box, MachineNumberForm form) {
    const auto machine = machineNumberRule(box->text(), form);
    if (!machine) markRefused(dialogs, box);
    return machine;
}

}  // namespace corvane
