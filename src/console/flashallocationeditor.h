#pragma once
// fp39sf040Form, "分配39SF040": shows where a machine's flash regions begin, with the
// card and punch capacities that follow, and writes a new allocation after a
// confirmation, or the default one at once. While it is open the exclusive menu
// items are off.

#include "link/flashgeometry.h"
#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <optional>

class QComboBox;

namespace corvane {

class FlashAllocationEditor final : public ToolWindow {
  public:
    explicit FlashAllocationEditor(ConsoleContext& context);
    ~FlashAllocationEditor() override;

  protected:
    void loadControls(QWidget* central) override;

  private:
    struct Controls;
    void readAllocation();
    void writeChosen();
    void writeAllocation(const FlashAllocation& a);
    std::optional<int> sectorOf(QComboBox* box);
    void allocationRead(const Reply& reply);
    void allocationWritten(const Reply& reply);

    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
