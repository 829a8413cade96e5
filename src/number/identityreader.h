#pragma once
// The two reader windows of the identity reader: each opens the port of the last
// link test, sends its one command to the machine in its box and shows what the
// reply's data bytes read as.

#include "link/commands.h"
#include "number/identitycontext.h"
#include "portwindow/toolwindow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QLineEdit;
class QPushButton;

namespace corvane {

struct IdentityReaderTraits {
    QString objectName;
    QString caption;
    QString valueBoxName;
    QString valueLabel;
    QString buttonCaption;
    Command command;
    QString (*decode)(QByteArrayView reply);
};

// Its port (MSComm_number, MSComm_oem) is the tool window's.
class IdentityReader : public ToolWindow {
  public:
    IdentityReader(IdentityContext& context, IdentityReaderTraits traits);

  protected:
    void loadControls(QWidget* central) override;
    void unloadControls() override;
    void receive(const Reply& reply) override;

  private:
    void read();

    IdentityReaderTraits traits_;
    QLineEdit* addrText_ = nullptr;
    QLineEdit* valueText_ = nullptr;
    QPushButton* readCmd_ = nullptr;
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
