/*
 * Builds the main window with its dialog engine, first-level modal window and document list
 * windows plugged in, then starts it through Main. It runs the window loop for as long as start-up
 * left windows loaded. The exit code follows the start-up result: 0 for a running, closed or
 * windowless start, and 1 for ProgramEnded or any unlisted value.
 */
#include "program/program.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "program/dialogengine/main_panel_engine.h"
#include "program/lists/windows/document_windows.h"
#include "program/mainwindow/framework.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/lists/windows/list_windows.h"

namespace kav::program {

Program::Program() {
  // Each neighbour is created here and handed to the Framework; the document windows wrap the wall
  // list windows.
  Neighbours neighbours;
  neighbours.engine = std::make_shared<MainPanelEngine>();
  neighbours.modal = std::make_shared<FirstLevelModalWindow>();
  neighbours.lists = std::make_shared<documents::DocumentWindows>(std::make_shared<walllists::WallListWindows>());
  framework_ = std::make_unique<Framework>(neighbours);
}

Program::~Program() = default;

StartupResult Program::start(const StartupOptions& options) { return Main(*framework_, options); }

int runProgram(const StartupOptions& options) {
  Program program;
  StartupResult started;
  {
    // The helper's block ends with start-up, so it is gone before the result is read or the loop
    // runs.
    forms::OneHelperThread firstPaint;
    started = program.start(options);
  }
  switch (started) {
    case StartupResult::Running:
      // The program ends with its windows, however they were unloaded.
      if (forms::Form::loadedForms().empty()) return 0;
      forms::Form::setEndLoopWithLastWindow(true);
      // For start-up measurements: leave as soon as the window is up, and
      // say that it was, so that a measurement knows what it timed.
      if (std::getenv("KAV_QUIT_AFTER_START")) {
        // A zero-delay timer fires only once the event loop runs; it reports at most one visible
        // form, then quits.
        QTimer::singleShot(0, qApp, [] {
          for (forms::Form* form : forms::Form::loadedForms())
            if (form->visible()) {
              std::fputs("window shown\n", stdout);
              std::fflush(stdout);
              break;
            }
          QCoreApplication::quit();
        });
      }
      return QApplication::exec();
    case StartupResult::Closed: return 0;
    case StartupResult::NoWindow: return 0;
    case StartupResult::ProgramEnded: return 1;
  }
  return 1;
}

}  // namespace kav::program
