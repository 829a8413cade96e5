#pragma once
// mainForm, the console's start window: pick a COM port, open it, find the machines
// on the line by probing numbers by hand or by a scan of 1 to 255, and open every
// other window from the menu bar.

#include "gui/form.h"
#include "portwindow/consolecontext.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <span>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace corvane {

class PanelStatusBar;

class MainForm final : public Form {
  public:
    explicit MainForm(ConsoleContext& context);
    ~MainForm() override;

    // A top-level item of the menu bar: its object name, its caption, and the object
    // name of the window it opens (null for an item that only closes the port).
    struct MenuItem {
        const char* name;
        const char* caption;
        const char* window;
    };
    // The menu items, in the order of the menu bar.
    static std::span<const MenuItem> menuItems();
    // Their names.
    static const QStringList& menuNames();
    // The five items the exclusive windows switch.
    static const QStringList& exclusiveMenuNames();

    // What a menu item opens; items without one only close the port.
    void setOpener(const QString& menuName, std::function<void()> open);

  protected:
    void load(QMainWindow* window) override;
    void unload() override;

  private:
    struct Controls;

    void openPort();
    void lineFailed();
    void startScan();
    bool scanStep(std::uint8_t number);
    void manualProbe();
    void probeReply(const Reply& reply);
    void machineClicked(QListWidgetItem* item);
    void menuCommand(const QString& menuName);
    void setMenusEnabled(const QStringList& names, bool enabled);

    ConsoleContext& ctx_;
    std::map<QString, std::function<void()>> openers_;
    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
