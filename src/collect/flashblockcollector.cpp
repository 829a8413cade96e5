#include "collect/flashblockcollector.h"

#include "common/machinefiles.h"
#include "common/text.h"
#include "gui/dialogs.h"
#include "gui/linelist.h"
#include "gui/statusbar.h"
#include "gui/widgets.h"
#include "link/commands.h"
#include "link/linkport.h"
#include "link/paramblock.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace corvane {

const CollectorParams kPunchCollection{
    .recordSize = flash::kPunchRecordSize,
    .countOffset = ParamBlock::kPunchCount,
    .sectorOffset = ParamBlock::kDkSector,
    .stallLimit = 2,
    .timerOnAtReplyStart = false,
    .clearsRequestBeforeEndTest = false,
    .showsBlockEcho = false,
};

const CollectorParams kCardListCollection{
    .recordSize = flash::kCardRecordSize,
    .countOffset = ParamBlock::kCardCount,
    .sectorOffset = ParamBlock::kFkSector,
    .stallLimit = 16,
    .timerOnAtReplyStart = true,
    .clearsRequestBeforeEndTest = true,
    .showsBlockEcho = true,
};

namespace {
constexpr int kTickKey = 1;

std::uint8_t byteAt(const QByteArray& bytes, int i) {
    return static_cast<std::uint8_t>(bytes[i]);
}
}  // namespace

CollectorControls makeCollectorControls(QWidget* parent, const CollectorCaptions& captions) {
    CollectorControls c;
    c.addrText = makeTextBox(parent, "addrText");
    c.commandText = makeTextBox(parent, "commandText");
    c.backText = makeTextBox(parent, "backText");
    // A block request, and the head of a count reply.
    fitWidthTo(c.commandText, widestBytesText(7));
    fitWidthTo(c.backText, widestBytesText(6));
    c.numText = makeTextBox(parent, "numText");
    c.begincestorText = makeTextBox(parent, "begincestorText");
    c.a18_a16Text = makeTextBox(parent, "a18_a16Text");
    c.a15_a8Text = makeTextBox(parent, "a15_a8Text");
    c.a7_a0Text = makeTextBox(parent, "a7_a0Text");
    c.counterText = makeTextBox(parent, "counterText");
    c.flashcuraddrText = makeTextBox(parent, "flashcuraddrText");
    c.flashendaddrText = makeTextBox(parent, "flashendaddrText");
    c.readnumText = makeTextBox(parent, "readnumText");
    c.timernumText = makeTextBox(parent, "timernumText");
    c.readProgressBar = new QProgressBar(parent);
    c.readProgressBar->setObjectName("readProgressBar");
    c.readProgressBar->setRange(0, 100);
    c.readProgressBar->setValue(0);
    c.dataList = makeLineList(parent, "dataList");
    showRows(c.dataList, 16);
    c.numCommand = makeButton(parent, "numCommand", captions.numCommand);
    c.readCommand = makeButton(parent, "readCommand", captions.readCommand);
    c.breakCommand = makeButton(parent, "breakCommand", captions.breakCommand);
    return c;
}

FlashBlockCollector::FlashBlockCollector(Clock& clock, Dialogs& dialogs,
                                         const CollectorParams& params)
    : clock_(clock), dialogs_(dialogs), params_(params), cutter_(params.recordSize) {}

FlashBlockCollector::~FlashBlockCollector() = default;

void FlashBlockCollector::attach(Host host) {
    host_ = std::move(host);
    readTimer_ = clock_.makeTimer();
    readTimer_->setInterval(kTickMs);
    // A tick that falls in a reply wait runs once the wait is over, as the window was
    // busy in it.
    readTimer_->onTimeout([this] { host_->port->whenFree(kTickKey, [this] { tick(); }); });
    host_->port->onReplyBegins([this] { replyBegins(); });
    idleTicks_ = 0;
    blockOffset_ = 0;
    pendingKind_ = PendingKind::Nothing;
    requestNext_ = false;
    countChecked_ = false;
    asking_ = false;
}

void FlashBlockCollector::detach() {
    if (host_) host_->port->onReplyBegins({});
    readTimer_.reset();
    host_.reset();
}

void FlashBlockCollector::switchTimerOn() {
    if (readTimer_ && !readTimer_->isActive()) readTimer_->start();
}

void FlashBlockCollector::countCheck() {
    const auto machine = host_->machineToSend();
    if (!machine) return;
    const auto shown = host_->port->send(*machine, Command::ReadParamBlock);
    if (!shown) return;
    host_->controls.commandText->setText(decimalBytesText(*shown));
    pendingKind_ = PendingKind::CountReply;
}

void FlashBlockCollector::receive(const Reply& reply) {
    if (!host_) return;
    if (pendingKind_ == PendingKind::CountReply)
        countReply(reply.bytes);
    else if (pendingKind_ == PendingKind::BlockReply)
        blockReply(reply.bytes);
}

void FlashBlockCollector::replyBegins() {
    timerOnByReply_ = false;
    if (!host_ || pendingKind_ != PendingKind::BlockReply || !gate_.begins() ||
        !params_.timerOnAtReplyStart)
        return;
    timerOnByReply_ = !readTimer_->isActive();
    switchTimerOn();
}

void FlashBlockCollector::countReply(const QByteArray& reply) {
    if (reply.size() < ParamBlock::kReplySize) return;
    const CollectorControls& c = host_->controls;
    c.backText->setText(decimalBytesText(QByteArrayView(reply).first(6)));
    const int at = ParamBlock::kReplyBlockOffset + params_.countOffset;
    // Counts are held as signed 16-bit values: one above 32767 is not taken.
    if (byteAt(reply, at) >= 0x80) return;
    recordCount_ = byteAt(reply, at) * 256 + byteAt(reply, at + 1);
    c.numText->setText(signedNumberText(recordCount_));
    const int sector = byteAt(reply, ParamBlock::kReplyBlockOffset + params_.sectorOffset);
    const FlashAddress first = FlashAddress::ofSector(sector);
    c.begincestorText->setText(signedNumberText(sector));
    c.a18_a16Text->setText(signedNumberText(first.a2));
    c.a15_a8Text->setText(signedNumberText(first.a1));
    c.a7_a0Text->setText(QStringLiteral("0"));
    echoShown_.reset();
    countChecked_ = true;
    host_->port->clearBuffers();
    if (host_->countTaken) host_->countTaken(byteAt(reply, 0));
}

std::optional<FlashBlockCollector::StartPoint> FlashBlockCollector::startPoint() {
    const CollectorControls& c = host_->controls;
    // The three boxes must form an address of the flash: A2 up to 7, A1 and A0 bytes.
    auto byteIn = [this](QLineEdit* box, int highest) -> std::optional<std::uint8_t> {
        const auto v = wholeTextNumber(box->text());
        const long long n = v ? roundHalfEven(*v) : -1;
        if (n < 0 || n > highest) {
            host_->refuse(box);
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(n);
    };
    auto showsEcho = [&] {
        return echoShown_ && c.a18_a16Text->text() == plainNumberText(echoShown_->a2) &&
               c.a15_a8Text->text() == plainNumberText(echoShown_->a1) &&
               c.a7_a0Text->text() == plainNumberText(echoShown_->a0);
    };
    FlashAddress address = FlashAddress::of(startAddress_);
    if (!showsEcho()) {
        const auto a2 = byteIn(c.a18_a16Text, flash::kEnd >> 16);
        if (!a2) return std::nullopt;
        const auto a1 = byteIn(c.a15_a8Text, 255);
        if (!a1) return std::nullopt;
        const auto a0 = byteIn(c.a7_a0Text, 255);
        if (!a0) return std::nullopt;
        address = FlashAddress{*a2, *a1, *a0};
    }
    const auto machine = host_->machineToSend();
    if (!machine) return std::nullopt;
    return StartPoint{*machine, address};
}

void FlashBlockCollector::start(const StartPoint& from) {
    blockOffset_ = 0;
    cutter_.reset();
    nextRecordNumber_ = 1;
    blockFirstRecord_ = 1;
    endAddress_ = flash::kEnd;
    lastBlockAddress_.reset();
    listedThrough_ = 0;
    faultShown_ = false;
    finished_ = false;
    startAddress_ = from.address.value();
    if (!requestBlock(from.machine, from.address)) return;
    switchTimerOn();
}

bool FlashBlockCollector::requestBlock(std::uint8_t machine, const FlashAddress& address) {
    const auto shown = host_->port->send(machine, Command::ReadFlashBlock, address.bytes(),
                                         {.wait = flashBlockReplyWait()});
    if (!shown) return false;
    host_->controls.commandText->setText(decimalBytesText(*shown));
    pendingKind_ = PendingKind::BlockReply;
    gate_.asked(machine, address);
    return true;
}

void FlashBlockCollector::stop() {
    if (readTimer_) readTimer_->stop();
}

QString FlashBlockCollector::stallQuestion(int offset) const {
    return QStringLiteral("卡机太慢.正在采第") + signedNumberText(offset) + QStringLiteral("到") +
           signedNumberText(offset + flash::kBlockSize) + QStringLiteral("字节.") +
           QStringLiteral("要继续吗?");
}

void FlashBlockCollector::tick() {
    // Ticks that come while the stall question is open are lost.
    if (!host_ || asking_) return;
    const CollectorControls& c = host_->controls;
    ++idleTicks_;
    c.timernumText->setText(signedNumberText(idleTicks_));

    if (idleTicks_ > params_.stallLimit) {
        // The offset of the last block received; before any block of this collection
        // arrived, the question is about the first one, and Yes asks for it again.
        auto lastOffset = [this] {
            return lastBlockAddress_ ? lastBlockAddress_->value() - startAddress_ : 0;
        };
        readTimer_->stop();
        asking_ = true;
        const bool goOn = dialogs_.askYesNo(host_->window, stallQuestion(lastOffset()));
        asking_ = false;
        // The question ran events: the window may have closed, and the block asked for
        // may have come, even the last one, switching the timer on again.
        if (!host_) return;
        if (!goOn || finished_) {
            readTimer_->stop();
            return;
        }
        blockOffset_ = lastBlockAddress_ ? lastOffset() : -flash::kBlockSize;
        idleTicks_ = 0;
        requestNext_ = true;
        switchTimerOn();
    }

    if (!requestNext_) return;
    blockOffset_ += flash::kBlockSize;
    c.counterText->setText(signedNumberText(blockOffset_));
    if (params_.clearsRequestBeforeEndTest) requestNext_ = false;
    currentAddress_ = startAddress_ + blockOffset_;
    c.flashcuraddrText->setText(signedNumberText(currentAddress_));
    c.flashendaddrText->setText(signedNumberText(endAddress_));
    if (currentAddress_ >= endAddress_) return;
    const auto machine = host_->machineToSend();
    if (!machine) return;
    if (!requestBlock(*machine, FlashAddress::of(currentAddress_))) return;
    requestNext_ = false;
}

void FlashBlockCollector::dropReply() {
    // The card-list collector switched its timer on as the reply began; a collection
    // stopped by [C] stays stopped.
    if (timerOnByReply_) readTimer_->stop();
    timerOnByReply_ = false;
}

void FlashBlockCollector::reportFault(const FileError& fault) {
    if (faultShown_) return;
    faultShown_ = true;
    // No tick, and so no stall question, while the message is open.
    const bool ticking = readTimer_->isActive();
    readTimer_->stop();
    dialogs_.message(host_->window, fault.text());
    if (host_ && ticking) switchTimerOn();
}

void FlashBlockCollector::blockReply(const QByteArray& reply) {
    if (!gate_.takes(reply)) {
        dropReply();
        return;
    }
    timerOnByReply_ = false;
    const CollectorControls& c = host_->controls;
    c.backText->setText(decimalBytesText(QByteArrayView(reply).first(5)));
    const FlashAddress echo = flashBlockEcho(reply);
    if (params_.showsBlockEcho) {
        c.a18_a16Text->setText(plainNumberText(echo.a2));
        c.a15_a8Text->setText(plainNumberText(echo.a1));
        c.a7_a0Text->setText(plainNumberText(echo.a0));
        echoShown_ = echo;
    }
    const std::uint8_t machine = byteAt(reply, 0);

    const int firstHandedOver = nextRecordNumber_;
    const QByteArray carryBefore = cutter_.carry();
    std::optional<FileError> fault;
    int seq = blockFirstRecord_;
    bool finished = false;
    bool cutToEnd = cutter_.cut(flashBlockData(reply), [&](QByteArrayView record) {
        // Records stored before this block failed once are not handed over again.
        if (seq++ < nextRecordNumber_) return true;
        const bool list = nextRecordNumber_ > listedThrough_;
        listedThrough_ = std::max(listedThrough_, nextRecordNumber_);
        try {
            if (!host_->sink(record, nextRecordNumber_, machine, list)) return false;
        } catch (const FileError& e) {
            fault = e;
            return false;
        }
        ++nextRecordNumber_;
        if (nextRecordNumber_ > recordCount_) {
            finished = true;
            return false;
        }
        return true;
    });
    if (host_->storeBlock) {
        try {
            host_->storeBlock();
        } catch (const FileError& e) {
            // Nothing of this block was kept: it is cut once more when it comes again.
            if (!fault) fault = e;
            nextRecordNumber_ = firstHandedOver;
            cutter_.restore(carryBefore);
            finished = false;
            cutToEnd = false;
        }
    }
    if (finished) {
        finish();
        return;
    }
    // A record that could not be stored: the carry stays as before this block, no
    // request follows, and the stall question's Yes asks for this block again, whose
    // cut then hands over only what was not stored.
    if (fault) {
        reportFault(*fault);
        return;
    }
    if (!cutToEnd) return;

    lastBlockAddress_ = echo;
    blockFirstRecord_ = nextRecordNumber_;
    host_->port->clearBuffers();
    requestNext_ = true;
    idleTicks_ = 0;
    c.timernumText->setText(signedNumberText(idleTicks_));
    if (!params_.timerOnAtReplyStart) switchTimerOn();
    c.readnumText->setText(signedNumberText(nextRecordNumber_));
    c.readProgressBar->setValue(
        static_cast<int>(static_cast<long long>(nextRecordNumber_) * 100 / recordCount_));
}

void FlashBlockCollector::finish() {
    finished_ = true;
    readTimer_->stop();
    host_->controls.readnumText->setText(signedNumberText(recordCount_));
    host_->controls.readProgressBar->setValue(100);
    host_->statusBar->setPanelText(1, QStringLiteral("采集完毕"));
    // The collection is complete: a late reply to a block asked for again adds nothing.
    pendingKind_ = PendingKind::Nothing;
}

}  // namespace corvane
