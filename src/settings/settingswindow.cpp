#include "settings/settingswindow.h"

#include "gui/statusbar.h"
#include "gui/widgets.h"
#include "portwindow/exchangeboxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

const SendVariant SettingsWindow::kWriteVariant{.clearsTransmit = false};

void SettingsWindow::addLinkBoxes(QGridLayout* grid, int row, QWidget* parent,
                                  ExchangeWidths widths) {
    boxes_ = addExchangeBoxes(grid, parent, row, widths);
    boxes_.addrText->setText(selectedMachineText());
}

void SettingsWindow::forgetLinkBoxes() {
    boxes_ = {};
}

bool SettingsWindow::sendFrame(std::uint8_t address, Command command, const QByteArray& frame,
                               SendOptions options) {
    if (!options.variant) options.variant = SendVariant{};
    const auto shown = port().sendFrame(address, command, frame, options);
    if (!shown) return false;
    boxes_.commandText->setText(decimalBytesText(*shown));
    return true;
}

void SettingsWindow::setPortWithoutOpening(PortStatusForm form) {
    port().setPortNumber(ctx_.icom);
    showStatus(portStatusText(form, ctx_.icom));
}

void SettingsWindow::closeAfterReply() {
    port().clearBuffers();
    port().close();
}

void SettingsWindow::showReply(const QString& text) {
    boxes_.backText->setText(text);
}

void SettingsWindow::showStatus(const QString& text) {
    statusBar().setPanelText(1, text);
}

void SettingsEditor::connectButtons(QPushButton* read, QPushButton* write) {
    QObject::connect(read, &QPushButton::clicked, [this] { this->read(); });
    QObject::connect(write, &QPushButton::clicked, [this] { this->write(); });
    setPortWithoutOpening(PortStatusForm::ShortWithBlank);
}

void SettingsEditor::read() {
    if (sendReadParamBlock()) pendingKind_ = PendingKind::ReadSettings;
}

void SettingsEditor::sendWrite(std::uint8_t address, Command command, QByteArrayView params) {
    if (send(address, command, params, {.variant = kWriteVariant}))
        pendingKind_ = PendingKind::WriteReply;
}

void SettingsEditor::receive(const Reply& reply) {
    if (pendingKind_ == PendingKind::ReadSettings) {
        const auto block = ParamBlock::fromReply(reply.bytes);
        if (!block) return;
        showReplyHead(reply);
        showSettings(*block);
    } else if (pendingKind_ == PendingKind::WriteReply) {
        // Nothing in the answer is examined; the user reads the settings back.
        showReply(decimalBytesText(reply.bytes));
    } else {
        return;
    }
    closeAfterReply();
}

QComboBox* makeEditableCombo(QWidget* parent, const QString& objectName, const QStringList& items,
                             const QString& text) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    return combo;
}

QStringList signedNumberItems(int first, int last) {
    QStringList items;
    for (int n = first; n <= last; ++n) items << signedNumberText(n);
    return items;
}

}  // namespace corvane
