#pragma once
// The two reader windows of the identity reader: each opens the port of the last
// link test, sends its one command to the machine in its box and shows what the
// reply's data bytes read as.

#include "gui/form.h"
#include "link/commands.h"
#include "number/identitycontext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QLineEdit;
class QPushButton;

namespace corvane {

class PanelStatusBar;

struct IdentityReaderTraits {
    QString objectName;
    QString caption;
    QString valueBoxName;
    QString valueLabel;
    QString buttonCaption;
    Command command;
    QString (*decode)(QByteArrayView reply);
};

class IdentityReader : public Form {
  public:
    IdentityReader(IdentityContext& context, IdentityReaderTraits traits);
    ~IdentityReader() override;

  protected:
    void load(QMainWindow* window) override;
    void unload() override;

  private:
    void read();
    void receive(const QByteArray& reply);

    IdentityContext& ctx_;
    IdentityReaderTraits traits_;
    QLineEdit* addrText_ = nullptr;
    QLineEdit* valueText_ = nullptr;
    QPushButton* readCmd_ = nullptr;
    PanelStatusBar* StatusBar1_ = nullptr;
    // The window's own port (MSComm_number, MSComm_oem), alive while the window is open.
    std::unique_ptr<LinkPort> port_;
};

// numForm, "读序列号": the firmware serial number.
class FirmwareSerialReader final : public IdentityReader {
  public:
    explicit FirmwareSerialReader(IdentityContext& context);
};

// oemForm, "读OEM": the OEM customer name.
class OemCustomerReader final : public IdentityReader {
  public:
    explicit OemCustomerReader(IdentityContext& context);
};

}  // namespace corvane
