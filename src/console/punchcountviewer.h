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
    void unloadControls() override;
    void receive(const QByteArray& reply) override;

  private:
    struct Controls;
    void readCount();

    std::unique_ptr<Controls> ui_;
};

}  // namespace corvane
