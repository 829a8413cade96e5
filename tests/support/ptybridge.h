#pragma once
// Simulated machines behind a pseudo-terminal, for tests that run the real serial
// line: the program opens the slave side as its COM port, the bridge serves the
// master side on the user-interface thread.
//
// A pty carries no parity bit, so the bridge cannot see which byte went out as an
// address byte. It tells it by the frame structure instead: an address byte, the
// length byte and the rest of the frame, then pad bytes of 00 up to the next address
// byte. Limitation: after a frame, a 00 byte is a pad, so a frame to machine 0 is
// only recognised as the first frame the bridge reads; tests over a pty address
// other machines.

#include "support/simbus.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace corvane::test {

class PtyBridge {
  public:
    PtyBridge();
    ~PtyBridge();
    PtyBridge(const PtyBridge&) = delete;
    PtyBridge& operator=(const PtyBridge&) = delete;

    // False when the pseudo-terminal could not be made; error() says why.
    bool isOpen() const { return master_ >= 0; }
    QString error() const { return error_; }
    // The device the program opens (point CORVANE_COM<n> at it).
    QString slavePath() const { return slavePath_; }

    // Machines answer through SimMachine::answer; their fault knobs that shape a
    // reply in time (latency, pieces) belong to the simulated line and are not used.
    SimMachine& addMachine(int number);
    SimMachine* machine(int number);

    // Frames read whose check byte held, each the address byte followed by the frame
    // through its check byte, in order.
    const QList<QByteArray>& frames() const { return frames_; }
    // Frames read whose check byte was wrong; no machine saw them.
    const QList<QByteArray>& rejected() const { return rejected_; }
    // Every byte read from the program, pads included.
    const QByteArray& bytesReceived() const { return received_; }

    // Writes bytes to the program unasked.
    void deliver(const QByteArray& bytes);
    // Bytes given to deliver() or answered that the program's side has not taken yet.
    qsizetype outputPending() const { return output_.size(); }

    // The line settings of the device as the program left them: what the slave's
    // terminal settings keep of them (a pseudo-terminal keeps the stop bits and the
    // mark-or-space flag, not the parity bit itself).
    struct LineSettings {
        bool baud19200;
        bool eightDataBits;
        bool twoStopBits;
        bool parityBit;
        bool markOrSpace;  // CMSPAR
        bool oddOrMark;    // PARODD
    };
    std::optional<LineSettings> lineSettings() const;

    // Closes the master side, as an adapter pulled out: the program's port fails.
    void hangUp();

  private:
    void readAvailable();
    void take(std::uint8_t byte);
    void frameComplete();
    void flushOutput();

    int master_ = -1;
    // Held open so that the master never sees a hangup while the program has the
    // port closed.
    int slave_ = -1;
    QString slavePath_;
    QString error_;
    std::unique_ptr<QSocketNotifier> readNotifier_;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
    QByteArray output_;

    std::vector<std::unique_ptr<SimMachine>> machines_;
    QList<QByteArray> frames_;
    QList<QByteArray> rejected_;
    QByteArray received_;

    // Between frames a byte starts one, except a 00 after a frame, which is a pad.
    enum class State { Idle, InFrame, Pads };
    State state_ = State::Idle;
    std::uint8_t address_ = 0;
    QByteArray frame_;
};

}  // namespace corvane::test
