#include "number/identitytoolmain.h"

#include "common/text.h"
#include "gui/dialogs.h"
#include "gui/widgets.h"
#include "number/identity.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace corvane {

namespace {

// The link test asks for the serial number and follows the frame with three pad
// bytes; only the reply's check byte counts.
constexpr int kLinkTestPadBytes = 3;
// COM port numbers the system knows.
constexpr int kHighestPort = 255;

// The port typed or picked, as a whole number; nothing when the text is no port number.
std::optional<int> portNumber(const QString& text) {
    const auto value = wholeTextNumber(text);
    if (!value || *value < 0.5 || *value > kHighestPort) return std::nullopt;
    return static_cast<int>(roundHalfEven(*value));
}

}  // namespace

struct IdentityToolMain::Controls {
    QComboBox* comCombo;
    QLineEdit* addrText;
    QPushButton* linkCommand;
    QPushButton* numberCommand;
    QPushButton* oemCommand;
};

IdentityToolMain::IdentityToolMain(IdentityContext& context, Form& serialReader, Form& oemReader)
    : ToolWindow(context, {.objectName = QStringLiteral("number"),
                           .caption = QStringLiteral("检查序列号工具"),
                           .statusBarName = QStringLiteral("infoStatusBar")}),
      serialReader_(serialReader),
      oemReader_(oemReader) {}

IdentityToolMain::~IdentityToolMain() = default;

void IdentityToolMain::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* outer = new QVBoxLayout(central);
    auto* frame = new QGroupBox(QStringLiteral("附件:检查序列号工具"), central);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);

    auto* heading = new QLabel(QStringLiteral("卡机序列号与委托客户检查"), frame);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 0, 0, 1, 3);
    auto* notice = new QLabel(QStringLiteral("选好串口号和卡机地址，按“通信测试”；"
                                             "卡机回应正确后，可检查它的序列号和委托客户。"),
                              frame);
    notice->setWordWrap(true);
    grid->addWidget(notice, 1, 0, 1, 3);

    c.comCombo = new QComboBox(frame);
    c.comCombo->setObjectName("comCombo");
    c.comCombo->setEditable(true);
    addLabelled(grid, 2, QStringLiteral("串口号："), c.comCombo);
    c.addrText = makeTextBox(frame, "addrText");
    addLabelled(grid, 3, QStringLiteral("卡机地址："), c.addrText);

    c.linkCommand = makeButton(frame, "linkCommand", QStringLiteral("通信测试"));
    c.numberCommand = makeButton(frame, "numberCommand", QStringLiteral("序列号检查"));
    c.oemCommand = makeButton(frame, "oemCommand", QStringLiteral("委托检查"));
    grid->addWidget(c.linkCommand, 4, 0);
    grid->addWidget(c.numberCommand, 4, 1);
    grid->addWidget(c.oemCommand, 4, 2);

    auto* date = new QLabel(QStringLiteral("2006年10月"), frame);
    auto* signature = new QLabel(QStringLiteral("Corvane"), frame);
    grid->addWidget(date, 5, 1);
    grid->addWidget(signature, 5, 2);
    port().setVariant(SendVariant{.opensBeforeClearing = true, .padBytes = kLinkTestPadBytes});

    QObject::connect(c.linkCommand, &QPushButton::clicked, [this] { linkTest(); });
    QObject::connect(c.numberCommand, &QPushButton::clicked, [this] { openReader(serialReader_); });
    QObject::connect(c.oemCommand, &QPushButton::clicked, [this] { openReader(oemReader_); });

    central->window()->resize(440, 260);

    // Load.
    c.comCombo->addItems({"1", "2", "3", "4"});
    c.comCombo->setCurrentIndex(-1);
    c.comCombo->setEditText(QString());
    c.numberCommand->setVisible(false);
    c.oemCommand->setVisible(false);
}

void IdentityToolMain::linkTest() {
    Controls& c = *ui_;
    const QString portText = c.comCombo->currentText();
    if (portText.isEmpty()) {
        ctx_.dialogs.message(window(), QStringLiteral("未选串口号"));
        return;
    }
    if (c.addrText->text().isEmpty()) {
        ctx_.dialogs.message(window(), QStringLiteral("未选卡机地址"));
        return;
    }
    // A port text that names no port is no choice of a port.
    const auto com = portNumber(portText);
    if (!com) {
        ctx_.dialogs.message(window(), QStringLiteral("未选串口号"));
        return;
    }
    const auto machine = ctx_.typedMachine(c.addrText, MachineNumberForm::LeadingDigits);
    if (!machine) return;
    ctx_.icom = *com;
    ctx_.addr = *machine;

    // Each test takes the port now chosen, so that a test on the wrong port can be
    // followed by one on the right port.
    port().close();
    if (!port().open(ctx_.icom)) return;
    port().send(*machine, Command::ReadFirmwareSerial);
}

void IdentityToolMain::receive(const Reply& reply) {
    if (!reply.checkHolds) return;
    ui_->numberCommand->setVisible(true);
    ui_->oemCommand->setVisible(true);
    port().clearBuffers();
}

void IdentityToolMain::openReader(Form& reader) {
    port().close();
    reader.open();
}

}  // namespace corvane
