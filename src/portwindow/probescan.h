#pragma once
// The scan of the machine numbers 1 to 255 with the probe, one number every 250 ms
// on a window's own port, as mainForm and the machine finder run it.

#include "link/clock.h"
#include "link/linkport.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace corvane {

// Sends the probe (the renumbering command naming the machine's own number) and
// shows the bytes sent in `commandText` as decimal numbers.
std::optional<QByteArray> sendProbe(LinkPort& port, std::uint8_t machine, QLineEdit* commandText);

class ProbeScan {
  public:
    // `step` is given each number in turn and says whether the scan goes on. A tick
    // that falls in a hold of `port` runs once the hold ends.
    ProbeScan(Clock& clock, LinkPort& port, std::function<bool(std::uint8_t number)> step);
    ~ProbeScan();

    // From 1 again.
    void start();
    void stop();

  private:
    void tick();

    std::function<bool(std::uint8_t number)> step_;
    std::unique_ptr<Timer> timer_;
    int number_ = 0;
};

}  // namespace corvane
