#pragma once
// One window's own port: the transaction (address byte, pause, frame) and the
// reply wait, over a SerialLine and the Clock.
//
// The reply wait never blocks the user-interface thread. The reply handler is
// called with the bytes read once the awaited number is buffered, or not at all when
// the deadline passes first; it gets them with the command they answer and whether
// their check byte holds, so that no window places a check byte itself. A wait that does not yield
// "holds" the port: the window defers its own timer ticks (whenFree) and its user input until the
// hold ends, as the window would have been busy in the wait. A fault of the open line closes the
// port and is reported once.

#include "link/clock.h"
#include "link/commands.h"
#include "link/serialline.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace corvane {

// How one window's transaction differs from the common one.
// A reply as the port hands it over.
struct Reply {
    QByteArray bytes;
    // The command of the send it answers.
    Command command;
    // The check byte holds at the command's check position; false where the command's
    // reply has none or the bytes are too short to hold it.
    bool checkHolds = false;
};

using ReplyHandler = std::function<void(const Reply& reply)>;

struct SendVariant {
    // Opens a closed port before writing (mainForm's sends need it open already).
    bool opensIfClosed = true;
    // Empties the transmit buffer as well as the receive buffer first.
    bool clearsTransmit = true;
    // Opens the port before emptying the buffers (the identity reader's windows).
    bool opensBeforeClearing = false;
    // Closes and reopens the port before each send and empties the transmit buffer
    // once more before the frame (the boot-picture window).
    bool reopensForEachSend = false;
    // Pad bytes written after the frame; -1 takes the command's own (one, or none).
    int padBytes = -1;
};

// How one send differs from the port's usual one.
struct SendOptions {
    // The reply wait; the command's own when unset.
    std::optional<ReplyWait> wait = std::nullopt;
    // The transaction; the port's own when unset.
    std::optional<SendVariant> variant = std::nullopt;
    // Takes the replies to this send; the port's reply handler does when unset.
    ReplyHandler onReply = nullptr;
};

class LinkPort {
  public:
    using ErrorReporter = std::function<void(const QString& systemError)>;

    // Where the port stands in its exchange with the line.
    enum class State {
        Closed,    // the port is closed
        Idle,      // open, no reply awaited: bytes that come are nobody's
        Armed,     // a send went out; the first byte of its reply is awaited
        Pausing,   // the first bytes came: the pause before the wait
        Awaiting,  // the wait runs until the awaited bytes are buffered or the deadline
        Holding,   // held after a send; the reply is taken once the hold ends
    };

    // `reportError` shows the system's text of a port that cannot be opened and of a
    // fault of the open line.
    LinkPort(Clock& clock, std::unique_ptr<SerialLine> line, ErrorReporter reportError);
    ~LinkPort();
    LinkPort(const LinkPort&) = delete;
    LinkPort& operator=(const LinkPort&) = delete;

    // Sets the port number and opens the port; on failure reports the system's error.
    // An open port refuses and keeps its number, its state and its wait.
    bool open(int com);
    void close();
    bool isOpen() const;
    int portNumber() const { return com_; }
    // Sets the port number without opening the port, for windows whose first send opens it.
    void setPortNumber(int com) { com_ = com; }
    State state() const { return state_; }

    void clearBuffers();
    void clearInput();

    void setVariant(const SendVariant& variant) { variant_ = variant; }

    // The transaction. Returns the bytes a command box shows (the address byte and
    // the frame through its check byte), or nothing when no byte went out because the
    // port could not be opened or the line failed. The reply, once awaited as the
    // options say, goes to the send's own handler, else to the port's. A reply is
    // always taken as the answer to the last send that went out.
    std::optional<QByteArray> send(std::uint8_t address, Command command,
                                   QByteArrayView params = {}, const SendOptions& options = {});
    // The same with a frame already built, for callers that need its bytes first.
    std::optional<QByteArray> sendFrame(std::uint8_t address, Command command,
                                        const QByteArray& frame, const SendOptions& options = {});

    // Takes the replies to the sends that have no handler of their own.
    void onReply(ReplyHandler handler) { handler_ = std::move(handler); }

    // Holds the window for `ms` after a send: arriving bytes are handled, and deferred
    // work runs, only after it.
    void holdFor(int ms);
    // While held, the window handles none of its own events.
    bool isHeld() const;
    // Runs `fn` now, or once when the hold ends; a later call with the same key
    // replaces an earlier one still waiting.
    void whenFree(int key, std::function<void()> fn);
    // Told when the hold starts and ends, so that the window holds its input meanwhile.
    void onHeldChanged(std::function<void(bool held)> fn) { heldChanged_ = std::move(fn); }
    // Told when the first bytes of an awaited reply arrive, before the reply is read,
    // and also when the rest of it never comes.
    void onReplyBegins(std::function<void()> fn) { replyBegins_ = std::move(fn); }
    // Told when a fault of the open line (the device vanished, a setting refused, a
    // write failed) has closed the port, before the fault is reported: the window
    // stops its transfer there. Work deferred for the hold's end is dropped.
    void onFault(std::function<void()> fn) { faulted_ = std::move(fn); }

    SerialLine& line() { return *line_; }

    // Unasked bytes kept at most while no reply is awaited; older ones are dropped.
    static constexpr int kUnaskedBytesKept = 2048;

  private:
    // Moves to `next`, or, during a hold, to `next` once the hold ends.
    void become(State next);
    bool openIfClosed();
    void writeFrame();
    void waitStarts();
    void bytesArrived();
    void startWait();
    void checkWait();
    // The wait is over: a frame stream stays armed for its next frame.
    void endWait();
    void endHold();
    void lineFault(const QString& text);
    void stopTimers();
    void noteHeld(bool wasHeld);
    void runDeferred();

    Clock& clock_;
    std::unique_ptr<SerialLine> line_;
    ErrorReporter reportError_;
    ReplyHandler handler_;
    SendVariant variant_;
    int com_ = 0;

    State state_ = State::Closed;
    // Faults of the line so far, so that a send sees one that happened inside it.
    int faults_ = 0;
    // What a hold gives way to when it ends.
    State afterHold_ = State::Idle;
    // The frame that follows the address byte after the pause.
    struct PendingFrame {
        QByteArray bytes;
        bool clearsTransmitFirst = false;
    } pendingFrame_;
    // The send in flight: its command, its wait and its own reply handler.
    Command command_ = Command::SetMachineNumber;
    ReplyWait wait_{0, 0, 0};
    ReplyHandler sendHandler_;
    std::int64_t waitStart_ = 0;
    std::unique_ptr<Timer> frameTimer_;
    std::unique_ptr<Timer> pauseTimer_;
    std::unique_ptr<Timer> deadlineTimer_;
    std::unique_ptr<Timer> holdTimer_;
    std::map<int, std::function<void()>> deferred_;
    std::function<void(bool)> heldChanged_;
    std::function<void()> replyBegins_;
    std::function<void()> faulted_;
};

}  // namespace corvane
