#pragma once
// What every window that owns a port has: its own port, a status bar, the
// machine-number box filled from the start window's selection, and, for the
// exclusive windows, the start window's menu items switched off while it is open.

#include "common/text.h"
#include "gui/form.h"
#include "link/linkport.h"
#include "link/portstatus.h"
#include "portwindow/portcontext.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QLineEdit;

namespace corvane {

class PanelStatusBar;
struct ExchangeBoxes;

struct ToolWindowTraits {
    QString objectName;
    QString caption;
    // Switches the exclusive menu group off while open.
    bool exclusive = false;
    QString statusBarName = QStringLiteral("StatusBar1");
    int statusPanels = 1;
};

class ToolWindow : public Form {
  public:
    ToolWindow(PortContext& context, ToolWindowTraits traits);

  protected:
    // Builds the window's controls into `central`; the port and the status bar exist.
    virtual void loadControls(QWidget* central) = 0;
    // The window is closing; its controls object (FormControls) and its port go right
    // after, in that order.
    virtual void unloadControls() {}
    // A reply to a send without a handler of its own, once its wait is over (see LinkPort).
    virtual void receive(const Reply& reply) { (void)reply; }
    // The line failed and the port is closed; the fault is reported right after. A
    // window with a transfer under way (a paced loop, a scan) stops it here, as after
    // a failed open: its timer off, nothing reported as done.
    virtual void stopTransfer() {}

    // Port number = icom, the port opened, and on success the status text in the form
    // given (into panel `panel`). On failure the system's error is shown in a message box.
    bool openPort(PortStatusForm form, int panel = 1);

    // The machine number a box holds, by the rule in the form given; nothing when refused.
    static std::optional<std::uint8_t> machineNumber(
        const QLineEdit* box, MachineNumberForm form = MachineNumberForm::WholeText);
    // The same for a send: a refused number is marked in its box with a beep, so that
    // the user sees why nothing went out.
    std::optional<std::uint8_t> machineNumberToSend(
        QLineEdit* box, MachineNumberForm form = MachineNumberForm::WholeText);
    void markRefused(QLineEdit* box);
    // Sends `command` to the machine the boxes' machine-number box names (a refused
    // number is marked in it) and shows the bytes sent in their command box as
    // decimal numbers. False when nothing went out.
    bool sendToBoxedMachine(const ExchangeBoxes& boxes, Command command, QByteArrayView params = {},
                            const SendOptions& options = {});
    // The start window's addr as a tool window's machine-number box shows it: " 5".
    QString selectedMachineText() const { return signedNumberText(ctx_.addr); }

    LinkPort& port() { return *port_; }
    PanelStatusBar& statusBar() { return *statusBar_; }

    PortContext& ctx_;

  private:
    void load(QMainWindow* window) final;
    void unload() final;

    void lineFailed();

    ToolWindowTraits traits_;
    std::unique_ptr<LinkPort> port_;
    PanelStatusBar* statusBar_ = nullptr;
    // Where openPort showed the port's status, and what it showed.
    int statusPanel_ = 0;
    QString statusShown_;
};

}  // namespace corvane
