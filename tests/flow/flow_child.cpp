// The program as a process of its own, for the flows that end it: main's run
// in the program folder given, with a recording host UI service that prints
// every message box, and once the main window is up in the program's loop,
// the scenario's input events (see runChild in flow.h).

#include <QApplication>
#include <QWidget>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/ui/recording_ui.h"
#include "program/program.h"
#include "tests/flow/flow.h"

namespace {

kav::forms::Form* shownMainWindow() {
  for (kav::forms::Form* f : kav::forms::Form::loadedForms()) {
    if (f->name() == "Framework" && f->visible()) return f;
  }
  return nullptr;
}

bool act(const std::string& scenario, kav::flow::Window& main) {
  if (scenario == "escape") {
    main.press(Qt::Key_Escape);
  } else if (scenario == "menu-exit") {
    main.chooseMenu("Datei", "Beenden");
  } else if (scenario == "menu-keys") {
    main.press(Qt::Key_D, Qt::AltModifier);
    main.press(Qt::Key_B);
  } else if (scenario == "shortcut") {
    main.press(Qt::Key_F4, Qt::AltModifier);
  } else if (scenario == "close") {
    main.widget()->close();
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: flow_child PROGRAM_FOLDER SCENARIO\n");
    return 2;
  }
  kav::forms::useDialogFont();
  kav::ui::RecordingUi ui;
  ui.onMessage([](const kav::ui::MessageRequest& r) { std::printf("message: %s\n", r.text.c_str()); });
  kav::ui::ScopedHostUi scope(ui);
  std::string scenario = argv[2];

  QTimer driver;
  driver.setInterval(20);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    // Only in the program's own loop, not in a pass of start-up.
    if (QThread::currentThread()->loopLevel() != 1 || QApplication::activeModalWidget()) return;
    kav::forms::Form* main = shownMainWindow();
    if (!main) return;
    driver.stop();
    kav::flow::Window window(main->window());
    if (!act(scenario, window)) {
      std::printf("unknown scenario %s\n", scenario.c_str());
      QCoreApplication::exit(3);
      return;
    }
    std::printf("sent %s\n", scenario.c_str());
    std::fflush(stdout);
  });
  driver.start();

  kav::program::StartupOptions options;
  options.programFolder = argv[1];
  int code = kav::program::runProgram(options);
  std::printf("ended %d\n", code);
  return code;
}
