#pragma once
// Small helpers for building a window's controls with the names its handlers use.

#include <QString>

class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace corvane {

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption);
QLineEdit* makeTextBox(QWidget* parent, const QString& objectName, const QString& text = {});
QListWidget* makeListBox(QWidget* parent, const QString& objectName);

// A box with its label in the row of a grid; the label is the box's buddy, so that
// assistive technology announces the box by it.
void addLabelled(QGridLayout* grid, int row, const QString& label, QWidget* box, int column = 0);

}  // namespace corvane
