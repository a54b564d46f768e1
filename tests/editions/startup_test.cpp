// The constraints that start-up and the windows place on the demo data:
// manufacturer and price folders, the price dialog, the clerk data, the
// grid of the price editor, the numbered messages and the dialogs that the
// program opens by number.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "tests/editions/edition_db.h"

namespace kav::editiontest {
namespace {

namespace fs = std::filesystem;

// Each test fails in SetUp when the manufacturer folder is not found; folder_ is then the folder
// that OL.mdb and the price folder name are joined to.
class EditionStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = manufacturerFolder();
    ASSERT_FALSE(folder_.empty()) << "manufacturer folder of OL not found";
  }
  Db dialogDb() { return Db(folder_ + "OL.mdb"); }
  Row framework() {
    Db db = dialogDb();
    const auto rows = db.rows("SELECT * FROM Framework ORDER BY ID");
    // With no Framework row an empty Row is returned, so callers get no row data instead of
    // indexing an empty vector.
    return rows.empty() ? Row{} : rows[0];
  }
  // The manufacturer folder, the Framework's price folder name and a slash; with a name of
  // "Preise" this is folder_ + "Preise/".
  std::string priceFolder() { return folder_ + framework()["PreisDatenbankPath"] + "/"; }

  std::string folder_;
};

TEST_F(EditionStartup, ManufacturerPathHasALeadingSeparatorAndNoTrailingOne) {
  Db db(programFolder() + "Hersteller.mdb");
  const auto rows = db.rows("SELECT HerstellerPath FROM Hersteller WHERE HerstellerID = 'OL'");
  ASSERT_EQ(rows.size(), 1u);
  const std::string path = rows[0].at("HerstellerPath");
  // At least two characters: a leading separator and a name after it.
  ASSERT_GE(path.size(), 2u);
  EXPECT_TRUE(path.front() == '\\' || path.front() == '/');
  EXPECT_FALSE(path.back() == '\\' || path.back() == '/');
  // The dialog database is the manufacturer folder, "\", the edition code, ".mdb".
  EXPECT_TRUE(findPathIgnoringCase(joinPath(programFolder(), path + "\\OL.mdb")));
}

TEST_F(EditionStartup, FrameworkHasOneRowThatNeedsNoClerkDialog) {
  Db db = dialogDb();
  // Exactly one row is required because framework() only ever reads the first row by ID.
  EXPECT_EQ(db.rows("SELECT * FROM Framework").size(), 1u);
  Row row = framework();
  EXPECT_NE(row["SachbearbeiterDaten"], "0");
  EXPECT_EQ(row["UpdateInstallation"], "0");
  EXPECT_FALSE(row["ActionDLLName"].empty());
  // The panel's dialog exists and the grid-definition table is there.
  EXPECT_FALSE(db.rows("SELECT ID FROM Dialog WHERE DialogID = " + row["wndChildDialog"]).empty());
  EXPECT_FALSE(db.columns(row["wndChildTabelle"]).empty());
}

TEST_F(EditionStartup, PriceFolderIsAnImmediateSubfolderSpelledExactly) {
  const std::string name = framework()["PreisDatenbankPath"];
  ASSERT_FALSE(name.empty());
  // No separator of either kind, so the name can only be an immediate subfolder.
  EXPECT_EQ(name.find_first_of("\\/"), std::string::npos);
  // Exactly as spelled: the folder test of start-up compares the name as it is.
  EXPECT_TRUE(fs::is_directory(folder_ + name));
  const auto databases = priceDatabases();
  EXPECT_GE(databases.size(), 2u);
  for (const std::string& path : databases) {
    Db db(path);
    EXPECT_FALSE(db.rows("SELECT * FROM Preise WHERE ProduktID <> 0 ORDER BY ID").empty()) << path;
  }
}

TEST_F(EditionStartup, PriceDialogNamesAnExistingPriceDatabase) {
  Db db = dialogDb();
  const auto rows = db.rows("SELECT DialogID, Caption FROM Dialog WHERE Action = 'Preise'");
  ASSERT_EQ(rows.size(), 1u);
  // Exactly one dialog row carries the action 'Preise', and it belongs to dialog 92.
  EXPECT_EQ(rows[0].at("DialogID"), "92");
  const std::string caption = rows[0].at("Caption");
  ASSERT_FALSE(caption.empty());
  // The caption is compared with itself from its first non-blank character, so leading blanks
  // fail: " Preisliste" would become "Preisliste" and differ.
  EXPECT_EQ(caption, std::string(caption.c_str() + caption.find_first_not_of(' ')));  // no blanks to trim
  // The caption names the file without extension: "Preisliste2026" must exist as
  // Preisliste2026.mdb in the price folder.
  EXPECT_TRUE(fs::is_regular_file(priceFolder() + caption + ".mdb")) << caption;
}

TEST_F(EditionStartup, PriceDatabasesCarryCurrencyRateAndConsistentTimes) {
  Db dialog = dialogDb();
  std::set<std::string> articles;
  for (const Row& row : dialog.rows("SELECT ID FROM OLMaterial")) articles.insert(row.at("ID"));
  const auto databases = priceDatabases();
  ASSERT_FALSE(databases.empty());
  for (const std::string& path : databases) {
    SCOPED_TRACE(path);
    Db db(path);
    const auto currency = db.rows("SELECT Waehrung FROM Preise WHERE ID = 1");
    ASSERT_EQ(currency.size(), 1u);
    EXPECT_EQ(currency[0].at("Waehrung"), "EUR");
    EXPECT_EQ(db.rows("SELECT EuroKurs FROM Preise WHERE ProduktID = 1").size(), 1u);
    // Any row whose total time is not the sum of ZeitoB and ZeitmB is returned, so the result must
    // be empty.
    EXPECT_TRUE(db.rows("SELECT ID FROM Preise WHERE ZeitGesamt <> ZeitoB + ZeitmB").empty());
    std::set<std::string> products;
    // Rows with ProduktID 0 are left out; duplicate product IDs collapse in the set, so the
    // comparison is of distinct IDs only.
    for (const Row& row : db.rows("SELECT ProduktID FROM Preise WHERE ProduktID <> 0"))
      products.insert(row.at("ProduktID"));
    EXPECT_EQ(products, articles);  // every article has a price, every price an article
  }
}

TEST_F(EditionStartup, PriceEditorGridHasArticleNumberAndAssemblyTimesInPlace) {
  Db db = dialogDb();
  // Grid rows of dialog 40 in ID order: index 0 is the row-number column, so the article number is
  // at index 1 and the two times at indexes 4 and 5.
  const auto grid = db.rows("SELECT RefCol, GridFixedCols FROM Grid WHERE DialogID = 40 ORDER BY ID");
  ASSERT_GE(grid.size(), 6u);
  EXPECT_EQ(grid[1].at("RefCol"), "Artikelnummer");  // column 0 shows the row number
  EXPECT_EQ(grid[4].at("RefCol"), "ZeitoB");
  EXPECT_EQ(grid[5].at("RefCol"), "ZeitmB");
  // Only Preisliste2026 is checked against the grid's column names.
  Db prices(priceFolder() + "Preisliste2026.mdb");
  std::set<std::string> columns;
  for (const Column& c : prices.columns("Preise")) columns.insert(c.name);
  for (const Row& row : grid) EXPECT_TRUE(columns.count(row.at("RefCol"))) << row.at("RefCol");
}

TEST_F(EditionStartup, ProductGridDialogEntryBoxesComeInBuildOrder) {
  // Rows are built in ControlType order (without regard to case), then in
  // table order; the first three entry boxes are written back by position.
  Db db = dialogDb();
  const auto edits = db.rows("SELECT SpaltenName FROM Dialog WHERE DialogID = 40 AND ControlType = 'Edit' "
                             "ORDER BY ControlType, rowid");
  // The first three entry boxes in build order must name ZeitmB, ZeitoB and EPreisinEuro, in that
  // order, since they are written back by position.
  ASSERT_GE(edits.size(), 3u);
  EXPECT_EQ(edits[0].at("SpaltenName"), "ZeitmB");
  EXPECT_EQ(edits[1].at("SpaltenName"), "ZeitoB");
  EXPECT_EQ(edits[2].at("SpaltenName"), "EPreisinEuro");
  EXPECT_EQ(db.rows("SELECT ID FROM Dialog WHERE DialogID = 40 AND ControlType = 'Grid'").size(), 1u);
  // Exactly one button of dialog 40 has an action starting with DBRET.
  const auto buttons = db.rows("SELECT Action FROM Dialog WHERE DialogID = 40 AND Action LIKE 'DBRET%'");
  EXPECT_EQ(buttons.size(), 1u);
}

TEST_F(EditionStartup, ClerkColumnsAreTheEditColumnsOfDialog93) {
  Db clerk(programFolder() + "Bearbeiter.mdb");
  const auto columns = clerk.columns("Sachbearbeiter");
  ASSERT_GE(columns.size(), 2u);
  std::set<std::string> clerkColumns;
  // Starting at 1 leaves out column 0, which is then required not to appear among the entry boxes.
  for (size_t i = 1; i < columns.size(); ++i) clerkColumns.insert(columns[i].name);  // column 0 holds no value
  EXPECT_FALSE(clerk.rows("SELECT * FROM Sachbearbeiter").empty());

  Db db = dialogDb();
  std::set<std::string> editColumns;
  for (const Row& row : db.rows("SELECT SpaltenName, CaptionEdit FROM Dialog "
                                "WHERE DialogID = 93 AND ControlType = 'Edit'")) {
    editColumns.insert(row.at("SpaltenName"));
    // An entry box whose CaptionEdit is "0" is not copied back after an update.
    EXPECT_NE(row.at("CaptionEdit"), "0") << row.at("SpaltenName");  // copied back after an update
  }
  // std::set compares names exactly, so a column spelled with other case in the dialog fails here.
  EXPECT_EQ(clerkColumns, editColumns);  // compared with case, as the update does
  EXPECT_EQ(editColumns.count(columns[0].name), 0u);
}

TEST_F(EditionStartup, MessageNIsTheNthRowNotTheRowWithIdN) {
  Db db = dialogDb();
  const auto rows = db.rows("SELECT ID, Messagebox FROM Messageboxen ORDER BY ID");
  ASSERT_GE(rows.size(), 99u);
  int differing = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_FALSE(rows[i].at("Messagebox").empty()) << "message " << i + 1;
    // Counts rows whose ID differs from their position; once the IDs have a gap, every later row
    // differs.
    if (rows[i].at("ID") != std::to_string(i + 1)) ++differing;
  }
  // At least one mismatch shows that reading by ID and by position give different messages, which
  // the checks below depend on.
  EXPECT_GT(differing, 0);
  // A row whose ID is a message number holds another message than that number.
  const auto row15 = db.rows("SELECT Messagebox FROM Messageboxen WHERE ID = 15");
  // rows[14] is message 15, the fifteenth row in ID order.
  EXPECT_TRUE(row15.empty() || row15[0].at("Messagebox") != rows[14].at("Messagebox"));
  EXPECT_EQ(rows[14].at("Messagebox"), "Wollen Sie die Änderungen speichern ?");
}

struct DialogElements {
  int dialog;
  std::vector<int> elements;
};

TEST_F(EditionStartup, DialogsOpenedByNumberHoldTheElementsTheProgramReads) {
  // Dialogs 40 and 60 must only exist; each other dialog must also hold every listed element ID
  // exactly once.
  const std::vector<DialogElements> expected = {
      {40, {}},
      {60, {}},
      {80, {1814, 1816, 1818, 1826, 1828, 1830, 1832}},
      {81, {1842, 1844, 1846, 1848, 1850, 1856, 1858}},
      {90, {991, 1171}},
      {91, {1004, 1005}},
      {92, {1017, 1018, 1019, 1167}},
      {93, {1160}},
      {94, {1174, 1175, 1178, 1180, 1182, 1183, 1189, 1237, 1239}},
  };
  Db db = dialogDb();
  for (const DialogElements& d : expected) {
    const std::string id = std::to_string(d.dialog);
    EXPECT_FALSE(db.rows("SELECT ID FROM Dialog WHERE DialogID = " + id).empty()) << "dialog " << id;
    for (int element : d.elements)
      EXPECT_EQ(db.rows("SELECT ID FROM Dialog WHERE DialogID = " + id + " AND ID = " + std::to_string(element))
                    .size(),
                1u)
          << "dialog " << id << " element " << element;
  }
  // The GAEB date stays "TT.MM.JJ" until the user enters one.
  EXPECT_EQ(db.rows("SELECT Caption FROM Dialog WHERE ID = 1818")[0].at("Caption"), "TT.MM.JJ");
}

TEST_F(EditionStartup, ModalDialogsCarryAWindowCaptionOnOneRow) {
  Db db = dialogDb();
  // Each of these dialogs must have exactly one row with a non-empty WindowCaption.
  for (int dialog : {20, 30, 31, 40, 50, 60, 80, 81, 90, 91, 92, 93, 94}) {
    const auto rows = db.rows("SELECT ID FROM Dialog WHERE DialogID = " + std::to_string(dialog) +
                              " AND WindowCaption <> ''");
    EXPECT_EQ(rows.size(), 1u) << "dialog " << dialog;
  }
  // Dialogs 10 and 70 must have no row with a WindowCaption at all.
  for (int dialog : {10, 70})
    EXPECT_TRUE(db.rows("SELECT ID FROM Dialog WHERE DialogID = " + std::to_string(dialog) +
                        " AND WindowCaption <> ''")
                    .empty())
        << "dialog " << dialog << " belongs to the panel";
}

}  // namespace
}  // namespace kav::editiontest
