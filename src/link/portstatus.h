#pragma once
#include "common/text.h"

#include <QString>

namespace corvane {

// The status-bar text of a window once it has opened its port, in the form fixed
// for that window.
enum class PortStatusForm {
    Long,            // "COM2 ok "
    LongWithBlank,   // "COM 2 ok "
    ShortWithBlank,  // " 2ok "
    Short,           // "2ok "
};

inline QString portStatusText(PortStatusForm form, int com) {
    switch (form) {
        case PortStatusForm::Long:
            return "COM" + plainNumberText(com) + " ok ";
        case PortStatusForm::LongWithBlank:
            return "COM" + signedNumberText(com) + " ok ";
        case PortStatusForm::ShortWithBlank:
            return signedNumberText(com) + "ok ";
        case PortStatusForm::Short:
            break;
    }
    return plainNumberText(com) + "ok ";
}

}  // namespace corvane
