#include "link/clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace corvane {

namespace {

class QtTimer final : public Timer {
  public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
    }
    void setInterval(int ms) override { timer_.setInterval(ms); }
    int interval() const override { return timer_.interval(); }
    void setSingleShot(bool single) override { timer_.setSingleShot(single); }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

class SystemClock final : public Clock {
  public:
    SystemClock() { elapsed_.start(); }
    std::int64_t nowMs() const override { return elapsed_.elapsed(); }
    std::unique_ptr<Timer> makeTimer() override { return std::make_unique<QtTimer>(); }
    QDateTime localNow() const override { return QDateTime::currentDateTime(); }

  private:
    QElapsedTimer elapsed_;
};

}  // namespace

Clock& systemClock() {
    static SystemClock clock;
    return clock;
}

}  // namespace corvane
