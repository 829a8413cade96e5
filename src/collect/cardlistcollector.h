#pragma once
// fastcjfksjForm, "采集发卡数据": reads a machine's list of issued cards out of its
// flash by blocks and rebuilds the PC's copy of it, the sync table file, or exports
// the list as text lines to the card export file.

#include "collect/collectorwindow.h"

class QRadioButton;

namespace corvane {

class CardListCollector final : public CollectorWindow {
  public:
    explicit CardListCollector(ConsoleContext& context);

    // A sync table file holds no more records than a signed 16-bit record number reaches.
    static constexpr qint64 kSyncTableLimit = 32767;

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void startClicked() override;

  private:
    void emptyListTaken(std::uint8_t machine);
    bool storeEntry(QByteArrayView record, int seq, std::uint8_t machine, bool list);

    // Controls of this window alone, while it is open.
    QLineEdit* filenameText_ = nullptr;
    QRadioButton* datOption_ = nullptr;
    QRadioButton* txtOption_ = nullptr;
};

}  // namespace corvane
