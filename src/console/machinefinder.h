#pragma once
// czkjhForm, "查找卡机号": a second search window. It scans the numbers 1 to 255 with
// the probe, as mainForm does, and asks the machine selected in mainForm who it is.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

namespace corvane {

class MachineFinder final : public ToolWindow {
  public:
    explicit MachineFinder(ConsoleContext& context);
    ~MachineFinder() override;

  protected:
    void loadControls(QWidget* central) override;
    void receive(const Reply& reply) override;
    void stopTransfer() override;

  private:
    struct Controls;

    void startScan();
    bool scanStep(std::uint8_t number);
    void search();

    ConsoleContext& console_;
    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
