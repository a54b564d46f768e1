// kavPlanora: the program's entry point. Start-up runs in Main; with a
// modeless main window the program then lives in the window system's loop.

#include <QApplication>
#include <QTimer>

#include <cstdlib>

#include "platform/base/regional.h"
#include "platform/forms/application.h"
#include "platform/ui/qt/qt_host_ui.h"
#include "platform/ui/qt/qt_translations.h"
#include "program/dialogengine/main_panel_engine.h"
#include "program/mainwindow/framework.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/startup.h"
#include "program/walllists/list_windows.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("kavPlanora");
  kav::forms::useDialogFont();
  kav::ui::installQtTranslations();
  kav::ui::QtHostUi ui;
  kav::ui::ScopedHostUi scope(ui);

  kav::program::Neighbours neighbours;
  neighbours.engine = std::make_shared<kav::program::MainPanelEngine>();
  neighbours.modal = std::make_shared<kav::program::FirstLevelModalWindow>();
  neighbours.lists = std::make_shared<kav::walllists::WallListWindows>();
  kav::program::Framework framework(neighbours);
  kav::program::StartupOptions options;
  options.editionSwitch = KAV_EDITION_SWITCH;
  switch (kav::program::Main(framework, options)) {
    case kav::program::StartupResult::Running:
      // For start-up measurements: leave as soon as the window is up.
      if (std::getenv("KAV_QUIT_AFTER_START")) QTimer::singleShot(0, &application, &QApplication::quit);
      return application.exec();
    case kav::program::StartupResult::Closed: return 0;
    case kav::program::StartupResult::NoWindow: return 0;
    case kav::program::StartupResult::ProgramEnded: return 1;
  }
  return 1;
}
