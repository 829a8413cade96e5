#pragma once
// read39sf040Form, "读39sf040闪存": dumps a machine's flash from a start address as
// lines of twelve bytes in hexadecimal, into its list and the machine's dump file,
// one 1000-byte block in flight at a time, paced by a 300 ms timer.

#include "link/flashgeometry.h"
#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <memory>

namespace corvane {

class FlashDumpReader final : public ToolWindow {
  public:
    explicit FlashDumpReader(ConsoleContext& context);
    ~FlashDumpReader() override;

    static constexpr int kLineBytes = 12;
    static constexpr int kTickMs = 300;

  protected:
    void loadControls(QWidget* central) override;
    void receive(const Reply& reply) override;
    void stopTransfer() override;

  private:
    struct Controls;
    void startDump();
    void tick();
    void requestBlock(const FlashAddress& at);
    // Writes one dump line to the list and the file; false when the file refused it.
    bool writeLine(int machine, QByteArrayView bytes);

    FormControls<Controls> ui_{*this};

    // The dump's state keeps its values between openings but for what Load resets.
    int startAddress_ = 0;
    int blockOffset_ = 0;
    int currentAddress_ = 0;
    int endAddress_ = flash::kEnd;
    RecordCutter carry_{kLineBytes};
    bool requestNext_ = false;
    // Only the reply to the block asked for last, from the machine asked, is taken.
    BlockReplyGate gate_;
};

}  // namespace corvane
