#pragma once
// xzkjhmForm, "开机画面": the picture a machine shows when it starts. It erases the
// downloaded (OEM) picture, makes the machine use its built-in one, or downloads 512
// bytes from a picture text file as 32 numbered segments of 16 bytes, one segment in
// flight at a time, paced by a 50 ms timer with a stall question.
//
// Every send closes and reopens the port, so that each starts with both buffers empty.

#include "portwindow/consolecontext.h"
#include "portwindow/toolwindow.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

class Timer;

class BootPictureLoader final : public ToolWindow {
  public:
    // The bytes of the picture files loaded; the first 512 are the picture.
    static constexpr int kBufferSize = 100001;
    static constexpr int kSegments = 32;
    static constexpr int kSegmentBytes = 16;

    explicit BootPictureLoader(ConsoleContext& context);
    ~BootPictureLoader() override;

    // The reply awaited.
    enum class PendingKind { None, Erase, Segment, BuiltIn };
    PendingKind pendingKind() const { return pendingKind_; }
    int segmentIndex() const { return segmentIndex_; }
    bool downloading() const;

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const Reply& reply) override;
    void stopTransfer() override;

  private:
    void clearPicture();
    void selectBuiltIn();
    void loadPicture();
    void tick();
    void sendSegment();
    // Sends the command to the machine in the box; the command box shows the address
    // byte and `shownFrameBytes` bytes of the frame.
    void send(Command command, QByteArrayView params, int shownFrameBytes);
    void choiceReply(const QByteArray& reply, const QString& success, const QString& failure);
    void segmentReply(const QByteArray& reply);
    bool replyIsGood(const QByteArray& reply, std::uint8_t code) const;
    void setStatus(const QString& text);
    // What the bar shows before any send: the port's status, while the port is open.
    void showPortStatus();

    PendingKind pendingKind_ = PendingKind::None;
    int addressedNumber_ = 0;
    std::vector<std::uint8_t> pictureBuffer_ = std::vector<std::uint8_t>(kBufferSize, 0);
    int segmentIndex_ = 0;
    int idleTicks_ = 0;
    bool requestNext_ = false;
    // The stall question is open: ticks that come meanwhile are lost, as they would
    // be in a busy tick.
    bool asking_ = false;

    QLineEdit* addrText_ = nullptr;
    QLineEdit* commandText_ = nullptr;
    QLineEdit* backText_ = nullptr;
    QLineEdit* countText_ = nullptr;
    QPushButton* clearCmd_ = nullptr;
    QPushButton* lordCmd_ = nullptr;
    QPushButton* dispCmd_ = nullptr;
    QListWidget* fileList_ = nullptr;
    std::unique_ptr<Timer> loadTimer_;
};

}  // namespace corvane
