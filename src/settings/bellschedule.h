#pragma once
// beepForm, the bell scheduler: reads the machine's three bell tables and ring count
// from its parameter block, writes one table at a time and the ring count.

#include "settings/settingswindow.h"

#include <array>
#include <memory>

namespace corvane {

// The code by which a table write names table t (1 to 3): 0E, 1E, 2E.
constexpr std::uint8_t bellTableCode(int t) {
    return static_cast<std::uint8_t>(0x0E + 0x10 * (t - 1));
}

class BellScheduler final : public SettingsWindow {
  public:
    explicit BellScheduler(ConsoleContext& context);
    ~BellScheduler() override;

    enum PendingKind { kReadTables = 1, kTableAck = 2, kRingCountReply = 3 };
    int pendingKind() const { return pendingKind_; }

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const QByteArray& reply) override;

  private:
    struct Controls;
    void readTables();
    void writeTable(int t);
    void writeRingCount();
    void tablesRead(const QByteArray& reply);
    void tableAcknowledged(const QByteArray& reply);
    void ringCountReplied(const QByteArray& reply);

    std::unique_ptr<Controls> ui_;
    int pendingKind_ = 0;
};

}  // namespace corvane
