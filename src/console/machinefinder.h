#pragma once
// czkjhForm, "查找卡机号": a second search window. It scans the numbers 1 to 255 with
// the probe, as mainForm does, and asks the machine selected in mainForm who it is.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <memory>

namespace corvane {

class MachineFinder final : public ToolWindow {
  public:
    explicit MachineFinder(ConsoleContext& context);
    ~MachineFinder() override;

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const QByteArray& reply) override;
    void stopTransfer() override;

  private:
    struct Controls;
    // Which reply the window awaits: the probe's and the search's differ in length
    // and in where their check byte lies.
    enum class PendingKind { Probe, Search };

    void startScan();
    bool scanStep(std::uint8_t number);
    void search();

    ConsoleContext& console_;
    std::unique_ptr<Controls> ui_;
    PendingKind pendingKind_ = PendingKind::Probe;
};

}  // namespace corvane
