#pragma once
// fileForm, "Form1": lists the name-list text file and appends a sample line to it.

#include "gui/form.h"

namespace corvane {

class Dialogs;
class LineList;

class NameListFileTester final : public Form {
  public:
    // The one line the tester writes.
    static const QString& sampleLine();

    explicit NameListFileTester(Dialogs& dialogs);

  protected:
    void load(QMainWindow* window) override;
    void unload() override { dataList_ = nullptr; }

  private:
    void readFile();
    void writeFile();

    Dialogs& dialogs_;
    LineList* dataList_ = nullptr;
};

}  // namespace corvane
