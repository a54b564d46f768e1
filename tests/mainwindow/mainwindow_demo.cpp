// The demo edition's main window, started as the program starts it, saved
// as a picture and closed again:
//   xvfb-run -a tests-bin/mainwindow_demo shot.png [project.qdl [program folder]]
// With a project file the demo saves the new project there through the
// menu's "Speichern unter" and loads it again through "Öffnen" before the
// picture is taken. Messages go to standard error instead of boxes. Not a test.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <iostream>

#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"
#include "platform/forms/application.h"
#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/startup.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  kav::forms::useDialogFont();
  const std::string shot = argc > 1 ? argv[1] : "mainwindow.png";
  kav::program::StartupOptions options;
  const std::string project = argc > 2 ? argv[2] : "";
  options.programFolder = argc > 3 ? argv[3] : KAV_DEMO_PROGRAM_DIR;

  kav::ui::RecordingUi ui;
  ui.onMessage([](const kav::ui::MessageRequest& m) { std::cerr << "Meldung: " << m.text << "\n"; });
  kav::ui::ScopedHostUi scope(ui);

  kav::program::Framework frame;
  // Runs the menu tool with `key`, as a click would.
  auto runTool = [&](const char* key) {
    kav::controls::Bar* bar = frame.ActiveBar21();
    for (int i = 0; bar && i < bar->toolCount(); ++i) {
      if (bar->toolAt(i)->commandKey() == key) {
        frame.ActiveBar21_Command(*bar->toolAt(i));
        return;
      }
    }
    std::cerr << "kein Menüeintrag " << key << "\n";
  };
  QTimer::singleShot(1500, [&] {
    if (!project.empty() && frame.isLoaded()) {
      ui.queueFile(project);
      runTool("SpeichernUnter");
      ui.queueFile(project);
      runTool("Laden");
      std::cerr << "Titel: " << frame.caption() << "\n";
    }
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
