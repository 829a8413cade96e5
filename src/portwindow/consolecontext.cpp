#include "portwindow/consolecontext.h"

#include "gui/dialogs.h"

namespace corvane {

std::unique_ptr<LinkPort> ConsoleContext::makePort(QWidget* window) {
    return std::make_unique<LinkPort>(clock, lines_(), messageOver(dialogs, window));
}

}  // namespace corvane
