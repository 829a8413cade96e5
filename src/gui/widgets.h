#pragma once
// Small helpers for building a window's controls with the names its handlers use.

#include <QString>

class QAbstractItemView;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace corvane {

class LineList;

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption);
QLineEdit* makeTextBox(QWidget* parent, const QString& objectName, const QString& text = {});
// A list of a few items to pick from by a click.
QListWidget* makeListBox(QWidget* parent, const QString& objectName);
// A list of lines of columns that may grow long, in the fixed-pitch font.
LineList* makeLineList(QWidget* parent, const QString& objectName);

// A box with its label in the row of a grid; the label is the box's buddy, so that
// assistive technology announces the box by it. The label of a list stands at its top.
void addLabelled(QGridLayout* grid, int row, const QString& label, QWidget* box, int column = 0);

// Widens a box, at the least, so that it shows `sample` whole in its own font.
void fitWidthTo(QLineEdit* box, const QString& sample);
// Widens a list, at the least, so that lines like `sample` show whole beside its
// vertical scroll bar.
void fitWidthTo(QAbstractItemView* list, const QString& sample);
// Makes a list, at the least, high enough for `rows` lines of its font.
void showRows(QAbstractItemView* list, int rows);
// `count` bytes as decimal numbers at their widest ("255  255  ..."), the sample for a
// box that shows that many bytes.
QString widestBytesText(int count);

}  // namespace corvane
