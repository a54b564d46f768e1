// The dialogs, frame elements, menus and trees of the demo: every kind the
// windows know is present and every reference inside the data resolves.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/editions/edition_db.h"
#include "tests/figures.h"

namespace kav::editiontest {
namespace {

class EditionDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(manufacturerFolder().empty());
    ASSERT_TRUE(db_.isOpen()) << db_.error();
  }
  std::set<std::string> values(const std::string& sql, const std::string& column) {
    std::set<std::string> result;
    for (const Row& row : db_.rows(sql)) result.insert(row.at(column));
    return result;
  }
  Db db_{manufacturerFolder() + "OL.mdb"};
};

TEST_F(EditionDialogs, EveryControlTypeIsKnownAndUsed) {
  const std::set<std::string> known = {"aFrame", "Label", "Edit",      "Memo", "Picture", "Button",
                                       "CheckBox", "Option", "Combo", "ComboList", "Grid", "List",
                                       "Tree",   "Info",  "aCard", "ComboItem"};
  // GLOB compares with case, as the builders compare the type names.
  const auto used = values("SELECT DISTINCT ControlType FROM Dialog", "ControlType");
  for (const std::string& type : used) EXPECT_TRUE(known.count(type)) << type;
  for (const std::string& type : known)
    EXPECT_EQ(db_.rows("SELECT ID FROM Dialog WHERE ControlType GLOB '" + type + "'").empty(), false) << type;
}

TEST_F(EditionDialogs, ElementsInsideAFrameNameAFrameOfTheirDialog) {
  for (const Row& row : db_.rows("SELECT ID, DialogID, ContainerID, ControlType FROM Dialog WHERE ContainerID <> 0")) {
    const auto frame = db_.rows("SELECT ControlType FROM Dialog WHERE ID = " + row.at("ContainerID") +
                                " AND DialogID = " + row.at("DialogID"));
    ASSERT_EQ(frame.size(), 1u) << "element " << row.at("ID");
    EXPECT_EQ(frame[0].at("ControlType"), "aFrame") << "element " << row.at("ID");
    // Pictures, grids and file lists always stay on the panel.
    EXPECT_EQ(std::set<std::string>({"Picture", "Grid", "List"}).count(row.at("ControlType")), 0u);
  }
}

TEST_F(EditionDialogs, LookupActionsNameTablesWithTheirColumn) {
  const auto rows = db_.rows("SELECT ID, Action, SpaltenName, ControlType FROM Dialog WHERE Action GLOB 'DLLTAB*'");
  std::set<std::string> types;
  for (const Row& row : rows) {
    types.insert(row.at("ControlType"));
    const auto entries = db_.rows("SELECT [" + row.at("SpaltenName") + "] AS e FROM " + row.at("Action") +
                                  " ORDER BY ID");
    EXPECT_EQ(db_.error(), "") << "element " << row.at("ID");
    EXPECT_FALSE(entries.empty()) << "element " << row.at("ID");
  }
  EXPECT_EQ(types, (std::set<std::string>{"Combo", "ComboList", "Label"}));
}

TEST_F(EditionDialogs, InputElementsCoverTheEntryRules) {
  // A "|" list, limits that the container shows with a decimal comma, a date
  // preset, a three-state check box, an option group, an immediate change.
  EXPECT_FALSE(db_.rows("SELECT ID FROM Dialog WHERE ControlType = 'ComboList' AND Caption LIKE '%|%' "
                        "AND bList <> 0").empty());
  EXPECT_FALSE(db_.rows("SELECT ID FROM Dialog WHERE ControlType = 'Combo' AND Caption LIKE '%|%'").empty());
  EXPECT_FALSE(db_.rows("SELECT ID FROM Dialog WHERE ControlType = 'Edit' AND \"Limit\" <> 0 AND IsDouble <> 0 "
                        "AND (LimitUnten <> CAST(LimitUnten AS INTEGER) OR LimitOben <> CAST(LimitOben AS INTEGER))")
                   .empty());
  EXPECT_FALSE(db_.rows("SELECT ID FROM Dialog WHERE ControlType = 'Edit' AND Action = 'DATE'").empty());
  EXPECT_FALSE(db_.rows("SELECT ID FROM Dialog WHERE ControlType = 'CheckBox' AND Value = 2").empty());
  EXPECT_FALSE(db_.rows("SELECT ID FROM Dialog WHERE ControlType = 'Edit' AND bChange <> 0").empty());
  const auto groups = db_.rows("SELECT ContainerID, COUNT(*) AS n FROM Dialog WHERE ControlType = 'Option' "
                               "GROUP BY DialogID, ContainerID HAVING n >= 2");
  EXPECT_FALSE(groups.empty());
  for (const Row& row : db_.rows("SELECT ID, LimitUnten, LimitOben FROM Dialog WHERE \"Limit\" <> 0"))
    EXPECT_LT(testfigures::storedNumber(row.at("LimitUnten")), testfigures::storedNumber(row.at("LimitOben"))) << "element " << row.at("ID");
}

TEST_F(EditionDialogs, ButtonsUseEveryCommandVerb) {
  const auto actions = values("SELECT Action FROM Dialog WHERE ControlType = 'Button'", "Action");
  std::set<std::string> verbs;
  for (const std::string& action : actions) verbs.insert(action.substr(0, 5));
  for (const char* verb : {"GOSUB", "DIALO", "TREE ", "RETDB", "DBRET", "RETOK", "RETCA", "RETIN", "RETDE",
                           "Inter", "Email", "VORSC", "DRUCK", "DBEDI", "COPYR", "RETID", "RETED"})
    EXPECT_TRUE(verbs.count(verb)) << verb;
  // Menu tools carry the verbs in their command supplement.
  const auto supplements = values("SELECT Befehls_Zusatz FROM MenuBar", "Befehls_Zusatz");
  for (const char* verb : {"RETOK", "RETCA", "RETDB", "UPDAT", "GOSUB 40", "RETED", "RETCO", "RETDE"}) {
    bool found = false;
    for (const std::string& s : supplements) found = found || s.rfind(verb, 0) == 0;
    EXPECT_TRUE(found) << verb;
  }
  // "GOSUB" names a dialog that exists.
  for (const std::string& action : values("SELECT Action FROM Dialog WHERE Action GLOB 'GOSUB*'", "Action"))
    EXPECT_FALSE(db_.rows("SELECT ID FROM Dialog WHERE DialogID = " + action.substr(6)).empty()) << action;
}

TEST_F(EditionDialogs, TabCardsAndTreeElementsResolve) {
  const auto cards = db_.rows("SELECT DialogID, Caption, TabCardAnzahl FROM Dialog WHERE ControlType = 'aCard'");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].at("TabCardAnzahl"), "3");
  // Card k shows dialog 50 for the first card, then 52 and 53.
  for (const char* dialog : {"50", "52", "53"})
    EXPECT_FALSE(db_.rows(std::string("SELECT ID FROM Dialog WHERE DialogID = ") + dialog).empty()) << dialog;
  for (const Row& tree : db_.rows("SELECT SpaltenName FROM Dialog WHERE ControlType = 'Tree'")) {
    const auto nodes = db_.rows("SELECT ID, Parent, DialogID, Einbaugruppe FROM " + tree.at("SpaltenName"));
    EXPECT_EQ(db_.error(), "");
    EXPECT_GE(nodes.size(), 2u);
  }
}

TEST_F(EditionDialogs, FrameElementsOfEveryKind) {
  const auto kinds = values("SELECT DISTINCT Name FROM FrameworkButton", "Name");
  for (const char* kind :
       {"ButtonBar", "ButtonCheck", "Button", "BitmapCorpID", "Bitmap", "Textbox", "StatusbarText", "Progressbar1"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
  // The indexes of a kind run from 1 without gaps (status-bar panels are numbered from 1).
  for (const std::string& kind : kinds) {
    if (kind == "Progressbar1") continue;
    const auto rows = db_.rows("SELECT BtnIndex FROM FrameworkButton WHERE Name = '" + kind + "' ORDER BY BtnIndex");
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].at("BtnIndex"), std::to_string(i + 1)) << kind;
  }
  // The four wall lists are reachable from the button bar.
  EXPECT_EQ(values("SELECT DruckFormular FROM FrameworkButton WHERE Action = 'Listen_OL'", "DruckFormular"),
            (std::set<std::string>{"Ausschreibung", "Kalkulation", "Material", "Details"}));
}

TEST_F(EditionDialogs, MenuRowsNameExistingBandsAndTools) {
  for (int window : {0, 1, 2, 4}) {
    const std::string where = " FROM MenuBar WHERE Zuordnung = " + std::to_string(window);
    EXPECT_FALSE(db_.rows("SELECT ID" + where + " AND Parent = 0").empty()) << window;
    EXPECT_FALSE(db_.rows("SELECT ID" + where + " AND Parent > 0 AND Parent < 1000").empty()) << window;
    // Tools are looked up by name: every name is unique, and every sub-menu
    // band opens from a tool of that name.
    EXPECT_TRUE(db_.rows("SELECT SubBand, COUNT(*) AS n" + where + " GROUP BY SubBand HAVING n > 1").empty());
    for (const std::string& band : values("SELECT DISTINCT SubBand2" + where + " AND SubBand2 <> ''", "SubBand2"))
      EXPECT_EQ(db_.rows("SELECT ID" + where + " AND SubBand = '" + band + "'").size(), 1u) << band;
  }
  EXPECT_FALSE(db_.rows("SELECT ID FROM MenuBar WHERE Zuordnung = 0 AND ControlType = 'PopUpButton'").empty());
  EXPECT_EQ(values("SELECT DialogID FROM MenuBar WHERE Action = 'KontextMenu'", "DialogID"),
            (std::set<std::string>{"0", "10", "30"}));
  // The list windows' tools are the commands they know.
  EXPECT_EQ(values("SELECT Action FROM MenuBar WHERE Zuordnung = 4 AND Parent <> 0 AND Caption <> 'Separator'",
                   "Action"),
            (std::set<std::string>{"Drucken", "Kopieren", "Export", "GAEB90", "UGL"}));
}

// The demo library enables tools by their creation position: first the
// visible top-level rows, then the inner rows, each in ID order.
TEST_F(EditionDialogs, ToolPositionsTheLibrarySwitchesAreTheWallCommands) {
  std::vector<Row> tools = db_.rows("SELECT Action, Befehls_Zusatz FROM MenuBar WHERE Zuordnung = 0 AND Parent = 0 "
                                    "AND Visible <> 0 ORDER BY ID");
  for (const Row& row : db_.rows("SELECT Action, Befehls_Zusatz FROM MenuBar WHERE Zuordnung = 0 AND Parent > 0 "
                                 "AND Parent < 1000 ORDER BY ID"))
    tools.push_back(row);
  ASSERT_GT(tools.size(), 19u);
  EXPECT_EQ(tools[14].at("Befehls_Zusatz"), "RETCO");
  EXPECT_EQ(tools[15].at("Befehls_Zusatz"), "RETDE");
  for (size_t i = 16; i <= 19; ++i) EXPECT_EQ(tools[i].at("Action"), "Listen_OL") << i;
  // Button-bar buttons 4 to 7 are the lists, 10 the wall pictures.
  for (int index : {4, 5, 6, 7})
    EXPECT_EQ(values("SELECT Action FROM FrameworkButton WHERE Name = 'ButtonBar' AND BtnIndex = " +
                         std::to_string(index), "Action"),
              std::set<std::string>{"Listen_OL"});
  EXPECT_EQ(values("SELECT Action FROM FrameworkButton WHERE Name = 'ButtonBar' AND BtnIndex = 10", "Action"),
            std::set<std::string>{"Bilder"});
}

TEST_F(EditionDialogs, TreeNodesShowEveryKindOfTag) {
  const auto tags = values("SELECT DialogID FROM Tree", "DialogID");
  for (const char* tag : {"-3", "-2", "-1", "0", "10", "20", "1001"}) EXPECT_TRUE(tags.count(tag)) << tag;
  // Children follow their parents, so a parent exists when its child is added.
  for (const Row& row : db_.rows("SELECT ID, Parent FROM Tree WHERE Parent <> 0"))
    EXPECT_LT(std::stoi(row.at("Parent")), std::stoi(row.at("ID")));
  // Every dialog of a node exists; dialogs marked for defaults are among them.
  for (const Row& row : db_.rows("SELECT DialogID FROM Tree WHERE DialogID BETWEEN 1 AND 1000"))
    EXPECT_FALSE(db_.rows("SELECT ID FROM Dialog WHERE DialogID = " + row.at("DialogID")).empty());
  EXPECT_FALSE(db_.rows("SELECT ID FROM Tree WHERE DoLoad <> 0").empty());
  // Settings of the tree are in row 1.
  const auto settings = db_.rows("SELECT BMPHoehe, BMPBreite FROM Tree WHERE ID = 1");
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_EQ(settings[0].at("BMPHoehe"), "16");
}

TEST_F(EditionDialogs, WallTypesHaveTheirPrintTexts) {
  for (const Row& type : db_.rows("SELECT WandID FROM DLLTAB1")) {
    const auto rows = db_.rows("SELECT Wandtyp, Ausschreibungstext FROM DruckATexte WHERE WandID = " +
                               type.at("WandID") + " ORDER BY ID");
    ASSERT_FALSE(rows.empty()) << "wall type " << type.at("WandID");
    EXPECT_EQ(rows[0].at("Wandtyp").size(), 3u);  // the code the tender cuts off
    EXPECT_FALSE(rows[0].at("Ausschreibungstext").empty());
  }
  // Dimension captions 1 to 17 (one per row in ID order).
  EXPECT_GE(db_.rows("SELECT ID FROM DruckATexte WHERE Wandabmessungen <> ''").size(), 17u);
  // Articles with rules of their own exist.
  for (const char* id : {"1", "21", "36", "37", "38", "138"})
    EXPECT_EQ(db_.rows(std::string("SELECT ID FROM OLMaterial WHERE ID = ") + id).size(), 1u) << id;
}

}  // namespace
}  // namespace kav::editiontest
