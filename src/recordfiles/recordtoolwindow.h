#pragma once
// What the windows of the record-file tools have in common: a fixed dialog
// centred on the screen, whose Esc key presses its exit button.

#include <QWidget>

#include <initializer_list>

class QAbstractButton;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;

namespace corvane::recordfiles {

class RecordToolWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RecordToolWindow(QWidget* parent = nullptr);

  protected:
    // The button that Esc presses.
    void setEscapeButton(QAbstractButton* button) { escape_ = button; }
    // Sizes in twips at the screen's logical resolution.
    int twipsHigh(int t) const;
    int twipsWide(int t) const;

    template <typename T>
    static T* named(T* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }

    // A frame of options side by side, the first one chosen.
    static QGroupBox* optionFrame(const QString& caption, const char* name,
                                  std::initializer_list<QRadioButton*> options);
    // "总数：" with Label_total and "错误数：" with Label_errcount, both at "0".
    static QHBoxLayout* countsRow(QLabel*& total, QLabel*& errcount);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QAbstractButton* escape_ = nullptr;
};

}  // namespace corvane::recordfiles
