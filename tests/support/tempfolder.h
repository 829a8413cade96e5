#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace corvane::test {

// A fresh program folder for one test; the per-machine files land in it.
class TempProgramFolder {
  public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);
QByteArray bytes(std::initializer_list<int> values);

}  // namespace corvane::test
