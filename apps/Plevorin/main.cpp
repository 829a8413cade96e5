// The record-file checker.
#include "gui/dialogs.h"
#include "gui/translations.h"
#include "recordfiles/plevorinform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plevorin"));
    corvane::installQtTranslations();
    corvane::recordfiles::PlevorinForm form(corvane::systemDialogs());
    form.show();
    return app.exec();
}
