// The demo action library driven through the container, as the program
// drives it: a wall entered in dialog 20 yields the project lists, a saved
// and loaded project gives the same store, a damaged file changes nothing.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dialogcontainer/canvas.h"
#include "editions/OL/action/project_file.h"
#include "program/lists/frame/limits.h"
#include "tests/dialogcontainer/container_fixture.h"
#include "tests/editions/demo_wall.h"
#include "tests/file_text.h"
#include "tests/editions/edition_db.h"

namespace kav::editiontest {
namespace {

namespace fs = std::filesystem;
using container::testing::ContainerTest;
using Lines = std::vector<std::string>;
using testfiles::fileText;

class DemoLibrary : public ContainerTest {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kav_olaction_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    open();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Loads the library into the fixture's container; the dialog database
  // path names the scratch folder, where the wall pictures go.
  void open() {
    ASSERT_TRUE(call("SetActionDLL", {manufacturerFolder() + "OLAction.so"}).boolean());
    call("SetdataBase", {(dir_ / "OL.mdb").string()});
  }
  bool act(int32_t dialog, const std::string& name) { return call("Action", {1, dialog, name}).boolean(); }
  Lines list(int32_t dialog, int32_t element, const std::string& name) {
    Lines values;
    for (int32_t i = 0, n = count(dialog, element, name); i < n; ++i) values.push_back(get(dialog, element, name, i));
    return values;
  }
  // Enters values into dialog 20 as its window does: values first, then
  // the element's action.
  void enterValues(int32_t type, int32_t width, int32_t height, int32_t planking, int32_t walls,
                   const std::string& name) {
    for (const DialogEntry& e : demoWallEntries(type, width, height, planking, walls, name))
      set(20, e.element, e.name, e.value);
    ASSERT_TRUE(act(20, "Action206"));
  }
  // A new wall as the tree opens dialog 20 for it, entered and accepted.
  void enterWall(int32_t type, int32_t width, int32_t height, int32_t planking, int32_t walls, const std::string& name) {
    ASSERT_TRUE(act(20, "Action20"));
    enterValues(type, width, height, planking, walls, name);
    ASSERT_TRUE(act(20, "Action225"));  // "Übernehmen"
  }
  void twoWalls() {
    ASSERT_TRUE(act(-2, "ActionStart"));
    enterWall(1, 1200, 1150, 18, 2, "Bad OG");
    enterWall(5, 2400, 2600, 25, 1, "Gäste-WC");
  }
  // A new project of one wall; `before` is its material list, which a
  // refused load must leave as it is.
  void startAnotherProject(Lines* before) {
    ASSERT_TRUE(act(-2, "ActionNeu"));
    enterWall(3, 900, 1200, 0, 1, "Urinal");
    *before = list(-2, 0, "Material");
  }
  std::string path(const std::string& file) const { return (dir_ / file).string(); }
  // Writes a list into the store as a client does, value by value.
  void setAll(int32_t dialog, int32_t element, const std::string& name, const Lines& values) {
    for (size_t i = 0; i < values.size(); ++i) set(dialog, element, name, values[i], i == 0 ? 0 : 1);
  }
  // Loading `text` from the file `name` is refused as a damaged file, or
  // naming what it holds (`told`, the reason after the file's name), and
  // leaves the walls as `before` and the project without a file name.
  void expectLoadRefused(const std::string& name, const std::string& text, const Lines& before,
                         const std::string& told = "") {
    std::ofstream(path(name), std::ios::binary | std::ios::trunc) << text;
    ui.clear();
    ui.queueFile(path(name));
    EXPECT_FALSE(act(-2, "ActionLaden"));
    EXPECT_EQ(list(-2, 0, "Material"), before);
    EXPECT_EQ(get(-2, 0, "DateiName"), "");
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    if (told.empty())
      EXPECT_NE(ui.messageTexts()[0].find("beschädigt"), std::string::npos) << ui.messageTexts()[0];
    else
      EXPECT_EQ(ui.messageTexts()[0], "Das Projekt kann nicht geöffnet werden:\n" + path(name) + "\n" + told +
                                          "\nDas geöffnete Projekt bleibt unverändert.");
  }

  fs::path dir_;
};

TEST_F(DemoLibrary, StartDisablesTheListCommandsOfAnEmptyProject) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "0");
  EXPECT_EQ(get(-2, 16, "MenubarToolEnabled"), "0");
  EXPECT_EQ(get(-2, 4, "cmdButtonBarButtonEnabled"), "0");
  EXPECT_EQ(count(-2, 0, "Material"), 0);
  EXPECT_FALSE(act(-2, "ActionUnbekannt"));
}

// "Feuchtraum-Ausführung" ticked on a planked wall adds the sealing set to
// the wall's articles and the accessories; unticked, "not decided" (its
// third state) or on an unplanked wall it adds nothing.
TEST_F(DemoLibrary, AWetRoomSealsAPlankedWall) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  const struct {
    int32_t planking;
    const char* wetRoom;
    bool sealed;
  } cases[] = {{18, "1", true}, {25, "1", true}, {18, "0", false}, {18, "2", false}, {0, "1", false}};
  int32_t wall = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.planking) + " " + c.wetRoom);
    ASSERT_TRUE(act(20, "Action20"));
    enterValues(1, 1200, 1150, c.planking, 1, "Bad");
    set(20, 219, "Value", c.wetRoom);
    ASSERT_TRUE(act(20, "Action219"));
    ASSERT_TRUE(act(20, "Action225"));
    ++wall;
    const Lines articles = list(-2, wall, "ArtikelWand");
    EXPECT_EQ(std::find(articles.begin(), articles.end(), "40;1;") != articles.end(), c.sealed);
  }
  const Lines accessories = list(-2, 0, "SummenZubehör");
  EXPECT_NE(std::find(accessories.begin(), accessories.end(), "40;2;"), accessories.end());
}

TEST_F(DemoLibrary, AWallYieldsTheProjectListsInTheirFormats) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  enterWall(1, 1200, 1150, 18, 2, "Bad OG");
  // Wall type; planking; wall number; two header texts; count; dimensions
  // in the order of the wall type's captions.
  EXPECT_EQ(list(-2, 0, "Material"), Lines{"1;18;1;Bad OG;1200 x 1150 mm;2;1200;1200;1150;150;1120;"});
  // 3 uprights: profile 2 x 1200 + 3 x 1150 mm, ordered in whole metres;
  // 1,38 m²: one board of 1,5 m²; filler (0,69 kg) and tape (4,7 m) in
  // whole kilograms and metres.
  EXPECT_EQ(list(-2, 1, "MaterialWand"),
            (Lines{"1;6000;", "2;6;", "3;5;", "4;3;", "6;1;", "36;1;", "37;1,00;", "138;5,00;"}));
  EXPECT_EQ(list(-2, 1, "ModuleWand"), Lines{"10;1;"});
  EXPECT_EQ(list(-2, 1, "ZusatzModuleWand"), (Lines{"16;1;", "18;1;"}));
  EXPECT_EQ(list(-2, 1, "ArtikelWand"), (Lines{"20;1;", "21;1;", "26;1;"}));
  EXPECT_EQ(list(-2, 1, "DetailWand"),
            (Lines{"1;1;1;1;1200;", "1;1;1;1;1200;", "1;1;1;1;1150;", "1;1;1;1;1150;", "1;1;1;1;1150;",
                   "2;10;0;1;1;"}));
  EXPECT_EQ(get(-2, 1, "WandCode"), "W01-1");
  // Sums over the project, times the wall count.
  EXPECT_EQ(list(-2, 0, "SummenGrundbauteile"), (Lines{"1;12000;", "2;12;", "3;10;", "4;6;", "6;2;"}));
  // The planking goes with the accessories, where the material list shows it.
  EXPECT_EQ(list(-2, 0, "SummenZubehör"), (Lines{"36;2;", "37;2,00;", "138;10,00;"}));
  EXPECT_EQ(list(-2, 0, "SummenModule"), Lines{"10;2;"});
  EXPECT_EQ(list(-2, 0, "SummenModulbefestigungen"), (Lines{"16;2;", "18;2;"}));
  EXPECT_EQ(list(-2, 0, "SummenBetätigungsplatten"), Lines{"20;2;"});
  EXPECT_EQ(list(-2, 0, "SummenAnschlusseinheiten"), (Lines{"21;2;", "26;2;"}));
  EXPECT_EQ(count(-2, 0, "SummenWannenaufbau"), 0);
  // The project grid, the product count and the commands that need a wall.
  EXPECT_EQ(list(10, 103, "Caption"), Lines{"1;W01 WC-Vorwand;Bad OG;2;1200;1150;18 mm;"});
  EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "1");
  EXPECT_EQ(get(-2, 16, "MenubarToolEnabled"), "-1");
  EXPECT_EQ(get(-2, 7, "cmdButtonBarButtonEnabled"), "-1");
}

TEST_F(DemoLibrary, FurtherWallsAndChangesFollowTheirEntries) {
  twoWalls();
  EXPECT_EQ(list(-2, 0, "Material"),
            (Lines{"1;18;1;Bad OG;1200 x 1150 mm;2;1200;1200;1150;150;1120;",
                   "5;25;2;Gäste-WC;2400 x 2600 mm;1;2400;2400;2600;150;1120;0;"}));
  EXPECT_EQ(list(-2, 2, "ModuleWand"), (Lines{"10;1;", "13;1;"}));
  EXPECT_EQ(list(-2, 0, "SummenModule"), (Lines{"10;3;", "13;1;"}));
  // Two layers of plasterboard in whole boards of 2,5 m²: 6,24 m² -> 2 x 3.
  EXPECT_EQ(list(-2, 2, "MaterialWand")[5], "38;6;");
  // Editing the first row brings its values back into dialog 20, and a
  // change then goes to that wall.
  set(10, 103, "Value", "1");
  ASSERT_TRUE(act(10, "ActionEdit103"));
  EXPECT_EQ(get(-2, 0, "SaveDialogID"), "20");
  EXPECT_EQ(get(20, 206, "Caption"), "1200");
  EXPECT_EQ(get(20, 223, "Caption"), "Bad OG");
  set(20, 214, "Caption", "3");
  ASSERT_TRUE(act(20, "Action214"));
  // The project changes when the dialog is accepted.
  EXPECT_EQ(list(-2, 0, "SummenModule"), (Lines{"10;3;", "13;1;"}));
  ASSERT_TRUE(act(20, "Action225"));
  EXPECT_EQ(list(-2, 0, "SummenModule"), (Lines{"10;4;", "13;1;"}));
  // Copying and deleting the selected row.
  ASSERT_TRUE(act(10, "Action106"));
  EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "3");
  EXPECT_EQ(list(-2, 0, "Material")[2], "1;18;3;Bad OG;1200 x 1150 mm;3;1200;1200;1150;150;1120;");
  ASSERT_TRUE(act(10, "Action105"));  // row 1: the first wall
  set(10, 103, "Value", "2");
  ASSERT_TRUE(act(10, "Action105"));  // row 2: now the copy
  EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "1");
  EXPECT_EQ(count(-2, 1, "MaterialWand"), 0);
  EXPECT_EQ(list(-2, 0, "SummenModule"), (Lines{"10;1;", "13;1;"}));
}

// A wall added behind the others writes its own lists and adds to the
// project's; what the store holds then is what writing every wall afresh
// gives (here: after a change to the first wall is taken back), also after a
// wall was deleted and one added again, and after the project was loaded.
TEST_F(DemoLibrary, WallsAddedOneByOneGiveTheListsOfAllWallsWrittenAfresh) {
  auto snapshot = [&] {
    std::vector<Lines> lists;
    for (const char* name : {"OLWand", "Material", "MaterialArtikel", "SummenGrundbauteile", "SummenModule",
                             "SummenModulbefestigungen", "SummenBetätigungsplatten", "SummenAnschlusseinheiten",
                             "SummenWannenaufbau", "SummenZubehör", "AnzahlProdukte"})
      lists.push_back(list(-2, 0, name));
    for (int32_t wall = 1; wall <= 9; ++wall)
      for (const char* name : {"MaterialWand", "ModuleWand", "ZusatzModuleWand", "ArtikelWand", "ZusatzArtikelWand",
                               "DetailWand", "WandCode"})
        lists.push_back(list(-2, wall, name));
    lists.push_back(list(10, 103, "Caption"));
    return lists;
  };
  auto rewritten = [&] {
    // Editing the first row, changing its count and back, writes every list again.
    set(10, 103, "Value", "1");
    EXPECT_TRUE(act(10, "ActionEdit103"));
    const std::string count = get(20, 214, "Caption");
    set(20, 214, "Caption", "7");
    EXPECT_TRUE(act(20, "Action225"));
    EXPECT_TRUE(act(10, "ActionEdit103"));
    set(20, 214, "Caption", count);
    EXPECT_TRUE(act(20, "Action225"));
    return snapshot();
  };
  ASSERT_TRUE(act(-2, "ActionStart"));
  for (int w = 0; w < 6; ++w)
    enterWall(1 + w % 5, 1000 + 100 * w, 1150 + 50 * (w % 3), w % 3 == 0 ? 0 : w % 3 == 1 ? 18 : 25, 1 + w % 4,
              "Wand " + std::to_string(w + 1));
  std::vector<Lines> added = snapshot();
  EXPECT_EQ(added[0].size(), 6u);
  EXPECT_EQ(rewritten(), added);

  set(10, 103, "Value", "3");
  ASSERT_TRUE(act(10, "ActionWandLoeschen"));  // the third wall goes
  enterWall(2, 900, 1200, 25, 2, "Nachtrag");
  added = snapshot();
  EXPECT_EQ(rewritten(), added);

  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  ASSERT_TRUE(act(-2, "ActionNeu"));
  enterWall(1, 1300, 1150, 18, 1, "Fremd");
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionLaden"));
  enterWall(3, 800, 1300, 0, 1, "Nach dem Laden");
  added = snapshot();
  EXPECT_EQ(added[0].size(), 7u);
  EXPECT_EQ(rewritten(), added);
}

TEST_F(DemoLibrary, EveryListEntryHasNonEmptyFieldsEachFollowedBySemicolon) {
  twoWalls();
  for (const char* name : {"Material", "SummenGrundbauteile", "SummenModule", "SummenBetätigungsplatten"})
    for (const std::string& e : list(-2, 0, name)) {
      EXPECT_EQ(e.back(), ';') << e;
      EXPECT_EQ(e.find(";;"), std::string::npos) << e;
    }
}

TEST_F(DemoLibrary, DialogTwentyIsCopiedWithTheCurrentWallsValues) {
  twoWalls();
  set(10, 103, "Value", "2");
  ASSERT_TRUE(act(10, "ActionEdit103"));  // the second wall is the current one
  EXPECT_EQ(call("GetLoadCaption", {1, 20, 206}).str(), "2400");
  EXPECT_EQ(call("GetLoadCaption", {1, 20, 223}).str(), "Gäste-WC");
  EXPECT_EQ(call("GetLoadValue", {1, 20, 201}).str(), "4");
  EXPECT_EQ(call("GetLoadValue", {1, 20, 218}).str(), "-1");
  EXPECT_EQ(call("GetLoadCaption", {1, 20, 225}).str(), "");  // a button keeps its caption
  EXPECT_EQ(call("GetLoadActive", {1, 20, 206}).str(), "");
}

TEST_F(DemoLibrary, ANewWallTakesTheProgramsDefaults) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  call("SetDefaultValue", {20, "Breite", "900"});
  call("SetDefaultValue", {20, "Hoehe", "99999"});  // out of range: the library's own
  ASSERT_TRUE(act(20, "Action20"));
  EXPECT_EQ(get(20, 206, "Caption"), "900");
  EXPECT_EQ(get(20, 208, "Caption"), "1150");
  EXPECT_EQ(list(10, 103, "Caption"), Lines{}) << "a wall joins the project when it is accepted";
  ASSERT_TRUE(act(20, "Action225"));
  EXPECT_EQ(list(10, 103, "Caption"), Lines{"1;W01 WC-Vorwand;Wand 1;1;900;1150;18 mm;"});
}

// Dialog 20 opened by "Neue Wand" gets no action: the library starts the
// wall when the dialog is built. "Abbrechen" leaves the project as it was,
// for a new wall and for a changed one; a wall keeps its own remark, date
// and wet-room choice.
TEST_F(DemoLibrary, TheWallDialogStartsAcceptsAndCancelsWalls) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  call("OnInit", {1, 20});
  EXPECT_EQ(get(20, 223, "Caption"), "Wand 1");
  enterValues(3, 800, 1300, 0, 1, "Herren-WC");
  set(20, 222, "Caption", "Zwei Spülkästen;\nmit Revision");
  set(20, 224, "Caption", "05.03.26");
  set(20, 219, "Value", "1");
  ASSERT_TRUE(act(20, "Action226"));  // "Abbrechen"
  EXPECT_EQ(count(-2, 0, "Material"), 0);
  call("OnInit", {1, 20});
  enterValues(3, 800, 1300, 0, 1, "Herren-WC");
  set(20, 222, "Caption", "Zwei Spülkästen;\nmit Revision");
  set(20, 224, "Caption", "05.03.26");
  set(20, 219, "Value", "1");
  ASSERT_TRUE(act(20, "Action225"));
  enterWall(1, 1200, 1150, 18, 1, "Bad OG");
  EXPECT_EQ(list(10, 103, "Caption"),
            (Lines{"1;W03 Urinal-Vorwand;Herren-WC;1;800;1300;ohne;", "2;W01 WC-Vorwand;Bad OG;1;1200;1150;18 mm;"}));
  // Editing the first wall shows its own remark; a cancelled change is lost.
  set(10, 103, "Value", "1");
  ASSERT_TRUE(act(10, "ActionEdit103"));
  EXPECT_EQ(get(20, 222, "Caption"), "Zwei Spülkästen,\nmit Revision");
  EXPECT_EQ(get(20, 224, "Caption"), "05.03.26");
  EXPECT_EQ(get(20, 219, "Value"), "1");
  set(20, 206, "Caption", "1000");
  ASSERT_TRUE(act(20, "Action206"));
  ASSERT_TRUE(act(20, "Action226"));
  EXPECT_EQ(list(10, 103, "Caption")[0], "1;W03 Urinal-Vorwand;Herren-WC;1;800;1300;ohne;");
  // The next "Neue Wand" starts a third wall, not the one edited last.
  call("OnInit", {1, 20});
  EXPECT_EQ(get(20, 223, "Caption"), "Wand 3");
  EXPECT_EQ(get(20, 222, "Caption"), "");
  EXPECT_EQ(get(20, 219, "Value"), "2");
}

// The equipment cards show the chosen wall's equipment, a card when it is
// first built; "Übernehmen" gives that wall what the opened cards show and
// keeps the rest; the other wall keeps its own.
TEST_F(DemoLibrary, TheEquipmentCardsGiveTheChosenWallItsArticles) {
  twoWalls();
  set(10, 103, "Value", "2");  // the room-high WC and washbasin wall
  ASSERT_TRUE(act(50, "Action50"));
  EXPECT_EQ(get(50, 0, "ModalWindowCaption"), "Ausstattung der Wand \"Gäste-WC\"");
  EXPECT_EQ(get(50, 502, "Caption"), "Betätigungsplatte Duo, weiß");
  set(50, 502, "Caption", "Betätigungsplatte Duo, schwarz");
  set(52, 522, "Value", "2");  // left from an earlier window: the card has not shown its part yet
  call("OnInit", {1, 52});
  EXPECT_EQ(get(52, 522, "Value"), "0");
  set(52, 522, "Value", "1");
  set(52, 523, "Value", "1");
  set(53, 534, "Caption", "4");  // card 3 is not opened: its stale entry does not count
  ASSERT_TRUE(act(52, "Action524"));
  EXPECT_EQ(list(-2, 2, "ArtikelWand"), (Lines{"24;1;", "21;1;", "27;1;", "29;1;"}));
  EXPECT_EQ(list(-2, 2, "ZusatzModuleWand"), (Lines{"16;1;", "18;1;", "16;1;", "18;1;"}));
  EXPECT_EQ(list(-2, 1, "ArtikelWand"), (Lines{"20;1;", "21;1;", "26;1;"}));
  // Card 3: no fixing sets, two shelves.
  ASSERT_TRUE(act(50, "Action50"));
  EXPECT_EQ(get(50, 502, "Caption"), "Betätigungsplatte Duo, schwarz");
  call("OnInit", {1, 53});
  EXPECT_EQ(get(53, 534, "Caption"), "0");
  set(53, 531, "Value", "0");
  set(53, 532, "Value", "0");
  set(53, 534, "Caption", "2");
  ASSERT_TRUE(act(53, "Action535"));
  EXPECT_EQ(list(-2, 2, "ArtikelWand"), (Lines{"24;1;", "21;1;", "27;1;", "29;1;", "33;2;"}));
  EXPECT_EQ(count(-2, 2, "ZusatzModuleWand"), 0);
  EXPECT_EQ(list(-2, 0, "SummenZubehör").front(), "33;2;");
}

// The single articles are counted in whole pieces, as every list and export
// reads them: a quantity of an older project with a decimal comma counts its
// whole pieces in the material sums and the grid alike, less than one piece
// is no article, and the grid's unit is the documents' "Stück".
// The choice adds whole pieces; a quantity of an earlier version with a
// decimal comma stays as it was written, in the list, the grid and the sums
// (the lists refuse to bill a piece's fraction, naming it), where "2,50"
// became 2 and "0,50" disappeared; the row editor takes whole pieces only.
TEST_F(DemoLibrary, SingleArticlesAreCountedInWholePiecesAndEarlierQuantitiesKept) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  set(-2, 0, "MaterialArtikel", "34;2,50;");
  set(-2, 0, "MaterialArtikel", "35;0,50;", 1);
  set(31, 311, "Value", "12");  // OL-700.010 Ablage 600 mm
  set(31, 313, "Caption", "3.5");
  ASSERT_TRUE(act(31, "Action314"));
  EXPECT_EQ(list(-2, 0, "MaterialArtikel"), (Lines{"34;2,5;", "35;0,5;", "33;3;"}));
  EXPECT_EQ(list(30, 301, "Caption"),
            (Lines{"1;OL-700.020;Haltegriff-Befestigung;2,5;Stück;", "2;OL-700.030;Revisionsklappe 200 x 200 mm;0,5;Stück;",
                   "3;OL-700.010;Ablage 600 mm;3;Stück;"}));
  const Lines sums = list(-2, 0, "SummenZubehör");
  for (const char* sum : {"34;2,5;", "35;0,5;", "33;3;"}) EXPECT_NE(std::find(sums.begin(), sums.end(), sum), sums.end()) << sum;
  // The row editor shows the quantity as it is, and takes whole pieces.
  set(30, 301, "Value", "1");
  call("OnInit", {1, 60});
  EXPECT_EQ(get(60, 604, "Caption"), "2,5");
  ui.clear();
  EXPECT_FALSE(act(60, "Action605"));
  EXPECT_EQ(ui.messageTexts(), Lines{"Einzelartikel werden in ganzen Stück gezählt: „2,5“ ist keine ganze Stückzahl."});
  EXPECT_EQ(list(-2, 0, "MaterialArtikel"), (Lines{"34;2,5;", "35;0,5;", "33;3;"}));
  set(60, 604, "Caption", "2");
  EXPECT_TRUE(act(60, "Action605"));
  EXPECT_EQ(list(-2, 0, "MaterialArtikel"), (Lines{"34;2;", "35;0,5;", "33;3;"}));
}

// A file's single articles are taken as the library writes them: each
// article of the range once, with its pieces (a quantity of an older project
// with a decimal comma, also less than a piece, as before), as many as the
// lists bill (earlier versions added an article chosen again to its line
// without a bound); adding pieces past 999 to an article's line is refused
// and told.
TEST_F(DemoLibrary, SingleArticlesAreTakenAsTheirDialogsMakeThem) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  const long long most = std::llround(walllists::kLargestQuantity);
  const std::string atTheBound = "20;" + std::to_string(most) + ";", beyond = "20;" + std::to_string(most + 1) + ";";
  const struct {
    std::string list;  // the entries, separated by "|"
    bool loads;
  } cases[] = {
      {"20;998;", true},         {"20;999;", true},        {"20;1000;", true},   {atTheBound, true},
      {beyond, false},           {"20;2147483647;", false}, {"20;2,50;|35;0,50;", true}, {"20;1;|20;1;", false},
      {"99;1;", false},          {"20;-1;", false},        {"20;viele;", false}, {"OL-400.100;1;", false},
      {"20;", false},            {"20;1;1;", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    std::string entries, text;
    int n = 0;
    std::istringstream in(c.list);
    for (std::string entry; std::getline(in, entry, '|'); ++n) entries += entry + "\n";
    std::ofstream(path("artikel.qdl"), std::ios::binary | std::ios::trunc)
        << ol::withChecksum("OL-Projekt 1\n-2\t0\tMaterialArtikel\t" + std::to_string(n) + "\n" + entries);
    ASSERT_TRUE(act(-2, "ActionNeu"));
    ui.clear();
    ui.queueFile(path("artikel.qdl"));
    EXPECT_EQ(act(-2, "ActionLaden"), c.loads);
    EXPECT_EQ(ui.messageTexts().size(), c.loads ? 0u : 1u);
    if (!c.loads) {
      EXPECT_EQ(count(-2, 0, "MaterialArtikel"), 0);
    }
  }
  // 999 pieces at most on an article's line.
  ASSERT_TRUE(act(-2, "ActionNeu"));
  const struct {
    const char* pieces;
    bool added;
    const char* line;
  } adds[] = {{"998", true, "20;998;"}, {"1", true, "20;999;"}, {"1", false, "20;999;"}};
  for (const auto& a : adds) {
    SCOPED_TRACE(a.line);
    set(31, 311, "Value", "0");  // OL-400.100
    set(31, 313, "Caption", a.pieces);
    ui.clear();
    EXPECT_EQ(act(31, "Action314"), a.added);
    EXPECT_EQ(list(-2, 0, "MaterialArtikel"), Lines{a.line});
    EXPECT_EQ(ui.messageTexts(), a.added ? Lines{}
                                         : Lines{"Der Artikel OL-400.100 ist schon 999-mal im Projekt; ein Einzelartikel "
                                                 "kann höchstens 999-mal darin sein."});
  }
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  ASSERT_TRUE(act(-2, "ActionNeu"));
  ui.queueFile(path("projekt.qdl"));
  EXPECT_TRUE(act(-2, "ActionLaden"));
  EXPECT_EQ(list(-2, 0, "MaterialArtikel"), Lines{"20;999;"});
}

// A number a client wrote into a field of the wall dialog that the window's
// range check would not let a user leave there (not a number, one with more
// decimals than the wall keeps, or out of its range) keeps the wall out of
// the project: "Übernehmen" answers false
// and tells the field's range, as the window tells a user.
TEST_F(DemoLibrary, TheWallDialogTakesOnlyNumbersItsWindowTakes) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  const char* const width = "Die Wandbreite muss zwischen 400 und 6000 mm liegen!";
  const struct {
    int32_t element;
    const char* entry;
    const char* told;  // nullptr: taken
  } cases[] = {
      {206, "0", width},
      {206, "NaN", width},
      {206, "2e9", width},
      {206, "", width},
      {206, "399", width},
      {206, "6001", width},
      {206, " 1750", width},
      {206, "1750", nullptr},
      {206, "400", nullptr},
      {206, "6000", nullptr},
      {208, "3001", "Die Wandhöhe muss zwischen 820 und 3000 mm liegen!"},
      {210, "12,4", "Die Wandtiefe muss zwischen 12,5 und 40,5 cm liegen!"},
      {210, "40.5", nullptr},
      {210, "1.2.3", "Die Wandtiefe muss zwischen 12,5 und 40,5 cm liegen!"},
      // A wall keeps its depth to the millimetre: never rounded to it.
      {210, "12.55", "Die Wandtiefe muss zwischen 12,5 und 40,5 cm liegen!"},
      {210, "15,123", "Die Wandtiefe muss zwischen 12,5 und 40,5 cm liegen!"},
      {210, "12,5", nullptr},
      {212, "inf", "Die Bauhöhe muss zwischen 820 und 1300 mm liegen!"},
      {214, "100", "Die Anzahl der Wände muss zwischen 1 und 99 liegen!"},
  };
  int32_t walls = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.element) + " \"" + c.entry + "\"");
    ASSERT_TRUE(act(20, "Action20"));
    set(20, c.element, "Caption", c.entry);
    ui.clear();
    EXPECT_EQ(act(20, "Action225"), c.told == nullptr);
    if (c.told) {
      EXPECT_EQ(ui.messageTexts(), Lines{c.told});
      ASSERT_TRUE(act(20, "Action226"));
    } else {
      ++walls;
      EXPECT_EQ(ui.messageTexts(), Lines{});
    }
    EXPECT_EQ(count(-2, 0, "OLWand"), walls);
  }
  EXPECT_NE(list(-2, 0, "OLWand")[0].find(";1750;"), std::string::npos);
}

// An element taller than its WC wall is told and comes down to the tallest
// element that fits, as a range check of the dialog tells and puts back;
// the accepted wall has that element.
TEST_F(DemoLibrary, AnElementTallerThanItsWallIsToldAndComesDown) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  ASSERT_TRUE(act(20, "Action20"));
  enterValues(1, 1200, 1150, 18, 1, "Bad");
  EXPECT_EQ(ui.messageTexts(), Lines{});
  set(20, 208, "Caption", "900");
  set(20, 212, "Caption", "980");
  ASSERT_TRUE(act(20, "Action212"));
  EXPECT_EQ(get(20, 212, "Caption"), "820");
  EXPECT_EQ(ui.messageTexts(), (Lines{"Die Bauhöhe des Elements (980 mm) darf nicht größer als die Wandhöhe (900 mm) "
                                      "sein! Die Bauhöhe wurde auf 820 mm gesetzt."}));
  // Typed past the check and accepted at once: told again, and the wall
  // takes the element that fits.
  set(20, 212, "Caption", "1120");
  ASSERT_TRUE(act(20, "Action225"));
  EXPECT_EQ(ui.messageTexts().size(), 2u);
  EXPECT_EQ(list(10, 103, "Caption"), (Lines{"1;W01 WC-Vorwand;Bad;1;1200;900;18 mm;"}));
  EXPECT_NE(list(-2, 0, "Material").at(0).find(";820;"), std::string::npos) << list(-2, 0, "Material").at(0);
}

TEST_F(DemoLibrary, EquipmentWithoutAWallChangesNothing) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  ASSERT_TRUE(act(50, "Action50"));
  EXPECT_EQ(get(50, 0, "ModalWindowCaption"), "Ausstattung der Wand");
  EXPECT_FALSE(act(50, "Action504"));
  EXPECT_EQ(count(-2, 0, "Material"), 0);
}

// A canvas that counts what the library draws on it.
struct Drawing {
  std::string window;
  int rectangles = 0;
  std::string text;
  bool shown = false;
};

class CountingCanvas : public container::Canvas {
 public:
  explicit CountingCanvas(Drawing& d) : d_(d) {}
  int32_t width() override { return 352; }
  int32_t height() override { return 300; }
  void clear(uint32_t) override {}
  void setPen(uint32_t, int32_t, int32_t) override {}
  void setBrush(uint32_t, int32_t) override {}
  void setFont(const std::string&, int32_t, int32_t) override {}
  void setTextColor(uint32_t) override {}
  void line(int32_t, int32_t, int32_t, int32_t) override {}
  void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    EXPECT_TRUE(left >= 0 && top >= 0 && right <= 352 && bottom <= 300 && left < right && top < bottom);
    ++d_.rectangles;
  }
  void ellipse(int32_t, int32_t, int32_t, int32_t) override {}
  void polygon(const std::vector<container::CanvasPoint>&) override {}
  void polyline(const std::vector<container::CanvasPoint>&) override {}
  void text(int32_t, int32_t, const std::string& t) override { d_.text += t; }
  int32_t textWidth(const std::string& t) override { return static_cast<int32_t>(t.size()) * 7; }
  bool bitmap(const std::string&, int32_t, int32_t, int32_t, int32_t) override { return false; }
  void finish() override { d_.shown = true; }

 private:
  Drawing& d_;
};

class CountingProvider : public container::CanvasProvider {
 public:
  explicit CountingProvider(Drawing& d) : d_(d) {}
  std::unique_ptr<container::Canvas> open(const std::string& window) override {
    d_.window = window;
    return std::make_unique<CountingCanvas>(d_);
  }

 private:
  Drawing& d_;
};

TEST_F(DemoLibrary, DrawPicturesSketchesTheCurrentWallOnTheDialogsPicture) {
  twoWalls();
  Drawing drawing;
  CountingProvider provider(drawing);
  container::setCanvasProvider(&provider);
  call("DrawPictures", {1, 0, 0, 0});  // no picture handle stored yet: nothing to draw on
  EXPECT_EQ(drawing.rectangles, 0);
  set(20, 232, "hWnd", "815");
  call("DrawPictures", {1, 0, 0, 0});
  container::setCanvasProvider(nullptr);
  EXPECT_EQ(drawing.window, "815");
  // Floor, planking, 5 uprights of a 2400 mm wall, 2 rails, 2 elements.
  EXPECT_EQ(drawing.rectangles, 11);
  EXPECT_NE(drawing.text.find("W05"), std::string::npos);
  EXPECT_TRUE(drawing.shown);
}

// The list's entries as captions of their own or as one caption with "|",
// as the dialog table gives them.
TEST_F(DemoLibrary, APriceListChoiceBecomesTheCurrentPriceDatabase) {
  set(92, 1168, "Caption", "Preisliste2026");
  set(92, 1168, "Caption", "Preisliste2025", 1);
  set(92, 1168, "Value", "1");
  ASSERT_TRUE(act(92, "Action1168"));
  EXPECT_EQ(get(92, 1167, "Caption"), "Preisliste2025");
  set(92, 1168, "Caption", "Preisliste2026|Preisliste2025");
  set(92, 1168, "Value", "0");
  ASSERT_TRUE(act(92, "Action1168"));
  EXPECT_EQ(get(92, 1167, "Caption"), "Preisliste2026");
  set(92, 1168, "Value", "2");  // no such entry
  EXPECT_FALSE(act(92, "Action1168"));
  EXPECT_EQ(get(92, 1167, "Caption"), "Preisliste2026");
}

TEST_F(DemoLibrary, PicturesAreWrittenForEveryWall) {
  twoWalls();
  ASSERT_TRUE(act(-2, "ActionBilder"));
  for (const char* file : {"3ds/1.bmp", "3ds/2.bmp"}) EXPECT_EQ(fileText(dir_ / file).substr(0, 2), "BM") << file;
}

// A project of many walls fills the folder with one small sketch a wall:
// run-length compressed, not 144 KB of plain pixels each.
TEST_F(DemoLibrary, SketchesAreCompact) {
  twoWalls();
  ASSERT_TRUE(act(-2, "ActionBilder"));
  for (const char* file : {"3ds/1.bmp", "3ds/2.bmp"}) {
    const std::string bitmap = fileText(dir_ / file);
    EXPECT_LT(bitmap.size(), 16u * 1024) << file;
    EXPECT_EQ(bitmap[30], 1) << file << ": BI_RLE8";
  }
}

// Each list asks for the sketches again: a sketch that is already as the
// wall looks stays the file it was, marked as drawn now by its time of
// change; a changed wall's sketch is replaced, and what ended writers left
// in the folder goes.
TEST_F(DemoLibrary, OnlyChangedSketchesAreWrittenAgain) {
  twoWalls();
  ASSERT_TRUE(act(-2, "ActionBilder"));
  const fs::path first = dir_ / "3ds/1.bmp", second = dir_ / "3ds/2.bmp";
  struct stat before1 {}, before2 {}, after1 {}, after2 {};
  ASSERT_EQ(::stat(first.c_str(), &before1), 0);
  ASSERT_EQ(::stat(second.c_str(), &before2), 0);
  const std::string secondSketch = fileText(second);

  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const fs::path leftover = dir_ / ("3ds/7.bmp.tmp-" + std::to_string(ended) + "-3");
  std::ofstream(leftover) << "halb";
  const fs::path foreign = dir_ / "3ds/W5.bmp";
  std::ofstream(foreign) << "BM";

  set(10, 103, "Value", "2");  // the second wall changes its width
  ASSERT_TRUE(act(10, "ActionEdit103"));
  enterValues(5, 1800, 2600, 25, 1, "Gäste-WC");
  ASSERT_TRUE(act(20, "Action225"));
  ASSERT_NE(list(-2, 0, "Material")[1].find("Gäste-WC;1800 x 2600 mm"), std::string::npos);
  ASSERT_TRUE(act(-2, "ActionBilder"));

  ASSERT_EQ(::stat(first.c_str(), &after1), 0);
  ASSERT_EQ(::stat(second.c_str(), &after2), 0);
  EXPECT_EQ(after1.st_ino, before1.st_ino);
  EXPECT_TRUE(after1.st_mtim.tv_sec > before1.st_mtim.tv_sec ||
              (after1.st_mtim.tv_sec == before1.st_mtim.tv_sec && after1.st_mtim.tv_nsec > before1.st_mtim.tv_nsec));
  EXPECT_NE(after2.st_ino, before2.st_ino);
  EXPECT_NE(fileText(second), secondSketch);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(foreign));
}

// The user's folder holds the sketches of the project's walls only: those
// of an earlier, larger project go; other pictures stay, and so do
// numbered sketches in the manufacturer folder.
TEST_F(DemoLibrary, TheUsersFolderKeepsTheProjectsSketchesOnly) {
  twoWalls();
  for (const char* folder : {"benutzer/3ds", "3ds"}) {
    fs::create_directories(dir_ / folder);
    for (const char* file : {"/9.bmp", "/W5.bmp", "/12.txt"}) std::ofstream(dir_ / (folder + std::string(file))) << "BM";
  }
  ASSERT_TRUE(act(-2, "ActionBilder"));  // no user folder: the manufacturer's
  set(-2, 0, "Benutzerordner", path("benutzer") + "/");
  ASSERT_TRUE(act(-2, "ActionBilder"));
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir_ / "benutzer/3ds")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1.bmp", "12.txt", "2.bmp", "W5.bmp"}));
  for (const char* file : {"3ds/1.bmp", "3ds/2.bmp", "3ds/9.bmp", "3ds/W5.bmp"}) EXPECT_TRUE(fs::exists(dir_ / file)) << file;
}

// The program names the user's folder; the sketches go there. A sketch
// that cannot be written (no such folder can be made: a file is in its way)
// is told once, and the older file of that name is gone.
TEST_F(DemoLibrary, PicturesGoToTheUsersFolderAndAFailureIsToldOnce) {
  twoWalls();
  set(-2, 0, "Benutzerordner", path("benutzer") + "/");
  ASSERT_TRUE(act(-2, "ActionBilder"));
  EXPECT_EQ(fileText(dir_ / "benutzer/3ds/1.bmp").substr(0, 2), "BM");
  EXPECT_FALSE(fs::exists(dir_ / "3ds"));
  EXPECT_TRUE(ui.messageTexts().empty());

  fs::create_directories(dir_ / "anderer");
  std::ofstream(dir_ / "anderer/3ds") << "kein Ordner";
  set(-2, 0, "Benutzerordner", path("anderer"));
  EXPECT_FALSE(act(-2, "ActionBilder"));
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("Die Wandansichten konnten nicht erzeugt werden."), std::string::npos);
  EXPECT_NE(ui.messageTexts()[0].find("Der Ordner existiert nicht."), std::string::npos) << ui.messageTexts()[0];
}

// Drawing the sketches shows its progress, wall by wall; the user may
// cancel it: the drawing stops, is told once, and leaves no sketch of it
// behind for a document to show.
TEST_F(DemoLibrary, SketchDrawingShowsProgressAndCanBeCancelled) {
  twoWalls();
  enterWall(2, 1000, 1150, 0, 1, "Flur");
  set(-2, 0, "Benutzerordner", path("benutzer") + "/");
  ASSERT_TRUE(act(-2, "ActionBilder"));
  EXPECT_EQ(ui.progress().text, "Bilder werden gezeichnet \u2026");
  EXPECT_EQ(ui.progress().steps, 3);
  EXPECT_EQ(ui.progressSteps(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(ui.progressEnded());
  EXPECT_TRUE(ui.messageTexts().empty());

  ui.cancelProgressAt(2);
  EXPECT_FALSE(act(-2, "ActionBilder"));
  EXPECT_EQ(ui.progressSteps(), (std::vector<int>{1, 2}));
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("Die Wandansichten konnten nicht erzeugt werden."), std::string::npos);
  EXPECT_NE(ui.messageTexts()[0].find("abgebrochen"), std::string::npos) << ui.messageTexts()[0];
  for (const char* file : {"1.bmp", "2.bmp"}) EXPECT_FALSE(fs::exists(dir_ / "benutzer/3ds" / file)) << file;
}

// A save goes through a temporary file of its own that is renamed; what an
// ended save left beside the project (the old fixed name, or the temporary
// file of a program that no longer runs) goes with the next save.
TEST_F(DemoLibrary, ASaveLeavesNoTemporaryFileAndClearsThoseOfEndedSaves) {
  twoWalls();
  const std::string file = path("projekt.qdl");
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string leftovers[] = {file + ".tmp", file + ".tmp-" + std::to_string(ended) + "-0"};
  for (const std::string& left : leftovers) std::ofstream(left) << "halb";
  const std::string running = file + ".tmp-" + std::to_string(::getppid()) + "-0";
  std::ofstream(running) << "schreibt noch";
  std::ofstream(path("a.tmp-1")) << "fremd, kürzer als der Projektname";
  ui.queueFile(file);
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.tmp-1", "projekt.qdl", fs::path(running).filename().string()}));
}

TEST_F(DemoLibrary, ASavedAndLoadedProjectGivesTheSameStore) {
  twoWalls();
  set(-2, 0, "WindowHandle", "4711");
  set(20, 232, "hWnd", "815");
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  EXPECT_EQ(get(-2, 0, "DateiName"), path("projekt.qdl"));
  const std::string saved = fileText(path("projekt.qdl"));
  EXPECT_EQ(saved.find("4711"), std::string::npos);  // window handles stay with the program

  // Another program run: a fresh container with its own window.
  container = automation::CreateObject("kavOrloServer2.kavDialogContainer2");
  open();
  set(-2, 0, "WindowHandle", "999");
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionLaden"));
  EXPECT_TRUE(act(-2, "ActionQDLDateiOffen"));
  EXPECT_EQ(get(-2, 0, "DateiName"), path("projekt.qdl"));
  EXPECT_EQ(get(-2, 0, "WindowHandle"), "999");
  EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "2");
  EXPECT_EQ(count(-2, 0, "Material"), 2);
  // Saving again under the same name writes the same file: the store holds
  // every value it held before.
  ASSERT_TRUE(act(-2, "ActionSpeichern"));  // the project has a name: no question
  EXPECT_EQ(fileText(path("projekt.qdl")), saved);
}

TEST_F(DemoLibrary, ADamagedOrForeignFileIsRefusedAndChangesNothing) {
  twoWalls();
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  const std::string good = fileText(path("projekt.qdl"));
  Lines before;
  ASSERT_NO_FATAL_FAILURE(startAnotherProject(&before));

  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 1;
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"one changed byte", flipped},
      {"cut off", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"another file", "{\\rtf1 kein Projekt}"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    ASSERT_NO_FATAL_FAILURE(expectLoadRefused("kaputt.qdl", text, before));
  }
}

// A saved project with one text replaced and the checksum made right again,
// as a program that writes projects of its own might leave it.
std::string resealed(const std::string& saved, const std::string& from, const std::string& to) {
  std::string body = saved.substr(0, saved.rfind("Pruefsumme "));
  const size_t at = body.find(from);
  if (at == std::string::npos) return "";
  body.replace(at, from.size(), to);
  return ol::withChecksum(body);
}

// A text of a project longer than its field ever allowed never reaches the
// store (and from there a document): the open names the field and its
// length; a text that fits loads. Control
// characters, which earlier versions kept where the user pasted them into a
// single-line field (a tab between two spreadsheet cells), load as spaces.
TEST_F(DemoLibrary, AProjectWithTextsItsFieldsCannotHoldIsRefused) {
  // The field as the dialog definitions describe it at start-up.
  set(90, 991, "ControlType", "Edit");
  set(90, 991, "MaxLength", "20");
  twoWalls();
  set(90, 991, "Caption", "Baustelle Nord");
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  const std::string good = fileText(path("projekt.qdl"));
  Lines before;
  ASSERT_NO_FATAL_FAILURE(startAnotherProject(&before));

  const struct {
    const char* what;
    std::string text, told;
  } cases[] = {
      {"21 characters in a field of 20", "Baustelle Nord-Ost 12", "21 Zeichen"},
      {"a megabyte", std::string(1 << 20, 'x'), "1048576 Zeichen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(expectLoadRefused("fremd.qdl", resealed(good, "Baustelle Nord", c.text), before,
                                              "Dialog 90, Feld 991 (Caption): " + c.told +
                                                  "; das Feld nimmt höchstens 20."));
  }
  // As the file holds it, and as the field shows it.
  const std::pair<std::string, std::string> loads[] = {
      {"Baustelle Nord-Ost 1", "Baustelle Nord-Ost 1"},
      {"Baustellé Nörd-Öst 1", "Baustellé Nörd-Öst 1"},
      {"Baustelle\\tNord", "Baustelle Nord"},  // a tab, as the file writes it
      {"Baustelle\fNord", "Baustelle Nord"},
      {"Baustelle\x1b[2J", "Baustelle [2J"},
  };
  for (const auto& [inFile, shown] : loads) {
    SCOPED_TRACE(shown);
    std::ofstream(path("passt.qdl"), std::ios::binary | std::ios::trunc) << resealed(good, "Baustelle Nord", inFile);
    ui.queueFile(path("passt.qdl"));
    EXPECT_TRUE(act(-2, "ActionLaden"));
    EXPECT_EQ(get(90, 991, "Caption"), shown);
  }
  // A wall name of 30 characters, the field's length, loads.
  std::ofstream(path("name.qdl"), std::ios::binary | std::ios::trunc)
      << resealed(good, ";Bad OG;", ";Bad OG und Keller im Altbau 12;");
  ui.queueFile(path("name.qdl"));
  EXPECT_TRUE(act(-2, "ActionLaden"));
}

TEST_F(DemoLibrary, AProjectWithWallsTheDialogCannotMakeIsRefusedAndChangesNothing) {
  twoWalls();
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  const std::string good = fileText(path("projekt.qdl"));
  const std::string firstWall = "1;1;18;1200;1150;15,0;1120;2;Bad OG;0;";
  ASSERT_NE(good.find(firstWall), std::string::npos);
  Lines before;
  ASSERT_NO_FATAL_FAILURE(startAnotherProject(&before));

  const struct {
    const char* what;
    const char* wall;
    const char* told;  // after "Wandliste, Eintrag 1, "
  } cases[] = {
      {"width 0 (the sketch divides by it)", "1;1;18;0;1150;15,0;1120;2;Bad OG;0;",
       "Feld 4 (Wandbreite): „0“ liegt nicht zwischen 400 und 6000."},
      {"width beyond every limit", "1;1;18;2000000000;1150;15,0;1120;2;Bad OG;0;",
       "Feld 4 (Wandbreite): „2000000000“ liegt nicht zwischen 400 und 6000."},
      {"height not a number", "1;1;18;1200;hoch;15,0;1120;2;Bad OG;0;",
       "Feld 5 (Wandhöhe): „hoch“ ist keine ganze Zahl."},
      {"wall type 9", "1;9;18;1200;1150;15,0;1120;2;Bad OG;0;", "Feld 2 (Wandtyp): „9“ liegt nicht zwischen 1 und 5."},
      {"planking of 20 mm", "1;1;20;1200;1150;15,0;1120;2;Bad OG;0;",
       "Feld 3 (Beplankung): „20“ ist nicht 0, 18 oder 25."},
      {"depth 99 cm", "1;1;18;1200;1150;99,0;1120;2;Bad OG;0;",
       "Feld 6 (Wandtiefe): „99,0“ liegt nicht zwischen 12,5 und 40,5."},
      {"element height 2000", "1;1;18;1200;1150;15,0;2000;2;Bad OG;0;",
       "Feld 7 (Bauhöhe): „2000“ liegt nicht zwischen 820 und 1300."},
      {"no wall at all (count 0)", "1;1;18;1200;1150;15,0;1120;0;Bad OG;0;",
       "Feld 8 (Anzahl der Wände): „0“ liegt nicht zwischen 1 und 99."},
      {"stop 6", "1;1;18;1200;1150;15,0;1120;2;Bad OG;6;", "Feld 10 (Anschlag): „6“ liegt nicht zwischen 0 und 5."},
      {"wall number 0", "0;1;18;1200;1150;15,0;1120;2;Bad OG;0;",
       "Feld 1 (Wandnummer): „0“ liegt nicht zwischen 1 und 1000000."},
      {"a name longer than its field (30 characters)", "1;1;18;1200;1150;15,0;1120;2;Bad OG und Keller im Altbau 123;0;",
       "Feld 9 (Name): länger als 30 Zeichen oder mit Steuerzeichen."},
      {"a field left empty", "1;1;18;1200;1150;;1120;2;Bad OG;0;",
       "Feld 6 (Wandtiefe): „“ ist keine Zahl wie „15,0“."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = resealed(good, firstWall, c.wall);
    ASSERT_FALSE(text.empty());
    ASSERT_NO_FATAL_FAILURE(expectLoadRefused("fremd.qdl", text, before, std::string("Wandliste, Eintrag 1, ") + c.told));
  }
  // Walls of another number of fields than a version writes (10, 13, 19).
  const size_t at = good.find(firstWall);
  const std::string firstLine = good.substr(at, good.find('\n', at) - at);
  for (const auto& [wall, fields] : {std::pair<const char*, const char*>{"1;1;18;1200;", "4"},
                                      {"1;1;18;1200;1150;15,0;1120;2;Bad OG;0;1;", "11"}}) {
    SCOPED_TRACE(wall);
    ASSERT_NO_FATAL_FAILURE(expectLoadRefused("fremd.qdl", resealed(good, firstLine, wall), before,
                                              std::string("Wandliste, Eintrag 1, ") + fields +
                                                  " Felder; eine Wand hat 10, 13 oder 19 Felder."));
  }
  // The second wall's number twice.
  ASSERT_NO_FATAL_FAILURE(expectLoadRefused("fremd.qdl",
                                            resealed(good, firstWall, "2;1;18;1200;1150;15,0;1120;2;Bad OG;0;"), before,
                                            "Wandliste, Eintrag 2, Feld 1 (Wandnummer): „2“ steht schon in Eintrag 1."));
  // A zero byte in a key: the store would hold another key, and the project
  // saved from it could not be read again.
  std::ofstream(path("null.qdl"), std::ios::binary | std::ios::trunc)
      << resealed(good, "OLWand", std::string("OLW\0and", 7));
  ui.clear();
  ui.queueFile(path("null.qdl"));
  EXPECT_FALSE(act(-2, "ActionLaden"));
  EXPECT_EQ(list(-2, 0, "Material"), before);
  // Values at the dialog's limits load.
  std::ofstream(path("grenzen.qdl"), std::ios::binary | std::ios::trunc)
      << resealed(good, firstWall, "1;5;25;6000;3000;40,5;1300;99;Bad OG;5;");
  ui.queueFile(path("grenzen.qdl"));
  EXPECT_TRUE(act(-2, "ActionLaden"));
  EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "2");
}

// Each number a project file holds that the loader reads, as "2,5", "0,5",
// "1,5", "1e15", "nan" and "0x10": a single article's quantity of an earlier
// version with a decimal comma opens as it was written, and a save writes it
// so; every other (a wall's field, the wall being edited, the article) is no
// value a version writes and is refused at the open, naming the entry and
// the field, where it was read by its leading number and rounded (a count
// "1,5" two walls, "1e15" one, a planking "nan" none).
TEST_F(DemoLibrary, AProjectFilesNumberOpensAsWrittenOrIsRefusedNamingIt) {
  const char* const wallFields[] = {"Wandnummer", "Wandtyp",  "Beplankung", "Wandbreite", "Wandhöhe",
                                    "Wandtiefe",  "Bauhöhe",  "Anzahl der Wände", "Name", "Anschlag",
                                    "Feuchtraum", "Bemerkung", "Datum", "Betätigungsplatte", "Anschlussbogen",
                                    "Schallschutz", "Wandbefestigung", "Bodenbefestigung", "Ablagen"};
  const Lines wall = {"1", "1", "18", "1200", "1150", "15,0", "1120", "2", "Bad OG", "0",
                      "2", "",  "",   "20",   "26",   "0",    "1",    "1", "0"};
  struct Project {
    Lines wall;
    std::string current = "1", single = "20;1;";
  };
  const auto file = [](const Project& p) {
    std::string w;
    for (const std::string& f : p.wall) w += f + ";";
    return ol::withChecksum("OL-Projekt 1\n-2\t0\tOLWand\t1\n" + w + "\n-2\t0\tOLAktuelleWand\t1\n" + p.current +
                            "\n-2\t0\tMaterialArtikel\t1\n" + p.single + "\n");
  };
  Lines before;
  ASSERT_NO_FATAL_FAILURE(startAnotherProject(&before));
  // The project as the library writes it opens.
  std::ofstream(path("ganz.qdl"), std::ios::binary | std::ios::trunc) << file({wall});
  ui.queueFile(path("ganz.qdl"));
  ASSERT_TRUE(act(-2, "ActionLaden"));
  ASSERT_EQ(list(-2, 0, "OLWand"), Lines{"1;1;18;1200;1150;15,0;1120;2;Bad OG;0;2;;;20;26;0;1;1;0;"});
  ASSERT_NO_FATAL_FAILURE(startAnotherProject(&before));

  for (const std::string value : {"2,5", "0,5", "1,5", "1e15", "nan", "0x10"}) {
    SCOPED_TRACE(value);
    const bool decimal = value.find_first_not_of("0123456789,") == std::string::npos;
    const std::string quoted = "„" + value + "“";
    for (size_t field = 1; field <= wall.size(); ++field) {
      if (field == 9 || field == 12 || field == 13) continue;  // texts
      SCOPED_TRACE(wallFields[field - 1]);
      Project p{wall};
      p.wall[field - 1] = value;
      const std::string why = field != 6 ? "ist keine ganze Zahl."
                              : decimal  ? "liegt nicht zwischen 12,5 und 40,5."
                                         : "ist keine Zahl wie „15,0“.";
      ASSERT_NO_FATAL_FAILURE(expectLoadRefused("wert.qdl", file(p), before,
                                                "Wandliste, Eintrag 1, Feld " + std::to_string(field) + " (" +
                                                    wallFields[field - 1] + "): " + quoted + " " + why));
    }
    Project edited{wall};
    edited.current = value;
    ASSERT_NO_FATAL_FAILURE(expectLoadRefused("wert.qdl", file(edited), before,
                                              "Bearbeitete Wand, Eintrag 1: " + quoted + " ist keine Wandnummer."));
    Project article{wall};
    article.single = value + ";1;";
    ASSERT_NO_FATAL_FAILURE(expectLoadRefused(
        "wert.qdl", file(article), before, "Einzelartikel, Eintrag 1, Feld 1 (Artikel): " + quoted + " ist kein Einzelartikel."));
    Project pieces{wall};
    pieces.single = "20;" + value + ";";
    if (!decimal) {
      ASSERT_NO_FATAL_FAILURE(expectLoadRefused("wert.qdl", file(pieces), before,
                                                "Einzelartikel, Eintrag 1, Feld 2 (Menge): " + quoted +
                                                    " ist keine Menge wie „2“ oder „2,5“."));
      continue;
    }
    // Opened as written, shown so, and saved so.
    std::ofstream(path("alt.qdl"), std::ios::binary | std::ios::trunc) << file(pieces);
    ui.clear();
    ui.queueFile(path("alt.qdl"));
    EXPECT_TRUE(act(-2, "ActionLaden"));
    EXPECT_EQ(ui.messageTexts(), Lines{});
    EXPECT_EQ(list(-2, 0, "MaterialArtikel"), Lines{"20;" + value + ";"});
    EXPECT_EQ(list(30, 301, "Caption"), Lines{"1;OL-400.100;Betätigungsplatte Duo, weiß;" + value + ";Stück;"});
    // "Speichern" writes the file it was opened from.
    ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
    EXPECT_NE(fileText(path("alt.qdl")).find("\tMaterialArtikel\t1\n20;" + value + ";\n"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(startAnotherProject(&before));
  }
}

// What earlier versions saved of a wall loads: control characters pasted
// into its name or date, which the wall's lists show as spaces; a date
// longer than a text column (its field had no limit of its own); a remark
// longer than a memo column, with its tabs and line breaks.
TEST_F(DemoLibrary, AProjectWithTheTextsOfEarlierVersionsLoads) {
  twoWalls();
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  const std::string good = fileText(path("projekt.qdl"));
  // The first wall's whole line, split into its fields.
  const size_t at = good.find("\n1;1;18;1200;1150;15,0;1120;2;Bad OG;0;");
  ASSERT_NE(at, std::string::npos);
  const std::string line = good.substr(at + 1, good.find('\n', at + 1) - at - 1);
  auto split = [](const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream in(text);
    for (std::string f; std::getline(in, f, ';');) fields.push_back(f);
    return fields;
  };
  const std::vector<std::string> fields = split(line);
  ASSERT_GE(fields.size(), 13u);
  const std::string longDate(300, '1');
  // In the file's own escapes ("\t" a tab, "\n" a line break).
  const std::string longRemark = "Zeile 1\\tA\\nZeile 2 " + std::string(65536, 'x');
  struct Case {
    const char* what;
    std::string name, remark, date;
  } const cases[] = {
      {"a tab in the name", "Bad\\tOG", "", ""},
      {"a form feed in the name", "Bad\fOG", "", ""},
      {"a bell in the name", "Bad\aOG", "", ""},
      {"a tab in the date, a long remark", "Bad OG", longRemark, "1.\\t2."},
      {"a date of 300 characters", "Bad OG", "", longDate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> changed = fields;
    changed[8] = c.name;
    changed[11] = c.remark;
    changed[12] = c.date;
    std::string wall;
    for (const std::string& f : changed) wall += f + ";";
    ASSERT_TRUE(act(-2, "ActionNeu"));
    std::ofstream(path("alt.qdl"), std::ios::binary | std::ios::trunc) << resealed(good, line, wall);
    ui.clear();
    ui.queueFile(path("alt.qdl"));
    EXPECT_TRUE(act(-2, "ActionLaden"));
    EXPECT_EQ(ui.messageTexts(), Lines{});
    EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "2");
    const Lines material = list(-2, 0, "Material");
    ASSERT_EQ(material.size(), 2u);
    EXPECT_NE(material[0].find(";Bad OG;"), std::string::npos) << material[0];
    // Name, remark and date of the wall as the store holds them.
    const std::vector<std::string> loaded = split(get(-2, 0, "OLWand"));
    ASSERT_GE(loaded.size(), 13u);
    EXPECT_EQ(loaded[8], "Bad OG");
    EXPECT_EQ(loaded[12], c.date == longDate ? longDate : c.date.empty() ? "" : "1. 2.");
    EXPECT_EQ(loaded[11], c.remark.empty() ? "" : "Zeile 1\tA\nZeile 2 " + std::string(65536, 'x'));
  }
}

TEST_F(DemoLibrary, AProjectWithCrLfLineEndsLoadsAsSaved) {
  twoWalls();
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  const std::string saved = fileText(path("projekt.qdl"));
  std::string crlf;
  for (char c : saved) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::ofstream(path("windows.qdl"), std::ios::binary | std::ios::trunc) << crlf;
  ASSERT_TRUE(act(-2, "ActionNeu"));
  ui.queueFile(path("windows.qdl"));
  ASSERT_TRUE(act(-2, "ActionLaden"));
  EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "2");
  EXPECT_EQ(list(-2, 0, "Material")[1], "5;25;2;Gäste-WC;2400 x 2600 mm;1;2400;2400;2600;150;1120;0;");
  // Saved again, it is the file it was before the line ends changed.
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  EXPECT_EQ(fileText(path("projekt.qdl")), saved);
}

// A wall's text with the remark `remark`, as the library writes it.
std::string wallWithRemark(const std::string& remark) {
  return "1;1;18;1200;1150;15,0;1120;1;Wand;0;2;" + remark + ";;20;26;0;1;1;0;";
}

// The fields of a wall's text.
Lines wallFields(const std::string& text) {
  Lines fields;
  std::istringstream in(text);
  for (std::string f; std::getline(in, f, ';');) fields.push_back(f);
  return fields;
}

// What a project file holds opens as the next save writes it back, or is
// refused at the open naming the entry and the field, the open project
// staying as it was: a wall's equipment set (fields 16 to 18) that is
// neither 0 nor 1, which the wall would hold as 1; a list or a field twice,
// of which the project would keep the last; a text longer than its field.
// Earlier versions added an article chosen again to its line without a
// bound: such a line opens, and shows and saves as it was written.
TEST_F(DemoLibrary, AProjectFileOpensAsItSavesBackOrIsRefusedNamingTheEntry) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  set(90, 991, "ControlType", "Edit");
  set(90, 991, "MaxLength", "20");
  const Lines wall = wallFields("1;1;18;1200;1150;15,0;1120;2;Bad OG;0;2;;;20;26;0;1;1;0;");
  const auto wallsOf = [](const Lines& fields) {
    std::string text;
    for (const std::string& f : fields) text += f + ";";
    return "-2\t0\tOLWand\t1\n" + text + "\n";
  };
  Lines before;
  ASSERT_NO_FATAL_FAILURE(startAnotherProject(&before));

  struct Case {
    std::string what, body, told;
  };
  std::vector<Case> cases;
  const char* const equipment[] = {"Schallschutz", "Wandbefestigung", "Bodenbefestigung"};
  for (size_t field = 16; field <= 18; ++field) {
    for (const std::string value : {"2", "2147483647"}) {
      Lines changed = wall;
      changed[field - 1] = value;
      cases.push_back({equipment[field - 16] + std::string(" ") + value, wallsOf(changed),
                       "Wandliste, Eintrag 1, Feld " + std::to_string(field) + " (" + equipment[field - 16] + "): „" +
                           value + "“ ist nicht 0 oder 1."});
    }
  }
  Lines second = wall;
  second[0] = "2";
  cases.push_back({"the walls twice", wallsOf(wall) + wallsOf(second), "Wandliste (OLWand) steht zweimal in der Datei."});
  cases.push_back({"the single articles twice", "-2\t0\tMaterialArtikel\t1\n20;1;\n-2\t0\tMaterialArtikel\t1\n22;1;\n",
                   "Einzelartikel (MaterialArtikel) steht zweimal in der Datei."});
  cases.push_back({"a field twice, its dialog in two spellings", "90\t991\tCaption\t1\nHaus A\n090\t991\tCaption\t1\nHaus B\n",
                   "Dialog 90, Feld 991 (Caption) steht zweimal in der Datei."});
  cases.push_back({"an entry longer than its field", wallsOf(wall) + "90\t991\tCaption\t1\nBaustelle Nord-Ost 12\n",
                   "Dialog 90, Feld 991 (Caption): 21 Zeichen; das Feld nimmt höchstens 20."});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NO_FATAL_FAILURE(expectLoadRefused("wert.qdl", ol::withChecksum("OL-Projekt 1\n" + c.body), before, c.told));
    ASSERT_NO_FATAL_FAILURE(startAnotherProject(&before));
  }

  // 1998 pieces of the plate on one line, beside the walls' two.
  const std::string earlier = ol::withChecksum("OL-Projekt 1\n" + wallsOf(wall) + "-2\t0\tMaterialArtikel\t1\n20;1998;\n");
  std::ofstream(path("alt.qdl"), std::ios::binary | std::ios::trunc) << earlier;
  ui.clear();
  ui.queueFile(path("alt.qdl"));
  ASSERT_TRUE(act(-2, "ActionLaden"));
  EXPECT_EQ(ui.messageTexts(), Lines{});
  EXPECT_EQ(list(-2, 0, "MaterialArtikel"), Lines{"20;1998;"});
  EXPECT_EQ(list(30, 301, "Caption"), Lines{"1;OL-400.100;Betätigungsplatte Duo, weiß;1998;Stück;"});
  EXPECT_EQ(list(-2, 0, "SummenBetätigungsplatten"), Lines{"20;2000;"});
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  const std::string saved = fileText(path("alt.qdl"));
  EXPECT_NE(saved.find("\tMaterialArtikel\t1\n20;1998;\n"), std::string::npos);
  EXPECT_NE(saved.find("\tOLWand\t1\n" + wallsOf(wall).substr(wallsOf(wall).find('\n') + 1)), std::string::npos);
  ASSERT_TRUE(act(-2, "ActionNeu"));
  ui.queueFile(path("alt.qdl"));
  ASSERT_TRUE(act(-2, "ActionLaden"));
  EXPECT_EQ(list(-2, 0, "MaterialArtikel"), Lines{"20;1998;"});
}

// The last bytes of a file: its checksum line, which tells one saved
// project from another.
std::string checksumLine(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(-28, std::ios::end);
  std::string line(28, '\0');
  in.read(line.data(), 28);
  return line;
}

// The largest project file the program opens is the largest it saves: a
// project of one wall whose remark (of an earlier version, which kept any
// length) makes the file one byte below, at and past that size. Below and
// at it the project saves and opens again; past it the save is refused,
// naming the size, and the file saved before stays; a file past it is
// refused, naming its size (not as damaged), and the open project stays.
TEST_F(DemoLibrary, TheLargestProjectFileSavedIsTheLargestOpened) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  const std::string file = path("projekt.qdl");
  auto saveAs = [&](const std::string& wall) {
    act(-2, "ActionNeu");
    set(-2, 0, "DateiName", file);
    set(-2, 0, "OLWand", wall);
    return act(-2, "ActionSpeichern");
  };
  ASSERT_TRUE(saveAs(wallWithRemark("")));
  const size_t empty = fs::file_size(file);
  const struct {
    size_t size;
    const char* told;  // "" when the project saves and opens
  } cases[] = {
      {ol::kLargestProjectFile - 1, ""},
      {ol::kLargestProjectFile, ""},
      {ol::kLargestProjectFile + 1, "16,1 MB groß; Projektdateien lassen sich bis 16 MB öffnen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const bool fits = *c.told == '\0';
    const std::string before = checksumLine(file);
    const size_t sizeBefore = fs::file_size(file);
    std::string wall = wallWithRemark(std::string(c.size - empty, 'x'));
    ui.clear();
    EXPECT_EQ(saveAs(wall), fits);
    if (fits) {
      EXPECT_EQ(ui.messageTexts(), Lines{});
      EXPECT_EQ(fs::file_size(file), c.size);
    } else {
      EXPECT_EQ(ui.messageTexts(), Lines{"Das Projekt kann nicht gespeichert werden, es ließe sich nicht wieder "
                                         "öffnen:\nDie Projektdatei wäre " + std::string(c.told)});
      EXPECT_EQ(fs::file_size(file), sizeBefore) << "the file saved before stays";
      EXPECT_EQ(checksumLine(file), before);
      // The same project as a file of the walls alone, as a client writes one.
      const std::string head = "OL-Projekt 1\n-2\t0\tOLWand\t1\n";
      wall = wallWithRemark(std::string(c.size - ol::withChecksum(head + wallWithRemark("") + "\n").size(), 'x'));
      std::ofstream(file, std::ios::binary | std::ios::trunc) << ol::withChecksum(head + wall + "\n");
      ASSERT_EQ(fs::file_size(file), c.size);
    }
    ASSERT_TRUE(act(-2, "ActionNeu"));
    ui.clear();
    ui.queueFile(file);
    EXPECT_EQ(act(-2, "ActionLaden"), fits);
    if (fits) {
      EXPECT_EQ(ui.messageTexts(), Lines{});
      EXPECT_EQ(list(-2, 0, "Material"), Lines{"1;18;1;Wand;1200 x 1150 mm;1;1200;1200;1150;150;1120;"});
    } else {
      EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "0");
      EXPECT_EQ(ui.messageTexts(), Lines{"Das Projekt kann nicht geöffnet werden:\n" + file + "\nDie Datei ist " +
                                         c.told + "\nDas geöffnete Projekt bleibt unverändert."});
    }
  }
}

// The remark takes what its memo takes, 65535 characters; a longer text a
// client wrote into the field is cut there (the memo itself refuses what the
// user would add past it), and the name takes its field's 30. The project's
// file holds the remark once.
TEST_F(DemoLibrary, TheRemarkTakesWhatItsMemoTakes) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  const struct {
    size_t characters;
    size_t kept;
  } cases[] = {{65534, 65534}, {65535, 65535}, {65536, 65535}, {17 * 1024 * 1024, 65535}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.characters);
    // Lines of 24 characters, the umlauts two bytes each, cut to length.
    std::string remark;
    while (remark.size() < 2 * c.characters) remark += "Zeile mit Umlauten äöü\n";
    size_t characters = 0, at = 0;
    for (; at < remark.size() && characters <= c.characters; ++at) characters += (remark[at] & 0xC0) != 0x80;
    remark.resize(at - 1);
    ASSERT_TRUE(act(20, "Action20"));
    set(20, 222, "Caption", remark);
    ASSERT_TRUE(act(20, "Action225"));
    const Lines fields = wallFields(list(-2, 0, "OLWand").back());
    ASSERT_GE(fields.size(), 13u);
    size_t kept = 0;
    for (const char ch : fields[11]) kept += (ch & 0xC0) != 0x80;
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(remark.compare(0, fields[11].size(), fields[11]), 0);
  }
  ui.queueFile(path("projekt.qdl"));
  EXPECT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  EXPECT_LT(fs::file_size(path("projekt.qdl")), 4u * 65535 * 2);
}

// A save or an opening that did not happen answers FALSE and says so in
// "bActionCancelled", which the program reads (its answer alone cannot tell
// it: a library may answer FALSE whatever it did); the next action takes
// the word back, and one that happened gives none.
TEST_F(DemoLibrary, ACancelledOrFailedSaveAnswersFalseAndSaysSo) {
  twoWalls();
  EXPECT_EQ(get(-2, 0, "bActionCancelled"), "");
  ui.queueFile(std::nullopt);  // the user cancels
  EXPECT_FALSE(act(-2, "ActionQDLDateiSpeichern"));
  EXPECT_EQ(get(-2, 0, "DateiName"), "");
  EXPECT_EQ(get(-2, 0, "bActionCancelled"), "-1");
  ui.queueFile(path("fehlt/projekt.qdl"));  // a folder that does not exist
  EXPECT_FALSE(act(-2, "ActionSpeichern"));
  EXPECT_EQ(get(-2, 0, "DateiName"), "");
  EXPECT_EQ(get(-2, 0, "bActionCancelled"), "-1");
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("nicht geschrieben"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("fehlt")));
  ui.queueFile(std::nullopt);
  EXPECT_FALSE(act(-2, "ActionLaden"));
  EXPECT_EQ(get(-2, 0, "bActionCancelled"), "-1");
  EXPECT_TRUE(act(20, "Action20"));
  EXPECT_EQ(get(-2, 0, "bActionCancelled"), "");
  ui.queueFile(path("projekt.qdl"));
  EXPECT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  EXPECT_EQ(get(-2, 0, "bActionCancelled"), "");
  EXPECT_EQ(fileText(path("projekt.qdl")).find("bActionCancelled"), std::string::npos);
}

// A project of walls numbered as `numbers` gives them, as a client writes
// one: the walls alone.
std::string withWalls(const std::vector<int32_t>& numbers) {
  std::string body = "OL-Projekt 1\n-2\t0\tOLWand\t" + std::to_string(numbers.size()) + "\n";
  for (int32_t number : numbers) body += std::to_string(number) + ";1;18;1200;1150;15,0;1120;1;Wand;0;\n";
  return ol::withChecksum(body);
}

std::vector<int32_t> numbersFrom(int32_t first, int32_t last) {
  std::vector<int32_t> numbers;
  for (int32_t n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// A project at a limit of what a project holds: no way of making a wall
// makes one beyond it, and the user is told the limit; the project saved
// opens again. A file beyond the limit is refused, the limit named; a store
// that could not be saved as a file that opens again is not saved.
TEST_F(DemoLibrary, NoWallIsMadeBeyondTheProjectsLimitsAndASavedProjectOpensAgain) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  struct Case {
    const char* what;
    std::vector<int32_t> atLimit, beyond;
    const char* limit;
  } const cases[] = {
      {"10000 walls", numbersFrom(1, 10000), numbersFrom(1, 10001), "höchstens 10000 Wände"},
      {"wall number 1000000", {1000000}, {1000001}, "höchstens bis 1000000"},
  };
  const std::pair<const char*, std::function<bool()>> makings[] = {
      {"Standardwand", [&] { return act(10, "Action108"); }},
      {"a new wall from the tree", [&] { return act(20, "Action20"); }},
      {"a wall entered and accepted",
       [&] {
         act(20, "Action226");  // no wall being edited
         for (const DialogEntry& e : demoWallEntries(2, 900, 1150, 18, 1, "Neu")) set(20, e.element, e.name, e.value);
         act(20, "Action206");
         return act(20, "Action225");
       }},
      {"a copy of the first wall",
       [&] {
         set(10, 103, "Value", "1");
         return act(10, "Action106");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(path("grenze.qdl"), std::ios::binary | std::ios::trunc) << withWalls(c.atLimit);
    ASSERT_TRUE(act(-2, "ActionNeu"));
    ui.queueFile(path("grenze.qdl"));
    ASSERT_TRUE(act(-2, "ActionLaden"));
    const std::string walls = std::to_string(c.atLimit.size());
    ASSERT_EQ(get(-2, 0, "AnzahlProdukte"), walls);
    for (const auto& [how, make] : makings) {
      SCOPED_TRACE(how);
      ui.clear();
      EXPECT_FALSE(make());
      EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), walls);
      EXPECT_EQ(count(-2, 0, "OLWand"), static_cast<int32_t>(c.atLimit.size()));
      ASSERT_EQ(ui.messageTexts().size(), 1u);
      EXPECT_NE(ui.messageTexts()[0].find(c.limit), std::string::npos) << ui.messageTexts()[0];
    }
    // A wall of the project is still edited and accepted.
    set(10, 103, "Value", "1");
    ASSERT_TRUE(act(10, "ActionEdit103"));
    set(20, 206, "Caption", "2000");
    ASSERT_TRUE(act(20, "Action206"));
    ASSERT_TRUE(act(20, "Action225"));
    EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), walls);

    ui.queueFile(path("gespeichert.qdl"));
    ASSERT_TRUE(act(-2, "ActionSpeichernUnter"));
    ASSERT_TRUE(act(-2, "ActionNeu"));
    ui.queueFile(path("gespeichert.qdl"));
    EXPECT_TRUE(act(-2, "ActionLaden"));
    EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), walls);
    EXPECT_NE(get(-2, 0, "OLWand").find(";2000;"), std::string::npos);

    std::ofstream(path("zuviel.qdl"), std::ios::binary | std::ios::trunc) << withWalls(c.beyond);
    ui.clear();
    ui.queueFile(path("zuviel.qdl"));
    EXPECT_FALSE(act(-2, "ActionLaden"));
    EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), walls);
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    EXPECT_NE(ui.messageTexts()[0].find(c.limit), std::string::npos) << ui.messageTexts()[0];
  }

  // A text longer than its field, written into the store by a client: the
  // file would not open again, so it is not written.
  set(90, 991, "ControlType", "Edit");
  set(90, 991, "MaxLength", "20");
  set(90, 991, "Caption", "Baustelle Nord-Ost 12");
  ui.clear();
  ui.queueFile(path("lang.qdl"));
  EXPECT_FALSE(act(-2, "ActionQDLDateiSpeichern"));
  EXPECT_FALSE(fs::exists(path("lang.qdl")));
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("nicht gespeichert"), std::string::npos) << ui.messageTexts()[0];
}

// What the running program publishes for the library (its folders, paths
// and settings, the user's clerk data) stays as the program set it, whatever
// a project file holds; a file's folder is never where sketches go, also
// when the program names no folder of its own.
TEST_F(DemoLibrary, AProjectFileSetsNothingTheRunningProgramPublishes) {
  twoWalls();
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  const struct Entry {
    int32_t element;
    const char* name;
    std::string inFile, program;
  } entries[] = {
      {0, "Benutzerordner", path("fremd") + "/", path("benutzer") + "/"},
      {0, "HelpFileName", path("fremd/hilfe.chm"), path("hilfe.chm")},
      {0, "Version", "0.9", "2.1"},
      {0, "EuroKurs", "1000", "1"},
      {1, "FieldNameText", "Fremde GmbH", "Muster GmbH"},
  };
  const std::string saved = fileText(path("projekt.qdl"));
  std::string body = saved.substr(0, saved.rfind("Pruefsumme "));
  for (const Entry& e : entries) body += "-2\t" + std::to_string(e.element) + "\t" + e.name + "\t1\n" + e.inFile + "\n";
  std::ofstream(path("fremd.qdl"), std::ios::binary | std::ios::trunc) << ol::withChecksum(body);

  for (const bool published : {true, false}) {
    SCOPED_TRACE(published ? "the program publishes its values" : "the program publishes none");
    container = automation::CreateObject("kavOrloServer2.kavDialogContainer2");
    open();
    if (published)
      for (const Entry& e : entries) set(-2, e.element, e.name, e.program);
    ASSERT_TRUE(act(-2, "ActionStart"));
    ui.queueFile(path("fremd.qdl"));
    ASSERT_TRUE(act(-2, "ActionLaden"));
    EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "2");
    for (const Entry& e : entries) EXPECT_EQ(get(-2, e.element, e.name), published ? e.program : "") << e.name;
    ASSERT_TRUE(act(-2, "ActionBilder"));
    EXPECT_FALSE(fs::exists(dir_ / "fremd"));
    EXPECT_TRUE(fs::exists(published ? dir_ / "benutzer/3ds/1.bmp" : dir_ / "3ds/1.bmp"));
  }
}

// Numbers a client hands the library, in a verb or written into the store,
// are checked as a file's are: an action that cannot run answers false, the
// user is told, the project stays as it was, and the host goes on.
TEST_F(DemoLibrary, WhatAClientHandsTheLibraryNeverStopsIt) {
  twoWalls();
  for (const char* verb : {"Action99999999999", "ActionChange99999999999999999999", "Action-206"}) {
    SCOPED_TRACE(verb);
    EXPECT_FALSE(act(20, verb));
  }
  const Lines walls = list(-2, 0, "OLWand");
  ASSERT_EQ(walls.size(), 2u);
  const std::pair<const char*, const char*> stored[] = {
      {"width 0", "1;1;18;0;1150;15,0;1120;2;Bad OG;0;"},
      {"width 2000000000", "1;1;18;2000000000;1150;15,0;1120;2;Bad OG;0;"},
      {"height 2000000000", "1;1;18;1200;2000000000;15,0;1120;2;Bad OG;0;"},
      {"wall number 2147483647", "2147483647;1;18;1200;1150;15,0;1120;2;Bad OG;0;"},
      {"wall number -1", "-1;1;18;1200;1150;15,0;1120;2;Bad OG;0;"},
      {"the second wall's number twice", "2;1;18;1200;1150;15,0;1120;2;Bad OG;0;"},
      {"too few fields", "1;1;18;1200;"},
  };
  const std::pair<const char*, int32_t> actions[] = {
      {"ActionBilder", -2}, {"Action108", 10},   {"Action20", 20},         {"Action225", 20},
      {"Action106", 10},    {"ActionEdit103", 10}, {"Action50", 10},      {"Action105", 10},
      {"ActionSpeichern", -2},
  };
  set(-2, 0, "DateiName", path("projekt.qdl"));
  for (const auto& [what, wall] : stored) {
    SCOPED_TRACE(what);
    Lines written = walls;
    written[0] = wall;
    setAll(-2, 0, "OLWand", written);
    for (const auto& [action, dialog] : actions) {
      SCOPED_TRACE(action);
      set(10, 103, "Value", "1");
      ui.clear();
      EXPECT_FALSE(act(dialog, action));
      EXPECT_EQ(list(-2, 0, "OLWand"), written);
      EXPECT_EQ(ui.messageTexts().size(), 1u);
    }
  }
  EXPECT_FALSE(fs::exists(path("projekt.qdl")));
  EXPECT_FALSE(fs::exists(dir_ / "3ds"));
  // The wall being edited, as a client numbered it.
  setAll(-2, 0, "OLWand", walls);
  set(-2, 0, "OLAktuelleWand", "2147483647");
  ui.clear();
  EXPECT_FALSE(act(20, "Action225"));
  EXPECT_EQ(list(-2, 0, "OLWand"), walls);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("1000000"), std::string::npos) << ui.messageTexts()[0];
  // A new project works as ever.
  ASSERT_TRUE(act(-2, "ActionNeu"));
  enterWall(1, 1200, 1150, 18, 1, "Bad");
  EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "1");
  // A name longer than its field, with a tab, written into the dialog by a
  // client: the wall takes it as the field would; the project saves and
  // opens again.
  ASSERT_TRUE(act(20, "Action20"));
  set(20, 223, "Caption", "Bad\tim Obergeschoss, Nordflügel rechts");
  ASSERT_TRUE(act(20, "Action225"));
  EXPECT_NE(get(-2, 0, "OLWand", 1).find(";Bad im Obergeschoss, Nordflüge;"), std::string::npos)
      << get(-2, 0, "OLWand", 1);
  ui.queueFile(path("projekt.qdl"));
  ASSERT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
  ASSERT_TRUE(act(-2, "ActionNeu"));
  ui.queueFile(path("projekt.qdl"));
  EXPECT_TRUE(act(-2, "ActionLaden"));
  EXPECT_EQ(get(-2, 0, "AnzahlProdukte"), "2");
}

// The wall dialog offers the stop ("Anschlag") for the wall types whose
// documents carry it (W02 and W05), for a new wall, an edited one and when
// the user changes the type.
TEST_F(DemoLibrary, TheStopIsOfferedForTheWallTypesThatCarryIt) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  ASSERT_TRUE(act(20, "Action20"));
  EXPECT_EQ(get(20, 220, "Active"), "0");  // a new wall is a WC wall
  for (int32_t type = 1; type <= 5; ++type) {
    SCOPED_TRACE(type);
    set(20, 201, "Value", std::to_string(type - 1));
    ASSERT_TRUE(act(20, "Action201"));
    const bool carried = type == 2 || type == 5;
    EXPECT_EQ(get(20, 220, "Active"), carried ? "-1" : "0");
    ASSERT_TRUE(act(20, "Action225"));
    // The material entry of the wall carries it as its last dimension.
    const std::string entry = list(-2, 0, "Material").back();
    EXPECT_EQ(std::count(entry.begin(), entry.end(), ';'), carried ? 12 : 11) << entry;
    set(10, 103, "Value", std::to_string(type));
    ASSERT_TRUE(act(10, "ActionEdit103"));
    EXPECT_EQ(get(20, 220, "Active"), carried ? "-1" : "0");
    ASSERT_TRUE(act(20, "Action226"));
    ASSERT_TRUE(act(20, "Action20"));
  }
}

// The commands of the demo's menus and check buttons that reach the library
// do what they name, or say what the demo does not support.
TEST_F(DemoLibrary, TheMenuCommandsOfTheDemoAnswer) {
  ASSERT_TRUE(act(-2, "ActionStart"));
  const struct {
    const char* command;
    bool done;
    const char* told;
  } commands[] = {
      {"ActionInfo", true, "Version"},
      {"ActionFormatGAEB90", true, "GAEB 90"},
      {"ActionFormatUGL", true, "UGL 2.0"},
      {"ActionCAD", false, "unterstützt die Demo nicht"},
      {"ActionRaster", false, "unterstützt die Demo nicht"},
  };
  for (const auto& [command, done, told] : commands) {
    SCOPED_TRACE(command);
    ui.clear();
    EXPECT_EQ(act(-2, command), done);
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    EXPECT_NE(ui.messageTexts()[0].find(told), std::string::npos) << ui.messageTexts()[0];
  }
}

// The project dialogs as the program's defaults leave them in the store:
// project data 90 (a text field, the buttons "Übernehmen" and "Abbrechen"),
// the GAEB header 80 (a text field written into the table, "RETDB") and the
// print options 94 (a check box).
class ProjectDialogs : public DemoLibrary {
 protected:
  void SetUp() override {
    DemoLibrary::SetUp();
    dialog(90, {{991, "Edit", "Neubau Musterhaus", "False"}, {998, "Button", "RETOK", ""}, {999, "Button", "RETCA", ""}});
    dialog(80, {{1814, "Edit", "Vorwandinstallation Sanitär", "True"}, {1834, "Button", "RETDB", ""}});
    dialog(94, {{1183, "CheckBox", "0", "False"}, {1190, "Button", "RETOK", ""}});
    ASSERT_TRUE(act(-2, "ActionStart"));
  }
  struct Element {
    int32_t id;
    std::string type, entry, captionEdit;
  };
  void dialog(int32_t d, const std::vector<Element>& elements) {
    int32_t k = 0;
    for (const Element& e : elements) {
      set(d, 0, std::to_string(++k), std::to_string(e.id));
      set(d, e.id, "ControlType", e.type);
      set(d, e.id, "CaptionEdit", e.captionEdit);
      if (e.type == "Button") set(d, e.id, "Action", e.entry);
      set(d, e.id, e.type == "CheckBox" ? "Value" : "Caption", e.entry);
    }
    set(d, 0, "ItemAnzahl", std::to_string(k + 1));
    // Each opens in a window of its own.
    set(d, 0, "ModalWindowCaption", "Dialog " + std::to_string(d));
  }
  // The user types into a text field (the field's action follows).
  void type(int32_t d, int32_t element, const std::string& text) {
    set(d, element, "Caption", text);
    ASSERT_TRUE(act(d, "Action" + std::to_string(element)));
  }
  // The tree selects the dialog: its text fields go back to the table's
  // defaults, then the dialog's action runs, the window is built (load
  // queries) and initialised.
  void openFromTree(int32_t d, const std::map<int32_t, std::string>& tableCaptions) {
    for (const auto& [element, caption] : tableCaptions) set(d, element, "Caption", caption);
    act(d, "Action" + std::to_string(d));
    call("OnInit", {1, d});
  }
  std::string load(int32_t element) { return call("GetLoadCaption", {1, 0, element}).str(); }
  // The building project "Sporthalle Ost" accepted and the project saved as
  // "projekt.qdl": the file's text.
  std::string savedProject() {
    type(90, 991, "Sporthalle Ost");
    act(90, "Action998");
    ui.queueFile(path("projekt.qdl"));
    EXPECT_TRUE(act(-2, "ActionQDLDateiSpeichern"));
    return fileText(path("projekt.qdl"));
  }
};

TEST_F(ProjectDialogs, AcceptedEntriesComeBackWhenTheTreeOpensTheDialogAgain) {
  openFromTree(90, {{991, "Neubau Musterhaus"}});
  type(90, 991, "Sporthalle Ost");
  act(90, "Action998");  // "Übernehmen"
  openFromTree(90, {{991, "Neubau Musterhaus"}});
  EXPECT_EQ(get(90, 991, "Caption"), "Sporthalle Ost");
  EXPECT_EQ(load(991), "Sporthalle Ost");
  // An emptied field stays empty: the opening action puts the empty entry
  // back (an empty load answer keeps what the dialog holds).
  type(90, 991, "");
  act(90, "ActionUebernehmen");  // the action bar's "Übernehmen"
  openFromTree(90, {{991, "Neubau Musterhaus"}});
  EXPECT_EQ(get(90, 991, "Caption"), "");
  EXPECT_EQ(load(991), "");
  // A check box, which the tree does not reset.
  call("OnInit", {1, 94});
  set(94, 1183, "Value", "1");
  act(94, "Action1183");
  act(94, "Action1190");
  EXPECT_EQ(call("GetLoadValue", {1, 0, 1183}).str(), "1");
  EXPECT_EQ(call("GetLoadCaption", {1, 0, 1183}).str(), "");
  // Elements of other dialogs and buttons have no load data.
  EXPECT_EQ(load(998), "");
  EXPECT_EQ(load(1160), "");
}

TEST_F(ProjectDialogs, CancelPutsBackWhatTheDialogShowedWhenItOpened) {
  openFromTree(90, {{991, "Neubau Musterhaus"}});
  type(90, 991, "Sporthalle Ost");
  act(90, "Action998");
  for (const char* cancel : {"Action999", "ActionAbbrechen"}) {
    SCOPED_TRACE(cancel);
    openFromTree(90, {{991, "Neubau Musterhaus"}});
    type(90, 991, "Verworfen");
    act(90, cancel);
    EXPECT_EQ(get(90, 991, "Caption"), "Sporthalle Ost");  // what the lists read
    EXPECT_EQ(load(991), "Sporthalle Ost");
  }
}

// A window closed by a verb that runs no action (the tool "Als Vorgabe
// speichern"), then another window accepted: the first dialog opened anew
// and cancelled puts back what it showed when it opened this time, and
// keeps what the other window did.
TEST_F(ProjectDialogs, ACancelKeepsWhatWasAcceptedAfterAWindowClosedWithoutAnAction) {
  openFromTree(90, {{991, "Neubau Musterhaus"}});
  type(90, 991, "Sporthalle Ost");  // the window closes by the tool's "RETDB": no action
  openFromTree(80, {{1814, "Vorwandinstallation Sanitär"}});
  type(80, 1814, "LV Halle");
  act(80, "Action1834");
  openFromTree(90, {{991, "Neubau Musterhaus"}});
  EXPECT_EQ(get(90, 991, "Caption"), "Sporthalle Ost");
  type(90, 991, "Verworfen");
  act(90, "Action999");
  EXPECT_EQ(get(90, 991, "Caption"), "Sporthalle Ost");
  EXPECT_EQ(get(80, 1814, "Caption"), "LV Halle");
  EXPECT_EQ(load(1814), "LV Halle");
}

// A window over another closed by "RETDB", which runs no action and after
// which the program calls nothing: the closing tool of a window below it
// (the first level's "ActionAbbrechen", the second level's
// "ActionAbbrechen1", both sent for the first level's dialog) tells that
// the windows over its own have closed, and puts back what its window
// found, what was done in the windows over it included.
TEST_F(ProjectDialogs, AfterAWindowOverItClosedWithoutAnActionTheToolCancelsTheWindowBelow) {
  // The first level: dialog 90 with a window over it.
  openFromTree(90, {{991, "Neubau Musterhaus"}});
  type(90, 991, "Sporthalle Ost");
  call("OnInit", {1, 94});
  set(94, 1183, "Value", "1");
  act(94, "Action1183");
  act(90, "ActionAbbrechen");
  EXPECT_EQ(get(90, 991, "Caption"), "Neubau Musterhaus");
  EXPECT_EQ(load(991), "Neubau Musterhaus");
  EXPECT_EQ(get(94, 1183, "Value"), "0");

  // The second level: dialog 94 over 90, a window over 94.
  openFromTree(90, {{991, "Neubau Musterhaus"}});
  type(90, 991, "Sporthalle Ost");
  call("OnInit", {1, 94});
  set(94, 1183, "Value", "1");
  act(94, "Action1183");
  call("OnInit", {1, 80});
  type(80, 1814, "LV Halle");
  act(90, "ActionAbbrechen1");
  EXPECT_EQ(get(94, 1183, "Value"), "0");
  EXPECT_EQ(get(80, 1814, "Caption"), "Vorwandinstallation Sanitär");
  EXPECT_EQ(get(90, 991, "Caption"), "Sporthalle Ost");  // the first level's window is still open
  act(90, "Action999");
  EXPECT_EQ(get(90, 991, "Caption"), "Neubau Musterhaus");
}

TEST_F(ProjectDialogs, ANewProjectStartsFromTheDefaultsAndSavedDefaultsCount) {
  type(90, 991, "Sporthalle Ost");
  act(90, "Action998");
  type(80, 1814, "LV Halle");
  act(80, "Action1834");  // "RETDB": the program writes the entry into the table
  ASSERT_TRUE(act(-2, "ActionNeu"));
  EXPECT_EQ(get(90, 991, "Caption"), "Neubau Musterhaus");
  EXPECT_EQ(load(991), "Neubau Musterhaus");
  EXPECT_EQ(get(80, 1814, "Caption"), "LV Halle");
  EXPECT_EQ(load(1814), "LV Halle");
}

TEST_F(ProjectDialogs, EntriesGoWithTheProjectFileAlsoOneSavedBeforeTheLibraryKeptThem) {
  const std::string saved = savedProject();
  EXPECT_NE(saved.find("\n90\t991\tOLEingabe\t1\nSporthalle Ost\n"), std::string::npos);
  // The same project as the library saved it before it kept the entries:
  // no kept entries, the field's value only.
  std::string old = saved.substr(0, saved.rfind("Pruefsumme "));
  for (size_t at; (at = old.find("\tOLEingabe\t")) != std::string::npos;) {
    const size_t begin = old.rfind('\n', at) + 1;
    const size_t end = old.find('\n', old.find('\n', at) + 1) + 1;  // the key line and its one value
    old.erase(begin, end - begin);
  }
  std::ofstream(path("alt.qdl"), std::ios::binary | std::ios::trunc) << ol::withChecksum(old);

  for (const char* file : {"projekt.qdl", "alt.qdl"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(act(-2, "ActionNeu"));
    EXPECT_EQ(load(991), "Neubau Musterhaus");
    ui.queueFile(path(file));
    ASSERT_TRUE(act(-2, "ActionLaden"));
    openFromTree(90, {{991, "Neubau Musterhaus"}});
    EXPECT_EQ(get(90, 991, "Caption"), "Sporthalle Ost");
    EXPECT_EQ(load(991), "Sporthalle Ost");
  }
}

// A received project, saved by an earlier version with every value of the
// store, whose dialog definitions a sender changed: the project data's
// "Übernehmen" made a cancel, its field a label of three characters. It
// opens with its entries, and the dialog works as the program defines it.
TEST_F(ProjectDialogs, AReceivedFilesDialogDefinitionsAreNotTaken) {
  const std::string saved = savedProject();
  std::string body = saved.substr(0, saved.rfind("Pruefsumme "));
  for (const char* crafted : {"90\t998\tAction\t1\nRETCA\n", "90\t991\tMaxLength\t1\n3\n",
                              "90\t991\tControlType\t1\nLabel\n", "90\t999\tAction\t1\nRETOK\n"})
    body += crafted;
  std::ofstream(path("fremd.qdl"), std::ios::binary | std::ios::trunc) << ol::withChecksum(body);
  ASSERT_TRUE(act(-2, "ActionNeu"));
  ui.queueFile(path("fremd.qdl"));
  ASSERT_TRUE(act(-2, "ActionLaden"));
  EXPECT_EQ(get(90, 998, "Action"), "RETOK");
  EXPECT_EQ(get(90, 999, "Action"), "RETCA");
  EXPECT_EQ(get(90, 991, "ControlType"), "Edit");
  EXPECT_EQ(count(90, 991, "MaxLength"), 0);
  EXPECT_EQ(load(991), "Sporthalle Ost");
  // "Übernehmen" keeps what the user typed; "Abbrechen" does not.
  openFromTree(90, {{991, "Neubau Musterhaus"}});
  type(90, 991, "Halle Nord");
  act(90, "Action998");
  openFromTree(90, {{991, "Neubau Musterhaus"}});
  EXPECT_EQ(get(90, 991, "Caption"), "Halle Nord");
  type(90, 991, "verworfen");
  act(90, "Action999");
  EXPECT_EQ(load(991), "Halle Nord");
}

}  // namespace
}  // namespace kav::editiontest
