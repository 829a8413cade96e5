// The hex-dump converter.
#include "gui/dialogs.h"
#include "recordfiles/ostrelform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    corvane::recordfiles::OstrelForm form(corvane::systemDialogs());
    form.show();
    return app.exec();
}
