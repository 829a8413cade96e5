#pragma once
// cleardataForm: erases, after a confirmation, all punch records or the whole
// issued-card list of one machine. When a machine acknowledges the card-list clear,
// the PC's copy of that machine's card list (its sync table file) goes too.
//
// The window keeps no record of which clear it asked for: the command code echoed in
// an acknowledgement alone says what was cleared.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

class QLineEdit;

namespace corvane {

class StoreClearer final : public ToolWindow {
  public:
    explicit StoreClearer(ConsoleContext& context);

  private:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const Reply& reply) override;

    void sendClear(Command command, const QString& question);

    QLineEdit* addrText = nullptr;
    QLineEdit* commandText = nullptr;
    QLineEdit* backText = nullptr;
};

}  // namespace corvane
