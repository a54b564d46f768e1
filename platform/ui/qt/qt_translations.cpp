/*
 * Loads Qt's own "qt" translation files from Qt's translations folder into the running
 * application.
 */
#include "platform/ui/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kav::ui {

bool installQtTranslations(const QLocale& locale) {
  // Parented to the application so it lives as long as the application; deleted again if loading
  // fails.
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

// Always German, whatever the system locale.
bool installQtTranslations() { return installQtTranslations(QLocale(QLocale::German, QLocale::Germany)); }

}  // namespace kav::ui
