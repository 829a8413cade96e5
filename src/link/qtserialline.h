#pragma once
// The real line, over Qt SerialPort.

#include "link/serialline.h"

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
    void apply();
    QSerialPort port_;
    LineSetting setting_ = LineSetting::Address;
};

}  // namespace corvane
