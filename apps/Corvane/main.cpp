// The console: mainForm and the windows its menu items open.
#include "console/consolecontext.h"
#include "console/idleforms.h"
#include "console/mainform.h"
#include "gui/dialogs.h"
#include "link/qtserialline.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));

    corvane::ConsoleContext context(
        corvane::systemClock(), [] { return std::make_unique<corvane::QtSerialLine>(); },
        corvane::systemDialogs());

    corvane::MainForm mainForm(context);

    // Machine numbers, last card, punch count and clock.

    // Parameter block and flash.

    // Record collection.

    // Card issuing.

    // Machine settings.

    // Windows that only show themselves.
    corvane::ExtraFunctionsWindow kjfjgnForm;
    corvane::CardEntryZeroWindow m0Form;
    mainForm.setOpener("KJFJGN", [&] { kjfjgnForm.open(); });
    mainForm.setOpener("M0YTFKSJ", [&] { m0Form.open(); });

    mainForm.open();
    return app.exec();
}
