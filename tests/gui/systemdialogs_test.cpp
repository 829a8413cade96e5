// The system's own dialogs: what they leave behind and the language they speak.
#include "gui/dialogs.h"
#include "gui/translations.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Every file and folder below `path`.
std::string contentsOf(const QString& path) {
    QStringList found;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    return found.join(' ').toStdString();
}

// Closes the modal dialog as soon as the event loop shows it, by its Cancel button
// as a user would; `seen` tells whether a file dialog was there to close.
void cancelFileDialogWhenShown(bool& seen) {
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog) dialog->reject();
    });
}

TEST(SystemDialogs, AFileDialogOpenedAndClosedStoresNothingInTheUsersConfiguration) {
    QTemporaryDir config;
    QTemporaryDir home;
    QTemporaryDir folder;
    ASSERT_TRUE(config.isValid() && home.isValid() && folder.isValid());
    // Where settings would land: nothing in this program has read them yet.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("HOME", home.path().toLocal8Bit());

    for (int round = 0; round < 2; ++round) {
        bool seen = false;
        cancelFileDialogWhenShown(seen);
        const QString chosen = systemDialogs().openFileName(nullptr, QStringLiteral("选择文件"),
                                                            QStringLiteral("*.txt"), folder.path());
        EXPECT_TRUE(seen);
        EXPECT_TRUE(chosen.isEmpty());
    }
    EXPECT_EQ(contentsOf(config.path()), "");
    EXPECT_EQ(contentsOf(home.path()), "");
}

TEST(SystemDialogs, QtsOwnTextsFollowTheLocale) {
    ASSERT_TRUE(installQtTranslations(QLocale(QLocale::Chinese, QLocale::China)));
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("是")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("否")));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("取消")));
}

}  // namespace
}  // namespace corvane
