#include "collect/collectorwindow.h"

#include "common/machinefiles.h"
#include "gui/dialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

namespace corvane {

CollectorWindow::CollectorWindow(ConsoleContext& context, ToolWindowTraits traits,
                                 const CollectorParams& params)
    : ToolWindow(context, std::move(traits)), collector_(context.clock, context.dialogs, params) {}

void CollectorWindow::makeControls(QWidget* central, const CollectorCaptions& captions) {
    c_ = makeCollectorControls(central, captions);
}

QHBoxLayout* CollectorWindow::addressRow() const {
    auto* row = new QHBoxLayout;
    row->addWidget(c_.a18_a16Text);
    row->addWidget(c_.a15_a8Text);
    row->addWidget(c_.a7_a0Text);
    return row;
}

void CollectorWindow::attachCollector(FlashBlockCollector::RecordSink sink,
                                      std::function<void(std::uint8_t)> countTaken,
                                      std::function<void()> storeBlock) {
    c_.addrText->setText(selectedMachineText());
    collector_.attach({.window = window(),
                       .port = &port(),
                       .statusBar = &statusBar(),
                       .controls = c_,
                       .machineToSend = [this] { return machineNumberToSend(c_.addrText); },
                       .refuse = [this](QLineEdit* box) { markRefused(box); },
                       .sink = std::move(sink),
                       .storeBlock = std::move(storeBlock),
                       .countTaken = std::move(countTaken)});
    QObject::connect(c_.numCommand, &QPushButton::clicked, [this] { collector_.countCheck(); });
    QObject::connect(c_.readCommand, &QPushButton::clicked, [this] { startClicked(); });
    QObject::connect(c_.breakCommand, &QPushButton::clicked, [this] { collector_.stop(); });
}

bool CollectorWindow::deleteTarget(const QString& path) {
    try {
        deleteIfPresent(path);
        return true;
    } catch (const FileError& e) {
        ctx_.dialogs.message(window(), e.text());
        return false;
    }
}

void CollectorWindow::unloadControls() {
    collector_.detach();
    c_ = {};
}

void CollectorWindow::receive(const Reply& reply) {
    collector_.receive(reply);
}

// The line failed: a collection under way stops, as after a failed open.
void CollectorWindow::stopTransfer() {
    collector_.stop();
}

}  // namespace corvane
