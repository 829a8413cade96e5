// The identity reader: the start window with its link test, and the two readers it
// opens.
#include "gui/dialogs.h"
#include "gui/translations.h"
#include "link/qtserialline.h"
#include "number/identitycontext.h"
#include "number/identityreader.h"
#include "number/identitytoolmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("number"));
    corvane::installQtTranslations();

    corvane::IdentityContext context(
        corvane::systemClock(), [] { return std::make_unique<corvane::QtSerialLine>(); },
        corvane::systemDialogs());

    corvane::FirmwareSerialReader numForm(context);
    corvane::OemCustomerReader oemForm(context);
    corvane::IdentityToolMain start(context, numForm, oemForm);

    start.open();
    return app.exec();
}
