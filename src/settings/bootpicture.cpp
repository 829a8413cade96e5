#include "settings/bootpicture.h"

#include "common/machinefiles.h"
#include "common/text.h"
#include "gui/dialogs.h"
#include "gui/statusbar.h"
#include "gui/widgets.h"
#include "link/clock.h"
#include "link/portstatus.h"
#include "settings/picturetextfile.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

#include <algorithm>

namespace corvane {

namespace {

constexpr int kTickMs = 50;
// Ticks without an acknowledgement before the user is asked whether to go on.
constexpr int kPatientTicks = 10;
constexpr std::uint8_t kPictureChoiceCode = 0x40;
constexpr std::uint8_t kSegmentCode = 0x55;
constexpr int kChoiceReplyBytes = 5;
constexpr int kSegmentReplyShown = 4;
// The command box shows the two picture choices whole, a segment only up to D3.
constexpr int kChoiceShown = 4;
constexpr int kSegmentShown = 7;
// A path this short names no file (the dialog gave none).
constexpr int kShortestPath = 5;
constexpr int kTickKey = 1;
constexpr PortStatusForm kPortStatusForm = PortStatusForm::ShortWithBlank;

}  // namespace

BootPictureLoader::BootPictureLoader(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("xzkjhmForm"),
                           .caption = QStringLiteral("开机画面"),
                           .statusBarName = QStringLiteral("Sta_Info")}) {}

BootPictureLoader::~BootPictureLoader() = default;

bool BootPictureLoader::downloading() const {
    return loadTimer_ && loadTimer_->isActive();
}

void BootPictureLoader::loadControls(QWidget* central) {
    auto* grid = new QGridLayout(central);
    auto lockedBox = [&](const char* name, const QString& label, int row) {
        QLineEdit* box = makeTextBox(central, name);
        box->setReadOnly(true);
        addLabelled(grid, row, label, box);
        return box;
    };
    addrText_ = lockedBox("addrText", QStringLiteral("卡机号"), 0);
    commandText_ = lockedBox("commandText", QStringLiteral("主机命令"), 1);
    backText_ = lockedBox("backText", QStringLiteral("卡机回应"), 2);
    countText_ = lockedBox("countText", QStringLiteral("延时记数"), 3);
    fitWidthTo(commandText_, widestBytesText(1 + kSegmentShown));
    fitWidthTo(backText_, widestBytesText(kChoiceReplyBytes));
    clearCmd_ = makeButton(central, "clearCmd", QStringLiteral("清除OEM画面"));
    lordCmd_ = makeButton(central, "lordCmd", QStringLiteral("下载OEM画面"));
    dispCmd_ = makeButton(central, "dispCmd", QStringLiteral("选择机内LOGO"));
    grid->addWidget(clearCmd_, 4, 0);
    grid->addWidget(lordCmd_, 4, 1);
    grid->addWidget(dispCmd_, 4, 2);
    fileList_ = makeListBox(central, "fileList");
    grid->addWidget(fileList_, 5, 0, 1, 3);

    QObject::connect(clearCmd_, &QPushButton::clicked, [this] { clearPicture(); });
    QObject::connect(dispCmd_, &QPushButton::clicked, [this] { selectBuiltIn(); });
    QObject::connect(lordCmd_, &QPushButton::clicked, [this] { loadPicture(); });

    // A tick that falls in a reply wait runs once the wait is over, as it would in a
    // window busy waiting.
    loadTimer_ = ctx_.clock.makeTimer();
    loadTimer_->setInterval(kTickMs);
    loadTimer_->onTimeout([this] { port().whenFree(kTickKey, [this] { tick(); }); });

    port().setVariant(SendVariant{.reopensForEachSend = true});

    // Load.
    loadTimer_->stop();
    addrText_->setText(selectedMachineText());
    openPort(kPortStatusForm);
}

void BootPictureLoader::unloadControls() {
    // Closing the window ends a download.
    loadTimer_.reset();
    addrText_ = commandText_ = backText_ = countText_ = nullptr;
    clearCmd_ = lordCmd_ = dispCmd_ = nullptr;
    fileList_ = nullptr;
    asking_ = false;
}

void BootPictureLoader::setStatus(const QString& text) {
    statusBar().setSimpleText(text);
}

void BootPictureLoader::showPortStatus() {
    setStatus(port().isOpen() ? portStatusText(kPortStatusForm, port().portNumber()) : QString());
}

void BootPictureLoader::clearPicture() {
    pendingKind_ = PendingKind::Erase;
    send(Command::ClearOemPicture, {}, kChoiceShown);
}

void BootPictureLoader::selectBuiltIn() {
    pendingKind_ = PendingKind::BuiltIn;
    send(Command::SelectBuiltInPicture, {}, kChoiceShown);
}

void BootPictureLoader::loadPicture() {
    pendingKind_ = PendingKind::Segment;
    const QString path = ctx_.dialogs.openFileName(window(), QStringLiteral("下载OEM画面"),
                                                   QStringLiteral("文本文件 (*.txt)"));
    if (path.size() <= kShortestPath) return;
    QString error;
    const auto picture = readPictureTextFile(path, kBufferSize, &error);
    if (!picture) {
        // Nothing goes out, so no outcome of an earlier download may stand beside the
        // box as if it were this one's.
        showPortStatus();
        ctx_.dialogs.message(window(), FileError{path, error}.text());
        return;
    }
    setStatus(QStringLiteral("正在下传图片......"));
    // Earlier loads stay listed above; bytes past this file's keep their values.
    fileList_->addItems(picture->lines);
    std::copy(picture->bytes.begin(), picture->bytes.end(), pictureBuffer_.begin());
    segmentIndex_ = 0;
    idleTicks_ = 0;
    requestNext_ = true;
    loadTimer_->start();
}

void BootPictureLoader::tick() {
    // A tick queued behind a reply wait that ended the download is gone with it.
    if (!downloading() || asking_) return;
    ++idleTicks_;
    countText_->setText(signedNumberText(idleTicks_));
    if (idleTicks_ > kPatientTicks) {
        asking_ = true;
        const bool goOn = ctx_.dialogs.askYesNo(
            window(), QStringLiteral("卡机太慢.正在下发第") + signedNumberText(segmentIndex_) +
                          QStringLiteral("段.") + QStringLiteral("要继续吗?"));
        asking_ = false;
        // The question ran events: the window may have closed, and the download may
        // have ended meanwhile (the last acknowledgement, a bad one, a line fault).
        if (!isOpen() || !downloading()) return;
        if (!goOn) {
            loadTimer_->stop();
            return;
        }
        // The segment in flight goes once more; the count is not reset, so the
        // question comes again unless an acknowledgement comes first.
        requestNext_ = true;
    }
    if (requestNext_) {
        sendSegment();
        requestNext_ = false;
    }
}

void BootPictureLoader::sendSegment() {
    QByteArray params(1, static_cast<char>(segmentIndex_));
    const auto first = pictureBuffer_.begin() + segmentIndex_ * kSegmentBytes;
    params.append(reinterpret_cast<const char*>(&*first), kSegmentBytes);
    send(Command::WritePictureSegment, params, kSegmentShown);
}

void BootPictureLoader::send(Command command, QByteArrayView params, int shownFrameBytes) {
    const auto machine = machineNumberToSend(addrText_);
    if (!machine) return;
    addressedNumber_ = *machine;
    // The reply is awaited as the window's pending kind says: a segment sent after a
    // picture choice is answered by that choice's rules.
    const Command awaited = pendingKind_ == PendingKind::Segment ? Command::WritePictureSegment
                                                                 : Command::ClearOemPicture;
    const auto shown = port().send(*machine, command, params, {.wait = replyWaitOf(awaited)});
    if (shown)
        commandText_->setText(decimalBytesText(QByteArrayView(*shown).first(1 + shownFrameBytes)));
}

void BootPictureLoader::receive(const Reply& reply) {
    switch (pendingKind_) {
        case PendingKind::Erase:
            choiceReply(reply.bytes, QStringLiteral("清除OEM图片成功!"),
                        QStringLiteral("清除OEM图片失败!"));
            break;
        case PendingKind::Segment:
            segmentReply(reply.bytes);
            break;
        case PendingKind::BuiltIn:
            choiceReply(reply.bytes, QStringLiteral("选用机内图片成功!"),
                        QStringLiteral("选用机内图片失败!"));
            break;
        case PendingKind::None:
            break;
    }
}

bool BootPictureLoader::replyIsGood(const QByteArray& reply, std::uint8_t code) const {
    return static_cast<std::uint8_t>(reply[0]) == addressedNumber_ &&
           static_cast<std::uint8_t>(reply[2]) == code;
}

void BootPictureLoader::choiceReply(const QByteArray& reply, const QString& success,
                                    const QString& failure) {
    if (reply.size() < kChoiceReplyBytes) return;
    backText_->setText(decimalBytesText(QByteArrayView(reply).first(kChoiceReplyBytes)));
    setStatus(replyIsGood(reply, kPictureChoiceCode) ? success : failure);
}

void BootPictureLoader::segmentReply(const QByteArray& reply) {
    if (reply.size() < kSegmentReplyShown) return;
    backText_->setText(decimalBytesText(QByteArrayView(reply).first(kSegmentReplyShown)));
    if (!replyIsGood(reply, kSegmentCode)) {
        setStatus(QStringLiteral("下传图片失败!"));
        loadTimer_->stop();
        return;
    }
    if (segmentIndex_ < kSegments - 1) {
        setStatus(QStringLiteral("下传图片") + signedNumberText(segmentIndex_) +
                  QStringLiteral("段!"));
        ++segmentIndex_;
        requestNext_ = true;
        idleTicks_ = 0;
        return;
    }
    setStatus(QStringLiteral("下传图片成功!"));
    loadTimer_->stop();
}

// The line failed: the download of the picture stops.
void BootPictureLoader::stopTransfer() {
    loadTimer_->stop();
}

}  // namespace corvane
