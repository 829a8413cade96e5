#pragma once
// What the console's windows share: the port context with mainForm's public values
// for the program's whole run.

#include "portwindow/portcontext.h"

#include <QString>

#include <functional>

namespace corvane {

class ConsoleContext : public PortContext {
  public:
    using PortContext::PortContext;

    int okcom = 0;  // 1 while mainForm's own port is open

    // The text of mainForm's selected-machine box.
    std::function<QString()> selectedMachineText;
};

}  // namespace corvane
