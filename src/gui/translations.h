#pragma once
// Qt's own texts (message-box buttons, the file dialog) in the user's language.

#include <QLocale>

namespace corvane {

// Loads Qt's translations for `locale` into the running application, from the folder
// Qt was installed with; false when there are none for it (the texts stay English).
bool installQtTranslations(const QLocale& locale = QLocale::system());

}  // namespace corvane
