#include "gui/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace corvane {

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* makeTextBox(QWidget* parent, const QString& objectName, const QString& text) {
    auto* t = new QLineEdit(text, parent);
    t->setObjectName(objectName);
    return t;
}

QListWidget* makeListBox(QWidget* parent, const QString& objectName) {
    auto* l = new QListWidget(parent);
    l->setObjectName(objectName);
    return l;
}

void addLabelled(QGridLayout* grid, int row, const QString& label, QWidget* box, int column) {
    auto* l = new QLabel(label, box->parentWidget());
    l->setBuddy(box);
    grid->addWidget(l, row, column);
    grid->addWidget(box, row, column + 1);
}

}  // namespace corvane
