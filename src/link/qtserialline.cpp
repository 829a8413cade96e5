#include "link/qtserialline.h"

#include "link/comdevice.h"

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace corvane {

QString settingsText(LineSetting setting) {
    return setting == LineSetting::Address ? QStringLiteral("19200,n,8,2")
                                           : QStringLiteral("19200,s,8,1");
}

QtSerialLine::QtSerialLine() {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { bytesArrived(); });
}

QtSerialLine::~QtSerialLine() {
    close();
}

bool QtSerialLine::open(int com, QString* error) {
    if (!port_.isOpen()) port_.setPortName(comDeviceName(com));
    // A port that is open already refuses, as the serial control does.
    if (!port_.open(QIODevice::ReadWrite)) {
        if (error) *error = port_.errorString();
        return false;
    }
    port_.setBaudRate(QSerialPort::Baud19200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    // The receive buffer must hold the longest reply whole.
    port_.setReadBufferSize(0);
    apply();
    return true;
}

void QtSerialLine::close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialLine::isOpen() const {
    return port_.isOpen();
}

void QtSerialLine::setSetting(LineSetting setting) {
    setting_ = setting;
    if (port_.isOpen()) apply();
}

void QtSerialLine::apply() {
    if (setting_ == LineSetting::Address) {
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::TwoStop);
    } else {
        port_.setParity(QSerialPort::SpaceParity);
        port_.setStopBits(QSerialPort::OneStop);
    }
}

void QtSerialLine::write(const QByteArray& bytes) {
    if (port_.isOpen()) port_.write(bytes);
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
