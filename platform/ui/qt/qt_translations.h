#pragma once
// Qt's own texts (file, printer and message dialogs, standard buttons) in the
// language of the system locale.

#include <QLocale>

namespace kav::ui {

// Loads Qt's translations for `locale` (the system locale unless told) into
// the application; false when there are none for it (the dialogs then speak
// English).
bool installQtTranslations(const QLocale& locale = QLocale::system());

}  // namespace kav::ui
