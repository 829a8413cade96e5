#pragma once
// dxksmmForm, "读写开锁密码": reads a machine's door-unlock password and writes a
// new one. The password is the machine's: eight decimal digits kept as four
// packed-BCD bytes, first pair first. The window holds none of its own; it carries
// what the user types to the machine and shows what the machine returns, masked
// until the user asks to see it.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <QByteArray>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace corvane {

class UnlockPasswordEditor final : public ToolWindow {
  public:
    explicit UnlockPasswordEditor(ConsoleContext& context);
    ~UnlockPasswordEditor() override;

    // The reply awaited.
    enum class PendingKind { None, Read, Write };
    PendingKind pendingKind() const { return pendingKind_; }

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const Reply& reply) override;

  private:
    void read();
    void write();
    bool send(Command command, QByteArrayView params = {});
    void readReply(const QByteArray& reply);
    void writeReply(const QByteArray& reply);
    // Shows bytes in a box; while the password is hidden, a box that carries it is
    // masked.
    void showBytes(QLineEdit* box, QByteArrayView bytes, bool carriesPassword);
    void applyMasks();

    PendingKind pendingKind_ = PendingKind::None;

    QLineEdit* addrText_ = nullptr;
    QLineEdit* commandText_ = nullptr;
    QLineEdit* backText_ = nullptr;
    QLineEdit* readText_ = nullptr;
    QLineEdit* writeText_ = nullptr;
    QCheckBox* showCheck_ = nullptr;
    QPushButton* readCommand_ = nullptr;
    QPushButton* writeCommand_ = nullptr;
    bool commandCarriesPassword_ = false;
    bool backCarriesPassword_ = false;
};

}  // namespace corvane
