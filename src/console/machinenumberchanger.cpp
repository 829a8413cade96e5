#include "console/machinenumberchanger.h"

#include "gui/widgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace corvane {

struct MachineNumberChanger::Controls {
    QLineEdit* commandText;
    QLineEdit* backText;
    QLineEdit* addrText;
    QLineEdit* newaddrText;
    QPushButton* modifyCommand;
    QPushButton* openCommand;
};

MachineNumberChanger::MachineNumberChanger(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("xgkjhForm"),
                           .caption = QStringLiteral("修改卡机号")}) {}

MachineNumberChanger::~MachineNumberChanger() = default;

void MachineNumberChanger::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    c.commandText = makeTextBox(central, "commandText", "Text1");
    addLabelled(grid, 0, QStringLiteral("主机命令"), c.commandText);
    c.backText = makeTextBox(central, "backText", "Text2");
    addLabelled(grid, 1, QStringLiteral("卡机回应"), c.backText);
    c.addrText = makeTextBox(central, "addrText");
    addLabelled(grid, 2, QStringLiteral("卡机号"), c.addrText);
    c.newaddrText = makeTextBox(central, "newaddrText", "Text4");
    fitWidthTo(c.commandText, widestBytesText(6));
    fitWidthTo(c.backText, widestBytesText(5));
    addLabelled(grid, 3, QStringLiteral("新卡机号"), c.newaddrText);
    c.openCommand = makeButton(central, "openCommand", QStringLiteral("打开串口"));
    grid->addWidget(c.openCommand, 4, 0);
    c.modifyCommand = makeButton(central, "modifyCommand", QStringLiteral("修改卡机号"));
    grid->addWidget(c.modifyCommand, 4, 1);

    QObject::connect(c.modifyCommand, &QPushButton::clicked, [this] { renumber(); });
    QObject::connect(c.openCommand, &QPushButton::clicked,
                     [this] { openPort(PortStatusForm::Short); });

    openPort(PortStatusForm::Short);
    c.addrText->setText(selectedMachineText());
}

std::optional<std::uint8_t> MachineNumberChanger::typedNumber(QLineEdit* box) {
    // A renumbering changes the machine for good, so a box that does not begin with a
    // number (its first text, say) is refused rather than read as machine 0, which
    // the scans of 1 to 255 would never find again.
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n]"));
    static const QRegularExpression startsWithNumber(QStringLiteral("^[+-]?\\.?[0-9]"));
    if (!startsWithNumber.match(box->text().remove(blanks)).hasMatch()) {
        markRefused(box);
        return std::nullopt;
    }
    return machineNumberToSend(box, MachineNumberForm::LeadingDigits);
}

void MachineNumberChanger::renumber() {
    Controls& c = *ui_;
    const auto present = typedNumber(c.addrText);
    if (!present) return;
    const auto next = typedNumber(c.newaddrText);
    if (!next) return;
    // The selection in mainForm keeps the old number: the user probes again.
    if (auto shown = port().sendFrame(*present, Command::SetMachineNumber,
                                      setMachineNumberFrame(*present, *next)))
        c.commandText->setText(decimalBytesText(*shown));
}

void MachineNumberChanger::receive(const Reply& reply) {
    Controls& c = *ui_;
    c.backText->setText(decimalBytesText(reply.bytes.left(5)));
    if (reply.checkHolds) port().clearBuffers();
}

}  // namespace corvane
