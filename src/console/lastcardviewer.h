#pragma once
// dqzjyckhForm, "读取最近一次卡号": reads the number of the card the machine read last.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <memory>

namespace corvane {

class LastCardViewer final : public ToolWindow {
  public:
    explicit LastCardViewer(ConsoleContext& context);
    ~LastCardViewer() override;

  protected:
    void loadControls(QWidget* central) override;
    void receive(const Reply& reply) override;

  private:
    struct Controls;
    void read();

    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
