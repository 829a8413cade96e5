#pragma once
// fp39sf040Form, "分配39SF040": shows where a machine's flash regions begin, with the
// card and punch capacities that follow, and writes a new allocation after a
// confirmation, or the default one at once. While it is open the exclusive menu
// items are off.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"
#include "link/flashgeometry.h"

#include <memory>

class QComboBox;

namespace corvane {

class FlashAllocationEditor final : public ToolWindow {
  public:
    explicit FlashAllocationEditor(ConsoleContext& context);
    ~FlashAllocationEditor() override;

    // What the receive handler awaits.
    enum PendingKind { NothingAwaited = 0, AllocationRead = 1, AllocationWritten = 2 };

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const QByteArray& reply) override;

  private:
    struct Controls;
    void readAllocation();
    void writeChosen();
    void writeAllocation(const FlashAllocation& a);
    std::optional<int> sectorOf(QComboBox* box);

    std::unique_ptr<Controls> ui_;
    int pendingKind_ = NothingAwaited;
};

}  // namespace corvane
