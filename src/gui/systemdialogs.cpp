#include "gui/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

namespace corvane {

namespace {

QString titleOr(const QString& title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}

// Qt's file dialog keeps its history (folders visited, the sidebar) in the user's
// settings when it closes. The programs store no configuration: the settings that
// Qt itself writes go to a folder of the program's own run, removed when it ends.
void keepQtSettingsToThisRun() {
    static QTemporaryDir runSettings;
    static bool done = false;
    if (done) return;
    done = true;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, runSettings.path());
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
        keepQtSettingsToThisRun();
        // Qt's own dialog, in the language of Qt's translations; a desktop's native
        // dialog would keep a list of recent files of its own.
        return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr,
                                            QFileDialog::DontUseNativeDialog);
    }
    void beep() override { QApplication::beep(); }
};

}  // namespace

Dialogs& systemDialogs() {
    static SystemDialogs dialogs;
    return dialogs;
}

}  // namespace corvane
