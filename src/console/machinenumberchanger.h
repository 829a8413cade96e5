#pragma once
// xgkjhForm, "修改卡机号": gives the machine addressed a new number.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <memory>

namespace corvane {

class MachineNumberChanger final : public ToolWindow {
  public:
    explicit MachineNumberChanger(ConsoleContext& context);
    ~MachineNumberChanger() override;

  protected:
    void loadControls(QWidget* central) override;
    void receive(const Reply& reply) override;

  private:
    struct Controls;
    std::optional<std::uint8_t> typedNumber(QLineEdit* box);
    void renumber();

    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
