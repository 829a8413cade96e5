#pragma once
// Ostrel's one window: turns an Intel HEX dump of a machine's punch memory into a
// file of record texts, or into plain data text.

#include "recordfiles/errdata.h"
#include "recordfiles/recordtoolwindow.h"
#include "recordfiles/textlist.h"

#include <QTime>

#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace corvane {
class Dialogs;
}

namespace corvane::recordfiles {

class OstrelForm : public RecordToolWindow {
    Q_OBJECT
  public:
    explicit OstrelForm(Dialogs& dialogs, QWidget* parent = nullptr);

    // The time of day that names the intermediate file; tests fix it.
    void setClock(std::function<QTime()> clock) { clock_ = std::move(clock); }

  private:
    void buildControls();
    void chooseFile();
    void convert();

    Dialogs& dialogs_;
    ErrData errData_;
    std::function<QTime()> clock_;

    QLineEdit* Txt_SourceFile = nullptr;
    QPushButton* Command1 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option1 = nullptr;
    QLineEdit* txt_Mach = nullptr;
    QPushButton* cmd_Ostrel = nullptr;
    QLabel* Label_total = nullptr;
    QLabel* Label_errcount = nullptr;
    QListView* List1 = nullptr;
    QListView* List2 = nullptr;
    TextListModel* list1Model_ = nullptr;
    TextListModel* list2Model_ = nullptr;
    QLabel* Lbl_State = nullptr;
    QPushButton* Command2 = nullptr;
};

}  // namespace corvane::recordfiles
