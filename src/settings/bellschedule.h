#pragma once
// beepForm, the bell scheduler: reads the machine's three bell tables and ring count
// from its parameter block, writes one table at a time and the ring count.

#include "settings/settingswindow.h"

#include <array>

namespace corvane {

// The code by which a table write names table t (1 to 3): 0E, 1E, 2E.
constexpr std::uint8_t bellTableCode(int t) {
    return static_cast<std::uint8_t>(0x0E + 0x10 * (t - 1));
}

class BellScheduler final : public SettingsWindow {
  public:
    explicit BellScheduler(ConsoleContext& context);
    ~BellScheduler() override;

    enum class PendingKind { None, ReadTables, TableAck, RingCountReply };
    PendingKind pendingKind() const { return pendingKind_; }

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const Reply& reply) override;

  private:
    struct Controls;
    void readTables();
    void writeTable(int t);
    void writeRingCount();
    void tablesRead(const Reply& reply);
    void tableAcknowledged(const Reply& reply);
    void ringCountReplied(const Reply& reply);

    FormControls<Controls> ui_{*this};
    PendingKind pendingKind_ = PendingKind::None;
};

}  // namespace corvane
