#pragma once
// One tool window of the console on the simulated bus, with port 1 picked and
// machine 1 selected in mainForm.

#include "gui/statusbar.h"
#include "support/consolefixture.h"

namespace corvane::test {

inline QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

template <typename Window>
class ToolWindowFixture : public ConsoleFixture {
  protected:
    ToolWindowFixture() : form(context) {
        context.icom = 1;
        context.addr = 1;
    }

    QMainWindow* w() { return form.window(); }
    PanelStatusBar* statusBar() { return control<PanelStatusBar>(w(), "StatusBar1"); }
    QString status() { return statusBar()->panelText(1); }
    void beepedOnly(const char* what) {
        ASSERT_EQ(dialogs.shown().size(), 1) << what;
        EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Kind::Beep) << what;
    }

    Window form;
};

}  // namespace corvane::test
