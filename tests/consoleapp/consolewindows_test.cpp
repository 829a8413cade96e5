#include "consoleapp/consolewindows.h"

#include "console/mainform.h"
#include "support/consolefixture.h"

#include <QApplication>

namespace corvane {
namespace {

class ConsoleWindowsTest : public test::ConsoleFixture {
  protected:
    ConsoleWindowsTest() : mainForm(context), windows(context, mainForm) { mainForm.open(); }

    // Opens port 1 and probes machine 5, which switches the menu items on.
    void selectMachineFive() {
        bus.addMachine(5);
        emit control<QComboBox>(mainForm.window(), "comCombo")->activated(0);
        click(mainForm.window(), "openCommand");
        setText(mainForm.window(), "inaddrText", "5");
        click(mainForm.window(), "lookforCommand");
        clock.advance(1100);
    }
    QAction* menu(const QString& name) { return mainForm.window()->findChild<QAction*>(name); }
    // The names of the windows on screen, in order of name.
    static std::string shownWindows() {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) names << w->objectName();
        names.sort();
        return names.join(' ').toStdString();
    }
    static std::string withMainForm(const QString& name) {
        QStringList names{"mainForm", name};
        names.sort();
        return names.join(' ').toStdString();
    }
    static QWidget* shown(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == name) return w;
        return nullptr;
    }

    MainForm mainForm;
    ConsoleWindows windows;
};

TEST_F(ConsoleWindowsTest, EveryMenuItemOpensItsWindowAfterMainFormLetsThePortGo) {
    selectMachineFive();
    ASSERT_EQ(context.addr, 5);
    int opened = 0;
    for (const MainForm::MenuItem& entry : MainForm::menuItems()) {
        if (!entry.window) continue;
        const QString item = QString::fromLatin1(entry.name);
        const QString window = QString::fromLatin1(entry.window);
        SCOPED_TRACE(entry.name);
        ++opened;
        ASSERT_TRUE(menu(item)->isEnabled());
        menu(item)->trigger();
        EXPECT_EQ(shownWindows(), withMainForm(window));
        // The menu command handed the port over: mainForm's probe now asks for it.
        dialogs.clear();
        setText(mainForm.window(), "inaddrText", "5");
        click(mainForm.window(), "lookforCommand");
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("请打开通讯")});
        if (QWidget* w = shown(window)) w->close();
        clock.advance(2000);
        EXPECT_EQ(shownWindows(), "mainForm");
        // Back to where the next item starts: the port open again, the menus on.
        click(mainForm.window(), "openCommand");
        clock.advance(10);
    }
    EXPECT_EQ(opened, 25);
}

TEST_F(ConsoleWindowsTest, TheIdentityItemsOpenNothing) {
    selectMachineFive();
    QStringList windowless;
    for (const MainForm::MenuItem& entry : MainForm::menuItems()) {
        if (entry.window) continue;
        windowless << QString::fromLatin1(entry.name);
        menu(entry.name)->trigger();
        EXPECT_EQ(shownWindows(), "mainForm") << entry.name;
    }
    EXPECT_EQ(windowless, (QStringList{"DXLH", "OEM"}));
}

}  // namespace
}  // namespace corvane
