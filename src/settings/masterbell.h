#pragma once
// zkdlForm, the master bell: rings the bell now, always through machine number 0.

#include "settings/settingswindow.h"

namespace corvane {

class MasterBellRinger final : public SettingsWindow {
  public:
    explicit MasterBellRinger(ConsoleContext& context);

    // The bell answers to machine number 0 whatever the number box holds.
    static constexpr std::uint8_t kBellAddress = 0;

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const Reply& reply) override;

  private:
    void ring();

    QLineEdit* wnumText_ = nullptr;
    QLineEdit* wlenText_ = nullptr;
    QLineEdit* wjxText_ = nullptr;
};

}  // namespace corvane
