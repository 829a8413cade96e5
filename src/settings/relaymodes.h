#pragma once
// jdqdzsjForm, the relay-and-modes editor: reads and writes a machine's relay time,
// punch time limit and its four working modes. It opens its port only to send and
// closes it again after each reply it handles.

#include "settings/settingswindow.h"

#include <memory>

namespace corvane {

class RelayModeEditor final : public SettingsEditor {
  public:
    explicit RelayModeEditor(ConsoleContext& context);
    ~RelayModeEditor() override;

    static constexpr int kMaxRelaySeconds = 30;
    static constexpr int kMaxPunchLimitMinutes = 1440;

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void write() override;
    void showSettings(const ParamBlock& block) override;

  private:
    struct Controls;
    // The relay and punch-limit boxes as numbers, or nothing once a message or a mark
    // has told the user why nothing is sent.
    std::optional<std::pair<std::uint8_t, std::uint16_t>> relayAndLimit();

    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
