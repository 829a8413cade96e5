// The console: mainForm and the windows its menu items open.
#include "console/mainform.h"
#include "consoleapp/consolewindows.h"
#include "gui/dialogs.h"
#include "gui/translations.h"
#include "link/qtserialline.h"
#include "portwindow/consolecontext.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    corvane::installQtTranslations();

    corvane::ConsoleContext context(
        corvane::systemClock(), [] { return std::make_unique<corvane::QtSerialLine>(); },
        corvane::systemDialogs());

    corvane::MainForm mainForm(context);
    corvane::ConsoleWindows windows(context, mainForm);

    mainForm.open();
    return app.exec();
}
