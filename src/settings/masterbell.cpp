/*
 * A form of three number boxes and a button sends one ring command of three bytes. A click checks
 * all the boxes for emptiness, then turns each into a byte, and sends after the last has
 * converted, so a refused box means nothing goes out. Replies arrive separately in receive(),
 * which shows their bytes in decimal.
 */
#include "settings/masterbell.h"

#include "gui/dialogs.h"
#include "gui/widgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

namespace {
// A box of the bell as the byte it sends: the whole text a number, made whole and
// from 0 to 255.
std::optional<std::uint8_t> ringByte(const QLineEdit* box) {
    const auto value = wholeTextNumber(box->text());
    if (!value) return std::nullopt;
    // Rounding before the range check keeps the cast exact: 255.4 passes as 255, while 255.6
    // becomes 256 and is refused instead of wrapping to 0.
    const long long n = roundHalfEven(*value);
    if (n < 0 || n > 255) return std::nullopt;
    return static_cast<std::uint8_t>(n);
}
}  // namespace

MasterBellRinger::MasterBellRinger(ConsoleContext& context)
    : SettingsWindow(context, {.objectName = QStringLiteral("zkdlForm"),
                               .caption = QStringLiteral("主控打铃")}) {}

void MasterBellRinger::loadControls(QWidget* central) {
    auto* grid = new QGridLayout(central);
    addLinkBoxes(grid, 0, central);
    wnumText_ = makeTextBox(central, "wnumText");
    wlenText_ = makeTextBox(central, "wlenText");
    wjxText_ = makeTextBox(central, "wjxText");
    addLabelled(grid, 3, QStringLiteral("次数"), wnumText_);
    addLabelled(grid, 4, QStringLiteral("长度(秒)"), wlenText_);
    addLabelled(grid, 5, QStringLiteral("间歇(秒)"), wjxText_);
    auto* writeCmd = makeButton(central, "writeCmd", QStringLiteral("写"));
    grid->addWidget(writeCmd, 6, 1);
    QObject::connect(writeCmd, &QPushButton::clicked, [this] { ring(); });

    openPort(PortStatusForm::ShortWithBlank);
}

void MasterBellRinger::unloadControls() {
    wnumText_ = wlenText_ = wjxText_ = nullptr;
    forgetLinkBoxes();
}

void MasterBellRinger::ring() {
    QLineEdit* boxes[] = {wnumText_, wlenText_, wjxText_};
    for (QLineEdit* box : boxes) {
        if (box->text().isEmpty()) {
            ctx_.dialogs.message(window(), QStringLiteral("次数,声长和间隙不可为空."));
            return;
        }
    }
    QByteArray params;
    for (QLineEdit* box : boxes) {
        const auto b = ringByte(box);
        if (!b) return markRefused(box);
        // Box order is byte order: count 3, length 5 and pause 2 go out as 3, 5, 2.
        params.append(static_cast<char>(*b));
    }
    send(kBellAddress, Command::RingBell, params);
}

void MasterBellRinger::receive(const Reply& reply) {
    showReply(decimalBytesText(reply.bytes));
    // A reply whose check fails is still shown, but the port's buffers are left as they are.
    if (reply.checkHolds) port().clearBuffers();
}

}  // namespace corvane
