#include "gui/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace corvane {

namespace {

QString titleOr(const QString& title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}

class SystemDialogs final : public Dialogs {
  public:
    void message(QWidget* parent, const QString& text, const QString& title) override {
        QMessageBox::information(parent, titleOr(title), text, QMessageBox::Ok);
    }
    bool askYesNo(QWidget* parent, const QString& text, const QString& title) override {
        return QMessageBox::question(parent, titleOr(title), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    bool askOkCancel(QWidget* parent, const QString& text, const QString& title) override {
        return QMessageBox::question(parent, titleOr(title), text,
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    }
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& folder) override {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    void beep() override { QApplication::beep(); }
};

}  // namespace

Dialogs& systemDialogs() {
    static SystemDialogs dialogs;
    return dialogs;
}

}  // namespace corvane
