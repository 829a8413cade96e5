#include "link/comdevice.h"

#include <QtGlobal>

namespace corvane {

QString comDeviceName(int com) {
    const QByteArray variable = "CORVANE_COM" + QByteArray::number(com);
    const QString chosen = qEnvironmentVariable(variable.constData());
    if (!chosen.isEmpty()) return chosen;
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(com);
#else
    return QStringLiteral("/dev/ttyS%1").arg(com - 1);
#endif
}

}  // namespace corvane
