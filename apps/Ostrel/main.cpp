// The hex-dump converter.
#include "gui/dialogs.h"
#include "gui/translations.h"
#include "recordfiles/ostrelform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    corvane::installQtTranslations();
    corvane::recordfiles::OstrelForm form(corvane::systemDialogs());
    form.show();
    return app.exec();
}
