#pragma once
// The real line, over Qt SerialPort.

#include "link/serialline.h"

#include <QObject>
#include <QSerialPort>

namespace corvane {

class QtSerialLine final : public SerialLine {
  public:
    QtSerialLine();
    ~QtSerialLine() override;

    bool open(int com, QString* error) override;
    void close() override;
    bool isOpen() const override;
    void setSetting(LineSetting setting) override;
    LineSetting setting() const override { return setting_; }
    void write(const QByteArray& bytes) override;
    void drain() override;
    int bytesBuffered() const override;
    QByteArray read(int max) override;
    void clearInput() override;
    void clearOutput() override;

  private:
    // Applies the present setting; false when the device refused part of it.
    bool apply();
    // The open line failed, with the system's description of why.
    void failed(const QString& description);
    // What the user is told of the port's error: the system's text, but for a device
    // that went away, whose system text is meaningless.
    QString description(QSerialPort::SerialPortError error) const;

    QSerialPort port_;
    // Context of the port's error signal, handled once the port's own call returned.
    QObject errors_;
    LineSetting setting_ = LineSetting::Address;
    QString device_;
    // Counts the openings, so that an error of an earlier opening is not taken for
    // one of the present.
    int opening_ = 0;
    // Where open() stands, for the port's errors meanwhile: the opening's own
    // result, or a setting refused while the opened port is set up.
    enum class InOpen { No, Opening, SettingUp };
    InOpen inOpen_ = InOpen::No;
    bool faulted_ = false;
    // A setting refused while opening, reported at the first write.
    QString refusedAtOpen_;
};

}  // namespace corvane
