#include "number/identitycontext.h"

#include "common/text.h"
#include "gui/dialogs.h"

#include <QLineEdit>

namespace corvane {

std::unique_ptr<LinkPort> IdentityContext::makePort(QWidget* window) {
    auto port = std::make_unique<LinkPort>(clock, lines_(), messageOver(dialogs, window));
    port->setVariant(SendVariant{.opensBeforeClearing = true});
    return port;
}

std::optional<std::uint8_t> IdentityContext::typedMachine(QLineEdit* box) {
    const auto machine = machineNumberRule(box->text(), MachineNumberForm::LeadingDigits);
    if (!machine) markRefused(dialogs, box);
    return machine;
}

}  // namespace corvane
