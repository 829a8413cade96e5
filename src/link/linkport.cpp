#include "link/linkport.h"

namespace corvane {

namespace {
// Between the address byte and the frame, and between the receive event and the
// first look at the buffer.
constexpr int kPauseMs = 1;
}  // namespace

LinkPort::LinkPort(Clock& clock, std::unique_ptr<SerialLine> line, ErrorReporter reportError)
    : clock_(clock), line_(std::move(line)), reportError_(std::move(reportError)) {
    line_->onBytesArrived([this] { bytesArrived(); });
    line_->onFault([this](const QString& text) { lineFault(text); });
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
    line_->onFault({});
    line_->close();
}

void LinkPort::become(State next) {
    // A hold stands until its time is up; what it gives way to may change meanwhile.
    if (state_ == State::Holding)
        afterHold_ = next;
    else
        state_ = next;
}

bool LinkPort::open(int com) {
    // A line refuses to open when it is open already, with its own error text, and
    // goes on as it was: on its own number, with whatever it awaits.
    if (!line_->isOpen()) com_ = com;
    QString error;
    if (!line_->open(com, &error)) {
        if (reportError_) reportError_(error);
        return false;
    }
    become(State::Idle);
    return true;
}

bool LinkPort::openIfClosed() {
    return line_->isOpen() || open(com_);
}

void LinkPort::close() {
    const bool wasHeld = isHeld();
    frameTimer_->stop();
    stopTimers();
    holdTimer_->stop();
    state_ = State::Closed;
    line_->close();
    noteHeld(wasHeld);
}

bool LinkPort::isOpen() const {
    return line_->isOpen();
}

bool LinkPort::isHeld() const {
    switch (state_) {
        case State::Holding:
            return true;
        case State::Pausing:
        case State::Awaiting:
            return !wait_.yields;
        case State::Closed:
        case State::Idle:
        case State::Armed:
            break;
    }
    return false;
}

void LinkPort::clearBuffers() {
    line_->clearInput();
    line_->clearOutput();
}

void LinkPort::clearInput() {
    line_->clearInput();
}

std::optional<QByteArray> LinkPort::send(std::uint8_t address, Command command,
                                         QByteArrayView params, const SendOptions& options) {
    return sendFrame(address, command, commandFrame(command, address, params), options);
}

std::optional<QByteArray> LinkPort::sendFrame(std::uint8_t address, Command command,
                                              const QByteArray& frame, const SendOptions& options) {
    const SendVariant& v = options.variant ? *options.variant : variant_;
    const bool wasHeld = isHeld();
    const int faults = faults_;
    // A reply still awaited from the last send is given up: the buffers go now.
    frameTimer_->stop();
    stopTimers();
    become(line_->isOpen() ? State::Idle : State::Closed);

    // Nothing went out: the port could not be opened, or the line failed (the fault
    // has closed the port and been reported).
    auto nothingSent = [&]() -> std::optional<QByteArray> {
        if (faults == faults_) {
            become(line_->isOpen() ? State::Idle : State::Closed);
            noteHeld(wasHeld);
        }
        return std::nullopt;
    };
    auto failed = [&] { return faults != faults_; };

    if (v.reopensForEachSend) line_->close();
    if (v.opensBeforeClearing && !openIfClosed()) return nothingSent();
    line_->clearInput();
    if (v.clearsTransmit) line_->clearOutput();
    line_->setSetting(LineSetting::Address);
    if (failed()) return nothingSent();
    if ((v.opensIfClosed || v.reopensForEachSend) && !openIfClosed()) return nothingSent();
    if (!line_->isOpen()) return nothingSent();

    line_->write(QByteArray(1, static_cast<char>(address)));
    if (failed()) return nothingSent();
    line_->drain();
    if (failed()) return nothingSent();

    const int pad = v.padBytes >= 0 ? v.padBytes : (commandInfo(command).padded ? 1 : 0);
    pendingFrame_ = {frame + QByteArray(pad, '\0'), v.reopensForEachSend};
    // The frame follows once the address byte is surely out under its own setting.
    frameTimer_->setInterval(kPauseMs);
    frameTimer_->start();

    command_ = command;
    wait_ = options.wait ? *options.wait : replyWaitOf(command);
    sendHandler_ = options.onReply;
    become(State::Armed);
    noteHeld(wasHeld);
    return QByteArray(1, static_cast<char>(address)) + frame;
}

void LinkPort::writeFrame() {
    if (!line_->isOpen()) return;
    const int faults = faults_;
    if (pendingFrame_.clearsTransmitFirst) line_->clearOutput();
    line_->setSetting(LineSetting::Data);
    if (faults != faults_) return;
    line_->write(pendingFrame_.bytes);
}

void LinkPort::bytesArrived() {
    switch (state_) {
        case State::Holding:  // taken once the hold ends
        case State::Pausing:  // looked at once the pause is over
            return;
        case State::Awaiting:
            checkWait();
            return;
        case State::Armed:
            if (line_->bytesBuffered() > 0) startWait();
            return;
        case State::Idle:
        case State::Closed:
            break;
    }
    // Nobody awaits these bytes: only the newest few are kept, for the next send empties
    // the buffers anyway.
    const int excess = line_->bytesBuffered() - kUnaskedBytesKept;
    if (excess > 0) line_->read(excess);
}

void LinkPort::startWait() {
    const bool wasHeld = isHeld();
    state_ = State::Pausing;
    pauseTimer_->setInterval(kPauseMs);
    pauseTimer_->start();
    noteHeld(wasHeld);
    if (replyBegins_) replyBegins_();
}

void LinkPort::waitStarts() {
    if (state_ != State::Pausing) return;
    state_ = State::Awaiting;
    waitStart_ = clock_.nowMs();
    deadlineTimer_->setInterval(wait_.deadlineMs);
    deadlineTimer_->start();
    checkWait();
}

void LinkPort::checkWait() {
    if (state_ != State::Awaiting) return;
    const bool wasHeld = isHeld();
    if (clock_.nowMs() - waitStart_ >= wait_.deadlineMs) {
        // Too late: the bytes stay buffered until the next send empties them.
        endWait();
        noteHeld(wasHeld);
        return;
    }
    if (line_->bytesBuffered() < wait_.awaited) return;
    Reply reply{line_->read(wait_.readLimit), command_};
    reply.checkHolds = replyCheckHolds(command_, reply.bytes);
    endWait();
    // A copy: the handler may send again and so replace the send's own.
    const ReplyHandler handler = sendHandler_ ? sendHandler_ : handler_;
    if (handler) handler(reply);
    // Frame streams raise the receive event again while bytes stay buffered.
    if (state_ == State::Armed && wait_.stream && line_->isOpen() && line_->bytesBuffered() > 0)
        startWait();
    // Work deferred during the wait runs after the reply was handled.
    noteHeld(wasHeld);
}

void LinkPort::stopTimers() {
    pauseTimer_->stop();
    deadlineTimer_->stop();
}

void LinkPort::endWait() {
    stopTimers();
    state_ = wait_.stream ? State::Armed : State::Idle;
}

void LinkPort::holdFor(int ms) {
    const bool wasHeld = isHeld();
    if (state_ != State::Holding) {
        afterHold_ = state_;
        state_ = State::Holding;
    }
    holdTimer_->setInterval(ms);
    holdTimer_->start();
    noteHeld(wasHeld);
}

void LinkPort::endHold() {
    if (state_ != State::Holding) return;
    const bool wasHeld = isHeld();
    state_ = afterHold_;
    // Bytes that came during the hold are handled now.
    if (line_->isOpen() && line_->bytesBuffered() > 0) bytesArrived();
    noteHeld(wasHeld);
}

void LinkPort::lineFault(const QString& text) {
    if (!line_->isOpen()) return;  // reported once: the port is closed from here on
    const bool wasHeld = isHeld();
    ++faults_;
    frameTimer_->stop();
    stopTimers();
    holdTimer_->stop();
    deferred_.clear();
    state_ = State::Closed;
    line_->close();
    if (faulted_) faulted_();
    if (reportError_) reportError_(text);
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
