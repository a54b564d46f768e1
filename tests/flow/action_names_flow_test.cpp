// The actions a manufacturer's action library receives when the user saves,
// ends and loads: the demo program with the recording test library in place
// of the demo library, driven by the menu, the button bar and the close box.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/dialogcontainer/container_fixture.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

class ActionNamesFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    library = folder / "OL" / "libkavtestaction.so";
    fs::copy_file(container::testing::recordingLibrary(), library);
    execute(folder / "OL/OL.mdb", "UPDATE Framework SET ActionDLLName = 'libkavtestaction.so'");
    // A manufacturer whose menu saves as through the program's own command.
    execute(folder / "OL/OL.mdb", "UPDATE MenuBar SET Action = 'Speichern_unter' WHERE Caption = 'Speichern &unter...'");
    // The library names the project file on every save and load.
    setenv("RECORDING_PROJECT_FILE", "Haus.qdl", 1);
    program = std::make_unique<RunningProgram>(folder);
    ASSERT_EQ(program->start(), program::StartupResult::Running);
    main = std::make_unique<Window>(program->mainWindow());
    // Held loaded here, the library keeps its record when the program ends.
    held = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(held, nullptr);
    sent();
  }
  void TearDown() override {
    program.reset();
    if (held) dlclose(held);
    unsetenv("RECORDING_PROJECT_FILE");
  }

  // The names of the actions sent for the main window since the last call.
  std::vector<std::string> sent() {
    const std::string prefix = "Action(0, -2, ";
    std::vector<std::string> names;
    for (const std::string& line : container::testing::recordedCalls(library.string())) {
      if (line.rfind(prefix, 0) == 0) names.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
    }
    container::testing::clearRecordedCalls(library.string());
    return names;
  }

  // A click on the button-bar button with the tool tip `tip`.
  void clickBarButton(const std::string& tip) {
    for (QAbstractButton* b : main->widget()->findChildren<QAbstractButton*>()) {
      if (b->isVisible() && b->toolTip().toStdString() == tip) return main->click(b);
    }
    ADD_FAILURE() << "no button \"" << tip << "\"";
  }

  // Changes the project the way a user does: the price settings accepted.
  void changeTheProject() {
    inModal([&] { main->clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& w) { w.click("Übernehmen"); });
    sent();
  }

  // Names the project through "Speichern unter...".
  void nameTheProject() {
    main->chooseMenu("Datei", "Speichern unter...");
    ASSERT_NE(main->caption().find("[Haus.qdl]"), std::string::npos) << main->caption();
    sent();
  }

  using Names = std::vector<std::string>;
  ProgramFolder folder;
  fs::path library;
  void* held = nullptr;
  std::unique_ptr<RunningProgram> program;
  std::unique_ptr<Window> main;
};

TEST_F(ActionNamesFlow, SavingFromTheMenuAndTheButtonBar) {
  // The button bar saves an untitled project as "Speichern unter..." does.
  clickBarButton("Projekt speichern");
  EXPECT_EQ(sent(), Names{"ActionQDLDateiSpeichern"});
  EXPECT_NE(main->caption().find("[Haus.qdl]"), std::string::npos) << main->caption();
  clickBarButton("Projekt speichern");
  EXPECT_EQ(sent(), Names{"ActionSpeichern"});
  main->chooseMenu("Datei", "Speichern unter...");
  EXPECT_EQ(sent(), Names{"ActionQDLDateiSpeichern"});
}

TEST_F(ActionNamesFlow, TheMenusSaveSendsItsOwnActionAlsoForAnUntitledProject) {
  main->chooseMenu("Datei", "Speichern");
  EXPECT_EQ(sent(), Names{"ActionSpeichern"});
  // The project now has its file: the button bar saves there.
  EXPECT_NE(main->caption().find("[Haus.qdl]"), std::string::npos) << main->caption();
  clickBarButton("Projekt speichern");
  EXPECT_EQ(sent(), Names{"ActionSpeichern"});
}

TEST_F(ActionNamesFlow, EndingFromTheMenuSavesThroughTheSaveQuestionAction) {
  nameTheProject();
  changeTheProject();
  program->ui().queueAnswer(ui::Answer::Yes);
  main->chooseMenu("Datei", "Beenden");
  EXPECT_EQ(sent(), Names{"ActionQDLDateiSpeichern"});
  EXPECT_FALSE(program->mainWindowLoaded());
}

TEST_F(ActionNamesFlow, TheCloseBoxSavesThroughTheSaveQuestionAction) {
  nameTheProject();
  changeTheProject();
  program->ui().queueAnswer(ui::Answer::Yes);
  main->widget()->close();
  EXPECT_EQ(sent(), Names{"ActionQDLDateiSpeichern"});
  EXPECT_FALSE(program->mainWindowLoaded());
}

TEST_F(ActionNamesFlow, NewAndLoadSaveFirstThenSendTheirOwnActions) {
  changeTheProject();
  program->ui().queueAnswer(ui::Answer::Yes);
  main->chooseMenu("Datei", "Neu");
  EXPECT_EQ(sent(), (Names{"ActionQDLDateiSpeichern", "ActionNeu"}));

  changeTheProject();
  program->ui().queueAnswer(ui::Answer::No);
  main->chooseMenu("Datei", "Öffnen...");
  EXPECT_EQ(sent(), (Names{"ActionLaden", "ActionQDLDateiOffen"}));
  EXPECT_NE(main->caption().find("[Haus.qdl]"), std::string::npos) << main->caption();

  changeTheProject();
  program->ui().queueAnswer(ui::Answer::Yes);
  clickBarButton("Projekt laden");
  EXPECT_EQ(sent(), (Names{"ActionQDLDateiSpeichern", "ActionLaden", "ActionQDLDateiOffen"}));
}

}  // namespace
}  // namespace kav::flow
