#pragma once
// The identity reader's start window `number`: pick the COM port and the machine,
// run a link test, and, once a machine answered it correctly, open the two readers.

#include "number/identitycontext.h"
#include "portwindow/toolwindow.h"

#include <QByteArray>

#include <memory>

namespace corvane {

class IdentityToolMain final : public ToolWindow {
  public:
    // `serialReader` and `oemReader` are the windows its two reader buttons open.
    IdentityToolMain(IdentityContext& context, Form& serialReader, Form& oemReader);
    ~IdentityToolMain() override;

  protected:
    void loadControls(QWidget* central) override;
    void receive(const Reply& reply) override;

  private:
    struct Controls;

    void linkTest();
    void openReader(Form& reader);

    Form& serialReader_;
    Form& oemReader_;
    FormControls<Controls> ui_{*this};
};

}  // namespace corvane
