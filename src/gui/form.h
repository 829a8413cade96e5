#pragma once
// A window that lives for the program's run while its controls do not.
//
// Its state values (counts, flags, pendingKind, running numbers) are members of the
// form and keep their values from one opening to the next. Its widgets are built at
// every opening (load) and destroyed at closing (unload), which is also where the
// window lets go of its port. initialize() runs at the first opening only.

#include "gui/inputhold.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

namespace corvane {

class Form {
  public:
    Form(QString objectName, QString caption);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Shows the window, building it first when it is not open; an open window is
    // brought to the front.
    void open();
    void close();
    bool isOpen() const { return !window_.isNull(); }
    // The open window, or null.
    QMainWindow* window() const { return window_.data(); }
    const QString& objectName() const { return objectName_; }

  protected:
    // While the window is busy (a reply wait that does not yield, a hold after a
    // send), its user input, menu bar included, waits and is handled in order after.
    void holdInput(bool held);
    bool isInputHeld() const { return inputHold_.isHeld(); }

    virtual void initialize() {}
    // Builds the controls into `window` and runs the window's own Load step.
    virtual void load(QMainWindow* window) = 0;
    // The window is closing: its controls go right after.
    virtual void unload() {}

  private:
    friend class FormWindow;
    void closed();

    QString objectName_;
    QString caption_;
    bool initialized_ = false;
    QPointer<QMainWindow> window_;
    InputHold inputHold_;
};

}  // namespace corvane
