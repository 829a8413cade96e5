#pragma once
// What the windows of one program that own a port share: the clock, the lines their
// ports run over, the dialogs, and the start window's public values, the COM port
// and the machine it picked.

#include "common/text.h"
#include "link/clock.h"
#include "link/linkport.h"
#include "link/serialline.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QWidget;

namespace corvane {

class Dialogs;

class PortContext {
  public:
    // `portVariant` is how every port of the program sends, unless a window says
    // otherwise.
    PortContext(Clock& clock, SerialLineFactory lines, Dialogs& dialogs,
                SendVariant portVariant = {})
        : clock(clock), dialogs(dialogs), lines_(std::move(lines)), variant_(portVariant) {}
    virtual ~PortContext() = default;

    Clock& clock;
    Dialogs& dialogs;

    // The start window's public values.
    int icom = 0;  // the COM port picked, 1 to 4; 0 until one is
    int addr = 0;  // the selected machine

    // The start window's menu items that a window taking the line alone switches off
    // while it is open; unset where there are none.
    std::function<void(bool enabled)> setExclusiveMenusEnabled;

    // A port for a window: opening failures show the system's error text in a
    // message box over `window`.
    std::unique_ptr<LinkPort> makePort(QWidget* window);

    // The machine number typed into `box`, by the rule in the form given. A refused
    // number gives nothing: the beep sounds and the box is marked for correction, so
    // that the user sees why nothing went out.
    std::optional<std::uint8_t> typedMachine(QLineEdit* box,
                                             MachineNumberForm form = MachineNumberForm::WholeText);

  private:
    SerialLineFactory lines_;
    SendVariant variant_;
};

}  // namespace corvane
