// Saving the project: a cancelled file choice is no error and keeps the
// project changed; a save that fails says so once, with the file and why.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

// Changes the project the way a user does: the price settings accepted.
void changeTheProject(Window& main) {
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& w) { w.click("Übernehmen"); });
}

class ProjectFlow : public StartedProgramTest {};

TEST_F(ProjectFlow, ACancelledSaveAsIsNoErrorAndTheProjectStaysChanged) {
  changeTheProject(*main);
  std::string caption = main->caption();
  program->ui().queueFile(std::nullopt);
  main->chooseMenu("Datei", "Speichern unter...");
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
  EXPECT_EQ(main->caption(), caption);
  // Closing still asks about the changes.
  program->ui().queueAnswer(ui::Answer::No);
  main->widget()->close();
  EXPECT_EQ(program->messages(), std::vector<std::string>{"Wollen Sie die Änderungen speichern ?"});
  EXPECT_FALSE(program->mainWindowLoaded());
}

TEST_F(ProjectFlow, ASaveThatFailsSaysSoOnceWithTheFileAndTheCause) {
  changeTheProject(*main);
  std::string file = (folder / "fehlt" / "Projekt.qdl").string();
  program->ui().queueFile(file);
  main->chooseMenu("Datei", "Speichern unter...");
  EXPECT_EQ(program->messages(), std::vector<std::string>{"Die Projektdatei konnte nicht geschrieben werden:\n" + file +
                                                         "\nDer Ordner existiert nicht."});
  EXPECT_FALSE(std::filesystem::exists(file));
}

// "< Zurück" and "Weiter >" start as a new project leaves them: the first
// node has no node before it.
TEST_F(ProjectFlow, TheNavigationButtonsStartAsAfterNew) {
  auto enabled = [&] {
    return std::vector<bool>{main->find("< Zurück")->isEnabled(), main->find("Weiter >")->isEnabled()};
  };
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true}));
  main->chooseMenu("Datei", "Neu");
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace kav::flow
