#include "link/qtserialline.h"

#include "link/comdevice.h"

#include <QTimer>

#include <utility>

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace corvane {

namespace {
// QSerialPort reports a device that went away (removed, disconnected, its other end
// closed) as a resource error, whose text is whatever error number was left over.
const QString kDeviceGone = QStringLiteral("Device removed or disconnected");
}  // namespace

QtSerialLine::QtSerialLine() {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { bytesArrived(); });
    QObject::connect(
        &port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
            // Timeouts are the drain's own bounded waits.
            if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) return;
            switch (inOpen_) {
                case InOpen::Opening:
                    // A failed opening, or one refused because the port is open
                    // already, is open()'s own result and no fault of the line.
                    return;
                case InOpen::SettingUp:
                    // A setting refused while opening shows at the first write.
                    if (refusedAtOpen_.isEmpty()) refusedAtOpen_ = description(error);
                    return;
                case InOpen::No:
                    break;
            }
            // Handled once the port's own call has returned: the owner closes
            // the port then.
            QTimer::singleShot(0, &errors_, [this, opening = opening_, text = description(error)] {
                if (opening == opening_) failed(text);
            });
        });
}

QString QtSerialLine::description(QSerialPort::SerialPortError error) const {
    return error == QSerialPort::ResourceError ? kDeviceGone : port_.errorString();
}

QtSerialLine::~QtSerialLine() {
    close();
}

bool QtSerialLine::open(int com, QString* error) {
    const bool openAlready = port_.isOpen();
    if (!openAlready) {
        device_ = comDeviceName(com);
        port_.setPortName(device_);
    }
    inOpen_ = InOpen::Opening;
    // A port that is open already refuses, as the serial control does.
    if (!port_.open(QIODevice::ReadWrite)) {
        inOpen_ = InOpen::No;
        if (error) *error = port_.errorString();
        // The refusal leaves the open line as it was, with no error standing.
        if (openAlready) port_.clearError();
        return false;
    }
    ++opening_;
    faulted_ = false;
    refusedAtOpen_.clear();
    inOpen_ = InOpen::SettingUp;
    bool accepted = port_.setBaudRate(QSerialPort::Baud19200);
    accepted = port_.setDataBits(QSerialPort::Data8) && accepted;
    accepted = port_.setFlowControl(QSerialPort::NoFlowControl) && accepted;
    accepted = apply() && accepted;
    if (!accepted && refusedAtOpen_.isEmpty()) refusedAtOpen_ = description(port_.error());
    // Unbounded: bytes nobody awaits are taken by the port's owner as they come, and
    // a bounded buffer that fills stops reading.
    port_.setReadBufferSize(0);
    inOpen_ = InOpen::No;
    return true;
}

void QtSerialLine::close() {
    ++opening_;
    if (port_.isOpen()) port_.close();
}

bool QtSerialLine::isOpen() const {
    return port_.isOpen();
}

void QtSerialLine::setSetting(LineSetting setting) {
    setting_ = setting;
    if (port_.isOpen() && !apply()) failed(description(port_.error()));
}

bool QtSerialLine::apply() {
    const bool address = setting_ == LineSetting::Address;
#if defined(Q_OS_UNIX) && defined(CMSPAR)
    // QSerialPort takes a space setting that leaves the mark-or-space flag as it
    // found it for one the device refused. A device that keeps that flag but not the
    // parity bit (a pseudo-terminal) would then refuse every space setting after the
    // first: the flag is cleared first, so that the setting is seen to take effect.
    if (!address) {
        termios t{};
        const int fd = static_cast<int>(port_.handle());
        if (::tcgetattr(fd, &t) == 0 && (t.c_cflag & CMSPAR)) {
            t.c_cflag &= ~tcflag_t(CMSPAR);
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }
#endif
    const bool parity = port_.setParity(address ? QSerialPort::NoParity : QSerialPort::SpaceParity);
    const bool stopBits = port_.setStopBits(address ? QSerialPort::TwoStop : QSerialPort::OneStop);
    return parity && stopBits;
}

void QtSerialLine::failed(const QString& description) {
    if (!port_.isOpen() || faulted_) return;
    faulted_ = true;
    fault(device_ + QStringLiteral(": ") + description);
}

void QtSerialLine::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return;
    if (!refusedAtOpen_.isEmpty()) return failed(std::exchange(refusedAtOpen_, QString()));
    if (port_.write(bytes) != bytes.size()) failed(description(port_.error()));
}

void QtSerialLine::drain() {
    if (!port_.isOpen()) return;
    // QSerialPort only queues what it is given, and every setter changes the line at
    // once: the bytes must have left the wire before the next setting applies.
    port_.flush();
    while (port_.bytesToWrite() > 0 && port_.waitForBytesWritten(50)) {
    }
#ifdef Q_OS_UNIX
    ::tcdrain(static_cast<int>(port_.handle()));
#endif
}

int QtSerialLine::bytesBuffered() const {
    return static_cast<int>(port_.bytesAvailable());
}

QByteArray QtSerialLine::read(int max) {
    return port_.read(max);
}

void QtSerialLine::clearInput() {
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

void QtSerialLine::clearOutput() {
    if (port_.isOpen()) port_.clear(QSerialPort::Output);
}

}  // namespace corvane
