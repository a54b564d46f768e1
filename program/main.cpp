// kavPlanora: the program's entry point. Start-up runs in Main; with a
// modeless main window the program then lives in the window system's loop
// until its windows are unloaded.

#include <QApplication>

#include "platform/base/allocator.h"
#include "platform/forms/application.h"
#include "platform/ui/qt/qt_host_ui.h"
#include "platform/ui/qt/qt_translations.h"
#include "program/program.h"

int main(int argc, char** argv) {
  kav::setUpProgramHeap();
  QApplication application(argc, argv);
  QApplication::setApplicationName("kavPlanora");
  kav::forms::useDialogFont();
  kav::ui::installQtTranslations();
  kav::ui::QtHostUi ui;
  kav::ui::ScopedHostUi scope(ui);
  kav::program::StartupOptions options;
  options.editionSwitch = KAV_EDITION_SWITCH;
  return kav::program::runProgram(options);
}
