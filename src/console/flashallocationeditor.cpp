/*
 * Reads a machine's flash allocation into text boxes and writes a new one chosen in combo boxes. A
 * chosen allocation passes through sectorOf, two order checks and a question before
 * writeAllocation sends it; the default allocation goes there directly. Replies arrive later
 * through the onReply handler given with each request, so the sending methods return without a
 * result. The parameter block read back and the borders about to be written share the
 * FlashAllocation type, and capacityText words the capacities for both.
 */
#include "console/flashallocationeditor.h"

#include "gui/dialogs.h"
#include "gui/statusbar.h"
#include "gui/widgets.h"
#include "link/paramblock.h"
#include "portwindow/exchangeboxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace corvane {

namespace {
// A sector number that a border may take: 128 places the picture beyond the flash.
constexpr int kLastBorder = flash::kSectorCount;

// The capacities of an allocation, after the words that lead to the card count.
QString capacityText(const QString& lead, const FlashAllocation& a) {
    // The caller's lead ends just before the card count, which lets the question and the help line
    // open differently and share the rest.
    return lead + plainNumberText(a.cardCapacity()) + QStringLiteral("条,") +
           QStringLiteral("可存储打卡数据") + plainNumberText(a.punchCapacity()) +
           QStringLiteral("条.");
}
}  // namespace

struct FlashAllocationEditor::Controls : ExchangeBoxes {
    QLineEdit* fkText;
    QLineEdit* dkText;
    QLineEdit* kjhmText;
    QLineEdit* endText;
    QComboBox* fksectorCombo;
    QComboBox* dksectorCombo;
    QComboBox* kjhmsectorCombo;
    QLineEdit* helpText;
    QPushButton* readCommand;
    QPushButton* writeCommand;
    QPushButton* setupCommand;
};

FlashAllocationEditor::FlashAllocationEditor(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("fp39sf040Form"),
                           .caption = QStringLiteral("分配39SF040"),
                           .exclusive = true}) {}

FlashAllocationEditor::~FlashAllocationEditor() = default;

void FlashAllocationEditor::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    // Takes the Controls pointer by reference, so creating the box also fills in the field that
    // the other methods use.
    const auto box = [&](QLineEdit*& field, const char* name, const QString& label, int row,
                         int column) {
        field = makeTextBox(central, name);
        addLabelled(grid, row, label, field, column);
    };
    // The list only offers values: the box is editable, so a typed text may hold anything and is
    // checked in sectorOf. Column 2 sets these boxes beside the text boxes of the same rows, which
    // show what was read.
    const auto combo = [&](QComboBox*& field, const char* name, const QString& label, int row,
                           int first, int last) {
        field = new QComboBox(central);
        field->setObjectName(QString::fromLatin1(name));
        field->setEditable(true);
        for (int i = first; i <= last; ++i) field->addItem(plainNumberText(i));
        addLabelled(grid, row, label, field, 2);
    };
    // The cast assigns just the shared exchange boxes; the window's own pointers are set one by
    // one below.
    static_cast<ExchangeBoxes&>(c) = addExchangeBoxes(grid, central);
    box(c.fkText, "fkText", QStringLiteral("发卡数据首扇区"), 3, 0);
    box(c.dkText, "dkText", QStringLiteral("打卡数据首扇区"), 4, 0);
    box(c.kjhmText, "kjhmText", QStringLiteral("开机画面首扇区"), 5, 0);
    box(c.endText, "endText", QStringLiteral("39sf040扇区数"), 6, 0);
    combo(c.fksectorCombo, "fksectorCombo", QStringLiteral("发卡数据首扇区"), 3, 0, 127);
    combo(c.dksectorCombo, "dksectorCombo", QStringLiteral("打卡数据首善区"), 4, 0, 127);
    // Offers two borders: 127 gives the picture the last sector, 128 puts it beyond the flash and
    // leaves it none.
    combo(c.kjhmsectorCombo, "kjhmsectorCombo", QStringLiteral("开机画面首扇区"), 5, 127, 128);
    c.helpText = makeTextBox(central, "helpText");
    c.helpText->setFrame(false);
    c.helpText->setReadOnly(true);
    grid->addWidget(c.helpText, 7, 0, 1, 4);
    c.readCommand = makeButton(central, "readCommand", QStringLiteral("查看分配"));
    c.writeCommand = makeButton(central, "writeCommand", QStringLiteral("重新分配"));
    c.setupCommand = makeButton(central, "setupCommand", QStringLiteral("恢复默认"));
    grid->addWidget(c.readCommand, 8, 1);
    grid->addWidget(c.writeCommand, 8, 2);
    grid->addWidget(c.setupCommand, 8, 3);

    QObject::connect(c.readCommand, &QPushButton::clicked, [this] { readAllocation(); });
    QObject::connect(c.writeCommand, &QPushButton::clicked, [this] { writeChosen(); });
    // Neither the combo boxes nor the question take part here; the constant goes straight to the
    // machine in the address box.
    QObject::connect(c.setupCommand, &QPushButton::clicked,
                     [this] { writeAllocation(kDefaultAllocation); });

    // Load.
    c.addrText->setText(selectedMachineText());
    openPort(PortStatusForm::LongWithBlank);
    // Adding items to an empty combo box selects the first one. Clearing index and text leaves the
    // boxes blank, and sectorOf refuses a blank text, so no allocation can be written before all
    // three borders have been chosen.
    for (QComboBox* b : {c.fksectorCombo, c.dksectorCombo, c.kjhmsectorCombo}) {
        b->setCurrentIndex(-1);
        b->setEditText(QString());
    }
}

// The request carries no parameters; the text boxes keep their old values until allocationRead
// gets a block it can decode.
void FlashAllocationEditor::readAllocation() {
    sendToBoxedMachine(*ui_, Command::ReadParamBlock, {},
                       {.onReply = [this](const Reply& reply) { allocationRead(reply); }});
}

std::optional<int> FlashAllocationEditor::sectorOf(QComboBox* box) {
    // The whole part of the number chosen or typed; a text that is no number, or a
    // sector beyond the flash (which would not fit its byte above 255), is refused.
    const auto v = wholeTextNumber(box->currentText());
    // The upper limit is tested before the fraction is cut off: 128.9 gives 128, while 129 is
    // refused. Negative values are refused too, even -0.5, which would otherwise be cut to 0.
    if (v && *v >= 0 && *v < kLastBorder + 1) return static_cast<int>(std::trunc(*v));
    markRefused(box->lineEdit());
    return std::nullopt;
}

void FlashAllocationEditor::writeChosen() {
    Controls& c = *ui_;
    // Capacities from an earlier reading must not stand beside a new choice.
    c.helpText->clear();
    // The boxes are checked one at a time, so just the first unusable one is marked and nothing is
    // sent.
    const auto fk = sectorOf(c.fksectorCombo);
    if (!fk) return;
    const auto dk = sectorOf(c.dksectorCombo);
    if (!dk) return;
    const auto pic = sectorOf(c.kjhmsectorCombo);
    if (!pic) return;
    const FlashAllocation a{*fk, *dk, *pic, flash::kSectorCount};
    // Equal card and punch borders pass here, whereas the punch border must lie strictly below the
    // picture border. So 0, 0, 127 is accepted, and 0, 127, 127 is stopped by the next check.
    if (a.dksector < a.fksector) {
        ctx_.dialogs.message(window(), QStringLiteral("选择扇区时打卡扇区不能超前于发卡扇区"));
        return;
    }
    if (a.dksector >= a.kjhmsector) {
        ctx_.dialogs.message(window(), QStringLiteral("选择扇区时开机画面扇区不能超前于打卡扇区"));
        return;
    }
    // Moving the borders leaves the stored data where it was.
    const QString question = QStringLiteral("重新分配后一定要清除发卡数据和清除打卡数据.") + '\n' +
                             capacityText(QStringLiteral("此分配可存储发卡名单."), a);
    // Asked after the order checks, so the capacities in the question belong to borders in
    // ascending order.
    if (!ctx_.dialogs.askYesNo(window(), question)) return;
    if (!isOpen()) return;  // the window closed while the question was open
    writeAllocation(a);
}

// The machine number is read from its box at this point, after any question, so the frame goes to
// the machine named there now. A number that cannot be sent ends the write with the help line
// already cleared.
void FlashAllocationEditor::writeAllocation(const FlashAllocation& a) {
    Controls& c = *ui_;
    c.helpText->clear();
    const auto machine = machineNumberToSend(c.addrText);
    if (!machine) return;
    QByteArray params;
    // One byte for each border, in the order card list, punch data, picture, sector total. 128
    // still fits: it travels as 0x80.
    for (int v : {a.fksector, a.dksector, a.kjhmsector, a.allsector})
        params.append(static_cast<char>(v));
    if (auto shown =
            port().send(*machine, Command::WriteFlashAllocation, params,
                        {.onReply = [this](const Reply& reply) { allocationWritten(reply); }})) {
        // The box shows the frame up to the card-list sector only.
        c.commandText->setText(decimalBytesText(shown->left(4)));
    }
}

void FlashAllocationEditor::allocationRead(const Reply& reply) {
    Controls& c = *ui_;
    // A reply that gives no block changes no box and leaves the port's buffers as they are.
    const auto block = ParamBlock::fromReply(reply.bytes);
    if (!block) return;
    c.backText->setText(decimalBytesText(reply.bytes.left(6)));
    const FlashAllocation a = block->flashAllocation();
    c.fkText->setText(plainNumberText(a.fksector));
    c.dkText->setText(plainNumberText(a.dksector));
    c.kjhmText->setText(plainNumberText(a.kjhmsector));
    c.endText->setText(plainNumberText(a.allsector));
    // Read back out of order, the capacities are shown as they come out, negative
    // or not.
    c.helpText->setText(capacityText(QStringLiteral("可存储发卡名单"), a));
    port().clearBuffers();
}

void FlashAllocationEditor::allocationWritten(const Reply& reply) {
    const QByteArray& bytes = reply.bytes;
    // The size test must come first, as the code is compared at index 2. The cast makes the
    // comparison unsigned, which a code above 0x7F would need. Any other reply leaves the status
    // panel unchanged.
    if (bytes.size() > 2 &&
        static_cast<std::uint8_t>(bytes[2]) == commandInfo(Command::WriteFlashAllocation).code)
        statusBar().setPanelText(1, QStringLiteral("OK"));
}

}  // namespace corvane
