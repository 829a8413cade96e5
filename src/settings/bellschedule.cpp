#include "settings/bellschedule.h"

#include "gui/widgets.h"
#include "link/paramblock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

namespace {
constexpr int kEntries = ParamBlock::kBellEntries;
constexpr std::uint8_t kAckMark = 0x03;

// A row of ten boxes under a fixed heading, named name(1) to name(10).
std::array<QLineEdit*, kEntries> addEntryRow(QGridLayout* grid, int row, const QString& heading,
                                             const QString& name, const QString& tip = {}) {
    QWidget* parent = grid->parentWidget();
    auto* head = makeTextBox(parent, name + QStringLiteral("Heading"), heading);
    head->setReadOnly(true);
    head->setMaximumWidth(48);
    grid->addWidget(head, row, 0);
    std::array<QLineEdit*, kEntries> boxes{};
    for (int i = 1; i <= kEntries; ++i) {
        auto* box = makeTextBox(parent, QStringLiteral("%1(%2)").arg(name).arg(i));
        box->setToolTip(tip);
        box->setMaximumWidth(40);
        grid->addWidget(box, row, i);
        boxes[i - 1] = box;
    }
    return boxes;
}

struct EntryRows {
    std::array<QLineEdit*, kEntries> hours;
    std::array<QLineEdit*, kEntries> minutes;
};

EntryRows addTableFrame(QWidget* parent, QGridLayout* into, int row, const QString& caption,
                        const QString& hourName, const QString& minuteName,
                        const QString& hourTip = {}, const QString& minuteTip = {}) {
    auto* frame = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(frame);
    EntryRows rows;
    rows.hours = addEntryRow(grid, 0, QStringLiteral("小时"), hourName, hourTip);
    rows.minutes = addEntryRow(grid, 1, QStringLiteral("分钟"), minuteName, minuteTip);
    into->addWidget(frame, row, 0, 1, 4);
    return rows;
}
}  // namespace

struct BellScheduler::Controls {
    std::array<EntryRows, ParamBlock::kBellTableCount> tables;
    EntryRows toWrite;
    QLineEdit* rnumText;
    QComboBox* wnumCombo;
};

BellScheduler::BellScheduler(ConsoleContext& context)
    : SettingsWindow(
          context, {.objectName = QStringLiteral("beepForm"), .caption = QStringLiteral("Form1")}) {
}

BellScheduler::~BellScheduler() = default;

void BellScheduler::loadControls(QWidget* central) {
    Controls& c = ui_.make();
    auto* grid = new QGridLayout(central);
    addLinkBoxes(grid, 0, central);
    // A table write: the number, length, code and check byte around its twenty times,
    // whose packed digits (at most 59) show as two decimal digits at most.
    fitWidthTo(boxes_.commandText, widestBytesText(4) + QStringLiteral("  89").repeated(20));
    auto* readCommand = makeButton(central, "readCommand", QStringLiteral("读打铃表"));
    grid->addWidget(readCommand, 0, 2);

    const QString captions[] = {QStringLiteral("打铃表一"), QStringLiteral("打零表二"),
                                QStringLiteral("打铃表三")};
    for (int t = 1; t <= ParamBlock::kBellTableCount; ++t)
        c.tables[t - 1] =
            addTableFrame(central, grid, 2 + t, captions[t - 1], QStringLiteral("s%1Text").arg(t),
                          QStringLiteral("f%1Text").arg(t));
    c.toWrite = addTableFrame(central, grid, 6, QStringLiteral("重置表值"), "xsText", "xfText",
                              QStringLiteral("请输入“0-23”"), QStringLiteral("请输入“0-59”"));

    auto* writes = new QGridLayout;
    const QString writeCaptions[] = {QStringLiteral("重置打铃表一"), QStringLiteral("重置打铃表二"),
                                     QStringLiteral("重置打铃表三")};
    for (int t = 1; t <= ParamBlock::kBellTableCount; ++t) {
        auto* b = makeButton(central, QStringLiteral("w%1Command").arg(t), writeCaptions[t - 1]);
        writes->addWidget(b, 0, t - 1);
        QObject::connect(b, &QPushButton::clicked, [this, t] { writeTable(t); });
    }
    grid->addLayout(writes, 7, 0, 1, 4);

    auto* ringCount = new QGridLayout;
    c.rnumText = makeTextBox(central, "rnumText");
    addLabelled(ringCount, 0, QStringLiteral("打铃次数"), c.rnumText);
    c.wnumCombo =
        makeEditableCombo(central, "wnumCombo", signedNumberItems(0, 30), QStringLiteral("1"));
    ringCount->addWidget(c.wnumCombo, 0, 2);
    auto* wnumCommand = makeButton(central, "wnumCommand", QStringLiteral("设置打铃次数"));
    ringCount->addWidget(wnumCommand, 0, 3);
    grid->addLayout(ringCount, 8, 0, 1, 4);

    QObject::connect(readCommand, &QPushButton::clicked, [this] { readTables(); });
    QObject::connect(wnumCommand, &QPushButton::clicked, [this] { writeRingCount(); });

    openPort(PortStatusForm::ShortWithBlank);
}

void BellScheduler::unloadControls() {
    forgetLinkBoxes();
}

void BellScheduler::readTables() {
    if (sendReadParamBlock()) pendingKind_ = PendingKind::ReadTables;
}

void BellScheduler::writeTable(int t) {
    Controls& c = *ui_;
    const auto address = addressToSend();
    if (!address) return;
    QByteArray entries;
    for (int i = 0; i < kEntries; ++i) {
        for (QLineEdit* box : {c.toWrite.hours[i], c.toWrite.minutes[i]}) {
            // 08 and 8 both give 08, 23 gives 23 hexadecimal; too many digits are refused.
            const auto b = leadingHexByte(box->text());
            if (!b) return markRefused(box);
            entries.append(static_cast<char>(*b));
        }
    }
    // 17, the table's code, ten entries of hour and minute, the check byte.
    const QByteArray frame =
        commandFrame(Command::WriteBellTable, *address, entries, bellTableCode(t));
    // The table writes and the ring count let the program's other events run while the
    // machine takes its time to answer.
    if (sendFrame(*address, Command::WriteBellTable, frame,
                  {.wait = yieldingWaitOf(Command::WriteBellTable), .variant = kWriteVariant}))
        pendingKind_ = PendingKind::TableAck;
}

void BellScheduler::writeRingCount() {
    Controls& c = *ui_;
    const auto address = addressToSend();
    if (!address) return;
    const long long rings = roundHalfEven(leadingNumber(c.wnumCombo->currentText()));
    if (rings < 0 || rings > 255) return markRefused(c.wnumCombo->lineEdit());
    const char nn = static_cast<char>(rings);
    const QByteArray frame = commandFrame(Command::SetRingCount, *address, QByteArrayView(&nn, 1));
    if (sendFrame(*address, Command::SetRingCount, frame,
                  {.wait = yieldingWaitOf(Command::SetRingCount), .variant = kWriteVariant}))
        pendingKind_ = PendingKind::RingCountReply;
}

void BellScheduler::receive(const Reply& reply) {
    switch (pendingKind_) {
        case PendingKind::ReadTables:
            return tablesRead(reply);
        case PendingKind::TableAck:
            return tableAcknowledged(reply);
        case PendingKind::RingCountReply:
            return ringCountReplied(reply);
        case PendingKind::None:
            return;
    }
}

void BellScheduler::tablesRead(const Reply& reply) {
    const auto block = ParamBlock::fromReply(reply.bytes);
    if (!block) return;
    Controls& c = *ui_;
    showReplyHead(reply);
    for (int t = 1; t <= ParamBlock::kBellTableCount; ++t) {
        for (int i = 1; i <= kEntries; ++i) {
            const int at = ParamBlock::bellEntryOffset(t, i);
            c.tables[t - 1].hours[i - 1]->setText(hexByteText(block->at(at)));
            c.tables[t - 1].minutes[i - 1]->setText(hexByteText(block->at(at + 1)));
        }
    }
    c.rnumText->setText(signedNumberText(block->ringCount()));
    showStatus(QStringLiteral("读打铃表 OK"));
    port().clearBuffers();
}

void BellScheduler::tableAcknowledged(const Reply& ack) {
    if (!ack.checkHolds) return;
    const QByteArray& reply = ack.bytes;
    if (static_cast<std::uint8_t>(reply[1]) != kAckMark) return;
    // The echoed code names the table, whichever button was pressed.
    const QString names[] = {QStringLiteral("写打铃表一 OK"), QStringLiteral("写打铃表二 OK"),
                             QStringLiteral("写打铃表三 OK")};
    for (int t = 1; t <= ParamBlock::kBellTableCount; ++t)
        if (static_cast<std::uint8_t>(reply[2]) == bellTableCode(t)) showStatus(names[t - 1]);
}

void BellScheduler::ringCountReplied(const Reply& reply) {
    QStringList numbers;
    for (char b : reply.bytes) numbers << signedNumberText(static_cast<std::uint8_t>(b));
    showReply(numbers.join(QStringLiteral("  ")));
    showStatus(QStringLiteral("设打铃次数 OK"));
}

}  // namespace corvane
