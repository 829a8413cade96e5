#include "collect/legacysectorviewer.h"

#include "common/text.h"
#include "gui/linelist.h"
#include "gui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

namespace legacysector {
std::optional<int> sectorRule(QStringView text) {
    const auto n = wholeTextNumber(text);
    if (!n || !(*n >= kFirst - 0.5 && *n <= kLast + 0.5)) return std::nullopt;
    const long long sector = roundHalfEven(*n);
    if (sector < kFirst || sector > kLast) return std::nullopt;
    return static_cast<int>(sector);
}
}  // namespace legacysector

namespace {
// The count reply: the machine, two bytes, the count high byte first, the check.
constexpr int kCountShown = 6;
constexpr int kCountHigh = 3;
constexpr int kCountLow = 4;
// backText shows a frame's first 16 bytes.
constexpr int kFrameShown = 16;
}  // namespace

LegacySectorViewer::LegacySectorViewer(ConsoleContext& context, ToolWindowTraits traits,
                                       Setup setup)
    : ToolWindow(context, std::move(traits)), setup_(std::move(setup)) {}

void LegacySectorViewer::loadControls(QWidget* central) {
    auto* grid = new QGridLayout(central);
    int row = 0;
    auto box = [&](const char* name, const char* label = nullptr) {
        QLineEdit* b = makeTextBox(central, QString::fromLatin1(name));
        if (label && setup_.punchLayout) {
            auto* l = new QLabel(QString::fromLatin1(label), central);
            l->setObjectName(QString::fromLatin1(label));
            l->setBuddy(b);
            grid->addWidget(l, row, 0);
        }
        grid->addWidget(b, row++, 1);
        return b;
    };
    addrText = box("addrText", "Label1");
    numText = box("numText", "Label2");
    numcommandText = box("numcommandText", "Label3");
    numbackText = box("numbackText");
    auto* numCommand = makeButton(central, "numCommand", setup_.countCaption);
    grid->addWidget(numCommand, row - 1, 2);
    commandText = box("commandText");
    backText = box("backText");
    cardText = box("cardText");

    sectorCombo = new QComboBox(central);
    sectorCombo->setObjectName(QStringLiteral("sectorCombo"));
    sectorCombo->setEditable(true);
    for (int s = legacysector::kFirst; s <= legacysector::kLast; ++s)
        sectorCombo->addItem(signedNumberText(s));
    grid->addWidget(sectorCombo, row++, 1);
    numcardsText = box("numcardsText");
    auto* readCommand = makeButton(central, "readCommand", setup_.sectorCaption);
    grid->addWidget(readCommand, row - 1, 2);
    if (setup_.punchLayout) {
        // The port opens with the window; this button was never given anything to do.
        grid->addWidget(makeButton(central, "openCommand", QStringLiteral("A 打开通讯口")), row++,
                        2);
        sectorCombo->setEditText(QStringLiteral("1"));
    }
    dataList = makeLineList(central, QStringLiteral("dataList"));
    grid->addWidget(dataList, row, 0, 1, 3);
    // Room for a whole frame, record and line, shown at their widest.
    const QString record = recordText(QByteArray(replyWaitOf(setup_.sector).awaited, char(0x88)));
    fitWidthTo(backText, widestBytesText(kFrameShown));
    fitWidthTo(cardText, QStringLiteral("000  ") + record.left(setup_.cardTextWidth) + "  ");
    fitWidthTo(dataList, record + "    " + signedNumberText(legacysector::kLast * 256));

    QObject::connect(numCommand, &QPushButton::clicked, numCommand, [this] { countRequest(); });
    QObject::connect(readCommand, &QPushButton::clicked, readCommand, [this] { sectorRequest(); });

    addrText->setText(selectedMachineText());
    const auto loaded = machineNumber(addrText);
    loadedMachineNumber_ = loaded ? *loaded : -1;
    openPort(PortStatusForm::Short);
}

void LegacySectorViewer::unloadControls() {
    addrText = numText = numcommandText = numbackText = nullptr;
    commandText = backText = cardText = numcardsText = nullptr;
    sectorCombo = nullptr;
    dataList = nullptr;
}

void LegacySectorViewer::countRequest() {
    const auto address = machineNumberToSend(addrText);
    if (!address) return;
    const auto shown = port().send(*address, setup_.count, {},
                                   {.onReply = [this](const Reply& reply) { countReply(reply); }});
    if (!shown) return;
    numcommandText->setText(decimalBytesText(*shown));
}

void LegacySectorViewer::sectorRequest() {
    const auto address = machineNumberToSend(addrText);
    if (!address) return;
    const auto sector = legacysector::sectorRule(sectorCombo->currentText());
    if (!sector) {
        markRefused(sectorCombo->lineEdit());
        return;
    }
    ReplyWait wait = replyWaitOf(setup_.sector);
    wait.stream = true;
    const char ss = static_cast<char>(*sector);
    const auto shown =
        port().send(*address, setup_.sector, QByteArrayView(&ss, 1),
                    {.wait = wait, .onReply = [this](const Reply& frame) { sectorFrame(frame); }});
    if (!shown) return;
    commandText->setText(decimalBytesText(*shown));
    sectorNumber_ = *sector;
    frameCount_ = 0;
}

void LegacySectorViewer::countReply(const Reply& count) {
    const QByteArray& reply = count.bytes;
    if (reply.size() < kCountShown) return;
    numbackText->setText(decimalBytesText(reply.left(kCountShown)));
    const auto high = static_cast<std::uint8_t>(reply[kCountHigh]);
    const auto low = static_cast<std::uint8_t>(reply[kCountLow]);
    // The count is kept as a signed 16-bit value: a high byte of 80 or more is out.
    if (high >= 0x80) return;
    numText->setText(plainNumberText(high * 256 + low));
    // A count that checks empties what came after it; the transmit side is left alone.
    if (count.checkHolds) port().clearInput();
}

void LegacySectorViewer::sectorFrame(const Reply& reply) {
    const QByteArray& frame = reply.bytes;
    if (frame.size() < replyWaitOf(setup_.sector).awaited) return;
    if (static_cast<std::uint8_t>(frame[0]) != loadedMachineNumber_) return;
    backText->setText(decimalBytesText(frame.left(kFrameShown)));
    const QString record = recordText(frame);
    cardText->setText(zeroPaddedText(loadedMachineNumber_, 3) + "  " +
                      record.left(setup_.cardTextWidth) + "  ");
    ++frameCount_;
    if (const auto received = receivedText()) numcardsText->setText(*received);
    dataList->addItem(record + "    " +
                      signedNumberText(legacysector::recordIndex(sectorNumber_, frameCount_)));
}

}  // namespace corvane
