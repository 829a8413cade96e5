#include "settings/unlockpassword.h"

#include "common/text.h"
#include "gui/dialogs.h"
#include "gui/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <functional>

namespace corvane {

namespace {

constexpr int kDigits = 8;
constexpr int kPasswordFirst = 3;  // reply bytes 3 to 6
constexpr int kReadShown = 8;
constexpr int kWriteShown = 4;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Only the digit keys reach the box; every other character key, Backspace and
// control keys included, is dropped with a beep. Keys that type nothing (arrows,
// Delete, Home) and focus moves pass.
class DigitKeyFilter final : public QObject {
  public:
    DigitKeyFilter(QObject* box, std::function<void()> refused)
        : QObject(box), refused_(std::move(refused)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete types no character, though some platforms give it the text DEL.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete)
            return false;
        const QString typed = key->text();
        if (typed.isEmpty() || (typed.size() == 1 && isDigit(typed[0]))) return false;
        refused_();
        return true;
    }

  private:
    std::function<void()> refused_;
};

// Eight digits, cut into four pairs from the left, each pair read as two hexadecimal
// digits: the packed-BCD bytes of the password, first pair first.
QByteArray passwordBytes(const QString& digits) {
    QByteArray bytes;
    for (int i = 0; i < kDigits; i += 2)
        bytes.append(static_cast<char>(digits.mid(i, 2).toUInt(nullptr, 16)));
    return bytes;
}

bool isPassword(const QString& text) {
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), isDigit);
}

}  // namespace

UnlockPasswordEditor::UnlockPasswordEditor(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("dxksmmForm"),
                           .caption = QStringLiteral("读写开锁密码")}) {}

UnlockPasswordEditor::~UnlockPasswordEditor() = default;

void UnlockPasswordEditor::loadControls(QWidget* central) {
    auto* grid = new QGridLayout(central);
    addrText_ = makeTextBox(central, "addrText");
    addLabelled(grid, 0, QStringLiteral("卡机号"), addrText_);
    commandText_ = makeTextBox(central, "commandText");
    addLabelled(grid, 1, QStringLiteral("主机命令"), commandText_);
    backText_ = makeTextBox(central, "backText");
    addLabelled(grid, 2, QStringLiteral("卡机返回"), backText_);
    // The write carries the address, length, code, four password bytes and the check.
    fitWidthTo(commandText_, widestBytesText(8));
    fitWidthTo(backText_, widestBytesText(kReadShown));
    readText_ = makeTextBox(central, "readText");
    addLabelled(grid, 3, QStringLiteral("读回开所密码"), readText_);
    readCommand_ = makeButton(central, "readCommand", QStringLiteral("读"));
    grid->addWidget(readCommand_, 3, 2);
    writeText_ = makeTextBox(central, "writeText");
    writeText_->setMaxLength(kDigits);
    // Pasted text reaches the box without a key press: it must be digits too.
    writeText_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), writeText_));
    writeText_->installEventFilter(new DigitKeyFilter(writeText_, [this] { ctx_.dialogs.beep(); }));
    addLabelled(grid, 4, QStringLiteral("写入开所密码"), writeText_);
    writeCommand_ = makeButton(central, "writeCommand", QStringLiteral("写"));
    grid->addWidget(writeCommand_, 4, 2);
    showCheck_ = new QCheckBox(QStringLiteral("显示密码"), central);
    showCheck_->setObjectName("showPasswordCheck");
    grid->addWidget(showCheck_, 5, 1);

    QObject::connect(readCommand_, &QPushButton::clicked, [this] { read(); });
    QObject::connect(writeCommand_, &QPushButton::clicked, [this] { write(); });
    QObject::connect(showCheck_, &QCheckBox::toggled, [this] { applyMasks(); });

    // Load.
    commandText_->clear();
    backText_->clear();
    commandCarriesPassword_ = backCarriesPassword_ = false;
    applyMasks();
    addrText_->setText(selectedMachineText());
    openPort(PortStatusForm::ShortWithBlank);
}

void UnlockPasswordEditor::unloadControls() {
    addrText_ = commandText_ = backText_ = readText_ = writeText_ = nullptr;
    showCheck_ = nullptr;
    readCommand_ = writeCommand_ = nullptr;
}

void UnlockPasswordEditor::read() {
    send(Command::ReadUnlockPassword);
    pendingKind_ = PendingKind::Read;
}

void UnlockPasswordEditor::write() {
    const QString digits = writeText_->text();
    if (isPassword(digits)) {
        send(Command::WriteUnlockPassword, passwordBytes(digits));
    } else {
        ctx_.dialogs.message(window(), QStringLiteral("密码位数必为八位数字"));
    }
    // A reply still to come is taken as the write's, whether it went out or not.
    pendingKind_ = PendingKind::Write;
}

bool UnlockPasswordEditor::send(Command command, QByteArrayView params) {
    const auto machine = machineNumberToSend(addrText_);
    if (!machine) return false;
    const auto shown = port().send(*machine, command, params);
    if (!shown) return false;
    showBytes(commandText_, *shown, command == Command::WriteUnlockPassword);
    return true;
}

void UnlockPasswordEditor::receive(const Reply& reply) {
    if (pendingKind_ == PendingKind::Read)
        readReply(reply.bytes);
    else if (pendingKind_ == PendingKind::Write)
        writeReply(reply.bytes);
}

void UnlockPasswordEditor::readReply(const QByteArray& reply) {
    if (reply.size() < kReadShown) return;
    showBytes(backText_, QByteArrayView(reply).first(kReadShown), true);
    // Checked as the read's reply, whichever send it answers.
    if (!replyCheckHolds(Command::ReadUnlockPassword, reply)) return;
    readText_->setText(hexText(QByteArrayView(reply).sliced(kPasswordFirst, 4)));
    port().clearBuffers();
}

void UnlockPasswordEditor::writeReply(const QByteArray& reply) {
    if (reply.size() < kWriteShown) return;
    showBytes(backText_, QByteArrayView(reply).first(kWriteShown), false);
}

void UnlockPasswordEditor::showBytes(QLineEdit* box, QByteArrayView bytes, bool carriesPassword) {
    box->setText(decimalBytesText(bytes));
    (box == commandText_ ? commandCarriesPassword_ : backCarriesPassword_) = carriesPassword;
    applyMasks();
}

void UnlockPasswordEditor::applyMasks() {
    const bool hidden = !showCheck_->isChecked();
    auto mask = [hidden](QLineEdit* box, bool carries) {
        box->setEchoMode(hidden && carries ? QLineEdit::Password : QLineEdit::Normal);
    };
    mask(readText_, true);
    mask(writeText_, true);
    mask(commandText_, commandCarriesPassword_);
    mask(backText_, backCarriesPassword_);
}

}  // namespace corvane
