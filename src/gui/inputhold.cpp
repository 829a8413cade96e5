/*
 * Filters the events of the whole application while a window is held, queues copies of that
 * window's user input and sends them again on release. The filter is installed only as long as it
 * is needed, since it sees every event.
 */
#include "gui/inputhold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace corvane {

namespace {
bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}
}  // namespace

InputHold::InputHold() = default;

InputHold::~InputHold() {
    watch(false);
}

void InputHold::watch(bool on) {
    if (on == watching_ || !QCoreApplication::instance()) return;
    watching_ = on;
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

void InputHold::hold(QWidget* window) {
    window_ = window;
    held_ = true;
    watch(true);
}

void InputHold::release() {
    held_ = false;
    // A handler that ends a hold it began itself leaves the rest to this loop.
    if (replaying_) return;
    replaying_ = true;
    while (!held_ && !queue_.empty()) {
        Held next = std::move(queue_.front());
        // Taken off the queue before it is sent, because its handler may hold the window again or
        // call drop(), which empties the queue.
        queue_.pop_front();
        if (next.target) QCoreApplication::sendEvent(next.target, next.event.get());
    }
    replaying_ = false;
    if (!held_) watch(false);
}

void InputHold::drop() {
    held_ = false;
    queue_.clear();
    window_.clear();
    // During a replay the filter stays; release() removes it after its loop.
    if (!replaying_) watch(false);
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    if (!held_ || !window_ || !isUserInput(event->type())) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A dialog is a window of its own, so its input passes even when the held window is its
    // parent.
    if (!widget || widget->window() != window_) return false;
    queue_.push_back({widget, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

}  // namespace corvane
