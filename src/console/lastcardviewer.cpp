#include "console/lastcardviewer.h"

#include "gui/statusbar.h"
#include "gui/widgets.h"
#include "portwindow/exchangeboxes.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtEndian>

namespace corvane {

namespace {
// Kind bytes of a reply that carries a card number.
constexpr std::uint8_t kCardKindA = 0x04;
constexpr std::uint8_t kCardKindB = 0x09;
}  // namespace

struct LastCardViewer::Controls : ExchangeBoxes {
    QLineEdit* cardnumText;
    QLineEdit* B4Text;
    QLineEdit* idText;
    QPushButton* readCommand;
    QPushButton* openCommand;
};

LastCardViewer::LastCardViewer(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("dqzjyckhForm"),
                           .caption = QStringLiteral("读取最近一次卡号")}) {}

LastCardViewer::~LastCardViewer() = default;

void LastCardViewer::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    static_cast<ExchangeBoxes&>(c) = addExchangeBoxes(grid, central);
    c.cardnumText = makeTextBox(central, "cardnumText");
    addLabelled(grid, 3, QStringLiteral("卡号"), c.cardnumText);
    c.B4Text = makeTextBox(central, "B4Text");
    c.idText = makeTextBox(central, "idText");
    for (QLineEdit* box : {c.B4Text, c.idText}) box->setFrame(false);
    grid->addWidget(c.B4Text, 4, 0);
    grid->addWidget(c.idText, 4, 1);
    c.readCommand = makeButton(central, "readCommand", QStringLiteral("读卡号"));
    c.openCommand = makeButton(central, "openCommand", QStringLiteral("打开通讯口"));
    grid->addWidget(c.readCommand, 5, 1);
    grid->addWidget(c.openCommand, 5, 0);

    QObject::connect(c.readCommand, &QPushButton::clicked, [this] { read(); });
    QObject::connect(c.openCommand, &QPushButton::clicked,
                     [this] { openPort(PortStatusForm::Short); });

    c.addrText->setText(selectedMachineText());
    openPort(PortStatusForm::Short);
}

void LastCardViewer::read() {
    sendToBoxedMachine(*ui_, Command::ReadLastCard);
}

void LastCardViewer::receive(const Reply& reply) {
    Controls& c = *ui_;
    c.backText->setText(decimalBytesText(reply.bytes.left(8)));
    if (!reply.checkHolds) return;
    auto byte = [&](int i) { return static_cast<std::uint8_t>(reply.bytes[i]); };
    const bool carriesCard = byte(2) == kCardKindA || byte(2) == kCardKindB;
    const std::uint32_t card =
        carriesCard ? qFromBigEndian<quint32>(reply.bytes.constData() + 3) : std::uint32_t{0};
    // The card belongs to the machine selected in mainForm; a reply from any other
    // machine is no reading of it.
    if (byte(0) != ctx_.addr) {
        statusBar().setPanelText(1, QStringLiteral("读取卡号不成功"));
    } else {
        c.cardnumText->setText(zeroPaddedText(card, 10));
        statusBar().setPanelText(1, QStringLiteral("读取卡号成功"));
    }
    c.B4Text->setText(zeroPaddedText(byte(4), 3));
    c.idText->setText(zeroPaddedText(byte(5) * 256 + byte(6), 5));
    port().clearBuffers();
}

}  // namespace corvane
