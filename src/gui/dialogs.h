#pragma once
// The seam between windows and the system's dialogs: message boxes, the
// open-file dialog and the beep. Windows reach them only through this interface,
// so tests can answer them from a script.

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace corvane {

class Dialogs {
  public:
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    // A message with the button OK. An empty title gives the program's name.
    virtual void message(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    // Yes/No: true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    // OK/Cancel: true for OK.
    virtual bool askOkCancel(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    // The chosen file's path, or empty when the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter,
                                 const QString& folder = {}) = 0;
    virtual void beep() = 0;
};

// The dialogs of the running program (QMessageBox, QFileDialog).
Dialogs& systemDialogs();

// Shows a text in a message box over `window`, or over no window once it is gone:
// how a window's port reports that it could not be opened.
std::function<void(const QString& text)> messageOver(Dialogs& dialogs, QWidget* window);

// A typed value refused: the beep sounds and `box` is marked for correction, so that
// the user sees why nothing happened.
void markRefused(Dialogs& dialogs, QLineEdit* box);

}  // namespace corvane
