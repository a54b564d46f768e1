// The demo edition's wall list as every list and export reads it: an empty
// entry between walls refuses each of them that reads the wall list, naming
// it, while the material list and the order, which read the sums, are built;
// a header text left empty leaves every other field in its place, so each
// wall is billed its own count; a dimension value left empty refuses the
// tender and the bill of quantities that print it; and the material list
// lists every group the order orders.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "automation/client.h"
#include "platform/textdoc/probe.h"
#include "program/lists/ol/exports.h"
#include "tests/figures.h"
#include "tests/file_text.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

class WallEntries : public testing::DemoLists {
 protected:
  void SetUp() override {
    DemoLists::SetUp();
    prices("19", "0", "50");
    project();
    set(94, 1183, "Value", "0");
    set(94, 1178, "Value", "1");
    program::app().GaebWriter = automation::CreateObject("IGaeb90");
    program::app().UglWriter = automation::CreateObject("kavugl");
  }
  virtual void project() { threeWalls(); }
  std::string text(const std::string& key) { return get(-2, 0, key); }
  // Entry `index` of the project's list `key` made `value`.
  void setEntry(const std::string& key, int32_t index, const std::string& value) {
    std::vector<std::string> values;
    const int32_t n = container().call("GetDialogDataCount", {0, -2, 0, key}).toInt();
    for (int32_t i = 0; i < n; ++i) values.push_back(i == index ? value : get(-2, 0, key, i));
    for (std::size_t i = 0; i < values.size(); ++i)
      program::SetContainerValue(0, -2, 0, key, values[i], i > 0);
  }
  // The list `kind` built: its messages ("" when built).
  std::vector<std::string> built(const std::string& kind) {
    ui.clear();
    const LoadOutcome outcome = load(kind);
    EXPECT_EQ(outcome == LoadOutcome::Built, ui.messageTexts().empty()) << kind;
    return ui.messageTexts();
  }
  // An export written into `name`: the lines written (none when refused)
  // and what it said.
  std::vector<std::string> exported(const std::string& name, std::vector<std::string>& told) {
    const std::filesystem::path file = root / name;
    std::filesystem::remove(file);
    // A user interface of its own answers the file dialog: a refused export
    // leaves no answer for the next.
    ui::RecordingUi own;
    const ui::ScopedHostUi scope(own);
    own.queueFile(file.string());
    if (name.ends_with(".d81")) {
      listState().ListKind = kTenderList;
      cmdGAEB_export({});
    } else {
      cmdUGL_export();
    }
    told = own.messageTexts();
    return std::filesystem::exists(file) ? testfiles::fileLines(file.string()) : std::vector<std::string>{};
  }
  // The net total of the tender (column 7) or of the calculation (column 9).
  std::string net(const std::string& kind) {
    const std::string label = text("Zusatztext_Preise6") + " " + text("Zusatztext_Preise4");
    const int column = kind == "Ausschreibung" ? 5 : 4;
    const int r = rowOf(column, label);
    return r == 0 ? "" : cell(r, kind == "Ausschreibung" ? 7 : 9);
  }
  // The header row of wall `number` (its number in column 1).
  int headerOf(const std::string& number) { return rowOf(1, number); }
};

// The demo's three walls with the middle entry emptied: the tender,
// calculation and detail list once ended at it, leaving the walls after it
// and the single articles out without a word.
TEST_F(WallEntries, AnEmptyEntryRefusesEveryListAndExportThatReadsTheWallList) {
  build("Material");
  const std::string material = textdoc::dumpDocument(doc.document());
  std::vector<std::string> told;
  const std::vector<std::string> order = exported("order.ugl", told);

  setEntry("Material", 1, "");
  const std::string refused = "Der Eintrag ist leer: Wandliste, Eintrag 2.";
  for (const char* kind : {"Ausschreibung", "Kalkulation", "Details"})
    EXPECT_EQ(built(kind), std::vector<std::string>{refused + " Die Liste wird nicht erstellt."}) << kind;
  EXPECT_EQ(exported("bill.d81", told), std::vector<std::string>{});
  EXPECT_EQ(told, std::vector<std::string>{refused + " Die GAEB-Datei wird nicht geschrieben."});
  // The material list and the order read the sums, not the wall list.
  EXPECT_EQ(built("Material"), std::vector<std::string>{});
  EXPECT_EQ(textdoc::dumpDocument(doc.document()), material);
  EXPECT_EQ(exported("order.ugl", told), order);
}

// A header text (field 4 or 5) left empty: every field after it stays in its
// place, so each list shows and bills each wall its own count. The
// calculation once took the count from the wall before (2.987,30 instead of
// 3.777,60).
TEST_F(WallEntries, AnEmptyHeaderTextLeavesEveryOtherFieldInItsPlace) {
  std::vector<std::string> whole;
  for (const char* kind : {"Ausschreibung", "Kalkulation"}) {
    build(kind);
    whole.push_back(net(kind));
  }
  EXPECT_EQ(whole, (std::vector<std::string>{"4.025,60", "1.776,00 EUR"}));
  const struct {
    std::string number, count;
  } walls[] = {{"1", "2"}, {"2", "1"}, {"3", "3"}};
  for (int field : {4, 5}) {
    for (int32_t wall = 0; wall < 3; ++wall) {
      SCOPED_TRACE("wall " + std::to_string(wall + 1) + ", field " + std::to_string(field));
      const std::string entry = get(-2, 0, "Material", wall);
      std::vector<std::string> fields = entryFields(entry);
      fields[static_cast<std::size_t>(field - 1)].clear();
      std::string emptied;
      for (const std::string& f : fields) emptied += f + ";";
      setEntry("Material", wall, emptied);
      for (const std::string kind : {"Ausschreibung", "Kalkulation", "Details"}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(built(kind), std::vector<std::string>{});
        const bool billed = kind != "Details";
        for (const auto& w : walls) {
          const int header = headerOf(w.number);
          ASSERT_GT(header, 0) << w.number;
          if (billed) {
            EXPECT_EQ(cell(header, 4), w.count) << w.number;
          }
        }
        const int header = headerOf(walls[wall].number);
        EXPECT_EQ(cell(header, field - 2), "");
        EXPECT_EQ(cell(header, 7 - field), fields[static_cast<std::size_t>(8 - field)]);
        if (billed) {
          EXPECT_EQ(net(kind), kind == "Kalkulation" ? whole[1] : whole[0]);
        }
      }
      setEntry("Material", wall, entry);
    }
  }
}

// One dimension value (field 7 on) left empty: the tender and the bill of
// quantities, which print the dimensions, are refused naming it, where they
// once dropped all five dimension lines of the wall; the other lists do not
// read it.
TEST_F(WallEntries, AnEmptyDimensionValueRefusesWhatPrintsTheDimensions) {
  build("Ausschreibung");
  const int header = headerOf("2");
  ASSERT_GT(header, 0);
  const std::string description = cell(header + 1, 5);
  for (const std::string line : {"2400 ", "2600 ", "150 ", "1120 "})
    EXPECT_NE(description.find(line + text("Zusatztext_Mengeneinheit5") + "\r\n"), std::string::npos) << line;
  build("Kalkulation");
  const std::string calculation = textdoc::dumpDocument(doc.document());

  const std::string entry = get(-2, 0, "Material", 1);
  std::vector<std::string> fields = entryFields(entry);
  fields[8].clear();
  std::string emptied;
  for (const std::string& f : fields) emptied += f + ";";
  setEntry("Material", 1, emptied);
  const std::string refused = "Der Wert fehlt: Wandliste, Eintrag 2, Feld 9.";
  EXPECT_EQ(built("Ausschreibung"), std::vector<std::string>{refused + " Die Liste wird nicht erstellt."});
  std::vector<std::string> told;
  EXPECT_EQ(exported("bill.d81", told), std::vector<std::string>{});
  EXPECT_EQ(told, std::vector<std::string>{refused + " Die GAEB-Datei wird nicht geschrieben."});
  EXPECT_EQ(built("Kalkulation"), std::vector<std::string>{});
  EXPECT_EQ(textdoc::dumpDocument(doc.document()), calculation);
  EXPECT_EQ(built("Details"), std::vector<std::string>{});
  // Without the dimensions printed the tender does not read them.
  set(94, 1178, "Value", "0");
  EXPECT_EQ(built("Ausschreibung"), std::vector<std::string>{});
}

// A wall's number (field 3) or count (field 6) written as a whole number
// with zero decimals ("1,0", "1.0", "2,0") is that number: the tender, the
// calculation and the bill of quantities bill the project as with "1" and
// "2", printing the number they bill, where they once refused it and then
// printed the field as it is written; a number or count with a fraction is
// still refused, naming it.
TEST_F(WallEntries, AWholeNumberWithZeroDecimalsIsThatNumber) {
  std::vector<std::string> nets;
  for (const char* kind : {"Ausschreibung", "Kalkulation"}) {
    build(kind);
    nets.push_back(net(kind));
  }
  std::vector<std::string> told;
  const std::vector<std::string> bill = exported("whole.d81", told);
  ASSERT_FALSE(bill.empty());
  // The first wall is number 1, twice in the project; the second number 2,
  // once.
  const struct {
    int field;
    std::string written;
  } cases[] = {{3, "1,0"}, {3, "1.0"}, {3, "2,0"}, {6, "1,0"}, {6, "1.0"}, {6, "2,0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.field) + " \"" + c.written + "\"");
    const bool number = c.field == 3;
    const int32_t wall = (c.written == "2,0") == number ? 1 : 0;
    const std::string entry = get(-2, 0, "Material", wall);
    std::vector<std::string> fields = entryFields(entry);
    ASSERT_EQ(fields[static_cast<std::size_t>(c.field - 1)], c.written.substr(0, 1));
    fields[static_cast<std::size_t>(c.field - 1)] = c.written;
    std::string written;
    for (const std::string& f : fields) written += f + ";";
    setEntry("Material", wall, written);
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string kind = k == 0 ? "Ausschreibung" : "Kalkulation";
      EXPECT_EQ(built(kind), std::vector<std::string>{}) << kind;
      EXPECT_EQ(net(kind), nets[k]) << kind;
      EXPECT_EQ(rowOf(number ? 1 : 4, c.written), 0) << kind << ": the field is printed as it is written";
      EXPECT_GT(rowOf(number ? 1 : 4, c.written.substr(0, 1)), 0) << kind << ": the number billed is printed";
    }
    EXPECT_EQ(exported("bill.d81", told), bill);
    EXPECT_EQ(told, std::vector<std::string>{});
    setEntry("Material", wall, entry);
  }
  // A fraction is no whole number.
  for (const int field : {3, 6}) {
    const std::string entry = get(-2, 0, "Material", 0);
    std::vector<std::string> fields = entryFields(entry);
    fields[static_cast<std::size_t>(field - 1)] = "1,5";
    std::string written;
    for (const std::string& f : fields) written += f + ";";
    setEntry("Material", 0, written);
    const std::string refused =
        "„1,5“ ist keine ganze Zahl ab 1: Wandliste, Eintrag 1, Feld " + std::to_string(field) + ".";
    for (const char* kind : {"Ausschreibung", "Kalkulation"})
      EXPECT_EQ(built(kind), std::vector<std::string>{refused + " Die Liste wird nicht erstellt."}) << kind;
    EXPECT_EQ(exported("bill.d81", told), std::vector<std::string>{});
    EXPECT_EQ(told, std::vector<std::string>{refused + " Die GAEB-Datei wird nicht geschrieben."});
    setEntry("Material", 0, entry);
  }
}

// A wall whose planking field is empty or "0" while its lists hold planking
// material (boards, filler and joint tape, as the 25 mm wall's do): one rule
// in every list, where the calculation once left the material out that the
// tender and the material list bill. The three bill the wall's planking
// material as they bill the planked wall's, the tender and the calculation
// with the assembly times of a wall without planking, so that the tender's
// wall and the calculation's are one amount and the material of all three
// one amount. The 25 mm wall of the demo alone, once in the project.
class PlankedWall : public WallEntries {
 protected:
  void project() override { enterWall(5, 2400, 2600, 25, 1, "Gäste-WC"); }
};

TEST_F(PlankedWall, PlankingMaterialOfAWallWithoutPlankingIsBilledAlikeByEveryList) {
  const std::string planked = get(-2, 0, "Material");
  ASSERT_EQ(entryFields(planked)[1], "25");
  const int32_t wall = integerOf(entryFields(planked)[2]);
  std::set<std::string> planking;
  for (int32_t i = 0, n = container().call("GetDialogDataCount", {0, -2, wall, std::string("MaterialWand")}).toInt();
       i < n; ++i)
    planking.insert(entryFields(get(-2, wall, "MaterialWand", i))[0]);
  ASSERT_TRUE(planking.count("37") && planking.count("38") && planking.count("138"))
      << "the wall's frame components hold its boards, filler and joint tape";
  // The wall's amounts in cents: the tender's material and net, the
  // calculation's material and wall sum, the material list's net.
  struct Amounts {
    int64_t tenderMaterial = -1, tenderNet = -1, calculationMaterial = -1, calculationWall = -1, listed = -1;
  };
  const auto amounts = [&] {
    Amounts a;
    const auto cents = [&](int r, int c) { return r == 0 ? -1 : testfigures::centsOf(cell(r, c)).value_or(-2); };
    EXPECT_EQ(built("Ausschreibung"), std::vector<std::string>{});
    a.tenderMaterial = cents(rowOf(5, text("Zusatztext_Preise1") + " ="), 6);
    a.tenderNet = cents(rowOf(5, text("Zusatztext_Preise3") + " ="), 6);
    EXPECT_EQ(built("Kalkulation"), std::vector<std::string>{});
    a.calculationMaterial = cents(rowOf(4, text("Zusatztext_Preise12")), 9);
    a.calculationWall = cents(rowOf(4, text("Zusatztext_Preise10")), 9);
    EXPECT_EQ(built("Material"), std::vector<std::string>{});
    a.listed = cents(rowOf(2, text("Zusatztext_Preise6") + " " + text("Zusatztext_Preise4")), 8);
    return a;
  };
  // Its frame components and planking alone, which all three lists bill.
  for (const char* list : {"ArtikelWand", "ZusatzArtikelWand", "ModuleWand", "ZusatzModuleWand"})
    container().call("DelDialogData", {0, -2, wall, std::string(list)});
  for (const char* sum : {"SummenModule", "SummenModulbefestigungen", "SummenBetätigungsplatten",
                          "SummenAnschlusseinheiten", "SummenWannenaufbau", "MaterialArtikel"})
    container().call("DelDialogData", {0, -2, 0, std::string(sum)});
  const Amounts whole = amounts();
  ASSERT_GT(whole.tenderMaterial, 0);
  EXPECT_EQ(whole.calculationMaterial, whole.tenderMaterial);
  EXPECT_EQ(whole.listed, whole.tenderMaterial);
  EXPECT_EQ(whole.calculationWall, whole.tenderNet);
  for (const std::string planking : {"", "0"}) {
    SCOPED_TRACE("planking \"" + planking + "\"");
    std::vector<std::string> fields = entryFields(planked);
    fields[1] = planking;
    std::string entry;
    for (const std::string& f : fields) entry += f + ";";
    setEntry("Material", 0, entry);
    const Amounts a = amounts();
    // Its material is the planked wall's, in all three.
    EXPECT_EQ(a.tenderMaterial, whole.tenderMaterial);
    EXPECT_EQ(a.calculationMaterial, whole.tenderMaterial);
    EXPECT_EQ(a.listed, whole.tenderMaterial);
    // Its labour is that of a wall without planking, the same in both.
    EXPECT_GT(a.tenderNet, a.tenderMaterial);
    EXPECT_LT(a.tenderNet, whole.tenderNet);
    EXPECT_EQ(a.calculationWall, a.tenderNet);
  }
}

// The material list and the order read the same sums: without frame
// components (an empty "SummenGrundbauteile") and without single articles
// the list lists every article the order orders, where it once stayed
// blank; a sum list that starts with an empty entry refuses both, naming
// it.
TEST_F(WallEntries, TheMaterialListListsWhatTheOrderOrders) {
  container().call("DelDialogData", {0, -2, 0, std::string("SummenGrundbauteile")});
  ASSERT_EQ(container().call("GetDialogDataCount", {0, -2, 0, std::string("MaterialArtikel")}).toInt(), 0);
  build("Material");
  std::set<std::string> listed;
  for (int r = 1; r < 200; ++r) {
    const std::string number = cell(r, 3);
    listed.insert(cell(r, 2) == text("Zusatztext_Material7") ? "OL-800.950" : number);
  }
  std::vector<std::string> told;
  std::set<std::string> ordered;
  for (const std::string& l : exported("order.ugl", told)) {
    if (l.rfind("POA", 0) != 0) continue;
    std::string number = l.substr(23, 15);
    number.erase(number.find_last_not_of(' ') + 1);
    ordered.insert(number);
  }
  EXPECT_GE(ordered.size(), 10u);
  for (const std::string& number : ordered) EXPECT_TRUE(listed.count(number)) << number;

  program::SetContainerValue(0, -2, 0, "SummenGrundbauteile", "", false);
  program::SetContainerValue(0, -2, 0, "SummenGrundbauteile", "2;3;", true);
  const std::string refused = "Der Eintrag ist leer: Liste SummenGrundbauteile des Projekts, Eintrag 1.";
  EXPECT_EQ(built("Material"), std::vector<std::string>{refused + " Die Liste wird nicht erstellt."});
  EXPECT_EQ(exported("order.ugl", told), std::vector<std::string>{});
  EXPECT_EQ(told, std::vector<std::string>{refused + " Die UGL-Datei wird nicht geschrieben."});
}

}  // namespace
}  // namespace kav::walllists
