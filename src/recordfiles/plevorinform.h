#pragma once
// Plevorin's one window: checks record files line by line, reports and copies the
// files that hold bad lines, or writes a corrected file and lets the user mend the
// bad lines one by one. The source files are only ever read.

#include "recordfiles/errdata.h"
#include "recordfiles/recordtoolwindow.h"
#include "recordfiles/textfiles.h"
#include "recordfiles/textlist.h"

#include <QFile>
#include <QTime>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace corvane {
class Dialogs;
}

namespace corvane::recordfiles {

class DriveList;
class FileList;
class FolderList;

class PlevorinForm : public RecordToolWindow {
    Q_OBJECT
  public:
    explicit PlevorinForm(Dialogs& dialogs, QWidget* parent = nullptr);
    ~PlevorinForm() override;

    // The time of day that names corrected files; tests fix it.
    void setClock(std::function<QTime()> clock) { clock_ = std::move(clock); }
    // Whether a corrected file is open for write-backs.
    bool hasCorrectedStream() const { return corrected_ != nullptr; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void fixModeToggled();
    void analyse();
    void scanFiles(DataType type, const QStringList& names);
    void fixFiles(DataType type, const QStringList& names);
    void writeBack();
    void deleteLine();
    void deleteAll();
    void listClicked();
    void toggleUsage();

    void selectListRow(int row);
    int selectedListRow() const;
    bool removeSelectedLine();
    void showBadLineCount();
    void closeCorrectedStream();
    void reportFileError(const FileError& error);
    QString folder() const;
    DataType dataType() const;

    Dialogs& dialogs_;
    ErrData errData_;
    std::function<QTime()> clock_;

    // The corrected file the last run with fixing left open for write-backs.
    struct CorrectedStream {
        QFile file;
        std::unique_ptr<LineWriter> writer;
    };
    std::unique_ptr<CorrectedStream> corrected_;

    DriveList* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;
    FileList* File1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Label_total = nullptr;
    QLabel* Label_errcount = nullptr;
    QListView* List1 = nullptr;
    TextListModel* list1Model_ = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* HelpCmd = nullptr;
};

}  // namespace corvane::recordfiles
