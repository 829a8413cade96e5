#pragma once
// fastcjdksjForm, "采集打卡数据(B)": reads every punch record a machine holds out of
// its flash by blocks, lists each as a punch text line and, as chosen, appends the
// lines to the machine's punch text file or writes each record to the punch database.

#include "collect/collectorwindow.h"
#include "collect/punchdatabase.h"

#include <memory>

class QRadioButton;

namespace corvane {

class PunchCollector final : public CollectorWindow {
  public:
    explicit PunchCollector(ConsoleContext& context);

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void startClicked() override;

  private:
    bool storeRecord(QByteArrayView record, int seq, std::uint8_t machine, bool list);

    // Controls of this window alone, while it is open.
    QLineEdit* curdirText_ = nullptr;
    QRadioButton* txtOption_ = nullptr;
    QRadioButton* mdbOption_ = nullptr;
    QRadioButton* Option_ = nullptr;
    std::unique_ptr<PunchDatabase> database_;
};

}  // namespace corvane
