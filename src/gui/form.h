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

#include <memory>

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
    // Destroys the controls object of the opening now rather than after unload().
    void dropControls() { controls_.reset(); }

  private:
    friend class FormWindow;
    template <class Controls>
    friend class FormControls;
    void closed();

    QString objectName_;
    QString caption_;
    bool initialized_ = false;
    QPointer<QMainWindow> window_;
    InputHold inputHold_;
    // The controls object of the opening (FormControls), of a type only the window knows.
    std::unique_ptr<void, void (*)(void*)> controls_{nullptr, nullptr};
};

// The controls object of a window: made at each opening, destroyed when the window
// closes, right after its unload step. `Controls` is defined in the window's source
// file; it need be complete only where make() is called, which fixes how it goes.
template <class Controls>
class FormControls {
  public:
    explicit FormControls(Form& form) : form_(form) {}
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    Controls& make() {
        auto* made = new Controls();
        form_.controls_ = {made, [](void* p) { delete static_cast<Controls*>(p); }};
        return *made;
    }
    // Destroys the controls before the window closes, where a window needs them gone
    // before its own unload step ends.
    void reset() { form_.controls_.reset(); }

    Controls* get() const { return static_cast<Controls*>(form_.controls_.get()); }
    Controls* operator->() const { return get(); }
    Controls& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    Form& form_;
};

}  // namespace corvane
