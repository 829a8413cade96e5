#pragma once
// A simulated card machine: its number, parameter block, flash and the few other
// stores its commands reach, and the answers it gives.
//
// Commands are answered from one table (simcommands.h): each group of commands
// registers its handlers in a file of its own.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace corvane::test {

class SimMachine {
  public:
    explicit SimMachine(int number) : number_(number) {}

    int number() const { return number_; }
    void setNumber(int n) { number_ = n; }

    // The reply to one frame addressed to this machine (through its check byte), or
    // nothing when the machine stays silent.
    std::optional<QByteArray> answer(const QByteArray& frame);

    // Byte 0 of a reply: the machine's number, or the one it answers as.
    std::uint8_t replyNumber() const;
    // The bytes with their XOR appended as the last byte.
    static QByteArray withCheck(QByteArray bytes);
    // A reply: the reply number, the bytes given, and the check byte.
    QByteArray reply(std::initializer_list<int> bytes) const;

    // Stores.
    QByteArray paramBlock = QByteArray(128, '\0');
    QByteArray flash = QByteArray(524288, '\xFF');
    // Anything else a group of commands keeps (a password, identity bytes), by name.
    std::map<QString, QByteArray> stores;

    // Fault knobs.
    struct Faults {
        int repliesLeft = -1;         // mute once this many replies went out (-1: never)
        int dropReplies = 0;          // the next so many replies are lost
        bool badCheck = false;        // the last byte of each reply is wrong
        std::optional<int> answerAs;  // replies carry this number in byte 0
        std::vector<int> pieces;      // reply split into pieces of these sizes...
        int pieceGapMs = 0;           // ...this far apart (the line quiet between them)
        int latencyMs = 2;            // from the end of the frame to the first reply byte
        // The latency of the frames of these command codes, in place of latencyMs (a
        // machine slow to store a card answers a count at once).
        std::map<std::uint8_t, int> latencyByCommand;
        QByteArray strayBefore;  // bytes sent ahead of each reply
        QByteArray strayAfter;   // bytes sent after each reply
        // Changes each reply before it goes out (another number in it, another reply
        // ahead of it, ...).
        std::function<void(QByteArray& reply)> alterReply;
        int deafFrames = 0;  // the next so many frames go unheard (no effect, no reply)
        int cutReplies = 0;  // the next so many replies stop after cutTo bytes
        int cutTo = 3;
        bool instantReplies = false;  // replies come whole, without line time
    };
    Faults& faults() { return faults_; }
    // The latency of the reply to a frame, by the knobs above.
    int latencyFor(const QByteArray& frame) const;

    // Frames this machine received, in order (through the check byte).
    const QList<QByteArray>& received() const { return received_; }
    void noteReceived(const QByteArray& frame) { received_.append(frame); }

  private:
    int number_;
    Faults faults_;
    QList<QByteArray> received_;
};

}  // namespace corvane::test
