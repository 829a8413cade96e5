/*
 * Gives the tool windows their shared behaviour: common groups of controls, sizes in twips, an Esc
 * key that presses a chosen button, and centring whenever the window is shown. A derived window
 * calls the builders while laying itself out and names its button through setEscapeButton().
 */
#include "recordfiles/recordtoolwindow.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

namespace corvane::recordfiles {

RecordToolWindow::RecordToolWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {}

int RecordToolWindow::twipsHigh(int t) const {
    // An inch has 1440 twips: at 96 dpi, 2220 twips become 148 pixels.
    return qRound(t * logicalDpiY() / 1440.0);
}
int RecordToolWindow::twipsWide(int t) const {
    return qRound(t * logicalDpiX() / 1440.0);
}

QGroupBox* RecordToolWindow::optionFrame(const QString& caption, const char* name,
                                         std::initializer_list<QRadioButton*> options) {
    auto* frame = named(new QGroupBox(caption), name);
    auto* layout = new QHBoxLayout(frame);
    for (QRadioButton* option : options) layout->addWidget(option);
    // The size test keeps an empty list from being dereferenced.
    if (options.size() > 0) (*options.begin())->setChecked(true);
    return frame;
}

QHBoxLayout* RecordToolWindow::countsRow(QLabel*& total, QLabel*& errcount) {
    auto* row = new QHBoxLayout;
    row->addWidget(named(new QLabel(QStringLiteral("总数：")), "Label2"));
    row->addWidget(total = named(new QLabel(QStringLiteral("0")), "Label_total"));
    row->addStretch();
    row->addWidget(named(new QLabel(QStringLiteral("错误数：")), "Label"));
    row->addWidget(errcount = named(new QLabel(QStringLiteral("0")), "Label_errcount"));
    row->addStretch();
    return row;
}

void RecordToolWindow::keyPressEvent(QKeyEvent* event) {
    // With no button set, Esc gets QWidget's own handling.
    if (event->key() == Qt::Key_Escape && escape_) {
        escape_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RecordToolWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Subtracting the window's own centre puts its middle, not its corner, at the middle of the
    // usable screen area.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace corvane::recordfiles
