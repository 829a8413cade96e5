#pragma once
// The simulated serial line and a bus of simulated card machines on it.
//
// Every byte a window writes is recorded with the line setting it went out under.
// The bus tells an address byte by its setting, collects the frame that follows,
// checks its check byte and hands it to the machine with that number, whose reply
// comes back on the line after the machine's reply latency. Machines answer as
// SimMachine says; its fault knobs change how a reply reaches the line.
//
// Bytes take the line's time: 19200 baud, 11 bits a byte (start bit, eight data bits,
// the ninth bit, stop bit), 0.573 ms a byte, both ways. A machine answers once the
// last byte of the frame is in; its reply reaches the port as a real port hands it
// over, each millisecond the bytes that came in it. Instant replies (on the bus or
// on one machine) come whole, the machine's latency after the frame was written.

#include "link/serialline.h"
#include "support/simmachine.h"
#include "support/virtualclock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace corvane::test {

class SimBus;

// How a machine reads the wire: the frame length a length byte announces (two
// commands carry one less than their frame), and whether a frame's check byte holds
// (the card write leaves the address byte out of it).
int announcedFrameLength(const QByteArray& frameStart);
bool frameCheckHolds(std::uint8_t address, const QByteArray& frame);

struct SentByte {
    std::uint8_t value;
    LineSetting setting;
    std::int64_t atMs;
    int com;
};

class SimLine;

class SimBus {
  public:
    explicit SimBus(VirtualClock& clock) : clock_(clock) {}

    VirtualClock& clock() { return clock_; }

    // One byte on the line, in nanoseconds, and the whole milliseconds `bytes` take.
    static constexpr std::int64_t kByteNs = (11 * 1'000'000'000LL + 19199) / 19200;
    static constexpr std::int64_t lineMs(std::int64_t bytes) {
        return (bytes * kByteNs + 999'999) / 1'000'000;
    }
    // Replies come whole after the machine's latency, without line time.
    void setInstantReplies(bool instant) { instantReplies_ = instant; }

    SimMachine& addMachine(int number);
    SimMachine* machine(int number);
    void removeAllMachines() {
        machines_.clear();
        sendsUntilNs_.clear();
    }

    // A new line on this bus, for a window's port.
    std::unique_ptr<SerialLine> makeLine();

    // COM numbers that exist (1 to 4 unless a test says otherwise).
    void setPorts(QList<int> ports) { ports_ = std::move(ports); }
    bool portExists(int com) const { return ports_.contains(com); }
    bool portHeld(int com) const;

    // Everything written on any line, in order.
    const std::vector<SentByte>& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }
    // The bytes written, all of them or those sent under one setting.
    QByteArray sentBytes() const;
    QByteArray sentBytes(LineSetting setting) const;

    // Bytes the line delivers to the port on `com` after `delayMs`, unasked, in one piece.
    void deliver(int com, const QByteArray& bytes, std::int64_t delayMs = 0);

    // Faults of the line. The adapter behind `com` is pulled out: every line open on it
    // reports a resource error, and the port no longer exists.
    void pullOut(int com);
    // The lines refuse `setting` from now on (an adapter without space parity): a line
    // reports it when the setting is made on it open, or at its first write after
    // opening under it.
    void refuseSetting(std::optional<LineSetting> setting) { refused_ = setting; }

  private:
    friend class SimLine;
    void transmit(SimLine& from, std::uint8_t byte, LineSetting setting, std::int64_t inAtNs);
    void frameComplete(int com, std::int64_t inAtNs);
    // Puts `bytes` on the line towards `com`, the last byte of each piece in at the
    // time given (nanoseconds), and hands them to the port each millisecond.
    void sendOnLine(int com, const QByteArray& bytes, std::vector<std::int64_t> inAtNs);
    void lineGone(SimLine* line);

    VirtualClock& clock_;
    std::vector<std::unique_ptr<SimMachine>> machines_;
    std::vector<SimLine*> lines_;
    std::vector<SentByte> sent_;
    QList<int> ports_{1, 2, 3, 4};
    std::optional<LineSetting> refused_;
    bool instantReplies_ = false;
    // When each machine's last reply is out (nanoseconds): a machine sends one reply
    // at a time, the next after it.
    std::map<const SimMachine*, std::int64_t> sendsUntilNs_;
    // Bytes still on the line when the bus goes arrive nowhere.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    // Framing state of the wire.
    std::optional<std::uint8_t> address_;
    QByteArray frame_;
};

class SimLine final : public SerialLine {
  public:
    explicit SimLine(SimBus& bus);
    ~SimLine() override;

    bool open(int com, QString* error) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void setSetting(LineSetting setting) override;
    LineSetting setting() const override { return setting_; }
    void write(const QByteArray& bytes) override;
    void drain() override { log("drain"); }
    int bytesBuffered() const override { return static_cast<int>(input_.size()); }
    QByteArray read(int max) override;
    void clearInput() override;
    void clearOutput() override { log("clear output"); }

    int com() const { return com_; }
    void receive(const QByteArray& bytes);
    // The device is gone: the line reports a resource error.
    void vanish();

    // What was done to the line, in order: "open", "close", "clear input",
    // "clear output", "address setting", "data setting", "drain", "write 05 07 ...".
    const QStringList& operations() const { return operations_; }
    void clearOperations() { operations_.clear(); }

  private:
    SimBus& bus_;
    bool open_ = false;
    int com_ = 0;
    void log(const QString& op) { operations_ << op; }
    QStringList operations_;
    LineSetting setting_ = LineSetting::Address;
    QByteArray input_;
    // When the last byte written is out on the line (nanoseconds).
    std::int64_t outFreeNs_ = 0;
    bool refusedAtOpen_ = false;
    QString deviceError(const char* description) const;
};

}  // namespace corvane::test
