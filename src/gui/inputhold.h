#pragma once
// A busy window's user input, held: clicks, keys, wheel turns and menu commands that
// reach the window or any of its controls (its menu bar among them) while it is held
// wait, and are handled in the order they came once the hold ends. Nothing is dropped.

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>

class QEvent;
class QWidget;

namespace corvane {

class InputHold final : public QObject {
  public:
    InputHold();
    ~InputHold() override;

    // Holds the input of `window` and of everything in it.
    void hold(QWidget* window);
    // Ends the hold and hands the held input on in order; should a handler hold the
    // window again, the rest waits for the end of that hold.
    void release();
    bool isHeld() const { return held_; }
    // The window is gone: what it held goes with it.
    void drop();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch(bool on);

    struct Held {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
    };
    QPointer<QWidget> window_;
    bool held_ = false;
    bool replaying_ = false;
    bool watching_ = false;
    std::deque<Held> queue_;
};

}  // namespace corvane
