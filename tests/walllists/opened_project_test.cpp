// A project saved and opened again from its file, as "Datei", "Öffnen..."
// opens it: each of its lists is the list of the project it was saved from,
// also where a wall's name is set smaller for its column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/startup/dialog_defaults.h"
#include "tests/program/main_window_stub.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

class OpenedProject : public testing::DemoLists {};

TEST_F(OpenedProject, ItsListsAreThoseOfTheProjectItWasSavedFrom) {
  // Every dialog with its defaults, as the program starts: the wall numbers
  // printed as "W-1".
  program::testing::MainWindowStub mainWindow;
  program::SetAllDialogsNewDefault(mainWindow);
  threeWalls();
  enterWall(2, 1200, 1150, 18, 1, "Untergeschossdusche");  // narrower than the name's column
  prices("19", "10", "50");
  const char* const kinds[] = {"Ausschreibung", "Kalkulation", "Material", "Details"};
  std::vector<std::string> inPlace;
  for (const char* kind : kinds) {
    build(kind);
    inPlace.push_back(doc.rtfText());
  }
  build("Ausschreibung");
  ASSERT_EQ(cell(1, 1), "W-1");
  // The name's type is set smaller in its cell.
  const int named = rowOf(2, "Untergeschossdusche");
  ASSERT_GT(named, 0);
  const textdoc::Table& list = *doc.findTable(integerOf(mainText("TabellenID")));
  const auto size = [&](int row) {
    return list.rows[static_cast<size_t>(row - 1)].cells[1].paragraphs.front().inlines.front().format.halfPoints;
  };
  EXPECT_LT(size(named), size(1));
  const std::string file = (root / "Projekt.qdl").string();
  ui.queueFile(file);
  act(-2, "ActionQDLDateiSpeichern");
  act(-2, "ActionNeu");
  ASSERT_EQ(mainCount("Material"), 0) << "a new project";
  ui.queueFile(file);
  act(-2, "ActionLaden");
  container().call("Load", {std::string()});
  ASSERT_EQ(mainCount("Material"), 4);
  for (size_t k = 0; k < std::size(kinds); ++k) {
    SCOPED_TRACE(kinds[k]);
    build(kinds[k]);
    EXPECT_EQ(doc.rtfText(), inPlace[k]);
  }
}

}  // namespace
}  // namespace kav::walllists
