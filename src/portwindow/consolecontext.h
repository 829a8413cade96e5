#pragma once
// What the console's windows share: the clock, the lines their ports run over, the
// dialogs, and mainForm's public values for the program's whole run.

#include "link/clock.h"
#include "link/linkport.h"
#include "link/serialline.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace corvane {

class Dialogs;

class ConsoleContext {
  public:
    ConsoleContext(Clock& clock, SerialLineFactory lines, Dialogs& dialogs)
        : clock(clock), dialogs(dialogs), lines_(std::move(lines)) {}

    Clock& clock;
    Dialogs& dialogs;

    // mainForm's public values.
    int icom = 0;   // the COM port picked, 1 to 4; 0 until one is
    int addr = 0;   // the selected machine
    int okcom = 0;  // 1 while mainForm's own port is open

    // The five menu items that the flash-allocation, collection, clearing and
    // card-issuing windows switch off while one of them is open.
    std::function<void(bool enabled)> setExclusiveMenusEnabled;
    // The text of mainForm's selected-machine box.
    std::function<QString()> selectedMachineText;

    // A port for a window: opening failures show the system's error text in a
    // message box over `window`.
    std::unique_ptr<LinkPort> makePort(QWidget* window);

  private:
    SerialLineFactory lines_;
};

}  // namespace corvane
