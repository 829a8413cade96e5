#pragma once
// The identity reader on a simulated bus: its context with the virtual clock and
// scripted dialogs, its three windows wired as the program wires them, and helpers
// that drive controls by their names.

#include "gui/statusbar.h"
#include "number/identitycontext.h"
#include "number/identityreader.h"
#include "number/identitytoolmain.h"
#include "support/consolefixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

namespace corvane::test {

// The controls helpers, the clock, the bus and the dialogs are the console
// fixture's; the console's own context goes unused.
class NumberFixture : public ConsoleFixture {
  protected:
    NumberFixture()
        : identityContext(
              clock, [this] { return bus.makeLine(); }, dialogs),
          numForm(identityContext),
          oemForm(identityContext),
          start(identityContext, numForm, oemForm) {
        start.open();
    }

    static QString statusText(QWidget* window, const char* name = "StatusBar1") {
        auto* bar = control<PanelStatusBar>(window, name);
        return bar ? bar->simpleText() : QString();
    }
    // isVisible() needs a shown parent; the window may be hidden offscreen.
    bool readerButtonsShown() {
        return !control<QPushButton>(main(), "numberCommand")->isHidden() &&
               !control<QPushButton>(main(), "oemCommand")->isHidden();
    }

    QMainWindow* main() { return start.window(); }

    // Port and machine typed into the start window, then the link test.
    void linkTest(const QString& port, const QString& machine) {
        control<QComboBox>(main(), "comCombo")->setEditText(port);
        setText(main(), "addrText", machine);
        click(main(), "linkCommand");
    }
    // A link test to `machine` on COM1 that the machine answers.
    void passLinkTest(int machine) {
        linkTest("1", QString::number(machine));
        clock.advance(20);
        ASSERT_TRUE(readerButtonsShown()) << dialogs.messages().join("; ").toStdString();
    }

    IdentityContext identityContext;
    FirmwareSerialReader numForm;
    OemCustomerReader oemForm;
    IdentityToolMain start;
};

}  // namespace corvane::test
