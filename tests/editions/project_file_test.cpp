// The demo library's project file on a store that holds the edition's
// dialog definitions as the program writes them at start-up: a save holds
// what the user entered for the project, each text once, and no dialog
// definition; a received file, also one saved by earlier versions (which
// held every value of the store, the definitions among them, crafted or
// not), opens with its entries while the dialogs stay as the edition's
// tables define them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "editions/OL/action/project.h"
#include "editions/OL/action/project_data.h"
#include "editions/OL/action/project_file.h"
#include "editions/OL/action/project_load.h"
#include "editions/OL/action/single_articles.h"
#include "tests/editions/started_program.h"

namespace kav::editiontest {
namespace {

using ol::Store;
using Lines = std::vector<std::string>;

ol::Wall wall(int32_t number, const std::string& name, const std::string& remark) {
  ol::Wall w;
  w.number = number;
  w.name = name;
  w.remark = remark;
  w.width = 1000 + 100 * (number % 50);
  return w;
}

// A project as the user makes it: two walls, an entry of the project data
// accepted, a single article added in its choice dialog.
void makeProject(StartedProgram& p) {
  Store& s = p.store;
  ol::addWall(s, wall(1, "Bad OG", "Zwei Spülkästen\nmit Revision"));
  ol::addWall(s, wall(2, "Gäste-WC", ""));
  s.set(90, 991, "Caption", "Sporthalle Ost");
  ASSERT_TRUE(p.projectData.action(s, 90, "Action991"));
  ASSERT_TRUE(p.projectData.action(s, 90, "Action998"));  // "Übernehmen"
  s.set(31, 311, "Value", "0");                            // OL-400.100
  s.set(31, 313, "Caption", "3");
  int32_t result = 0;
  ol::OfferedQuantity offered;
  ol::ChoiceStart start;
  ASSERT_TRUE(ol::singleArticleAction(s, offered, start, 31, "Action314", &result, [](const std::string&) {}));
  ASSERT_EQ(result, 1);
}

std::vector<Store::Entry> parsed(const std::string& text) {
  std::vector<Store::Entry> entries;
  EXPECT_TRUE(ol::parseProject(text, &entries));
  return entries;
}

size_t occurrences(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// A save writes the walls, the single articles and the dialogs' entries
// (the fields' entries and what the library keeps of the project dialogs'),
// and no key of a dialog's definition; a wall's remark once: the wall
// dialog's entries only while a wall is being edited there.
TEST(ProjectFile, ASaveHoldsWhatTheUserEnteredEachTextOnce) {
  StartedProgram p;
  ASSERT_NO_FATAL_FAILURE(makeProject(p));
  // The wall dialog last showed the first wall; it was accepted.
  ol::wallToDialog(p.store, wall(1, "Bad OG", "Zwei Spülkästen\nmit Revision"));
  const std::string saved = ol::projectFileText(p.store);
  const std::set<std::string> entryNames = {"Caption", "Value", "OLEingabe", "OLAbgeleitet"};
  std::set<std::string> dialogs;
  for (const Store::Entry& e : parsed(saved)) {
    SCOPED_TRACE(e.dialog + " " + e.element + " " + e.name);
    dialogs.insert(e.dialog);
    if (e.dialog == "-2") {
      EXPECT_EQ(e.element, "0");
      EXPECT_TRUE(e.name == "OLWand" || e.name == "OLAktuelleWand" || e.name == "MaterialArtikel");
    } else {
      EXPECT_NE(e.element, "0");
      EXPECT_EQ(entryNames.count(e.name), 1u);
      const char* entry = ol::entryNameOf(p.store, std::stoi(e.dialog), std::stoi(e.element));
      EXPECT_TRUE(entry && (e.name == entry || ol::isProjectDialog(std::stoi(e.dialog))));
    }
  }
  for (const char* dialog : {"-2", "80", "81", "90", "91", "92", "94"}) EXPECT_EQ(dialogs.count(dialog), 1u) << dialog;
  EXPECT_EQ(dialogs.count("20"), 0u);
  EXPECT_NE(saved.find("\n90\t991\tOLEingabe\t1\nSporthalle Ost\n"), std::string::npos);
  EXPECT_NE(saved.find("\n-2\t0\tMaterialArtikel\t1\n20;3;\n"), std::string::npos);
  EXPECT_EQ(occurrences(saved, "Zwei Spülkästen\\nmit Revision"), 1u);

  // A wall being edited: its entries in the dialog go with the file (they
  // may differ from the walls list until the dialog is accepted).
  ol::setCurrentWall(p.store, 2);
  ol::wallToDialog(p.store, wall(2, "Gäste-WC", "noch nicht übernommen"));
  const std::string editing = ol::projectFileText(p.store);
  EXPECT_NE(editing.find("\n20\t222\tCaption\t1\nnoch nicht übernommen\n"), std::string::npos);
  EXPECT_NE(editing.find("\n20\t206\tCaption\t1\n1200\n"), std::string::npos);
  EXPECT_EQ(editing.find("\n20\t225\t"), std::string::npos);
  EXPECT_EQ(occurrences(editing, "Zwei Spülkästen\\nmit Revision"), 1u);
}

// The checksum line of every project file written so far: FNV-1a 64 started
// from 1469598103934665603 (not the standard offset basis). A file as the
// versions before wrote it opens, and a save writes the same line; the
// standard function's checksum is refused as it always was.
TEST(ProjectFile, TheChecksumIsTheOneEveryVersionWrote) {
  const std::string body =
      "OL-Projekt 1\n-2\t0\tOLWand\t1\n1;1;0;1200;1300;15;1120;1;Bad EG;0;0;Zwei Spülkästen;;0;0;0;0;0;0\n"
      "90\t991\tCaption\t1\nSporthalle Ost\n";
  const struct {
    const char* checksum;
    bool opens;
  } files[] = {{"eb92e23d1598981b", true}, {"9007ae7821618da5", false}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.checksum);
    std::vector<Store::Entry> entries;
    EXPECT_EQ(ol::parseProject(body + "Pruefsumme " + f.checksum + "\n", &entries), f.opens);
    if (f.opens) EXPECT_EQ(entries.size(), 2u);
  }
  EXPECT_EQ(ol::withChecksum(body), body + "Pruefsumme eb92e23d1598981b\n");
}

// The most walls a project holds, each with a remark of 1250 characters
// (the lists the library makes of them beside): the file is far below the
// largest a project file may be, and opens again with every wall.
TEST(ProjectFile, AProjectOfTheMostWallsWithLongRemarksOpensAgain) {
  StartedProgram p;
  std::vector<ol::Wall> walls;
  for (int32_t n = 1; n <= static_cast<int32_t>(ol::kMostWalls); ++n)
    walls.push_back(wall(n, "Wand " + std::to_string(n), std::string(1250, 'r')));
  ol::writeWalls(p.store, walls);
  ol::writeProjectLists(p.store, walls);
  std::string limit;
  EXPECT_TRUE(ol::storeLoadsAgain(p.store, &limit)) << limit;
  const std::string saved = ol::projectFileText(p.store);
  EXPECT_LT(saved.size(), 14u * 1000 * 1000);
  EXPECT_LE(saved.size(), ol::kLargestProjectFile);
  StartedProgram restarted;
  ASSERT_TRUE(ol::loadProjectText(restarted.store, restarted.projectData, saved));
  EXPECT_EQ(restarted.store.count(-2, 0, "OLWand"), static_cast<int32_t>(ol::kMostWalls));
  EXPECT_EQ(restarted.store.all(-2, 0, "Material"), p.store.all(-2, 0, "Material"));
}

// What the store holds of the keys of a dialog's definition (all but the
// entries), for every element the edition defines.
std::vector<Store::Entry> definitionsIn(const Store& store) {
  std::vector<Store::Entry> held;
  for (const Store::Entry& d : dialogDefinitions()) {
    if (d.element != "0" && (d.name == "Caption" || d.name == "Value")) continue;
    held.push_back({d.dialog, d.element, d.name, store.all(std::stoi(d.dialog), std::stoi(d.element), d.name)});
  }
  return held;
}

bool sameEntries(const std::vector<Store::Entry>& a, const std::vector<Store::Entry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Store::Entry& x, const Store::Entry& y) {
    return x.dialog == y.dialog && x.element == y.element && x.name == y.name && x.values == y.values;
  });
}

// A project as earlier versions saved it, every value of the store, with
// the definitions a sender changed: "Übernehmen" of the wall dialog made a
// cancel, "Neue Wand" a jump to no dialog, "Standardwand" of no width and
// hidden, the project data's "Übernehmen" a cancel, a field shorter than
// its entry, another made a label, a button's picture out of the folder.
// It opens with its walls, single articles and entries; every definition
// stays as the edition's tables give it; saved again it is the file the
// sender's project saves now.
TEST(ProjectFile, AReceivedFilesDialogDefinitionsAreIgnoredWhileItsEntriesLoad) {
  StartedProgram sender;
  ASSERT_NO_FATAL_FAILURE(makeProject(sender));
  const std::string senderSaves = ol::projectFileText(sender.store);
  struct Crafted {
    int32_t dialog, element;
    const char* name;
    const char* value;
  } const crafted[] = {
      {20, 225, "Action", "RETCA"},       {10, 104, "Action", "GOSUB 99999"}, {10, 108, "Width", "0"},
      {10, 108, "IsVisible", "0"},        {10, 108, "Active", "0"},           {90, 998, "Action", "RETCA"},
      {90, 991, "MaxLength", "3"},        {90, 992, "ControlType", "Label"},  {20, 225, "ButtonBitmap", "../../x"},
      {20, 206, "MaxLength", "1"},        {-2, 0, "DateiName", "/fremd/projekt.qdl"},
  };
  for (const Crafted& c : crafted) sender.store.set(c.dialog, c.element, c.name, c.value);
  const std::string earlierVersion = ol::projectText(sender.store.dump());
  for (const Crafted& c : crafted) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(earlierVersion.find(std::to_string(c.dialog) + "\t" + std::to_string(c.element) + "\t" + c.name +
                                  "\t1\n" + c.value + "\n"),
              std::string::npos);
  }

  StartedProgram receiver;
  const std::vector<Store::Entry> definitions = definitionsIn(receiver.store);
  ASSERT_TRUE(ol::loadProjectText(receiver.store, receiver.projectData, earlierVersion));
  EXPECT_TRUE(sameEntries(definitionsIn(receiver.store), definitions));
  EXPECT_EQ(receiver.store.get(-2, 0, "DateiName"), "");
  // The project's entries, and the lists made of them.
  const Store& got = receiver.store;
  const Store& sent = sender.store;
  for (const auto& [dialog, element, name] : std::vector<std::tuple<int32_t, int32_t, std::string>>{
           {-2, 0, "OLWand"},        {-2, 0, "MaterialArtikel"},  {-2, 0, "Material"},     {-2, 1, "MaterialWand"},
           {-2, 2, "ArtikelWand"},   {-2, 0, "SummenBetätigungsplatten"}, {10, 103, "Caption"}, {30, 301, "Caption"},
           {90, 991, "Caption"},     {90, 991, "OLEingabe"},       {80, 1816, "Caption"},  {-2, 0, "AnzahlProdukte"}}) {
    SCOPED_TRACE(std::to_string(dialog) + " " + std::to_string(element) + " " + name);
    EXPECT_FALSE(sent.all(dialog, element, name).empty());
    EXPECT_EQ(got.all(dialog, element, name), sent.all(dialog, element, name));
  }
  EXPECT_EQ(ol::projectFileText(receiver.store), senderSaves);
}

// Only a field the running program's dialogs define takes a file's entry,
// under the name its type holds it: an element no dialog has, a frame's or
// a button's caption, a text field's "Value", the wall dialog's entries
// when no wall is being edited, the main dialog's values but the project's
// are not read; a file's element numbers in another spelling are the same
// elements.
TEST(ProjectFile, AFilesEntryReachesOnlyAField) {
  StartedProgram program;
  const std::string text = ol::withChecksum(
      "OL-Projekt 1\n"
      "90\t0991\tCaption\t1\nSporthalle Ost\n"
      "92\t1017\tCaption\t1\n61\n"
      "94\t1183\tValue\t1\n1\n"
      "90\t4242\tCaption\t1\nkein Feld\n"
      "90\t990\tCaption\t1\nein Rahmen\n"
      "90\t998\tCaption\t1\nVerwerfen\n"
      "90\t992\tValue\t1\n7\n"
      "20\t222\tCaption\t1\nfremde Bemerkung\n"
      "-2\t0\tAnzahlProdukte\t1\n99\n"
      "-2\t7\tOLWand\t1\n1;1;18;1200;1150;15,0;1120;1;Wand;0;\n");
  ASSERT_TRUE(ol::loadProjectText(program.store, program.projectData, text));
  EXPECT_EQ(program.store.get(90, 991, "Caption"), "Sporthalle Ost");
  EXPECT_EQ(program.store.get(92, 1017, "Caption"), "61");
  EXPECT_EQ(program.store.get(94, 1183, "Value"), "1");
  EXPECT_EQ(program.store.count(90, 4242, "Caption"), 0);
  EXPECT_EQ(program.store.get(90, 990, "Caption"), "Bauvorhaben");
  EXPECT_EQ(program.store.get(90, 998, "Caption"), "Übernehmen");
  EXPECT_NE(program.store.get(90, 992, "Value"), "7");
  EXPECT_EQ(program.store.get(20, 222, "Caption"), "");
  EXPECT_EQ(program.store.count(-2, 7, "OLWand"), 0);
  EXPECT_EQ(program.store.get(-2, 0, "AnzahlProdukte"), "0");
}

// A header field that follows the project data (80, 1816: the project's
// name) opens with what the file holds for it, as the project was saved,
// also where its source says otherwise now (a client wrote the project data
// without the library) or the file is an earlier version's, whose header
// field never followed; the save writes it back. From the user's next entry
// in a project dialog it follows again.
TEST(ProjectFile, AFollowingHeaderFieldOpensWithWhatTheFileHolds) {
  const struct {
    const char* what;
    std::string header;  // the file's entries of 80, 1816
    const char* opened;
  } cases[] = {
      {"followed when saved",
       "80\t1816\tCaption\t1\nHaus B\n80\t1816\tOLEingabe\t1\nHaus B\n80\t1816\tOLAbgeleitet\t1\nHaus B\n", "Haus B"},
      {"an earlier version's, at the table's value", "80\t1816\tCaption\t1\nNeubau Musterhaus\n", "Neubau Musterhaus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartedProgram program;
    Store& s = program.store;
    const std::string text =
        ol::withChecksum("OL-Projekt 1\n90\t991\tCaption\t1\nHaus A\n90\t991\tOLEingabe\t1\nHaus A\n" + c.header);
    ASSERT_TRUE(ol::loadProjectText(s, program.projectData, text));
    const std::string header = s.get(80, 1816, "Caption");
    EXPECT_EQ(header, c.opened);
    std::vector<Store::Entry> saved = parsed(ol::projectFileText(s));
    const auto savedHeader = std::find_if(saved.begin(), saved.end(), [](const Store::Entry& e) {
      return e.dialog == "80" && e.element == "1816" && e.name == "Caption";
    });
    ASSERT_NE(savedHeader, saved.end());
    EXPECT_EQ(savedHeader->values, Lines{header});
    EXPECT_EQ(ol::projectFileText(s), [&] {
      StartedProgram again;
      EXPECT_TRUE(ol::loadProjectText(again.store, again.projectData, ol::projectFileText(s)));
      return ol::projectFileText(again.store);
    }());
    // The user enters the project data again.
    ASSERT_TRUE(program.projectData.action(s, 90, "Action991"));
    EXPECT_EQ(s.get(80, 1816, "Caption"), "Haus A");
  }
}

}  // namespace
}  // namespace kav::editiontest
