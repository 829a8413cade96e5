#include "support/tempfolder.h"

#include "common/machinefiles.h"

#include <QFile>

namespace corvane::test {

TempProgramFolder::TempProgramFolder() {
    setProgramFolder(dir_.path());
}
TempProgramFolder::~TempProgramFolder() {
    setProgramFolder(QString());
}

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(data);
}

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

}  // namespace corvane::test
