#include "support/virtualclock.h"

#include <algorithm>

namespace corvane::test {

class VirtualTimer final : public corvane::Timer {
  public:
    explicit VirtualTimer(VirtualClock& clock) : clock_(&clock) { clock_->timers_.push_back(this); }
    ~VirtualTimer() override {
        if (clock_) clock_->timers_.remove(this);
    }
    void setInterval(int ms) override { interval_ = std::max(0, ms); }
    int interval() const override { return interval_; }
    void setSingleShot(bool single) override { single_ = single; }
    void start() override {
        active_ = true;
        due_ = clock_->nextDue(clock_->now_ + interval_);
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }

    void detach() { clock_ = nullptr; }
    bool dueBy(std::int64_t limit) const { return active_ && due_.at <= limit; }
    const VirtualClock::Due& due() const { return due_; }
    void trigger() {
        if (single_)
            active_ = false;
        else
            due_ = clock_->nextDue(due_.at + std::max(1, interval_));
        fire();
    }

  private:
    VirtualClock* clock_;
    int interval_ = 0;
    bool single_ = false;
    bool active_ = false;
    VirtualClock::Due due_{0, 0};
};

VirtualClock::VirtualClock() = default;

VirtualClock::~VirtualClock() {
    for (auto* t : timers_) t->detach();
}

std::unique_ptr<corvane::Timer> VirtualClock::makeTimer() {
    return std::make_unique<VirtualTimer>(*this);
}

void VirtualClock::schedule(std::int64_t delayMs, std::function<void()> fn) {
    scheduled_.push_back({nextDue(now_ + std::max<std::int64_t>(0, delayMs)), std::move(fn)});
}

bool VirtualClock::fireNext(std::int64_t limit) {
    auto earlier = [](const Due& a, const Due& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    };
    VirtualTimer* timer = nullptr;
    for (auto* t : timers_)
        if (t->dueBy(limit) && (!timer || earlier(t->due(), timer->due()))) timer = t;
    auto event = scheduled_.end();
    for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it)
        if (it->due.at <= limit && (event == scheduled_.end() || earlier(it->due, event->due)))
            event = it;
    if (!timer && event == scheduled_.end()) return false;
    if (event != scheduled_.end() && (!timer || earlier(event->due, timer->due()))) {
        now_ = std::max(now_, event->due.at);
        auto fn = std::move(event->fn);
        scheduled_.erase(event);
        fn();
    } else {
        now_ = std::max(now_, timer->due().at);
        timer->trigger();
    }
    return true;
}

void VirtualClock::advance(std::int64_t ms) {
    advanceTo(now_ + ms);
}

void VirtualClock::advanceTo(std::int64_t t) {
    while (fireNext(t)) {
    }
    now_ = std::max(now_, t);
}

}  // namespace corvane::test
