/*
 * Serves simulated machines on the master side of a pseudo-terminal, driven by two socket
 * notifiers, so it works only while a Qt event loop runs. Bytes read pass one by one through a
 * small state machine that cuts them into frames. A frame whose check byte holds goes to the
 * machines with its address, and their replies join one output queue. That queue is written as far
 * as the master takes it, the rest when the write notifier fires. If setup fails, master_ stays at
 * -1.
 */
#include "support/ptybridge.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace corvane::test {

namespace {
// Reads errno, so it must run before any cleanup such as close(), which may overwrite it.
QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

bool makeRaw(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    ::cfmakeraw(&t);
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}
}  // namespace

PtyBridge::PtyBridge() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        error_ = systemError("posix_openpt");
        return;
    }
    const char* name = nullptr;
    // The slave can be opened only once it is granted and unlocked, so these calls keep this
    // order.
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || !(name = ::ptsname(master))) {
        error_ = systemError("grantpt/unlockpt/ptsname");
        ::close(master);
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    // Raw on the slave too: the program restores the setting it found when it closes
    // the port, and an echoing slave would hand the bridge its own replies back.
    if (slave_ < 0 || !makeRaw(slave_) || !makeRaw(master) ||
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK) != 0) {
        error_ = systemError("pty slave setup");
        if (slave_ >= 0) ::close(slave_);
        // Reset so that the destructor does not close the descriptor a second time.
        slave_ = -1;
        ::close(master);
        return;
    }
    // Set only when all setup has succeeded, because isOpen() goes by it.
    master_ = master;
    readNotifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    QObject::connect(readNotifier_.get(), &QSocketNotifier::activated, [this] { readAvailable(); });
    writeNotifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Write);
    // A master with room is ready to write nearly all the time, so an enabled notifier would fire
    // without pause while nothing is queued.
    writeNotifier_->setEnabled(false);
    QObject::connect(writeNotifier_.get(), &QSocketNotifier::activated, [this] { flushOutput(); });
}

PtyBridge::~PtyBridge() {
    // The notifiers go before the descriptors they watch are closed.
    readNotifier_.reset();
    writeNotifier_.reset();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

SimMachine& PtyBridge::addMachine(int number) {
    machines_.push_back(std::make_unique<SimMachine>(number));
    return *machines_.back();
}

SimMachine* PtyBridge::machine(int number) {
    for (auto& m : machines_)
        if (m->number() == number) return m.get();
    return nullptr;
}

void PtyBridge::deliver(const QByteArray& bytes) {
    if (master_ < 0) return;
    output_.append(bytes);
    flushOutput();
}

// Asks through the bridge's own slave descriptor, so the program need not have the port open at
// that moment.
std::optional<PtyBridge::LineSettings> PtyBridge::lineSettings() const {
    termios t{};
    if (slave_ < 0 || ::tcgetattr(slave_, &t) != 0) return std::nullopt;
    return LineSettings{
        .baud19200 = ::cfgetospeed(&t) == B19200 && ::cfgetispeed(&t) == B19200,
        .eightDataBits = (t.c_cflag & CSIZE) == CS8,
        .twoStopBits = (t.c_cflag & CSTOPB) != 0,
        .parityBit = (t.c_cflag & PARENB) != 0,
        .markOrSpace = (t.c_cflag & CMSPAR) != 0,
        .oddOrMark = (t.c_cflag & PARODD) != 0,
    };
}

void PtyBridge::hangUp() {
    readNotifier_.reset();
    writeNotifier_.reset();
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    output_.clear();
}

void PtyBridge::readAvailable() {
    char buffer[4096];
    // Reads until the master has nothing more, which non-blocking mode reports as an error. On a
    // blocking master the last read would hang the thread.
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        received_.append(buffer, n);
        for (ssize_t i = 0; i < n; ++i) take(static_cast<std::uint8_t>(buffer[i]));
    }
}

// Example: in 05 03 20 26 00 00 07, 05 is the address, 03 announces three bytes (03 20 26), the
// two 00 bytes are pads and 07 starts the next frame.
void PtyBridge::take(std::uint8_t byte) {
    switch (state_) {
        case State::Pads:
            if (byte == 0) return;
            [[fallthrough]];
        case State::Idle:
            address_ = byte;
            frame_.clear();
            state_ = State::InFrame;
            return;
        case State::InFrame:
            frame_.append(static_cast<char>(byte));
            // A length byte too small for its own frame ends the frame at once, so a
            // garbled frame never stalls the bridge.
            if (frame_.size() >= 2 && frame_.size() >= announcedFrameLength(frame_))
                frameComplete();
            return;
    }
}

void PtyBridge::frameComplete() {
    // Set before the check, so a rejected frame is also followed by pads.
    state_ = State::Pads;
    const QByteArray seen = QByteArray(1, static_cast<char>(address_)) + frame_;
    if (!frameCheckHolds(address_, frame_)) {
        rejected_.append(seen);
        return;
    }
    frames_.append(seen);
    for (auto& m : machines_) {
        if (m->number() != address_) continue;
        if (std::optional<QByteArray> reply = m->answer(frame_)) output_.append(*reply);
    }
    flushOutput();
}

void PtyBridge::flushOutput() {
    if (master_ < 0) return;
    while (!output_.isEmpty()) {
        const ssize_t n = ::write(master_, output_.constData(), output_.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            break;  // the program's input is full: go on when the master takes more
        }
        // A write may take only part of the queue; the rest stays in front, in order.
        output_.remove(0, n);
    }
    writeNotifier_->setEnabled(!output_.isEmpty());
}

}  // namespace corvane::test
