/*
 * Builds a window's LinkPort, whose errors appear in a message box.
 */
#include "console/consolecontext.h"

#include "gui/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace corvane {

std::unique_ptr<LinkPort> ConsoleContext::makePort(QWidget* window) {
    // Turns null once the window is destroyed, so a late error finds no dangling parent.
    QPointer<QWidget> parent(window);
    Dialogs* d = &dialogs;
    return std::make_unique<LinkPort>(
        clock, lines_(), [d, parent](const QString& error) { d->message(parent.data(), error); });
}

}  // namespace corvane
