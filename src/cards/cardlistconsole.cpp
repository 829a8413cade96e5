/*
 * Runs the card-issuing window: it builds the controls, keeps the sync and add tables in step with
 * their lists, and takes in typed entries. The tables come from files chosen by machine number,
 * and the state in v_ is shared with the bulk download, which reads the sync table to refuse cards
 * already stored. Loading resets that state before the sync table is read, so a download or an
 * import must wait for a new count check. Each request leaves its kind in v_.pendingKind, and
 * receive passes an incoming reply to the handler for that kind. Once ui_ is gone, late replies
 * and ticks are dropped.
 */
#include "cards/cardlistconsole.h"
#include "cards/cardlistcontrols.h"
#include "common/cardrecord.h"

#include "common/machinefiles.h"
#include "common/text.h"
#include "gui/dialogs.h"
#include "gui/statusbar.h"
#include "gui/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {
constexpr int kTimerTick = 1;  // key of the download's deferred tick
}

// The timer comes from the context's clock, so a virtual clock can drive the download as well as a
// real one. At 50 ms a tick, the download's limit of 100 idle ticks comes to about 5 seconds
// before the user is asked whether to go on.
CardListConsole::CardListConsole(ConsoleContext& context)
    : ToolWindow(context, {.objectName = QStringLiteral("fkForm"),
                           .caption = QStringLiteral("发卡"),
                           .exclusive = true}),
      outTimer_(context.clock.makeTimer()) {
    outTimer_->setInterval(50);
    outTimer_->onTimeout([this] {
        // The tick is handed to the port instead of run here, because it may send. The window can
        // close between the two, which is why downloadTick tests ui_ again.
        if (isOpen()) port().whenFree(kTimerTick, [this] { downloadTick(); });
    });
}

CardListConsole::~CardListConsole() = default;

// Gives an empty string while the window is closed, so a caller must take empty as no capacity
// known.
QString CardListConsole::capacityText() const {
    return ui_ ? ui_->allnumText->text() : QString();
}

// Builds the controls first and loads the data last, since openPort and loadSyncTable need
// finished widgets. The button handlers reach the controls through ui_, not through the local
// pointer c.
void CardListConsole::loadControls(QWidget* central) {
    Controls* c = &ui_.make();
    auto* top = new QVBoxLayout(central);

    auto* head = new QGridLayout;
    c->addrText = makeTextBox(central, "addrText");
    addLabelled(head, 0, QStringLiteral("卡机号"), c->addrText);
    top->addLayout(head);

    auto* frames = new QHBoxLayout;
    auto* machineData = new QGroupBox(QStringLiteral("卡机数据"), central);
    auto* md = new QGridLayout(machineData);
    c->commandText = makeTextBox(machineData, "commandText");
    c->backText = makeTextBox(machineData, "backText");
    c->cardnoText = makeTextBox(machineData, "cardnoText");
    c->numText = makeTextBox(machineData, "numText");
    c->allnumText = makeTextBox(machineData, "allnumText");
    // A card write's address, frame and check byte; the last card's reply.
    fitWidthTo(c->commandText, widestBytesText(1 + 2 + CardListRecord::kSize + 1));
    fitWidthTo(c->backText, widestBytesText(8));
    addLabelled(md, 0, QStringLiteral("主机命令"), c->commandText);
    addLabelled(md, 1, QStringLiteral("卡机返回"), c->backText);
    addLabelled(md, 2, QStringLiteral("卡号"), c->cardnoText);
    addLabelled(md, 3, QStringLiteral("当前条数"), c->numText);
    addLabelled(md, 4, QStringLiteral("可存条数"), c->allnumText);
    auto* numCommand = makeButton(machineData, "numCommand", QStringLiteral("核对条数[A]"));
    auto* gatcardnoCommand =
        makeButton(machineData, "gatcardnoCommand", QStringLiteral("获取卡号[B]"));
    md->addWidget(numCommand, 5, 0);
    md->addWidget(gatcardnoCommand, 5, 1);
    frames->addWidget(machineData);

    auto* typed = new QGroupBox(QStringLiteral("人工数据"), central);
    auto* td = new QGridLayout(typed);
    c->cardnumText = makeTextBox(typed, "cardnumText");
    c->worknumText = makeTextBox(typed, "worknumText");
    c->nameText = makeTextBox(typed, "nameText");
    // Ten characters are enough for 4294967295 but also let 9999999999 through, so the length
    // limit does not replace the range check in typedEntry.
    for (QLineEdit* box : {c->cardnumText, c->worknumText}) {
        box->setMaxLength(10);
        box->setToolTip(QStringLiteral("允许输入10位数字,首位应小于4"));
        fitWidthTo(box, QStringLiteral("4294967295"));
    }
    c->nameText->setMaxLength(8);
    fitWidthTo(c->nameText, QStringLiteral("张三李四"));
    c->nameText->setToolTip(QStringLiteral("允许输入四个汉字"));
    c->cardincCheck = new QCheckBox(QStringLiteral("自动加一"), typed);
    c->cardincCheck->setObjectName("cardincCheck");
    c->incCheck = new QCheckBox(QStringLiteral("自动加一"), typed);
    c->incCheck->setObjectName("incCheck");
    addLabelled(td, 0, QStringLiteral("卡号"), c->cardnumText);
    td->addWidget(c->cardincCheck, 0, 2);
    addLabelled(td, 1, QStringLiteral("工号"), c->worknumText);
    td->addWidget(c->incCheck, 1, 2);
    addLabelled(td, 2, QStringLiteral("姓名"), c->nameText);
    auto* writeCommand = makeButton(typed, "writeCommand", QStringLiteral("写入卡机[C]"));
    auto* waddlistCommand = makeButton(typed, "waddlistCommand", QStringLiteral("录入附加表[C]"));
    td->addWidget(writeCommand, 3, 0);
    td->addWidget(waddlistCommand, 3, 1);
    frames->addWidget(typed);
    top->addLayout(frames);

    // The two counts with their labels beside them; the download's boxes below.
    auto* counts = new QGridLayout;
    auto* labelled = new QGridLayout;
    c->pcpointText = makeTextBox(central, "pcpointText");
    c->kjnpointText = makeTextBox(central, "kjnpointText");
    addLabelled(labelled, 0, QStringLiteral("同步表长"), c->pcpointText);
    addLabelled(labelled, 0, QStringLiteral("卡内条数"), c->kjnpointText, 2);
    counts->addLayout(labelled, 0, 0, 1, 3);
    // timernumText shows the ticks since the last progress, and outText the position, counted from
    // 1, of the record last stored.
    c->timernumText = makeTextBox(central, "timernumText");
    c->outText = makeTextBox(central, "outText");
    c->outProgressBar = new QProgressBar(central);
    c->outProgressBar->setObjectName("outProgressBar");
    // recordStored sets this bar in percent of the add table, so the range has to stay 0 to 100.
    c->outProgressBar->setRange(0, 100);
    c->outProgressBar->setValue(0);
    counts->addWidget(c->timernumText, 1, 0);
    counts->addWidget(c->outText, 1, 1);
    counts->addWidget(c->outProgressBar, 1, 2);
    for (int column = 0; column < 3; ++column) counts->setColumnStretch(column, 1);
    top->addLayout(counts);

    auto* lists = new QGridLayout;
    // The largest row number expected and the largest 32-bit card and work numbers give the width,
    // so that ordinary rows fit without scrolling sideways.
    const QString widestLine =
        cardListLine(99999, 4294967295u, 4294967295u, QStringLiteral("张三李四"));
    // Each list takes two grid columns: label and optional box side by side in row 0, the list
    // across both in row 1. Hence the calls use columns 0, 2 and 4. The list pointer is passed by
    // reference and the box by address, so the Controls members themselves are filled in.
    auto listColumn = [&](int column, const QString& label, LineList*& list, QLineEdit** box,
                          const char* listName, const char* boxName) {
        list = makeLineList(central, listName);
        auto* l = new QLabel(label, central);
        l->setBuddy(list);
        lists->addWidget(l, 0, column);
        // The add list has no number box and passes null for it, which also leaves boxName unused.
        if (box) {
            *box = makeTextBox(central, boxName);
            lists->addWidget(*box, 0, column + 1);
        }
        lists->addWidget(list, 1, column, 1, 2);
        fitWidthTo(list, widestLine);
        showRows(list, 16);
    };
    listColumn(0, QStringLiteral("剔除表"), c->errorList, &c->errorText, "errorList", "errorText");
    listColumn(2, QStringLiteral("同步表"), c->pcList, &c->pclistnumText, "pcList",
               "pclistnumText");
    listColumn(4, QStringLiteral("附加表"), c->addList, nullptr, "addList", nullptr);
    top->addLayout(lists);

    auto* buttons = new QHBoxLayout;
    auto* readerrorCommand = makeButton(central, "readerrorCommand", QStringLiteral("读剔除表"));
    auto* filetoaddlistCommand =
        makeButton(central, "filetoaddlistCommand", QStringLiteral("外部文件加入附加表"));
    auto* checkCommand = makeButton(central, "checkCommand", QStringLiteral("查附加表"));
    auto* clearaddCommand1 = makeButton(central, "clearaddCommand1", QStringLiteral("清附加表"));
    auto* outputCommand = makeButton(central, "outputCommand", QStringLiteral("输入卡机[D]"));
    for (QPushButton* b :
         {readerrorCommand, filetoaddlistCommand, checkCommand, clearaddCommand1, outputCommand})
        buttons->addWidget(b);
    top->addLayout(buttons);

    QObject::connect(numCommand, &QPushButton::clicked, [this] { checkCount(); });
    QObject::connect(gatcardnoCommand, &QPushButton::clicked, [this] { readLastCard(); });
    QObject::connect(writeCommand, &QPushButton::clicked, [this] { writeSingle(); });
    QObject::connect(waddlistCommand, &QPushButton::clicked, [this] { appendTypedEntry(); });
    QObject::connect(filetoaddlistCommand, &QPushButton::clicked, [this] { chooseImportFile(); });
    QObject::connect(checkCommand, &QPushButton::clicked, [this] { listAddTable(); });
    QObject::connect(clearaddCommand1, &QPushButton::clicked, [this] { clearAddTable(); });
    QObject::connect(outputCommand, &QPushButton::clicked, [this] { startDownload(); });

    // Load.
    v_.idleTicks = 0;
    // v_ outlives the controls, so what an earlier opening left in it is put back here. Typed
    // entries are numbered from 1 again.
    v_.manualAddSeq = 0;
    c->addrText->setText(selectedMachineText());
    outTimer_->stop();
    // Clearing this makes startDownload and chooseImportFile refuse until the machine's count has
    // been checked in this opening.
    v_.countChecked = false;
    chosenFile_.clear();
    openPort(PortStatusForm::Long);
    // Until a request of this window sets another kind, receive ignores whatever arrives.
    v_.pendingKind = PendingKind::None;
    loadSyncTable();
}

// The order matters: the timer stops before the controls go, and closed_ is called last, when ui_
// is already empty and capacityText gives nothing.
void CardListConsole::unloadControls() {
    outTimer_->stop();
    // The import window closes with this one and finds no capacity here any more.
    ui_.reset();
    if (closed_) closed_();
}

void CardListConsole::message(const QString& text) {
    ctx_.dialogs.message(window(), text);
}

// Everything is set to zero before the file is read, so a failed read leaves an empty sync table
// and not the one of an earlier opening. The entries matter beyond the display: downloadTick looks
// each card up here and rejects those it finds.
void CardListConsole::loadSyncTable() {
    v_.sync.clear();
    v_.syncFileCount = 0;
    v_.syncLength = 0;
    QList<CardListRecord> records;
    try {
        records = cards::tablefile::readAll(cards::syncTablePath(ctx_.addr));
    } catch (const FileError& e) {
        return ctx_.dialogs.message(window(), e.text());
    }
    v_.syncFileCount = static_cast<int>(records.size());
    message(QStringLiteral("同步表中条数:") + signedNumberText(v_.syncFileCount));
    QStringList lines;
    lines.reserve(records.size());
    for (const CardListRecord& r : records) {
        v_.sync.add(r.cardNumber, r.workNumber);
        // The size is taken after the add, so the row number counts the entry just added.
        lines << cardListLine(v_.sync.size(), r);
    }
    // The rows go in with one call, not one per record, which keeps a long table from updating the
    // list again and again.
    ui_->pcList->addItems(lines);
    ui_->pclistnumText->setText(signedNumberText(v_.sync.size()));
    v_.syncLength = v_.syncFileCount;
    ui_->pcpointText->setText(signedNumberText(v_.syncLength));
}

void CardListConsole::listAddTable() {
    // Cleared before the read, so a file fault leaves the list empty instead of showing old rows.
    ui_->addList->clear();
    QList<CardListRecord> records;
    try {
        records = cards::tablefile::readAll(cards::addTablePath(ctx_.addr));
    } catch (const FileError& e) {
        return ctx_.dialogs.message(window(), e.text());
    }
    QStringList lines;
    lines.reserve(records.size());
    // The size is read before the row is appended: the first record gets 0 + 1 = 1.
    for (const CardListRecord& r : records) lines << cardListLine(lines.size() + 1, r);
    ui_->addList->addItems(lines);
    message(records.isEmpty() ? QStringLiteral("表为空表")
                              : QStringLiteral("表中条数:") + signedNumberText(records.size()));
}

void CardListConsole::clearAddTable() {
    try {
        // The list is cleared only after the file is gone; if deleting fails, the rows stay
        // visible. A download already started is not affected, as it works from its own copy in
        // v_.addBuffer.
        deleteIfPresent(cards::addTablePath(ctx_.addr));
    } catch (const FileError& e) {
        return ctx_.dialogs.message(window(), e.text());
    }
    ui_->addList->clear();
}

// Checks name, work number and card number in that order and reports only the first problem,
// giving nullopt. The comma expressions show the message, then yield nullopt as the returned
// value.
std::optional<CardListConsole::TypedEntry> CardListConsole::typedEntry() {
    const QString name = ui_->nameText->text().trimmed();
    if (name.isEmpty()) return message(QStringLiteral("姓名不能为空白")), std::nullopt;
    if (ui_->worknumText->text().trimmed().isEmpty())
        return message(QStringLiteral("工号不能为空白")), std::nullopt;
    if (ui_->cardnumText->text().trimmed().isEmpty())
        return message(QStringLiteral("卡号不能为空白")), std::nullopt;
    // Read as 64-bit numbers so that the range can be judged before narrowing: 4294967296 cast
    // straight to 32 bits would become 0.
    const long long card = cards::entryNumberRule(ui_->cardnumText->text());
    const long long work = cards::entryNumberRule(ui_->worknumText->text());
    // A record holds 0 to 4294967295 only; a number outside would be written as
    // another one.
    if (const QString refused = cards::entryRangeMessage(card, work); !refused.isEmpty())
        return message(refused), std::nullopt;
    return TypedEntry{static_cast<std::uint32_t>(card), static_cast<std::uint32_t>(work), name};
}

// The sum is made in 64 bits, so 4294967295 steps to 4294967296 and not round to 0; typedEntry
// then refuses that number at the next use.
void CardListConsole::stepTypedEntry(long long card, long long work) {
    if (ui_->cardincCheck->isChecked()) ui_->cardnumText->setText(signedNumberText(card + 1));
    if (ui_->incCheck->isChecked()) ui_->worknumText->setText(signedNumberText(work + 1));
}

void CardListConsole::appendTypedEntry() {
    const auto machine = machineNumberToSend(ui_->addrText);
    if (!machine) return;
    const auto entry = typedEntry();
    if (!entry) return;
    v_.pendingRecord = CardListRecord::fromEntered(entry->card, entry->work, entry->name);
    ui_->addList->addItem(cardListLine(v_.manualAddSeq + 1, v_.pendingRecord));
    ++v_.manualAddSeq;
    try {
        cards::tablefile::append(cards::addTablePath(*machine), v_.pendingRecord);
    } catch (const FileError& e) {
        // Returning here skips the step below, so the boxes keep the typed numbers.
        return ctx_.dialogs.message(window(), e.text());
    }
    stepTypedEntry(entry->card, entry->work);
}

void CardListConsole::chooseImportFile() {
    if (!v_.countChecked) return message(QStringLiteral("未核对条数"));
    // The text files are the filter offered first.
    const QString chosen = ctx_.dialogs.openFileName(
        window(), QString(), QStringLiteral("Text Files (*.txt);;All Files (*)"));
    // A cancelled dialog keeps the name chosen before.
    if (!chosen.isEmpty()) chosenFile_ = chosen;
    // Reached with an empty name only if no file has been chosen since the window opened.
    // Otherwise cancelling the dialog goes on to the import with the earlier file.
    if (chosenFile_.isEmpty()) return message(QStringLiteral("文件名为空"));
    if (openImport_) openImport_();
}

// Adds to the table and the list but leaves v_.syncLength to the caller, as recordStored does.
// Because the card is in v_.sync from now on, a second record with the same card later in the add
// table is rejected.
void CardListConsole::addSyncEntry(std::uint32_t card, std::uint32_t work, const QString& name) {
    v_.sync.add(card, work);
    ui_->pcList->addItem(cardListLine(v_.sync.size(), card, work, name));
}

// startDownload sets rejectNo to 1, and it is raised only after use, so the first card refused is
// shown as 1.
void CardListConsole::addReject(std::uint32_t card, std::uint32_t work, const QString& name) {
    ui_->errorList->addItem(cardListLine(v_.rejectNo, card, work, name, CardLineForm::Reject));
    ++v_.rejectNo;
}

// Replies are told apart by the request last sent, not by their content. The kind is not reset
// here, so several pieces can reach the same handler, and each handler must itself decide whether
// the bytes answer anything.
void CardListConsole::receive(const Reply& reply) {
    if (!ui_) return;
    try {
        switch (v_.pendingKind) {
            case PendingKind::LastCard:
                return lastCardReply(reply);
            case PendingKind::CountCheck:
                return countCheckReply(reply.bytes);
            case PendingKind::SingleWrite:
                return singleWriteReply(reply.bytes);
            case PendingKind::BulkWrite:
                return downloadReply(reply.bytes);
            case PendingKind::DownloadCount:
                // A late write reply can arrive while a count is awaited; this handler settles the
                // record in flight from it as well.
                return downloadCountReply(reply.bytes);
            case PendingKind::None:
                return;
        }
    } catch (const FileError& e) {
        // A file that cannot be written ends the handler; what it showed stays.
        ctx_.dialogs.message(window(), e.text());
    }
}

}  // namespace corvane
