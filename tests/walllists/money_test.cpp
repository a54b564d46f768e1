// The money of the demo edition's lists, case by case: one wall with one
// article, billed by the material list, the calculation and the tender as
// the unrounded quantity times the unrounded unit price (list price less
// the discount); only the printed figures are rounded, each by itself, so
// the VAT and the gross amount come from the unrounded net amount. The
// project's gross label names the discount without a percent sign.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "automation/client.h"
#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/textdoc/probe.h"
#include "program/lists/ol/exports.h"
#include "tests/file_text.h"
#include "tests/program/program_fixture.h"
#include "program/startup/dialog_defaults.h"
#include "tests/program/main_window_stub.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using Row = std::vector<std::string>;

constexpr int32_t kProfile = 1, kFiller = 37, kTape = 138;

class Money : public testing::DemoLists {
 protected:
  std::string text(const std::string& key) { return get(-2, 0, key); }
  // The article's list price, without assembly time.
  void price(int32_t article, double listPrice) {
    program::testing::executeSql(root / "OL" / "Preise" / "Preisliste2026.mdb",
                                 "UPDATE Preise SET EPreisinEuro = " + numberText(listPrice) +
                                     ", ZeitoB = 0, ZeitGesamt = 0 WHERE ProduktID = " + std::to_string(article));
  }
  // Wall 7, planked, once in the project, holding the article alone; the
  // material list's group of the article holds the same.
  void project(int32_t article, const std::string& quantity) {
    const std::string entry = std::to_string(article) + ";" + quantity + ";";
    set(-2, 0, "Material", "1;18;7;Bad;1200 x 1150 mm;1;");
    set(-2, 7, "MaterialWand", entry);
    set(-2, 7, "WandCode", "W01 7");
    for (const char* group : {"SummenGrundbauteile", "SummenZubehör"})
      container().call("DelDialogData", {0, -2, 0, std::string(group)});
    set(-2, 0, article == kProfile ? "SummenGrundbauteile" : "SummenZubehör", entry);
  }
};

// Each case: the article, its quantity field, its list price and the
// discount; the line amount the lists print and the sums (net, VAT 19 %,
// gross) below it. The amounts before the unrounded arithmetic are noted.
TEST_F(Money, EveryListBillsTheUnroundedQuantityTimesTheUnroundedPrice) {
  struct Case {
    const char* name;
    int32_t article;
    std::string quantity;
    double listPrice;
    std::string discount;
    std::string line;
    Row sums;  // net, VAT, gross
  } cases[] = {
      // 20 m at 0,405: 8,10 (not 20 x 0,41 = 8,20).
      {"tape", kTape, "20", 0.45, "10", "8,10", {"8,10", "1,54", "9,64"}},
      // 5 m at 0,405: 2,025; its VAT 0,38475 and gross 2,40975 (not
      // 2,05, 0,39, 2,44).
      {"tape, half a cent", kTape, "5", 0.45, "10", "2,03", {"2,03", "0,38", "2,41"}},
      // 2456 mm are 2,456 m: 24,56 (not 2,46 m, 24,60).
      {"profile", kProfile, "2456", 10, "0", "24,56", {"24,56", "4,67", "29,23"}},
      // 2450,5 mm are 2,4505 m: 24,505 (not 2,45 m, 24,50).
      {"profile, decimal millimetres", kProfile, "2450,5", 10, "0", "24,51", {"24,51", "4,66", "29,16"}},
      // 1,255 kg at 2: 2,51 (not 1,26 kg, 2,52).
      {"filler", kFiller, "1,255", 2, "0", "2,51", {"2,51", "0,48", "2,99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    price(c.article, c.listPrice);
    project(c.article, c.quantity);
    prices("19", c.discount, "50");

    build("Material");
    const int net = rowOf(2, text("Zusatztext_Preise6") + " " + text("Zusatztext_Preise4"));
    ASSERT_GT(net, 0);
    const int line = rowOf(1, "001");
    ASSERT_GT(line, 0);
    EXPECT_EQ(cell(line, 8), c.line) << cell(line, 2);
    EXPECT_EQ((Row{cell(net, 8), cell(net + 1, 8), cell(net + 2, 8)}), c.sums);

    build("Kalkulation");
    const int block = rowOf(4, text(c.article == kProfile ? "Zusatztext_Preise8" : "Zusatztext_Preise9"));
    ASSERT_GT(block, 0);
    EXPECT_EQ(cell(block, 9), c.line + " EUR");
    const int projectNet = rowOf(4, text("Zusatztext_Preise6") + " " + text("Zusatztext_Preise4"));
    ASSERT_GT(projectNet, 0);
    EXPECT_EQ((Row{cell(projectNet, 9), cell(projectNet + 1, 9), cell(projectNet + 2, 9)}),
              (Row{c.sums[0] + " EUR", c.sums[1] + " EUR", c.sums[2] + " EUR"}));

    build("Ausschreibung");
    const int material = rowOf(5, text("Zusatztext_Preise1") + " =");
    ASSERT_GT(material, 0);
    EXPECT_EQ((Row{cell(material, 6), cell(material, 7)}), (Row{c.line, c.line}));
    const int project = rowOf(5, text("Zusatztext_Preise6") + " " + text("Zusatztext_Preise4"));
    ASSERT_GT(project, 0);
    EXPECT_EQ((Row{cell(project, 7), cell(project + 1, 7), cell(project + 2, 7)}), c.sums);
  }
}

// The order bills the profile as the material list does: 2456 mm at 8,01 a
// metre (8,90 less 10 %) are ordered as 2,456 m for 19,67, not as 2,46 m for
// 19,70.
TEST_F(Money, TheOrderCarriesTheMetresTheMaterialListBills) {
  price(kProfile, 8.90);
  project(kProfile, "2456");
  prices("19", "10", "50");
  build("Material");
  const int line = rowOf(1, "001");
  ASSERT_GT(line, 0);
  EXPECT_EQ(cell(line, 8), "19,67");

  program::app().UglWriter = automation::CreateObject("kavugl");
  const std::string order = (root / "order.ugl").string();
  ui.queueFile(order);
  cmdUGL_export();
  std::vector<std::string> articles;
  for (const std::string& l : testfiles::fileLines(order))
    if (l.rfind("POA", 0) == 0) articles.push_back(l);
  ASSERT_EQ(articles.size(), 1u);
  EXPECT_EQ(articles[0].substr(38, 11), "00000002456");   // Menge, thousandths
  EXPECT_EQ(articles[0].substr(129, 11), "00000000801");  // unit price, cents
  EXPECT_EQ(articles[0].substr(141, 11), "00000001967");  // line total, cents
  EXPECT_EQ(articles[0].substr(183, 3), "M  ");
}

// Price lists edited by hand or written by another program: a price that is
// no finite number or is beyond the largest amount the lists print is
// refused where it is read, with a message naming the article, and no list
// and no order is made on it; a negative price (a credit) and the largest
// printable one are billed.
TEST_F(Money, APriceTheListsCannotBillIsRefusedNamingTheArticle) {
  struct Case {
    const char* name;
    const char* stored;  // EPreisinEuro as written into the price list
    bool billed;
    const char* line;    // the material list's line when billed
  } cases[] = {
      {"infinity", "9e999", false, ""},
      {"minus infinity", "-9e999", false, ""},
      {"1e300", "1e300", false, ""},
      {"a cent beyond the largest", "100000000", false, ""},
      {"far below zero", "-1e300", false, ""},
      {"a credit", "-4.5", true, "-9,00"},
      {"the largest", "99999999.99", true, "199.999.999,98"},
  };
  const char* kinds[] = {"Material", "Kalkulation", "Ausschreibung"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program::testing::executeSql(root / "OL" / "Preise" / "Preisliste2026.mdb",
                                 std::string("UPDATE Preise SET EPreisinEuro = ") + c.stored +
                                     ", ZeitoB = 0, ZeitGesamt = 0 WHERE ProduktID = " + std::to_string(kTape));
    project(kTape, "2");
    prices("19", "0", "50");
    for (const char* kind : kinds) {
      SCOPED_TRACE(kind);
      ui.clear();
      const LoadOutcome outcome = load(kind);
      if (c.billed) {
        EXPECT_EQ(outcome, LoadOutcome::Built);
        EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
        if (std::string(kind) == "Material") {
          EXPECT_EQ(cell(rowOf(1, "001"), 8), c.line);
        }
        continue;
      }
      EXPECT_EQ(outcome, LoadOutcome::RefusedPrice);
      ASSERT_EQ(ui.messageTexts().size(), 1u);
      EXPECT_NE(ui.messageTexts()[0].find("Artikels OL-800.950 "), std::string::npos) << ui.messageTexts()[0];
      EXPECT_EQ(doc.rtfText(), textdoc::Editor().rtfText()) << "a list was built";
    }
    if (c.billed) continue;
    ui.clear();
    program::app().UglWriter = automation::CreateObject("kavugl");
    const std::filesystem::path order = root / "refused.ugl";
    ui.queueFile(order.string());
    cmdUGL_export();
    EXPECT_FALSE(std::filesystem::exists(order));
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    EXPECT_NE(ui.messageTexts()[0].find("Artikels OL-800.950 "), std::string::npos) << ui.messageTexts()[0];
  }
}

// A list reads the price list as it stands when the list is built: a price
// changed after one tender reaches the next.
TEST_F(Money, EachListReadsThePricesAsTheyStandWhenItIsBuilt) {
  project(kTape, "20");
  prices("19", "10", "50");
  for (const auto& [listPrice, line] : {std::pair{0.45, "8,10"}, std::pair{0.9, "16,20"}}) {
    SCOPED_TRACE(line);
    price(kTape, listPrice);
    build("Ausschreibung");
    const int material = rowOf(5, text("Zusatztext_Preise1") + " =");
    ASSERT_GT(material, 0);
    EXPECT_EQ(cell(material, 6), line);
  }
}

// The material list at 10 %: the list price before the discount is the net
// amount times 100 / 90, from the unrounded net amount (2,025 / 0,9 = 2,25,
// not 2,03 / 0,9 = 2,26).
TEST_F(Money, TheListPriceBeforeTheDiscountComesFromTheUnroundedNetAmount) {
  price(kTape, 0.45);
  project(kTape, "5");
  prices("19", "10", "50");
  build("Material");
  const int before = rowOf(2, text("Zusatztext_Preise12"));
  ASSERT_GT(before, 0);
  EXPECT_EQ(cell(before, 8), "2,25");
}

// With a discount the project's gross label adds it without a percent sign
// in the tender and the calculation; the wall's and the article's labels
// keep theirs.
TEST_F(Money, TheProjectsGrossLabelNamesTheDiscountWithoutAPercentSign) {
  price(kTape, 0.45);
  project(kTape, "20");
  prices("19", "10", "50");
  // The calculation fills the catalogue's "Rabatt" that the tender's labels
  // then show.
  build("Kalkulation");
  ASSERT_EQ(text("Zusatztext_Preise14"), "Rabatt");
  const std::string gross = text("Zusatztext_Preise7") + " 19 % " + text("Zusatztext_Preise4") + " + 10 ";
  EXPECT_GT(rowOf(4, gross + "Rabatt"), 0);
  build("Ausschreibung");
  EXPECT_GT(rowOf(5, gross + "Rabatt"), 0);
  EXPECT_GT(rowOf(5, text("Zusatztext_Preise5") + " 19 % " + text("Zusatztext_Preise4") + " + 10 % Rabatt ="), 0);
}

// The demo's three-wall project at the dialog's default 10 % discount (19 %
// VAT, 50 EUR an hour): the project's sums of each list as the unrounded
// arithmetic gives them. Priced at rounded unit prices and quantities the
// material list would bill 2.673,64, the calculation 1.991,82 and the
// tender 4.437,08.
class ThreeWallMoney : public testing::DemoLists {
 protected:
  std::string text(const std::string& key) { return get(-2, 0, key); }
  Row projectSums(int labelColumn, int amountColumn) {
    const int net = rowOf(labelColumn, text("Zusatztext_Preise6") + " " + text("Zusatztext_Preise4"));
    if (net == 0) return {};
    return {cell(net, amountColumn), cell(net + 1, amountColumn), cell(net + 2, amountColumn)};
  }
};

TEST_F(ThreeWallMoney, TheProjectSumsOfEveryListAtTheDefaultDiscount) {
  program::testing::MainWindowStub window;
  program::SetAllDialogsNewDefault(window);
  threeWalls();
  prices("19", "10", "50");
  build("Material");
  EXPECT_EQ(projectSums(2, 8), (Row{"2.673,54", "507,97", "3.181,51"}));
  build("Kalkulation");
  EXPECT_EQ(projectSums(4, 9), (Row{"1.673,70 EUR", "318,00 EUR", "1.991,70 EUR"}));
  build("Ausschreibung");
  EXPECT_EQ(projectSums(5, 7), (Row{"3.728,54", "708,42", "4.436,96"}));
}

// The statements that make the price list's table Preise and its indexes.
std::vector<std::string> priceTableSchema(const std::filesystem::path& file) {
  std::vector<std::string> made;
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db,
                         "SELECT sql FROM sqlite_schema WHERE tbl_name = 'Preise' AND sql IS NOT NULL "
                         "ORDER BY type = 'index'",
                         -1, &stmt, nullptr) == SQLITE_OK)
    while (sqlite3_step(stmt) == SQLITE_ROW) made.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return made;
}

// The price list with its two price columns declared `type`, as another
// program may declare them: the same rows in the table made anew.
void declarePrices(const std::filesystem::path& file, const std::string& type) {
  std::vector<std::string> made = priceTableSchema(file);
  ASSERT_FALSE(made.empty());
  static const std::regex price("\\b(EPreisinEuro|PreisInEuro)(\\s+)[A-Za-z]+", std::regex::icase);
  std::string sql = "ALTER TABLE Preise RENAME TO Vorher; " + std::regex_replace(made[0], price, "$1$2" + type) +
                    "; INSERT INTO Preise SELECT * FROM Vorher; DROP TABLE Vorher;";
  for (size_t i = 1; i < made.size(); ++i) sql += made[i] + ";";
  program::testing::executeSql(file, sql);
  ASSERT_EQ(std::regex_search(priceTableSchema(file)[0], std::regex("EPreisinEuro\\s+" + type)), true);
}

// The demo's price list with its two price columns declared CURRENCY or
// MONEY, as another program may declare them, bills every list as with
// DOUBLE prices, under German and American regional settings: the prices
// with cents are amounts, not texts, and the whole ones no 0.
TEST_F(ThreeWallMoney, CurrencyPricesBillAsDoublePrices) {
  program::testing::MainWindowStub window;
  program::SetAllDialogsNewDefault(window);
  threeWalls();
  prices("19", "10", "50");
  const std::filesystem::path priceList = root / "OL" / "Preise" / "Preisliste2026.mdb";
  program::testing::executeSql(priceList, "UPDATE Preise SET EPreisinEuro = 7 WHERE ProduktID = 138");
  for (const RegionalSettings& regional : {RegionalSettings::germany(), RegionalSettings::unitedStates()}) {
    RegionalSettings::setCurrent(regional);
    SCOPED_TRACE(regional.decimalSeparator);
    std::map<std::string, std::string> doubles;
    for (const char* type : {"DOUBLE", "CURRENCY", "MONEY"}) {
      SCOPED_TRACE(type);
      declarePrices(priceList, type);
      for (const char* kind : {"Ausschreibung", "Kalkulation", "Material", "Details"}) {
        SCOPED_TRACE(kind);
        build(kind);
        EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
        const std::string dump = textdoc::dumpDocument(doc.document());
        if (std::string(type) == "DOUBLE") doubles[kind] = dump;
        else EXPECT_TRUE(dump == doubles[kind]) << "not the list with DOUBLE prices";
      }
    }
  }
}

}  // namespace
}  // namespace kav::walllists
