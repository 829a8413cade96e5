#pragma once
// systemForm, the parameter view: reads a machine's parameter block and shows its
// clock, flash allocation, counts, relay time, modes and punch limit. It only reads.

#include "settings/settingswindow.h"

#include <memory>

namespace corvane {

class ParameterViewer final : public SettingsWindow {
  public:
    explicit ParameterViewer(ConsoleContext& context);
    ~ParameterViewer() override;

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const Reply& reply) override;

  private:
    struct Controls;
    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
