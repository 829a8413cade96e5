#pragma once
// dkszForm, the punch-option editor: how a machine treats a punch (card list,
// invalid cards, alarms, boot picture, staff numbers) and its alarm beeps. It opens
// its port only to send and closes it again after each reply it handles.

#include "settings/settingswindow.h"

#include <memory>

namespace corvane {

class PunchOptionEditor final : public SettingsEditor {
  public:
    explicit PunchOptionEditor(ConsoleContext& context);
    ~PunchOptionEditor() override;

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void write() override;
    void showSettings(const ParamBlock& block) override;

  private:
    struct Controls;

    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
