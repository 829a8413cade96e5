#include "number/identitycontext.h"

#include "common/text.h"
#include "gui/dialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace corvane {

std::unique_ptr<LinkPort> IdentityContext::makePort(QWidget* window) {
    QPointer<QWidget> parent(window);
    Dialogs* d = &dialogs;
    auto port = std::make_unique<LinkPort>(
        clock, lines_(), [d, parent](const QString& error) { d->message(parent.data(), error); });
    port->setVariant(SendVariant{.opensBeforeClearing = true});
    return port;
}

std::optional<std::uint8_t> IdentityContext::typedMachine(QLineEdit* box) {
    const auto machine = machineNumberRule(box->text(), MachineNumberForm::LeadingDigits);
    if (!machine) {
        dialogs.beep();
        box->setFocus();
        box->selectAll();
    }
    return machine;
}

}  // namespace corvane
