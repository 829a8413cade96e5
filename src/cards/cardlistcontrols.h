#pragma once
// The controls of the card-issuing window, shared by the files of its handlers.

#include "cards/cardlistconsole.h"
#include "gui/linelist.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>

namespace corvane {

struct CardListConsole::Controls {
    QLineEdit* addrText;
    QLineEdit* commandText;
    QLineEdit* backText;
    QLineEdit* cardnoText;
    QLineEdit* numText;
    QLineEdit* allnumText;
    QLineEdit* cardnumText;
    QLineEdit* worknumText;
    QLineEdit* nameText;
    QCheckBox* cardincCheck;
    QCheckBox* incCheck;
    QLineEdit* pcpointText;
    QLineEdit* kjnpointText;
    QLineEdit* timernumText;
    QLineEdit* outText;
    QProgressBar* outProgressBar;
    LineList* errorList;
    QLineEdit* errorText;
    LineList* pcList;
    QLineEdit* pclistnumText;
    LineList* addList;
};

}  // namespace corvane
