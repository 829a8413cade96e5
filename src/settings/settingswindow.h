#pragma once
// What the machine-settings windows share: the machine-number, command and reply
// boxes, the send to the machine in the number box, and reading the parameter block.

#include "link/paramblock.h"
#include "portwindow/consolecontext.h"
#include "portwindow/exchangeboxes.h"
#include "portwindow/toolwindow.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class QComboBox;
class QGridLayout;
class QPushButton;

namespace corvane {

class SettingsWindow : public ToolWindow {
  protected:
    using ToolWindow::ToolWindow;

    // The writes empty the receive buffer only before they send.
    static const SendVariant kWriteVariant;

    // "卡机号", "主机命令" and "卡机回应" in rows row to row + 2 of the grid; the
    // number box shows mainForm's selection.
    void addLinkBoxes(QGridLayout* grid, int row, QWidget* parent, ExchangeWidths widths = {});
    void forgetLinkBoxes();

    // The machine in the number box, or nothing (the box is marked) when refused.
    std::optional<std::uint8_t> addressToSend() { return machineNumberToSend(boxes_.addrText); }

    // Sends a frame already built and shows the bytes sent; false when none went out.
    // Without a variant in `options` the send is the common transaction.
    bool sendFrame(std::uint8_t address, Command command, const QByteArray& frame,
                   SendOptions options = {});
    // The same for a command's own frame.
    bool send(std::uint8_t address, Command command, QByteArrayView params,
              SendOptions options = {}) {
        return sendFrame(address, command, commandFrame(command, address, params),
                         std::move(options));
    }
    // ReadParamBlock to the machine in the number box.
    bool sendReadParamBlock() { return sendToBoxedMachine(boxes_, Command::ReadParamBlock); }

    // The port number is set and the status text shown, but the port stays closed
    // until the first send opens it.
    void setPortWithoutOpening(PortStatusForm form);

    // The windows that open their port only to send let it go once a reply is handled.
    void closeAfterReply();

    void showReply(const QString& text);
    // Reply bytes 0 to 5, as the windows that read the parameter block show them.
    void showReplyHead(const Reply& reply) { showReply(decimalBytesText(reply.bytes.left(6))); }
    void showStatus(const QString& text);

    ExchangeBoxes boxes_{};
};

// A window that reads its settings from the parameter block and writes them with one
// command. It opens its port only to send and lets it go after each reply it handles.
class SettingsEditor : public SettingsWindow {
  public:
    enum class PendingKind { None, ReadSettings, WriteReply };
    PendingKind pendingKind() const { return pendingKind_; }

  protected:
    using SettingsWindow::SettingsWindow;

    // The buttons that read and write; the port number is set, the port not opened.
    void connectButtons(QPushButton* read, QPushButton* write);
    // Sends the settings to the machine in the number box, through sendWrite.
    virtual void write() = 0;
    void sendWrite(std::uint8_t address, Command command, QByteArrayView params);
    virtual void showSettings(const ParamBlock& block) = 0;

  private:
    void read();
    void receive(const Reply& reply) final;

    PendingKind pendingKind_ = PendingKind::None;
};

// A combo box that accepts typed text besides its items.
QComboBox* makeEditableCombo(QWidget* parent, const QString& objectName, const QStringList& items,
                             const QString& text = {});
// The items 0..n or 1..n written as numbers with one leading blank.
QStringList signedNumberItems(int first, int last);

}  // namespace corvane
