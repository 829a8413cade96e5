/*
 * Reads and writes a relay time, a punch limit and four modes, the modes handled by one table
 * whose index the text boxes, the combos and the loops share. write() takes the address first,
 * then has relayAndLimit() check the fields, and sends six bytes when both succeed; a failure in
 * either ends it with nothing sent. showSettings() fills the left half from a parameter block and
 * leaves the right half, the values to write, alone.
 */
#include "settings/relaymodes.h"

#include "gui/dialogs.h"
#include "gui/widgets.h"
#include "link/paramblock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

namespace {
// A mode's two settings, the one its bit leaves clear first.
struct ModeChoice {
    const char* comboName;
    const char* textName;
    QString label;
    QString clear;
    QString set;
    std::uint8_t bit;
};

// The table is built on the first call and kept, so the references returned stay valid. The index
// is not checked: it must be from 0 to kModes - 1.
const ModeChoice& mode(int i) {
    static const ModeChoice modes[] = {
        {"wfontCombo", "fontmodeText", QStringLiteral("字体方式"), QStringLiteral("简体"),
         QStringLiteral("繁体"), modebit::kTraditional},
        {"wdeviceCombo", "devicemodeText", QStringLiteral("设备方式"), QStringLiteral("考勤方式"),
         QStringLiteral("门禁方式"), modebit::kDoorAccess},
        {"wclockCombo", "clockmodeText", QStringLiteral("打铃方式"), QStringLiteral("禁止打铃"),
         QStringLiteral("允许打铃"), modebit::kBellsAllowed},
        {"wdatacombo", "rdatamodeText", QStringLiteral("数据方式"), QStringLiteral("本机存储"),
         QStringLiteral("上传主机"), modebit::kSentToHost},
    };
    return modes[i];
}
// Must equal the number of entries in mode(); the Controls arrays and the loops rely on it.
constexpr int kModes = 4;
}  // namespace

struct RelayModeEditor::Controls {
    QLineEdit* jdqdelayText;
    QLineEdit* carddelayText;
    QLineEdit* modeTexts[kModes];
    QLineEdit* wjdqText;
    QLineEdit* wcardText;
    QComboBox* modeCombos[kModes];
};

RelayModeEditor::RelayModeEditor(ConsoleContext& context)
    : SettingsEditor(context, {.objectName = QStringLiteral("jdqdzsjForm"), .caption = {}}) {}

RelayModeEditor::~RelayModeEditor() = default;

void RelayModeEditor::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    addLinkBoxes(grid, 0, central, {.commandBytes = 10});

    auto* readCommand = makeButton(central, "readCommand", QStringLiteral("查看"));
    grid->addWidget(readCommand, 3, 1);
    c.jdqdelayText = makeTextBox(central, "jdqdelayText");
    addLabelled(grid, 4, QStringLiteral("继电器动作时间(秒)"), c.jdqdelayText);
    c.carddelayText = makeTextBox(central, "carddelayText");
    addLabelled(grid, 5, QStringLiteral("打卡限时(分)"), c.carddelayText);
    for (int i = 0; i < kModes; ++i) {
        c.modeTexts[i] = makeTextBox(central, mode(i).textName);
        addLabelled(grid, 6 + i, mode(i).label, c.modeTexts[i]);
    }

    auto* note = new QLabel(QStringLiteral("注意:继电器动作时间<30秒.  打卡限时<1440分"), central);
    grid->addWidget(note, 3, 2, 1, 2);
    c.wjdqText = makeTextBox(central, "wjdqText");
    addLabelled(grid, 4, QStringLiteral("继电器动作时间(秒)"), c.wjdqText, 2);
    c.wcardText = makeTextBox(central, "wcardText");
    addLabelled(grid, 5, QStringLiteral("打卡限时(分)"), c.wcardText, 2);
    for (int i = 0; i < kModes; ++i) {
        c.modeCombos[i] =
            makeEditableCombo(central, mode(i).comboName, {mode(i).clear, mode(i).set});
        addLabelled(grid, 6 + i, mode(i).label, c.modeCombos[i], 2);
    }
    auto* writeCommand = makeButton(central, "writeCommand", QStringLiteral("重置"));
    grid->addWidget(writeCommand, 10, 3);

    connectButtons(readCommand, writeCommand);
}

void RelayModeEditor::unloadControls() {
    forgetLinkBoxes();
}

std::optional<std::pair<std::uint8_t, std::uint16_t>> RelayModeEditor::relayAndLimit() {
    Controls& c = *ui_;
    // The storage mode may be left unset; the other fields must be filled.
    struct Required {
        bool empty;
        const char* message;
    } required[] = {
        {c.wjdqText->text().isEmpty(), "继电器动作时间为空"},
        {c.wcardText->text().isEmpty(), "打卡限时为空"},
        {c.modeCombos[0]->currentText().isEmpty(), "字体方式未设"},
        {c.modeCombos[1]->currentText().isEmpty(), "设备方式未设"},
        {c.modeCombos[2]->currentText().isEmpty(), "打铃方式未设"},
    };
    // The first empty field in list order gives the message, so the user sees one at a time.
    for (const Required& r : required) {
        if (r.empty) {
            ctx_.dialogs.message(window(), QString::fromUtf8(r.message));
            return std::nullopt;
        }
    }
    const auto relay = wholeTextNumber(c.wjdqText->text());
    const auto limit = wholeTextNumber(c.wcardText->text());
    // Both limits are tested on the unrounded number, so 1440.4 is refused although it would round
    // to 1440. With both boxes too large, this message is the one shown. Text that is no number
    // passes here and is refused below.
    if (limit && *limit > kMaxPunchLimitMinutes) {
        ctx_.dialogs.message(window(), QStringLiteral("打卡限时不可大于1440分"));
        return std::nullopt;
    }
    if (relay && *relay > kMaxRelaySeconds) {
        ctx_.dialogs.message(window(), QStringLiteral("继电器动作时间不可大于30秒"));
        return std::nullopt;
    }
    // Made whole before the limit is split into its two bytes, so that 255.6 goes out
    // as 256 and not as 0.
    const long long seconds = relay ? roundHalfEven(*relay) : -1;
    // As with the seconds, -1 stands for text that is no number, which then shares the refusal of
    // negative values; -0.4 rounds to 0 and passes.
    const long long minutes = limit ? roundHalfEven(*limit) : -1;
    if (seconds < 0) return markRefused(c.wjdqText), std::nullopt;
    if (minutes < 0) return markRefused(c.wcardText), std::nullopt;
    // The tests above leave 0 to 30 and 0 to 1440, so neither cast loses anything.
    return std::pair{static_cast<std::uint8_t>(seconds), static_cast<std::uint16_t>(minutes)};
}

void RelayModeEditor::write() {
    Controls& c = *ui_;
    const auto address = addressToSend();
    if (!address) return;
    const auto values = relayAndLimit();
    if (!values) return;
    const auto [seconds, minutes] = *values;
    // A mode is clear only when its combo shows its first item exactly.
    std::uint8_t modes = 0;
    // Other text, typed or empty, sets the bit. The first three combos cannot be empty here, since
    // relayAndLimit() has refused that.
    for (int i = 0; i < kModes; ++i)
        if (c.modeCombos[i]->currentText() != mode(i).clear) modes |= mode(i).bit;
    // The limit goes high byte first: 30 seconds and 1440 minutes (0x05A0) give 0x1E, 0, 0x05,
    // 0xA0, then the mode bits and 0.
    const char params[] = {static_cast<char>(seconds),      0,
                           static_cast<char>(minutes >> 8), static_cast<char>(minutes & 0xFF),
                           static_cast<char>(modes),        0};
    sendWrite(*address, Command::SetRelayAndModes, QByteArrayView(params, sizeof params));
}

void RelayModeEditor::showSettings(const ParamBlock& block) {
    Controls& c = *ui_;
    c.jdqdelayText->setText(signedNumberText(block.relayTime()));
    c.carddelayText->setText(signedNumberText(block.punchLimit()));
    // Each mode shows the same label its combo offers, so the two halves can be compared by eye.
    for (int i = 0; i < kModes; ++i)
        c.modeTexts[i]->setText((block.modeBits() & mode(i).bit) ? mode(i).set : mode(i).clear);
}

}  // namespace corvane
