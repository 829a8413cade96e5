#pragma once
// What the two block collectors share as windows: their FlashBlockCollector, the
// controls it drives, the three buttons wired to it and its reply handling.

#include "collect/flashblockcollector.h"
#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

class QHBoxLayout;

namespace corvane {

class CollectorWindow : public ToolWindow {
  protected:
    CollectorWindow(ConsoleContext& context, ToolWindowTraits traits,
                    const CollectorParams& params);

    // Makes the loop's controls in `central`, empty, into c_.
    void makeControls(QWidget* central, const CollectorCaptions& captions);
    // The three address boxes side by side.
    QHBoxLayout* addressRow() const;
    // Fills addrText, lends the controls to the loop and wires [A], [B] and [C].
    void attachCollector(FlashBlockCollector::RecordSink sink,
                         std::function<void(std::uint8_t machine)> countTaken = {},
                         std::function<void()> storeBlock = {});
    // [B] once clicked: the window's guards and its target file, then the start.
    virtual void startClicked() = 0;
    // Deletes the target file of a new collection; false, with the system's error
    // shown, when it cannot be, for the collection would mix with the old file.
    bool deleteTarget(const QString& path);

    void unloadControls() override;
    void receive(const Reply& reply) final;
    void stopTransfer() override;

    FlashBlockCollector collector_;
    // The loop's controls, while the window is open.
    CollectorControls c_;
};

}  // namespace corvane
