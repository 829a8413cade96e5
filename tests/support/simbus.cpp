/*
 * Carries bytes between lines and simulated machines in virtual time. A line passes each written
 * byte to the bus, which gathers a frame from the address byte on, checks it and asks the machines
 * with that number for a reply. Replies come back through work scheduled on the clock, which looks
 * up the lines open on the COM number when it runs. Lines enter themselves in the bus when made
 * and leave it when destroyed, so the bus must outlive them. Scheduled work holds a weak pointer
 * to alive_ and does nothing once the bus is gone.
 */
#include "support/simbus.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace corvane::test {

namespace {
constexpr std::uint8_t kWriteCardRecord = 0x03;
constexpr std::uint8_t kRingBell = 0x17;
constexpr std::uint8_t kWritePictureSegment = 0x55;
constexpr std::int64_t kNsPerMs = 1'000'000;
}  // namespace

// Needs at least two bytes. The length byte counts itself and the check byte: 05 announces five
// bytes, but six when the code is 17 or 55.
int announcedFrameLength(const QByteArray& frame) {
    const auto len = static_cast<std::uint8_t>(frame[0]);
    const auto code = static_cast<std::uint8_t>(frame[1]);
    return len + ((code == kRingBell || code == kWritePictureSegment) ? 1 : 0);
}

// The check byte is the XOR of all bytes before it, started from the address except for the card
// write. So 04 03 10 17 holds for any address: 04 ^ 03 ^ 10 = 17.
bool frameCheckHolds(std::uint8_t address, const QByteArray& frame) {
    const auto code = static_cast<std::uint8_t>(frame[1]);
    std::uint8_t x = code == kWriteCardRecord ? 0 : address;
    for (qsizetype i = 0; i + 1 < frame.size(); ++i) x ^= static_cast<std::uint8_t>(frame[i]);
    return x == static_cast<std::uint8_t>(frame.back());
}

// ---- bus ------------------------------------------------------------------------

SimMachine& SimBus::addMachine(int number) {
    machines_.push_back(std::make_unique<SimMachine>(number));
    return *machines_.back();
}

SimMachine* SimBus::machine(int number) {
    for (auto& m : machines_)
        if (m->number() == number) return m.get();
    return nullptr;
}

std::unique_ptr<SerialLine> SimBus::makeLine() {
    return std::make_unique<SimLine>(*this);
}

bool SimBus::portHeld(int com) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [com](SimLine* l) { return l->isOpen() && l->com() == com; });
}

QByteArray SimBus::sentBytes() const {
    QByteArray out;
    for (const auto& b : sent_) out.append(static_cast<char>(b.value));
    return out;
}

QByteArray SimBus::sentBytes(LineSetting setting) const {
    QByteArray out;
    for (const auto& b : sent_)
        if (b.setting == setting) out.append(static_cast<char>(b.value));
    return out;
}

void SimBus::deliver(int com, const QByteArray& bytes, std::int64_t delayMs) {
    // The line is chosen when the bytes are due, not now: a port closed by then loses them, and
    // one opened in between gets them.
    clock_.schedule(delayMs, [this, com, bytes, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        for (SimLine* l : lines_)
            if (l->isOpen() && l->com() == com) l->receive(bytes);
    });
}

void SimBus::pullOut(int com) {
    // Removed first, so an owner that tries to reopen the port while the fault is reported finds
    // it gone.
    ports_.removeAll(com);
    // A copy: the owner of a line may close or destroy it while it reports.
    const std::vector<SimLine*> lines = lines_;
    // The copy may hold lines destroyed by an earlier report, so each is looked up in lines_
    // before it is used.
    for (SimLine* l : lines)
        if (std::find(lines_.begin(), lines_.end(), l) != lines_.end() && l->isOpen() &&
            l->com() == com)
            l->vanish();
}

void SimBus::transmit(SimLine& from, std::uint8_t byte, LineSetting setting, std::int64_t inAtNs) {
    // Recorded before any framing, so pads and bytes of broken frames count as sent too.
    sent_.push_back({byte, setting, clock_.nowMs(), from.com()});
    if (setting == LineSetting::Address) {
        // The ninth bit marks an address byte: a new frame begins.
        address_ = byte;
        // An address byte in the middle of a frame drops what was collected.
        frame_.clear();
        return;
    }
    if (!address_) return;  // pad bytes and noise between frames
    frame_.append(static_cast<char>(byte));
    if (frame_.size() >= 2 && frame_.size() == announcedFrameLength(frame_))
        frameComplete(from.com(), inAtNs);
}

void SimBus::frameComplete(int com, std::int64_t inAtNs) {
    const std::uint8_t address = *address_;
    const QByteArray frame = frame_;
    // Cleared even when the check fails: bytes up to the next address byte are then ignored.
    address_.reset();
    frame_.clear();
    if (!frameCheckHolds(address, frame)) return;
    for (auto& m : machines_) {
        if (m->number() != address) continue;
        // A deaf machine neither notes the frame nor acts on it.
        if (m->faults().deafFrames > 0) {
            --m->faults().deafFrames;
            continue;
        }
        m->noteReceived(frame);
        // The machine answers before the reply faults apply, so it has handled the command even
        // when its reply is then lost.
        std::optional<QByteArray> reply = m->answer(frame);
        if (!reply) continue;
        SimMachine::Faults& f = m->faults();
        // Zero silences the machine, a negative count sets no limit, and a positive one falls with
        // each reply that is not dropped.
        if (f.repliesLeft == 0) continue;
        if (f.dropReplies > 0) {
            --f.dropReplies;
            continue;
        }
        if (f.repliesLeft > 0) --f.repliesLeft;
        // The faults build on each other: alterReply gets the spoiled check byte, the cut follows,
        // and stray bytes are added last, so they are never cut.
        if (f.badCheck) reply->back() = static_cast<char>(reply->back() ^ 0x01);
        if (f.alterReply) f.alterReply(*reply);
        if (f.cutReplies > 0) {
            --f.cutReplies;
            reply->truncate(f.cutTo);
        }
        const QByteArray bytes = f.strayBefore + *reply + f.strayAfter;
        const int latencyMs = m->latencyFor(frame);
        if (!instantReplies_ && !f.instantReplies) {
            // Each byte's time on the line, the pieces apart by their gaps.
            std::vector<std::int64_t> inAt;
            inAt.reserve(static_cast<std::size_t>(bytes.size()));
            // Starts the latency after the frame's last byte is in, but not before this machine's
            // previous reply is out.
            std::int64_t t = std::max(inAtNs + latencyMs * kNsPerMs, sendsUntilNs_[m.get()]);
            std::size_t piece = 0;
            // -1 means no further gap. With pieces 2 and 3 and eight bytes, gaps come before the
            // third and the sixth byte, and the last three run together.
            qsizetype pieceLeft = f.pieces.empty() ? -1 : f.pieces.front();
            for (qsizetype i = 0; i < bytes.size(); ++i) {
                if (pieceLeft == 0) {
                    t += f.pieceGapMs * kNsPerMs;
                    ++piece;
                    pieceLeft = piece < f.pieces.size() ? f.pieces[piece] : -1;
                }
                t += kByteNs;
                inAt.push_back(t);
                if (pieceLeft > 0) --pieceLeft;
            }
            sendsUntilNs_[m.get()] = t;
            sendOnLine(com, bytes, std::move(inAt));
            continue;
        }
        if (f.pieces.empty()) {
            deliver(com, bytes, latencyMs);
            continue;
        }
        // The same pieces without line time: with latency 5, gap 10 and pieces 2 and 3, eight
        // bytes arrive as 2 after 5 ms, 3 after 15 ms and 3 after 25 ms.
        qsizetype at = 0;
        std::int64_t when = latencyMs;
        for (int size : f.pieces) {
            if (at >= bytes.size()) break;
            deliver(com, bytes.mid(at, size), when);
            at += size;
            when += f.pieceGapMs;
        }
        if (at < bytes.size()) deliver(com, bytes.mid(at), when);
    }
}

namespace {
// A reply on its way over the line: its bytes, the time each is in, the next one due.
struct OnLine {
    QByteArray bytes;
    std::vector<std::int64_t> inAtNs;
    qsizetype next = 0;
};

// Rounds up, so no byte is handed over before it is in: 572,917 ns gives 1 ms, and exactly
// 1,000,000 ns also gives 1.
std::int64_t wholeMsAfter(std::int64_t ns) {
    return (ns + 999'999) / 1'000'000;
}
}  // namespace

void SimBus::sendOnLine(int com, const QByteArray& bytes, std::vector<std::int64_t> inAtNs) {
    if (bytes.isEmpty()) return;
    // The step holds itself only weakly, as a strong pointer would form a cycle and never be
    // freed; the scheduled call keeps it alive between rounds.
    auto reply = std::make_shared<OnLine>(OnLine{bytes, std::move(inAtNs)});
    // Each millisecond the port takes the bytes that came in it.
    auto step = std::make_shared<std::function<void()>>();
    *step = [this, com, reply, weak = std::weak_ptr<std::function<void()>>(step),
             alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        const std::int64_t nowNs = clock_.nowMs() * kNsPerMs;
        const qsizetype from = reply->next;
        // Three bytes sent from time 0 are in at about 0.573, 1.146 and 1.719 ms, so the first is
        // handed over at 1 ms and the other two at 2 ms.
        while (reply->next < reply->bytes.size() && reply->inAtNs[reply->next] <= nowNs)
            ++reply->next;
        const QByteArray piece = reply->bytes.mid(from, reply->next - from);
        // The next round is scheduled before receive(), so the rest of the reply does not depend
        // on what that call sets off.
        if (reply->next < reply->bytes.size())
            if (auto again = weak.lock())
                clock_.schedule(wholeMsAfter(reply->inAtNs[reply->next]) - clock_.nowMs(),
                                [again] { (*again)(); });
        for (SimLine* l : lines_)
            if (l->isOpen() && l->com() == com) l->receive(piece);
    };
    clock_.schedule(wholeMsAfter(reply->inAtNs.front()) - clock_.nowMs(), [step] { (*step)(); });
}

void SimBus::lineGone(SimLine* line) {
    std::erase(lines_, line);
}

// ---- line -----------------------------------------------------------------------

SimLine::SimLine(SimBus& bus) : bus_(bus) {
    bus_.lines_.push_back(this);
}

SimLine::~SimLine() {
    bus_.lineGone(this);
}

bool SimLine::open(int com, QString* error) {
    // Tested before portHeld(), which would count this line itself.
    if (open_) {
        *error = QStringLiteral("Device is already open");
    } else if (!bus_.portExists(com)) {
        *error = QStringLiteral("No such file or directory");
    } else if (bus_.portHeld(com)) {
        *error = QStringLiteral("Device or resource busy");
    } else {
        open_ = true;
        com_ = com;
        // Opening succeeds even under a refused setting; the first write reports it. An empty
        // refused_ equals no setting.
        refusedAtOpen_ = bus_.refused_ == setting_;
        log("open");
        return true;
    }
    log("open failed");
    return false;
}

void SimLine::close() {
    if (open_) log("close");
    open_ = false;
    input_.clear();
}

void SimLine::setSetting(LineSetting setting) {
    setting_ = setting;
    log(setting == LineSetting::Address ? "address setting" : "data setting");
    if (open_ && bus_.refused_ == setting) fault(deviceError("Invalid argument"));
}

QString SimLine::deviceError(const char* description) const {
    return QStringLiteral("COM%1: %2").arg(com_).arg(QString::fromLatin1(description));
}

void SimLine::vanish() {
    if (!open_) return;
    log("vanished");
    fault(deviceError("Input/output error"));
}

void SimLine::clearInput() {
    input_.clear();
    log("clear input");
}

void SimLine::write(const QByteArray& bytes) {
    if (!open_) return;
    // Reported once: this write's bytes are lost, and the next write goes out.
    if (std::exchange(refusedAtOpen_, false)) return fault(deviceError("Invalid argument"));
    log("write " + bytes.toHex(' '));
    // The bus gets all bytes at once, each with its own time. Two bytes written at 10 ms on an
    // idle line are in at about 10.573 and 11.146 ms.
    for (char b : bytes) {
        // Each byte goes out after the one before it, not before it was written.
        outFreeNs_ = std::max(outFreeNs_, bus_.clock_.nowMs() * kNsPerMs) + SimBus::kByteNs;
        bus_.transmit(*this, static_cast<std::uint8_t>(b), setting_, outFreeNs_);
    }
}

QByteArray SimLine::read(int max) {
    const QByteArray out = input_.left(max);
    input_.remove(0, out.size());
    return out;
}

void SimLine::receive(const QByteArray& bytes) {
    // Buffered before the notice, so a reader called from it finds the bytes.
    input_.append(bytes);
    bytesArrived();
}

}  // namespace corvane::test
