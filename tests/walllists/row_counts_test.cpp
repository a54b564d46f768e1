// The rows a wall list inserts for a wall block come from the wall type's
// Zeilenanzahl in DruckATexte. Where that count is short of what the block
// writes, the table grows where the block needs it: every text, article,
// price line and total reaches the list, which reads as with a count that
// fits. A VELT wall type that DruckATexte does not hold refuses every list
// that needs it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "tests/lists/refused_window.h"
#include "tests/textdoc/table_checks.h"
#include "tests/walllists/demo_project.h"
#include "tests/walllists/velt_list_window.h"

namespace kav::walllists {
namespace {

using textdoc::test::filledRows;
using Rows = std::vector<std::string>;

constexpr int kVeltListTable = 12;

// The first row that starts with `start`; -1 when none does.
int indexOf(const Rows& rows, const std::string& start) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].rfind(start, 0) == 0) return static_cast<int>(i);
  return -1;
}

// The two-wall project of the VELT list window with long texts, wall 1
// carrying five accessory pairs (accessoryWallProject).
class VeltRowCounts : public testing::VeltListWindow {
 protected:
  void SetUp() override {
    VeltListWindow::SetUp();
    accessoryWallProject();
    set(94, 71, "Value", "0");
  }
  void dialogSql(const std::string& text) { sql(root / "VELT" / "VELT.mdb", text); }
  void rowsOfWallType(int wallType, int rows) {
    dialogSql("UPDATE DruckATexte SET Zeilenanzahl = " + std::to_string(rows) +
              " WHERE WandID = " + std::to_string(wallType));
  }
};

TEST_F(VeltRowCounts, AShortCountGivesTheTenderOfACountThatFits) {
  rowsOfWallType(5, 7);
  const textdoc::Editor fitting = saved("Ausschreibung");
  const Rows rows = filledRows(fitting, kVeltListTable);
  // What a short count lost: wall 1's accessories, articles and price block,
  // wall 2's position row and net label, the project's gross line.
  const int accessory = indexOf(rows, " |  |  |  | A5 | e");
  ASSERT_GE(accessory, 0);
  EXPECT_EQ(rows[accessory - 4], " |  |  |  | A1 | a |  |  | ");
  EXPECT_EQ(indexOf(rows, " |  |  |  | Einbauten in der Wand:"), accessory + 1);
  // Wall 2 follows wall 1's gross line, which holds its page break.
  const int second = indexOf(rows, "002 | WC | EG | 2 | y");
  EXPECT_GT(second, accessory);
  EXPECT_EQ(indexOf(rows, "\f |  |  |  | Gesamtpreis inkl. MwSt.  |  | 511,94 | 1.535,81"), second - 1);
  int netLabels = 0;
  for (const std::string& row : rows) netLabels += row.find("Gesamtpreis (netto)") != std::string::npos;
  EXPECT_EQ(netLabels, 3) << "each wall's and the project's";
  EXPECT_GE(indexOf(rows, " |  |  |  | Gesamtpreis inkl. MwSt. "), 0);
  EXPECT_EQ(ui.messageTexts(), Rows{});

  const std::string fittingDump = textdoc::dumpDocument(fitting.document());
  struct Case {
    const char* name;
    int rows;
  } cases[] = {{"four rows for seven", 4}, {"one row short", 6}, {"no count", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rowsOfWallType(5, c.rows);
    const textdoc::Editor tender = saved("Ausschreibung");
    EXPECT_EQ(filledRows(tender, kVeltListTable), rows);
    EXPECT_TRUE(textdoc::dumpDocument(tender.document()) == fittingDump) << "the list of a count that fits";
    EXPECT_EQ(ui.messageTexts(), Rows{});
  }
}

// A wall type that DruckATexte does not hold has neither its texts, nor its
// rows, nor the dialog that tells whether its wall is planked: every list
// that needs it is refused with a message naming the wall type, for the
// planked type as for the one without planking (its ID plus 100), which
// only the tender needs. The material list needs no wall type and is built.
TEST_F(VeltRowCounts, AWallTypeWithoutTextsRefusesEveryListThatNeedsIt) {
  const auto noRow = [this](const std::string& wallType) {
    return "Die Zeile fehlt: Tabelle DruckATexte (" + (root / "VELT" / "VELT.mdb").string() + "), Wandtyp " +
           wallType + ", Spalte Ausschreibungstext.";
  };
  const std::vector<std::string> walls = {"5;1;Bad;OG;3;x;W5.bmp;", "6;2;WC;EG;2;y;W6.bmp;"};
  const char* const kinds[] = {"Ausschreibung", "Kalkulation", "Details", "Material"};
  struct Case {
    const char* name;
    std::string sql;
    std::vector<std::string> material;
    const char* planking;  // the walls' planking, "0" for none
    std::string missing;   // the message of the tender, the calculation and the detail list
    std::string tenderOnly;  // the message of the tender alone
  } cases[] = {
      {"the first wall's type, planked", "", {"7;1;Bad;OG;3;x;W5.bmp;", walls[1]}, "12,5",
       noRow("7 (Eintrag 1 der Wandliste)"), ""},
      {"the type without planking, unplanked", "DELETE FROM DruckATexte WHERE WandID = 106", walls, "0", "",
       noRow("106 (Eintrag 2 der Wandliste)")},
      {"the second wall's type, planked", "DELETE FROM DruckATexte WHERE WandID = 6", walls, "12,5",
       noRow("6 (Eintrag 2 der Wandliste)"), ""},
      {"the second wall's types, unplanked", "DELETE FROM DruckATexte WHERE WandID IN (6, 106)", walls, "0",
       noRow("6 (Eintrag 2 der Wandliste)"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogSql("DELETE FROM DruckATexte; INSERT INTO DruckATexte VALUES "
              "(1, 5, 'Vorwand~einseitig', '~mit Beplankung', 'Vorwand kurz~VELT', 4, 1),"
              "(2, 105, 'Vorwand ohne', '', 'kurz ohne', 3, 1),"
              "(3, 6, 'Eckvorwand', '~mit Beplankung', 'Eckvorwand kurz', 4, 1),"
              "(4, 106, 'Eckvorwand ohne', '', 'Eck kurz ohne', 3, 1)");
    if (!c.sql.empty()) dialogSql(c.sql);
    set(1, 404, "Caption", c.planking);
    list(-2, "Material", c.material);
    for (const std::string kind : kinds) {
      SCOPED_TRACE(kind);
      const std::string message = kind == "Material" ? "" : kind == "Ausschreibung" && c.missing.empty() ? c.tenderOnly : c.missing;
      ui.clear();
      if (window) window->unload();
      set(-2, 0, "frmListenDatei", kind);
      window = std::make_unique<frmListenVELT>(nullptr);
      window->load();
      if (message.empty()) {
        EXPECT_EQ(window->outcome(), LoadOutcome::Built);
        EXPECT_EQ(ui.messageTexts(), Rows{});
        EXPECT_NE(indexOf(filledRows(window->document(), kVeltListTable), "001"), -1);
        continue;
      }
      EXPECT_EQ(window->outcome(), LoadOutcome::RefusedData);
      EXPECT_EQ(ui.messageTexts(), Rows{message + " Die Liste wird nicht erstellt."});
      EXPECT_EQ(filledRows(window->document(), kVeltListTable), Rows{});
      const std::string dump = textdoc::dumpDocument(window->document().document());
      EXPECT_EQ(dump.find("Bad"), std::string::npos);
      EXPECT_EQ(dump.find("Summe Beplankung"), std::string::npos);
      // Refused as a price refuses it: nothing to print, save, export or copy.
      listtest::expectNothingWritten(*window, ui, root);
    }
  }
}

// The OL tender: a wall type's count of 0 takes four rows, and so does none
// (NULL, empty, out of range); a count of 1 is one row short of the wall's position and picture rows and the row its
// articles begin in. A wall type without texts refuses the lists that
// describe its wall.
class OlRowCounts : public testing::DemoLists {
 protected:
  void SetUp() override {
    DemoLists::SetUp();
    prices("19", "0", "48");
    twoWalls();
  }
  void dialogSql(const std::string& text) {
    program::testing::executeSql(nativePath(program::app().DialogDatabasePath), text);
  }
};

TEST_F(OlRowCounts, AShortCountGivesTheTenderOfACountThatFits) {
  build("Ausschreibung");
  const Rows fitting = filledRows(doc, integerOf(mainText("TabellenID")));
  ASSERT_GE(indexOf(fitting, "2 | Gäste-WC"), 0);
  ASSERT_GE(indexOf(fitting, " |  |  |  | Gesamtsumme inkl. 19 % MwSt. |  | 2.910,48"), 0);
  struct Case {
    const char* name;
    std::string sql;
    Rows expected;
  } cases[] = {
      {"one row short", "UPDATE DruckATexte SET Zeilenanzahl = 1 WHERE WandID IN (1, 5)", fitting},
      {"no count", "UPDATE DruckATexte SET Zeilenanzahl = 0 WHERE WandID IN (1, 5)", fitting},
      // A count the wall type lacks, or one no table has, is read as 0, as
      // the tender reads none: four rows.
      {"NULL", "UPDATE DruckATexte SET Zeilenanzahl = NULL WHERE WandID IN (1, 5)", fitting},
      {"empty", "UPDATE DruckATexte SET Zeilenanzahl = '' WHERE WandID IN (1, 5)", fitting},
      {"negative", "UPDATE DruckATexte SET Zeilenanzahl = -2 WHERE WandID IN (1, 5)", fitting},
      {"beyond any table", "UPDATE DruckATexte SET Zeilenanzahl = 2147483648 WHERE WandID IN (1, 5)", fitting},
  };
  // Another program may write the table without NOT NULL.
  dialogSql("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', '') "
            "WHERE name = 'DruckATexte'; PRAGMA writable_schema = OFF;");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogSql(c.sql);
    build("Ausschreibung");
    EXPECT_EQ(filledRows(doc, integerOf(mainText("TabellenID"))), c.expected);
  }
  EXPECT_EQ(ui.messageTexts(), Rows{});
}

// A wall type without its row in DruckATexte has no description: every list
// that describes the wall (the tender, the calculation, the detail list) is
// refused naming the table, the wall type and the column, rather than made
// without the description; the material list needs none.
TEST_F(OlRowCounts, AWallTypeWithoutTextsRefusesEveryListThatDescribesIt) {
  dialogSql("UPDATE DruckATexte SET WandID = 95 WHERE WandID = 5");
  const std::string table = "Tabelle DruckATexte (" + (root / "OL" / "OL.mdb").string() + "), Wandtyp 5";
  const std::pair<const char*, const char*> lists[] = {
      {"Ausschreibung", "Wandtyp"}, {"Kalkulation", "Ausschreibungstext"}, {"Details", "Ausschreibungstext"},
      {"Material", nullptr}};
  for (const auto& [kind, column] : lists) {
    SCOPED_TRACE(kind);
    ui.clear();
    EXPECT_EQ(load(kind), column ? LoadOutcome::RefusedData : LoadOutcome::Built);
    if (!column) {
      EXPECT_EQ(ui.messageTexts(), Rows{});
      continue;
    }
    EXPECT_EQ(ui.messageTexts(),
              Rows{"Die Zeile fehlt: " + table + ", Spalte " + column + ". Die Liste wird nicht erstellt."});
  }
}

}  // namespace
}  // namespace kav::walllists
