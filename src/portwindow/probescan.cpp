#include "portwindow/probescan.h"

#include "common/text.h"

#include <QLineEdit>

namespace corvane {

namespace {
constexpr int kIntervalMs = 250;
constexpr int kLastNumber = 255;
// Key of the tick deferred while the port is held.
constexpr int kTick = 1;
}  // namespace

std::optional<QByteArray> sendProbe(LinkPort& port, std::uint8_t machine, QLineEdit* commandText) {
    auto shown = port.sendFrame(machine, Command::SetMachineNumber, probeFrame(machine));
    if (shown) commandText->setText(decimalBytesText(*shown));
    return shown;
}

ProbeScan::ProbeScan(Clock& clock, LinkPort& port, std::function<bool(std::uint8_t number)> step)
    : step_(std::move(step)), timer_(clock.makeTimer()) {
    timer_->setInterval(kIntervalMs);
    timer_->onTimeout([this, &port] { port.whenFree(kTick, [this] { tick(); }); });
}

void ProbeScan::tick() {
    // A tick deferred behind a hold is gone once the scan was stopped meanwhile.
    if (!timer_->isActive()) return;
    number_ += 1;
    if (!step_(static_cast<std::uint8_t>(number_)) || number_ >= kLastNumber) stop();
}

ProbeScan::~ProbeScan() = default;

void ProbeScan::start() {
    number_ = 0;
    timer_->start();
}

void ProbeScan::stop() {
    timer_->stop();
}

}  // namespace corvane
