#pragma once
// Every timer, deadline and pause of the programs goes through one Clock, so that
// tests can run time forward by hand.

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <memory>

namespace corvane {

// A repeating or single-shot timer. Its callback runs on the user-interface thread.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void setSingleShot(bool single) = 0;
    // Starts the timer, or starts it again from now when it runs.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    void onTimeout(std::function<void()> fn) { timeout_ = std::move(fn); }

  protected:
    void fire() {
        // A copy, since the callback may destroy this timer.
        if (auto fn = timeout_) fn();
    }

  private:
    std::function<void()> timeout_;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale.
    virtual std::int64_t nowMs() const = 0;
    virtual std::unique_ptr<Timer> makeTimer() = 0;
    // The local date and time of day, for setting a machine's clock and naming files.
    virtual QDateTime localNow() const = 0;
};

// The wall clock of the running program (QTimer, QElapsedTimer).
Clock& systemClock();

}  // namespace corvane
