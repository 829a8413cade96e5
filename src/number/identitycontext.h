#pragma once
// What the identity reader's three windows share: the clock, the lines their ports
// run over, the dialogs, and the start window's public values, which the reader
// windows take when they open.

#include "link/clock.h"
#include "link/linkport.h"
#include "link/serialline.h"

#include <cstdint>
#include <memory>
#include <optional>

class QLineEdit;
class QWidget;

namespace corvane {

class Dialogs;

class IdentityContext {
  public:
    IdentityContext(Clock& clock, SerialLineFactory lines, Dialogs& dialogs)
        : clock(clock), dialogs(dialogs), lines_(std::move(lines)) {}

    Clock& clock;
    Dialogs& dialogs;

    // The start window's public values, both from the last link test.
    int icom = 0;  // the COM port
    int addr = 0;  // the machine

    // A port for a window: opening failures show the system's error text in a
    // message box over `window`. Its sends open the port before emptying the buffers.
    std::unique_ptr<LinkPort> makePort(QWidget* window);

    // The machine number typed into `box`, by its leading number. A number outside
    // 0 to 255 gives nothing: the beep sounds and the box is marked for correction.
    std::optional<std::uint8_t> typedMachine(QLineEdit* box);

  private:
    SerialLineFactory lines_;
};

}  // namespace corvane
