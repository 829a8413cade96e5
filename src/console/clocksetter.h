#pragma once
// timeForm, "修改日期时间": sets the machine's date and time from the PC's clock.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <memory>

namespace corvane {

class ClockSetter final : public ToolWindow {
  public:
    explicit ClockSetter(ConsoleContext& context);
    ~ClockSetter() override;

  protected:
    void loadControls(QWidget* central) override;
    void receive(const Reply& reply) override;

  private:
    struct Controls;
    void setClock();

    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
