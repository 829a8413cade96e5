/*
 * One table of option bits drives the form: each entry gives a check box in the upper half, which
 * shows the machine's state, and one in the lower half, which sets it. showSettings() fills the
 * upper half from a parameter block, and write() packs the lower half into six bytes. The halves
 * are not linked: reading does not change the boxes to write, so a write sends the lower half as
 * it stands, an unchecked option as a clear bit.
 */
#include "settings/punchoptions.h"

#include "gui/widgets.h"
#include "link/paramblock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

namespace {
// One option bit: the box that shows it as read and the box that sets it.
struct OptionBox {
    const char* readName;
    const char* writeName;
    QString caption;
    bool display;  // a bit of the display options, else of the punch options
    std::uint8_t bit;
};

// The order here is the row order in both halves. The two alarm row constants below are indexes
// into this table, so moving or inserting an entry above those rows means changing them too.
const OptionBox kOptions[] = {
    {"RwmddkCheck", "WwmddkCheck", QStringLiteral("无名单打卡"), false,
     punchoption::kWithoutCardList},
    {"RwxkjlCheck", "WwxkjlCheck", QStringLiteral("无效卡记录"), false,
     punchoption::kRecordInvalidCards},
    {"RwxkbjCheck", "WwxkbjCheck", QStringLiteral("无效卡报警"), false,
     punchoption::kAlarmInvalidCard},
    {"RyxkbjCheck", "WyxkbjCheck", QStringLiteral("有效卡报警"), false,
     punchoption::kAlarmValidCard},
    {"RcfdkbjCheck", "WcfdkbjCheck", QStringLiteral("重复打卡报警"), false,
     punchoption::kAlarmRepeatedPunch},
    {"RbxskjhmCheck", "WbxskjhmCheck", QStringLiteral("显示开机画面"), true,
     displayoption::kShowBootPicture},
    {"RxsbcdCheck", "WxsbcdCheck", QStringLiteral("工号显示BCD码"), true,
     displayoption::kStaffNumberBcd},
};
// Sizes both arrays in Controls and places the notice and the lower half, so a longer table moves
// them down by itself.
constexpr int kOptionCount = std::size(kOptions);
// The rows of the two alarm options, where the beeps of that card kind stand.
constexpr int kInvalidAlarmRow = 2;
constexpr int kValidAlarmRow = 3;
// A count or a length must fit its nibble of the beep byte.
constexpr int kNibbleMax = 15;

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}
}  // namespace

struct PunchOptionEditor::Controls {
    QCheckBox* readBoxes[kOptionCount];
    QCheckBox* writeBoxes[kOptionCount];
    QLineEdit* rnumText;
    QLineEdit* rlenText;
    QLineEdit* RyxknumText;
    QLineEdit* RyxklenText;
    QComboBox* wnumCombo;
    QComboBox* wlenCombo;
    QComboBox* wyxknumCombo;
    QComboBox* wyxklenCombo;
};

PunchOptionEditor::PunchOptionEditor(ConsoleContext& context)
    : SettingsEditor(context, {.objectName = QStringLiteral("dkszForm"),
                               .caption = QStringLiteral("打卡选择")}) {}

PunchOptionEditor::~PunchOptionEditor() = default;

void PunchOptionEditor::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    // The link boxes in a grid of their own, so that their width leaves the columns of
    // the alarm boxes and their labels alone.
    auto* head = new QGridLayout;
    addLinkBoxes(head, 0, central, {.commandBytes = 10});
    head->setColumnStretch(2, 1);
    grid->addLayout(head, 0, 0, 3, 5);

    // The half as read, the notice, then the half to write, each with the beeps of
    // a card kind on the row of its alarm box.
    auto addHalf = [&](int top, QCheckBox** boxes, bool reading) {
        // Fills the array passed in and puts option i on row top + i, which is what lets the beep
        // boxes find their row as top plus an alarm row constant.
        for (int i = 0; i < kOptionCount; ++i) {
            const OptionBox& o = kOptions[i];
            boxes[i] = makeCheck(central, reading ? o.readName : o.writeName, o.caption);
            grid->addWidget(boxes[i], top + i, 0);
        }
    };
    // Rows 0 to 2 belong to the link boxes' grid. With seven options the read half takes rows 3 to
    // 9, the notice row 10 and the write half rows 11 to 17, with its beep boxes on rows 13 and
    // 14.
    constexpr int readTop = 3;
    addHalf(readTop, c.readBoxes, true);
    c.rnumText = makeTextBox(central, "rnumText");
    c.rlenText = makeTextBox(central, "rlenText");
    c.RyxknumText = makeTextBox(central, "RyxknumText");
    c.RyxklenText = makeTextBox(central, "RyxklenText");
    addLabelled(grid, readTop + kInvalidAlarmRow, QStringLiteral("次数"), c.rnumText, 1);
    addLabelled(grid, readTop + kInvalidAlarmRow, QStringLiteral("声长(秒)"), c.rlenText, 3);
    addLabelled(grid, readTop + kValidAlarmRow, QStringLiteral("次数"), c.RyxknumText, 1);
    addLabelled(grid, readTop + kValidAlarmRow, QStringLiteral("声长"), c.RyxklenText, 3);

    const int noticeRow = readTop + kOptionCount;
    auto* notice = new QLabel(QStringLiteral("修改后重新开机才可生效!!!"), central);
    notice->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(notice, noticeRow, 0, 1, 5);

    const int writeTop = noticeRow + 1;
    addHalf(writeTop, c.writeBoxes, false);
    // The lists offer 1 to 10, but the combos are editable, so write() checks the text against the
    // nibble range instead of relying on the list.
    const QStringList beeps = signedNumberItems(1, 10);
    auto combo = [&](const char* name) {
        return makeEditableCombo(central, name, beeps, QStringLiteral("1"));
    };
    c.wnumCombo = combo("wnumCombo");
    c.wlenCombo = combo("wlenCombo");
    c.wyxknumCombo = combo("wyxknumCombo");
    c.wyxklenCombo = combo("wyxklenCombo");
    addLabelled(grid, writeTop + kInvalidAlarmRow, QStringLiteral("次数"), c.wnumCombo, 1);
    addLabelled(grid, writeTop + kInvalidAlarmRow, QStringLiteral("声长(秒)"), c.wlenCombo, 3);
    addLabelled(grid, writeTop + kValidAlarmRow, QStringLiteral("次数"), c.wyxknumCombo, 1);
    addLabelled(grid, writeTop + kValidAlarmRow, QStringLiteral("声长"), c.wyxklenCombo, 3);

    auto* readCommand = makeButton(central, "readCommand", QStringLiteral("检查"));
    auto* wCommand = makeButton(central, "wCommand", QStringLiteral("修改"));
    grid->addWidget(readCommand, readTop, 4);
    grid->addWidget(wCommand, writeTop, 4);
    connectButtons(readCommand, wCommand);
}

void PunchOptionEditor::unloadControls() {
    forgetLinkBoxes();
}

void PunchOptionEditor::write() {
    Controls& c = *ui_;
    const auto address = addressToSend();
    if (!address) return;
    std::uint8_t punch = 0, display = 0;
    // The conditional yields the variable itself, so the bit is set in the display byte or the
    // punch byte. Two options with the same bit value do not collide when they belong to different
    // bytes.
    for (int i = 0; i < kOptionCount; ++i)
        if (c.writeBoxes[i]->isChecked())
            (kOptions[i].display ? display : punch) |= kOptions[i].bit;

    int nibbles[4];
    // Count then length, invalid cards first; the indexes used for the two beep bytes below depend
    // on this order.
    QComboBox* combos[] = {c.wnumCombo, c.wlenCombo, c.wyxknumCombo, c.wyxklenCombo};
    for (int i = 0; i < 4; ++i) {
        // Rounded before the range test: 15.4 goes out as 15, while 15.6 becomes 16 and is
        // refused, since it would not fit four bits. A refusal returns before anything is sent.
        const long long n = roundHalfEven(leadingNumber(combos[i]->currentText()));
        if (n < 0 || n > kNibbleMax) return markRefused(combos[i]->lineEdit());
        nibbles[i] = static_cast<int>(n);
    }
    const char params[] = {static_cast<char>(punch),
                           static_cast<char>(display),
                           static_cast<char>(alarmBeep(nibbles[0], nibbles[1])),
                           static_cast<char>(alarmBeep(nibbles[2], nibbles[3])),
                           0,
                           0};
    // The size is passed explicitly because zero bytes are part of the six and must not end the
    // view early.
    sendWrite(*address, Command::SetPunchOptions, QByteArrayView(params, sizeof params));
}

void PunchOptionEditor::showSettings(const ParamBlock& block) {
    Controls& c = *ui_;
    for (int i = 0; i < kOptionCount; ++i) {
        const OptionBox& o = kOptions[i];
        // The table's flag picks the byte to test, the same split that write() makes.
        const std::uint8_t bits = o.display ? block.displayOptions() : block.punchOptions();
        c.readBoxes[i]->setChecked(bits & o.bit);
    }
    const std::uint8_t invalid = block.invalidCardAlarm();
    const std::uint8_t valid = block.validCardAlarm();
    c.rnumText->setText(signedNumberText(alarmBeepCount(invalid)));
    c.rlenText->setText(signedNumberText(alarmBeepLength(invalid)));
    c.RyxknumText->setText(signedNumberText(alarmBeepCount(valid)));
    c.RyxklenText->setText(signedNumberText(alarmBeepLength(valid)));
}

}  // namespace corvane
