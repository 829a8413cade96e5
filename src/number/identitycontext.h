#pragma once
// The identity reader's port context: the start window's `icom` and `addr`, which the
// reader windows take when they open. Its ports open before they empty their buffers.

#include "portwindow/portcontext.h"

namespace corvane {

class IdentityContext final : public PortContext {
  public:
    IdentityContext(Clock& clock, SerialLineFactory lines, Dialogs& dialogs)
        : PortContext(clock, std::move(lines), dialogs, SendVariant{.opensBeforeClearing = true}) {}
};

}  // namespace corvane
