#include "link/linkport.h"

namespace corvane {

namespace {
// Between the address byte and the frame, and between the receive event and the
// first look at the buffer.
constexpr int kPauseMs = 1;
}  // namespace

LinkPort::LinkPort(Clock& clock, std::unique_ptr<SerialLine> line, ErrorReporter reportOpenError)
    : clock_(clock), line_(std::move(line)), reportOpenError_(std::move(reportOpenError)) {
    line_->onBytesArrived([this] { bytesArrived(); });
    auto singleShot = [this](std::unique_ptr<Timer>& timer, std::function<void()> fn) {
        timer = clock_.makeTimer();
        timer->setSingleShot(true);
        timer->onTimeout(std::move(fn));
    };
    singleShot(frameTimer_, [this] { writeFrame(); });
    singleShot(pauseTimer_, [this] { waitStarts(); });
    singleShot(deadlineTimer_, [this] { checkWait(); });
    singleShot(holdTimer_, [this] { endHold(); });
}

LinkPort::~LinkPort() {
    line_->onBytesArrived({});
    line_->close();
}

bool LinkPort::open(int com) {
    com_ = com;
    QString error;
    // A line refuses to open when it is open already, with its own error text.
    if (!line_->open(com, &error)) {
        if (reportOpenError_) reportOpenError_(error);
        return false;
    }
    return true;
}

void LinkPort::close() {
    const bool wasHeld = isHeld();
    frameTimer_->stop();
    armed_ = false;
    endWait();
    line_->close();
    noteHeld(wasHeld);
}

bool LinkPort::isOpen() const {
    return line_->isOpen();
}

void LinkPort::clearBuffers() {
    line_->clearInput();
    line_->clearOutput();
}

void LinkPort::clearInput() {
    line_->clearInput();
}

std::optional<QByteArray> LinkPort::send(std::uint8_t address, Command command,
                                         QByteArrayView params, const ReplyWait& wait,
                                         const SendVariant* variant) {
    return sendFrame(address, command, commandFrame(command, address, params), wait, variant);
}

std::optional<QByteArray> LinkPort::send(std::uint8_t address, Command command,
                                         QByteArrayView params) {
    return send(address, command, params, replyWaitOf(command));
}

std::optional<QByteArray> LinkPort::sendFrame(std::uint8_t address, Command command,
                                              const QByteArray& frame, const ReplyWait& wait,
                                              const SendVariant* override) {
    const SendVariant& v = override ? *override : variant_;
    const bool wasHeld = isHeld();
    // A reply still awaited from the last send is given up: the buffers go now.
    frameTimer_->stop();
    endWait();
    armed_ = false;

    auto openIfClosed = [&] { return line_->isOpen() || open(com_); };

    if (v.reopensForEachSend) line_->close();
    if (v.opensBeforeClearing && !openIfClosed()) return noteHeld(wasHeld), std::nullopt;
    line_->clearInput();
    if (v.clearsTransmit) line_->clearOutput();
    line_->setSetting(LineSetting::Address);
    if ((v.opensIfClosed || v.reopensForEachSend) && !openIfClosed())
        return noteHeld(wasHeld), std::nullopt;
    if (!line_->isOpen()) return noteHeld(wasHeld), std::nullopt;

    line_->write(QByteArray(1, static_cast<char>(address)));
    line_->drain();

    const int pad = v.padBytes >= 0 ? v.padBytes : (commandInfo(command).padded ? 1 : 0);
    pendingFrame_ = frame + QByteArray(pad, '\0');
    clearBeforeFrame_ = v.reopensForEachSend;
    // The frame follows once the address byte is surely out under its own setting.
    frameTimer_->setInterval(kPauseMs);
    frameTimer_->start();

    wait_ = wait;
    armed_ = true;
    noteHeld(wasHeld);
    return QByteArray(1, static_cast<char>(address)) + frame;
}

void LinkPort::writeFrame() {
    if (!line_->isOpen()) return;
    if (clearBeforeFrame_) line_->clearOutput();
    line_->setSetting(LineSetting::Data);
    line_->write(pendingFrame_);
}

void LinkPort::bytesArrived() {
    if (holding_) {
        arrivedWhileHeld_ = true;
        return;
    }
    if (waiting_) {
        checkWait();
        return;
    }
    if (armed_ && line_->bytesBuffered() > 0) startWait();
}

void LinkPort::startWait() {
    const bool wasHeld = isHeld();
    if (!wait_.stream) armed_ = false;
    waiting_ = true;
    waitStarted_ = false;
    pauseTimer_->setInterval(kPauseMs);
    pauseTimer_->start();
    noteHeld(wasHeld);
    if (replyBegins_) replyBegins_();
}

void LinkPort::waitStarts() {
    waitStarted_ = true;
    waitStart_ = clock_.nowMs();
    deadlineTimer_->setInterval(wait_.deadlineMs);
    deadlineTimer_->start();
    checkWait();
}

void LinkPort::checkWait() {
    if (!waiting_ || !waitStarted_) return;
    const bool wasHeld = isHeld();
    if (clock_.nowMs() - waitStart_ >= wait_.deadlineMs) {
        // Too late: the bytes stay buffered until the next send empties them.
        endWait();
        noteHeld(wasHeld);
        return;
    }
    if (line_->bytesBuffered() < wait_.awaited) return;
    const QByteArray reply = line_->read(wait_.readLimit);
    endWait();
    if (handler_) handler_(reply);
    // Frame streams raise the receive event again while bytes stay buffered.
    if (wait_.stream && armed_ && !waiting_ && line_->isOpen() && line_->bytesBuffered() > 0)
        startWait();
    // Work deferred during the wait runs after the reply was handled.
    noteHeld(wasHeld);
}

void LinkPort::endWait() {
    waiting_ = false;
    waitStarted_ = false;
    pauseTimer_->stop();
    deadlineTimer_->stop();
}

void LinkPort::holdFor(int ms) {
    const bool wasHeld = isHeld();
    holding_ = true;
    holdTimer_->setInterval(ms);
    holdTimer_->start();
    noteHeld(wasHeld);
}

void LinkPort::endHold() {
    const bool wasHeld = isHeld();
    holding_ = false;
    if (arrivedWhileHeld_) {
        arrivedWhileHeld_ = false;
        bytesArrived();
    }
    noteHeld(wasHeld);
}

void LinkPort::whenFree(int key, std::function<void()> fn) {
    if (!isHeld()) {
        fn();
        return;
    }
    deferred_[key] = std::move(fn);
}

void LinkPort::noteHeld(bool wasHeld) {
    const bool held = isHeld();
    if (held == wasHeld) return;
    if (heldChanged_) heldChanged_(held);
    if (!held) runDeferred();
}

void LinkPort::runDeferred() {
    while (!deferred_.empty() && !isHeld()) {
        auto fn = std::move(deferred_.begin()->second);
        deferred_.erase(deferred_.begin());
        fn();
    }
}

}  // namespace corvane
