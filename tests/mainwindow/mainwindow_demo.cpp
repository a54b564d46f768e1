// The demo edition's main window, started as the program starts it, saved
// as a picture and closed again:
//   xvfb-run -a tests-bin/mainwindow_demo shot.png [program folder]
// Messages go to standard error instead of boxes. Not a test.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <iostream>

#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/startup.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::string shot = argc > 1 ? argv[1] : "mainwindow.png";
  kav::program::StartupOptions options;
  options.programFolder = argc > 2 ? argv[2] : KAV_DEMO_PROGRAM_DIR;

  kav::ui::RecordingUi ui;
  ui.onMessage([](const kav::ui::MessageRequest& m) { std::cerr << "Meldung: " << m.text << "\n"; });
  kav::ui::ScopedHostUi scope(ui);

  kav::program::Framework frame;
  QTimer::singleShot(1500, [&] {
    if (QWidget* w = frame.isLoaded() ? frame.window() : nullptr) {
      bool saved = w->grab().save(QString::fromStdString(shot));
      std::cerr << (saved ? "gespeichert: " : "nicht gespeichert: ") << shot << "\n";
    }
    QTimer::singleShot(0, &application, &QApplication::quit);
    frame.unload();
  });
  auto result = kav::program::Main(frame, options);
  if (result == kav::program::StartupResult::Running) application.exec();
  return 0;
}
