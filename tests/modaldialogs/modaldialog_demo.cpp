// A dialog of the demo edition in the first-level modal window, opened as
// the main window opens it, saved as a picture and closed again:
//   xvfb-run -a tests-bin/modaldialog_demo shot.png [dialog [program folder]]
// The dialog defaults to the clerk dialog 93. Messages go to standard error
// instead of boxes. Not a test.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <iostream>

#include "platform/forms/application.h"
#include "platform/ui/recording_ui.h"
#include "program/dialogengine/main_panel_engine.h"
#include "program/mainwindow/framework.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/startup.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  kav::forms::useDialogFont();
  const std::string shot = argc > 1 ? argv[1] : "modaldialog.png";
  const int dialog = argc > 2 ? std::atoi(argv[2]) : 93;
  kav::program::StartupOptions options;
  options.programFolder = argc > 3 ? argv[3] : KAV_DEMO_PROGRAM_DIR;

  kav::ui::RecordingUi ui;
  ui.onMessage([](const kav::ui::MessageRequest& m) { std::cerr << "Meldung: " << m.text << "\n"; });
  kav::ui::ScopedHostUi scope(ui);

  auto modal = std::make_shared<kav::program::FirstLevelModalWindow>();
  kav::program::Neighbours neighbours;
  neighbours.engine = std::make_shared<kav::program::MainPanelEngine>();
  neighbours.modal = modal;
  kav::program::Framework frame(neighbours);
  QTimer::singleShot(1500, [&] {
    kav::program::ModalDialog& w = modal->window();
    QTimer::singleShot(800, [&] {
      if (w.isLoaded()) {
        std::cerr << "Titel: " << w.caption() << "\n";
        bool saved = w.window()->grab().save(QString::fromStdString(shot));
        std::cerr << (saved ? "gespeichert: " : "nicht gespeichert: ") << shot << "\n";
        w.unload();
      } else {
        std::cerr << "Dialog " << dialog << " ist nicht modal geöffnet\n";
      }
    });
    kav::program::app().CurrentDialogID = dialog;
    frame.SetDialog();
    QTimer::singleShot(0, &application, &QApplication::quit);
    frame.unload();
  });
  auto result = kav::program::Main(frame, options);
  if (result == kav::program::StartupResult::Running) application.exec();
  return 0;
}
