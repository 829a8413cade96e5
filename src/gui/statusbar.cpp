/*
 * Builds a row of labels numbered from 1 and reads or writes them by that number; a number out of
 * range is ignored on writing and reads as empty text.
 */
#include "gui/statusbar.h"

#include <QLabel>

namespace corvane {

PanelStatusBar::PanelStatusBar(const QString& objectName, int panels, QWidget* parent)
    : QStatusBar(parent) {
    setObjectName(objectName);
    for (int i = 1; i <= panels; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("panel%1").arg(i));
        label->setMinimumWidth(120);
        // Only the last panel stretches, taking the width left over.
        addWidget(label, i == panels ? 1 : 0);
        panels_.append(label);
    }
}

void PanelStatusBar::setPanelText(int panel, const QString& text) {
    if (panel >= 1 && panel <= panels_.size()) panels_[panel - 1]->setText(text);
}

QString PanelStatusBar::panelText(int panel) const {
    return panel >= 1 && panel <= panels_.size() ? panels_[panel - 1]->text() : QString();
}

}  // namespace corvane
