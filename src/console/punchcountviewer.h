#pragma once
// dddktsForm, "得到打卡条数": reads the number of punch records the machine stores.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <memory>

namespace corvane {

class PunchCountViewer final : public ToolWindow {
  public:
    explicit PunchCountViewer(ConsoleContext& context);
    ~PunchCountViewer() override;

  protected:
    void loadControls(QWidget* central) override;
    void receive(const Reply& reply) override;

  private:
    struct Controls;
    void readCount();

    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
