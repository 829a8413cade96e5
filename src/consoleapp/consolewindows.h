#pragma once
// Every window of the console, made once for the program's run and opened by
// mainForm's menu items.

#include <memory>

namespace corvane {

class ConsoleContext;
class MainForm;

class ConsoleWindows {
  public:
    // Makes the windows and gives each menu item of mainForm its opener.
    ConsoleWindows(ConsoleContext& context, MainForm& mainForm);
    ~ConsoleWindows();

    ConsoleWindows(const ConsoleWindows&) = delete;
    ConsoleWindows& operator=(const ConsoleWindows&) = delete;

  private:
    struct Windows;
    std::unique_ptr<Windows> windows_;
};

}  // namespace corvane
