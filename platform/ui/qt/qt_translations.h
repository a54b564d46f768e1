#pragma once
// Qt's own texts (file, printer and message dialogs, standard buttons) in the
// program's language, German, whatever the system locale: the windows around
// them speak German too. Numbers and dates keep following the regional
// settings; only the words change.

#include <QLocale>

namespace kav::ui {

// Loads Qt's German translations into the application; false when they are
// not installed (the dialogs then speak English).
bool installQtTranslations();
// Loads Qt's translations for `locale`; false when there are none for it.
bool installQtTranslations(const QLocale& locale);

}  // namespace kav::ui
