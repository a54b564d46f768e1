// A manufacturer whose main window is modal (Framework.MainDialogModal): the
// start shows the window modally and ends when it closes, with the servers
// released and no window left; without the current price database the user
// is told once the window has closed and chooses one, which the next start
// finds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <filesystem>

#include "platform/forms/form.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

const char* const kDialogDb = "OL/OL.mdb";
const char* const kMissing = "Keine Preisdatenbank vorhanden!";

// The demo edition with a modal main window.
void makeMainWindowModal(const ProgramFolder& folder) {
  execute(folder / kDialogDb, "UPDATE Framework SET MainDialogModal = -1;");
}

// Starts the program, runs `act` in the modal main window and returns what
// start-up gave once the window has closed.
program::StartupResult startAndUse(RunningProgram& program, const std::function<void(Window&)>& act) {
  program::StartupResult started = program::StartupResult::NoWindow;
  inModal([&] { started = program.start(); }, act);
  return started;
}

bool noWindowLoaded() { return forms::Form::loadedForms().empty(); }

// Starts the program; each act runs in the next modal window that comes up
// (each closes its window). The number of acts that ran.
size_t startAndUseEach(RunningProgram& program, const std::vector<std::function<void(Window&)>>& acts) {
  size_t next = 0;
  QPointer<QWidget> last;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (next >= acts.size() || !top || !top->isVisible() || (last && last->isVisible())) return;
    last = top;
    Window w(top);
    acts[next++](w);
  });
  watch.start();
  program.start();
  return next;
}

TEST(ModalMainFlow, TheStartRunsUntilTheModalMainWindowCloses) {
  ProgramFolder folder;
  makeMainWindowModal(folder);
  RunningProgram program(folder);
  std::string caption;
  const fs::path project = folder / "Halle.qdl";
  const auto started = startAndUse(program, [&](Window& main) {
    caption = main.caption();
    inModal([&] { main.click("Neue Wand"); },
            [&](Window& w) {
              w.typeOver("Wandbreite (mm):", "1500");
              w.click("Übernehmen");
            });
    // Ending with a planned wall asks; the project is saved first.
    program.ui().queueAnswer(ui::Answer::Yes);
    program.ui().queueFile(project.string());
    main.chooseMenu("Datei", "Beenden");
  });
  EXPECT_EQ(started, program::StartupResult::Closed);
  EXPECT_EQ(caption, "Orlando Vorwandplaner - Unbenannt");
  EXPECT_TRUE(noWindowLoaded());
  EXPECT_TRUE(program::app().DialogContainer.isNothing()) << "the servers outlived the program's windows";
  EXPECT_NE(fileText(project).find("1500"), std::string::npos) << fileText(project);
  EXPECT_EQ(program.messages(), std::vector<std::string>{"Wollen Sie das Programm wirklich beenden ?"});
}

// Message 4 and the price-database dialog follow the closed window; the
// process ends with exit code 0 and the chosen database is the next start's.
TEST(ModalMainFlow, WithoutItsPriceDatabaseTheUserChoosesOneOnceTheWindowHasClosed) {
  ProgramFolder folder;
  makeMainWindowModal(folder);
  fs::remove(folder / "OL/Preise/Preisliste2026.mdb");
  ChildRun run = runChild(folder, "close-choose-price", 30000);
  EXPECT_TRUE(run.ended) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const size_t closed = run.output.find("sent close-choose-price");
  const size_t told = run.output.find(std::string("message: ") + kMissing);
  const size_t asked = run.output.find("dialog Kalkulationsgrundlagen");
  EXPECT_NE(closed, std::string::npos) << run.output;
  EXPECT_TRUE(told != std::string::npos && told > closed) << run.output;
  EXPECT_TRUE(asked != std::string::npos && asked > told) << run.output;
  EXPECT_EQ(queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = 1167"), "Preisliste2025");

  RunningProgram program(folder);
  EXPECT_EQ(startAndUse(program, [](Window& main) { main.widget()->close(); }), program::StartupResult::Closed);
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
  EXPECT_TRUE(noWindowLoaded());
}

// A price dialog without a window of its own is shown in the main window's
// panel: the window comes up once more for it.
TEST(ModalMainFlow, APriceDialogWithoutAWindowOfItsOwnShowsInTheMainWindowOnceMore) {
  ProgramFolder folder;
  makeMainWindowModal(folder);
  fs::remove(folder / "OL/Preise/Preisliste2026.mdb");
  execute(folder / kDialogDb, "UPDATE Dialog SET WindowCaption = '' WHERE DialogID = 92;");
  RunningProgram program(folder);
  std::string offered;
  const size_t acted = startAndUseEach(program, {[](Window& main) { main.widget()->close(); },
                                                 [&](Window& main) {
                                                   offered = Window::text(main.fieldBeside("aktuelle Datenbank:"));
                                                   main.widget()->close();
                                                 }});
  EXPECT_EQ(acted, 2u);
  EXPECT_EQ(offered, "Preisliste2026");
  ASSERT_EQ(program.messages().size(), 1u);
  EXPECT_EQ(program.messages()[0].rfind(kMissing, 0), 0u) << program.messages()[0];
  EXPECT_TRUE(noWindowLoaded());
}

}  // namespace
}  // namespace kav::flow
