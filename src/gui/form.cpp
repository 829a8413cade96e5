/*
 * Takes a form through its openings: open() builds a fresh FormWindow, and that window's close
 * event leads to closed(), which takes the opening down while the widgets still exist.
 */
#include "gui/form.h"

#include <QCloseEvent>
#include <QMainWindow>

namespace corvane {

// The top-level window of a form; it tells the form when it closes.
class FormWindow final : public QMainWindow {
  public:
    explicit FormWindow(Form& form) : form_(&form) { setAttribute(Qt::WA_DeleteOnClose); }
    void detach() { form_ = nullptr; }

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (form_) {
            Form* form = form_;
            // Cleared before the call, so a further close event cannot run closed() twice.
            form_ = nullptr;
            form->closed();
        }
        event->accept();
    }

  private:
    Form* form_;
};

Form::Form(QString objectName, QString caption)
    : objectName_(std::move(objectName)), caption_(std::move(caption)) {}

Form::~Form() {
    controls_.reset();
    if (auto* w = static_cast<FormWindow*>(window_.data())) {
        w->detach();
        delete w;
    }
}

void Form::open() {
    if (window_) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    if (!initialized_) {
        initialized_ = true;
        initialize();
    }
    auto* w = new FormWindow(*this);
    w->setObjectName(objectName_);
    w->setWindowTitle(caption_);
    // Set before load(), so window() already works there.
    window_ = w;
    load(w);
    w->show();
}

void Form::close() {
    if (window_) window_->close();
}

void Form::closed() {
    unload();
    controls_.reset();
    inputHold_.drop();
    // WA_DeleteOnClose deletes the window only later; clearing the pointer now lets open() build a
    // new one at once.
    window_.clear();
}

void Form::holdInput(bool held) {
    if (held) {
        if (window_) inputHold_.hold(window_);
    } else {
        inputHold_.release();
    }
}

}  // namespace corvane
