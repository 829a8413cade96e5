#pragma once
// The identity reader's start window `number`: pick the COM port and the machine,
// run a link test, and, once a machine answered it correctly, open the two readers.

#include "gui/form.h"
#include "number/identitycontext.h"

#include <QByteArray>

#include <memory>

namespace corvane {

class IdentityToolMain final : public Form {
  public:
    // `serialReader` and `oemReader` are the windows its two reader buttons open.
    IdentityToolMain(IdentityContext& context, Form& serialReader, Form& oemReader);
    ~IdentityToolMain() override;

  protected:
    void load(QMainWindow* window) override;
    void unload() override;

  private:
    struct Controls;

    void linkTest();
    void linkReply(const QByteArray& reply);
    void openReader(Form& reader);

    IdentityContext& ctx_;
    Form& serialReader_;
    Form& oemReader_;
    std::unique_ptr<Controls> ui_;
};

}  // namespace corvane
