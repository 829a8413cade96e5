#pragma once
// A clock that moves only when the test says so. Timers and scheduled deliveries
// fire in time order (ties in the order they were scheduled), each at its own time,
// so a late byte or the 101st idle tick is exact.

#include "link/clock.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>

namespace corvane::test {

class VirtualClock final : public Clock {
  public:
    VirtualClock();
    ~VirtualClock() override;

    std::int64_t nowMs() const override { return now_; }
    std::unique_ptr<Timer> makeTimer() override;
    // The local time moves with the clock, from the moment a test sets it
    // (2006-10-12 01:50:37 unless it does).
    QDateTime localNow() const override { return localStart_.addMSecs(now_ - localSetAt_); }
    void setLocalTime(const QDateTime& t) {
        localStart_ = t;
        localSetAt_ = now_;
    }

    // Runs `fn` once, `delayMs` from now.
    void schedule(std::int64_t delayMs, std::function<void()> fn);

    // Moves time forward by `ms`, firing everything due on the way.
    void advance(std::int64_t ms);
    void advanceTo(std::int64_t t);
    // Fires what is due now without moving time.
    void settle() { advanceTo(now_); }

  private:
    friend class VirtualTimer;
    struct Due {
        std::int64_t at;
        std::uint64_t order;
    };
    Due nextDue(std::int64_t at) { return {at, ++order_}; }
    bool fireNext(std::int64_t limit);

    struct Scheduled {
        Due due;
        std::function<void()> fn;
    };
    std::int64_t now_ = 0;
    std::uint64_t order_ = 0;
    QDateTime localStart_{QDate(2006, 10, 12), QTime(1, 50, 37)};
    std::int64_t localSetAt_ = 0;
    std::list<class VirtualTimer*> timers_;
    std::list<Scheduled> scheduled_;
};

}  // namespace corvane::test
