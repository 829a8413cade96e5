/*
 * Wraps two recurring dialog steps; messageOver() keeps the dialogs by plain pointer, so they must
 * outlive the function it returns.
 */
#include "gui/dialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace corvane {

std::function<void(const QString& text)> messageOver(Dialogs& dialogs, QWidget* window) {
    QPointer<QWidget> parent(window);
    Dialogs* d = &dialogs;
    return [d, parent](const QString& text) { d->message(parent.data(), text); };
}

void markRefused(Dialogs& dialogs, QLineEdit* box) {
    dialogs.beep();
    box->setFocus();
    box->selectAll();
}

}  // namespace corvane
