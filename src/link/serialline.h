#pragma once
// The platform seam under a window's port: one serial device, switched between the
// two line settings of a transaction.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace corvane {

// "19200,n,8,2" for the address byte, "19200,s,8,1" for the frame and the replies:
// the bit after the eight data bits is 1 on the address byte and 0 on frame bytes.
enum class LineSetting { Address, Data };

class SerialLine {
  public:
    virtual ~SerialLine() = default;

    // Opens COM port `com`. On failure returns false and sets `error` to the
    // system's description of what went wrong. A line open already refuses and goes
    // on as it was: the refusal is no fault of it.
    virtual bool open(int com, QString* error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Takes effect for the bytes written after it. On a closed port it is kept
    // and applied when the port opens. A setting the device refuses is a fault.
    virtual void setSetting(LineSetting setting) = 0;
    virtual LineSetting setting() const = 0;

    // A write the device fails is a fault.
    virtual void write(const QByteArray& bytes) = 0;
    // Returns once every byte written so far has left the port.
    virtual void drain() = 0;

    virtual int bytesBuffered() const = 0;
    // Takes up to `max` buffered bytes.
    virtual QByteArray read(int max) = 0;
    virtual void clearInput() = 0;
    virtual void clearOutput() = 0;

    // Called on the user-interface thread when bytes have arrived.
    void onBytesArrived(std::function<void()> fn) { arrived_ = std::move(fn); }
    // Called on the user-interface thread when the open line fails: the device
    // vanished, refused a setting or failed a write. `text` names the device and
    // gives the system's description, or, for a device that vanished, says that it
    // was removed or disconnected. The line stays open until its owner closes it.
    void onFault(std::function<void(const QString& text)> fn) { fault_ = std::move(fn); }

  protected:
    void bytesArrived() {
        if (arrived_) arrived_();
    }
    void fault(const QString& text) {
        if (fault_) fault_(text);
    }

  private:
    std::function<void()> arrived_;
    std::function<void(const QString&)> fault_;
};

// Makes the line a window's port runs over. The running program makes real ones;
// tests make simulated lines on a bus of simulated machines.
using SerialLineFactory = std::function<std::unique_ptr<SerialLine>()>;

}  // namespace corvane
