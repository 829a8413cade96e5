#include "console/flashdumpreader.h"

#include "common/machinefiles.h"
#include "gui/dialogs.h"
#include "gui/linelist.h"
#include "gui/widgets.h"
#include "portwindow/exchangeboxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace corvane {

struct FlashDumpReader::Controls : ExchangeBoxes {
    QLineEdit* numText;
    QComboBox* a18_a16Combo;
    QComboBox* a15_a8Combo;
    QComboBox* a7_a0Combo;
    QLineEdit* flashcuraddrText;
    QLineEdit* flashendaddrText;
    QLineEdit* counterText;
    QPushButton* readCommand;
    QPushButton* breakCommand;
    QPushButton* clearLabel;
    QComboBox* lenCombo;
    LineList* dataList;
    std::unique_ptr<Timer> readTimer;
};

FlashDumpReader::FlashDumpReader(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("read39sf040Form"),
                           .caption = QStringLiteral("读39sf040闪存")}) {}

FlashDumpReader::~FlashDumpReader() = default;

namespace {
QComboBox* addressCombo(QWidget* parent, const char* name, int last) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    for (int i = 0; i <= last; ++i) box->addItem(signedNumberText(i));
    box->setEditText(QStringLiteral("0"));
    return box;
}

// One byte of the start address as its box holds it: a whole number up to `last`.
std::optional<std::uint8_t> addressByteOf(const QComboBox* box, int last) {
    const QString typed = QString(box->currentText()).remove(' ');
    const auto v = wholeTextNumber(typed);
    if (!v || *v != std::floor(*v) || *v < 0 || *v > last) return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}
}  // namespace

void FlashDumpReader::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    static_cast<ExchangeBoxes&>(c) = addExchangeBoxes(grid, central);
    c.numText = makeTextBox(central, "numText");
    addLabelled(grid, 3, QStringLiteral("Label4"), c.numText);

    auto* start = new QWidget(central);
    auto* row = new QHBoxLayout(start);
    row->setContentsMargins(0, 0, 0, 0);
    c.a18_a16Combo = addressCombo(start, "a18_a16Combo", 7);
    c.a15_a8Combo = addressCombo(start, "a15_a8Combo", 255);
    c.a7_a0Combo = addressCombo(start, "a7_a0Combo", 255);
    for (QComboBox* b : {c.a18_a16Combo, c.a15_a8Combo, c.a7_a0Combo}) row->addWidget(b);
    addLabelled(grid, 4, QStringLiteral("起读地址"), start);
    // The label names the first box of the three.
    start->setFocusProxy(c.a18_a16Combo);

    c.flashcuraddrText = makeTextBox(central, "flashcuraddrText");
    addLabelled(grid, 5, QStringLiteral("首址"), c.flashcuraddrText);
    c.flashendaddrText = makeTextBox(central, "flashendaddrText");
    addLabelled(grid, 6, QStringLiteral("末址"), c.flashendaddrText);
    c.counterText = makeTextBox(central, "counterText");
    addLabelled(grid, 7, QStringLiteral("现址"), c.counterText);
    c.lenCombo = new QComboBox(central);
    c.lenCombo->setObjectName("lenCombo");
    c.lenCombo->setEditable(true);
    addLabelled(grid, 8, QStringLiteral("字节/行"), c.lenCombo);

    c.readCommand = makeButton(central, "readCommand", QStringLiteral("起始读"));
    c.breakCommand = makeButton(central, "breakCommand", QStringLiteral("中断读"));
    c.clearLabel = makeButton(central, "clearLabel", QStringLiteral("清除"));
    c.clearLabel->setFlat(true);
    grid->addWidget(c.readCommand, 9, 0);
    grid->addWidget(c.breakCommand, 9, 1);
    grid->addWidget(c.clearLabel, 10, 0);
    c.dataList = makeLineList(central, "dataList");
    grid->addWidget(c.dataList, 0, 2, 11, 1);

    c.readTimer = ctx_.clock.makeTimer();
    c.readTimer->setInterval(kTickMs);
    c.readTimer->onTimeout([this] { tick(); });
    port().onReplyBegins([this] { gate_.begins(); });

    QObject::connect(c.readCommand, &QPushButton::clicked, [this] { startDump(); });
    QObject::connect(c.breakCommand, &QPushButton::clicked, [this] { ui_->readTimer->stop(); });
    QObject::connect(c.clearLabel, &QPushButton::clicked, [this] { ui_->dataList->clear(); });

    // Load.
    c.addrText->setText(selectedMachineText());
    openPort(PortStatusForm::ShortWithBlank);
    blockOffset_ = 0;
    requestNext_ = false;
    // The width is offered but every line holds twelve bytes.
    c.lenCombo->addItems({QStringLiteral("12"), QStringLiteral("16")});
    c.lenCombo->setEditText(QStringLiteral("12"));
}

void FlashDumpReader::startDump() {
    Controls& c = *ui_;
    // A start that is refused changes nothing: a block already on its way is still
    // cut and listed as part of the dump it belongs to.
    FlashAddress at;
    const std::pair<QComboBox*, int> boxes[] = {
        {c.a18_a16Combo, 7}, {c.a15_a8Combo, 255}, {c.a7_a0Combo, 255}};
    std::uint8_t* parts[] = {&at.a2, &at.a1, &at.a0};
    for (int i = 0; i < 3; ++i) {
        const auto b = addressByteOf(boxes[i].first, boxes[i].second);
        if (!b) {
            // A start that does not fit its byte begins no dump.
            markRefused(boxes[i].first->lineEdit());
            return;
        }
        *parts[i] = *b;
    }
    if (!machineNumberToSend(c.addrText)) return;
    blockOffset_ = 0;
    carry_.reset();
    endAddress_ = flash::kEnd;
    // A dump stopped between blocks left its next request pending: the new dump has
    // processed no block yet, so only its own first reply may lead to a next request.
    // Otherwise a first block that is missed, cut short or slow would be passed over.
    requestNext_ = false;
    startAddress_ = at.value();
    requestBlock(at);
}

void FlashDumpReader::requestBlock(const FlashAddress& at) {
    Controls& c = *ui_;
    const auto machine = machineNumberToSend(c.addrText);
    if (!machine) return;
    if (auto shown = port().send(*machine, Command::ReadFlashBlock, at.bytes(),
                                 {.wait = flashBlockReplyWait()})) {
        c.commandText->setText(decimalBytesText(*shown));
        gate_.asked(*machine, at);
    }
    c.readTimer->start();
}

void FlashDumpReader::tick() {
    Controls& c = *ui_;
    // While a block comes in the window is busy reading it: its timer is off then.
    if (port().isHeld() || !requestNext_) return;
    blockOffset_ += flash::kBlockSize;
    c.counterText->setText(signedNumberText(blockOffset_));
    requestNext_ = false;
    currentAddress_ = startAddress_ + blockOffset_;
    c.flashcuraddrText->setText(signedNumberText(currentAddress_));
    c.flashendaddrText->setText(signedNumberText(endAddress_));
    // The dump ends before the last, incomplete block of the flash.
    if (endAddress_ - flash::kBlockSize > currentAddress_)
        requestBlock(FlashAddress::of(currentAddress_));
}

bool FlashDumpReader::writeLine(int machine, QByteArrayView bytes) {
    const QString line = hexText(bytes);
    ui_->dataList->addItem(line);
    try {
        appendNulTextLine(machineFilePath(MachineFile::FlashDump, machine), line);
    } catch (const FileError& e) {
        ctx_.dialogs.message(window(), e.text());
        return false;
    }
    return true;
}

void FlashDumpReader::receive(const Reply& reply) {
    Controls& c = *ui_;
    // A reply that is not the block asked for (a late one, another machine's) is
    // dropped and changes nothing: the port goes on waiting for the block.
    if (!gate_.takes(reply.bytes)) return;
    c.readTimer->stop();
    c.backText->setText(decimalBytesText(reply.bytes.left(5)));
    c.numText->setText(plainNumberText(static_cast<std::uint8_t>(reply.bytes[1])));
    const int machine = static_cast<std::uint8_t>(reply.bytes[0]);
    // A dump file that cannot be written stops the dump there, with the timer off.
    if (!carry_.cut(flashBlockData(reply.bytes),
                    [&](QByteArrayView line) { return writeLine(machine, line); }))
        return;
    port().clearBuffers();
    requestNext_ = true;
    c.readTimer->start();
}

// The line failed: the dump stops where it is.
void FlashDumpReader::stopTransfer() {
    ui_->readTimer->stop();
}

}  // namespace corvane
