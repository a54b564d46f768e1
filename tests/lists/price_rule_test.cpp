// The one rule for an article's price in every edition's lists, as a price
// list edited by hand or written by another program may hold it: a price the
// lists can bill is billed exactly; one they cannot (a text, no finite
// number, beyond 99.999.999,99, an empty cell) makes no list, and the user
// is told the same message naming the article and the price list, in every
// edition. Where the edition prints a text for a missing price ("Preis auf
// Anfrage" of the KELVARO tender and the heat-exchanger offer), an empty
// cell is such a price. A list that prints no prices refuses none.
//
// Each edition's lists are built on its fixture edition with the article
// twice in the project and no discount.

#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "platform/controls/flex_grid.h"
#include "platform/textdoc/editor.h"
#include "program/lists/articles/article_document.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/heat/heat_windows.h"
#include "program/lists/kelvaro/frm_ausschreibung_kelvaro.h"
#include "program/lists/velt/velt_edition.h"
#include "tests/articlelists/article_project.h"
#include "tests/documents/heat_fixture.h"
#include "tests/kelvaro/kelvaro_fixture.h"
#include "tests/walllists/demo_project.h"
#include "tests/walllists/velt_project.h"

namespace kav {
namespace {

enum class Outcome { Billed, OnRequest, NotANumber, TooLarge, Empty };

struct Stored {
  const char* name;
  const char* cell;  // the price cell as SQL writes it
  const char* line;  // the amount of the two pieces, where billed
  Outcome ol, velt, articles, kelvaro, heat;
};

constexpr Outcome B = Outcome::Billed, R = Outcome::OnRequest, N = Outcome::NotANumber, L = Outcome::TooLarge,
                  E = Outcome::Empty;

// clang-format off
const Stored kStored[] = {
    // name                               cell                line               OL VELT RU KELVARO heat
    {"a price",                           "12.5",             "25,00",           B, B, B, B, B},
    {"a credit",                          "-4.5",             "-9,00",           B, B, B, B, B},
    {"the largest",                       "99999999.99",      "199.999.999,98",  B, B, B, B, B},
    {"the least",                         "-99999999.99",     "-199.999.999,98", B, B, B, B, B},
    {"a cent beyond the largest",         "100000000",        "",                L, L, L, L, L},
    {"a cent below the least",            "-100000000",       "",                L, L, L, L, L},
    {"1e12",                              "1e12",             "",                L, L, L, L, L},
    {"infinity",                          "9e999",            "",                N, N, N, N, N},
    {"minus infinity",                    "-9e999",           "",                N, N, N, N, N},
    // SQLite keeps no NaN: the cell holds no value.
    {"NaN as a number",                   "9e999 - 9e999",    "",                E, E, E, R, R},
    {"the text NaN",                      "'NaN'",            "",                N, N, N, N, N},
    {"the text inf",                      "'inf'",            "",                N, N, N, N, N},
    {"an empty text",                     "''",               "",                E, E, E, R, R},
    {"the text abc",                      "'abc'",            "",                N, N, N, N, N},
    // A text is no number, whatever part of it reads as one.
    {"the text 12,50",                    "'12,50'",          "",                N, N, N, N, N},
};
// clang-format on

// One list built: whether it was made, the messages shown, and the amount
// of the article's line where the list has one to show.
struct Built {
  bool made = false;
  std::vector<std::string> messages;
  std::optional<std::string> line;
};

std::string reason(Outcome o) {
  return o == Outcome::TooLarge ? " ist zu groß." : o == Outcome::Empty ? " ist leer." : " ist keine Zahl.";
}

// The rows of the table for one edition: `edition` stores a price
// (store), builds its lists with prices printed or not (build) and names
// its article (article).
template <class Edition>
void followsThePriceRule(Edition& edition, Outcome Stored::*column) {
  for (const Stored& s : kStored) {
    SCOPED_TRACE(s.name);
    edition.store(s.cell);
    const Outcome expected = s.*column;
    for (const bool prices : {true, false}) {
      SCOPED_TRACE(prices ? "prices printed" : "no prices printed");
      for (const Built& b : edition.build(prices)) {
        if (!prices || expected == Outcome::Billed || expected == Outcome::OnRequest) {
          EXPECT_TRUE(b.made);
          EXPECT_EQ(b.messages, std::vector<std::string>{});
          if (prices && b.line)
            EXPECT_EQ(*b.line, expected == Outcome::Billed ? s.line : "Preis auf Anfrage");
          continue;
        }
        EXPECT_FALSE(b.made);
        EXPECT_EQ(b.messages, std::vector<std::string>{"Der Preis des Artikels " + edition.article() +
                                                       " in der Preisliste " +
                                                       nativePath(walllists::priceDatabaseFile()) +
                                                       reason(expected) + " Die Liste wird nicht erstellt."});
      }
    }
  }
}

// A list of the wall-list window built through its pipeline.
Built wallList(textdoc::Editor& doc, ui::RecordingUi& ui, const walllists::ListEdition& edition, const char* kind) {
  ui.clear();
  doc = textdoc::Editor();
  walllists::resetListState();
  walllists::setMainText("frmListenDatei", kind);
  walllists::ListDocument pipeline(doc, {}, edition);
  Built b;
  b.made = pipeline.load() == walllists::LoadOutcome::Built;
  b.messages = ui.messageTexts();
  return b;
}

// The demo edition: the tape, 2 m in a wall and in the material list; its
// price list rebuilt without the demo's NOT NULL, as another program may
// write one.
class OlPrices : public walllists::testing::DemoLists {
 protected:
  void SetUp() override {
    DemoLists::SetUp();
    sql("CREATE TABLE P AS SELECT * FROM Preise; DROP TABLE Preise; ALTER TABLE P RENAME TO Preise;"
        "UPDATE Preise SET ZeitoB = 0, ZeitGesamt = 0 WHERE ProduktID = 138");
    set(-2, 0, "Material", "1;18;7;Bad;1200 x 1150 mm;1;");
    set(-2, 7, "MaterialWand", "138;2;");
    set(-2, 7, "WandCode", "W01 7");
    set(-2, 0, "SummenGrundbauteile", "2;0;");
    set(-2, 0, "SummenZubehör", "138;2;");
    prices("19", "0", "50");
  }
  void sql(const std::string& text) {
    program::testing::executeSql(root / "OL" / "Preise" / "Preisliste2026.mdb", text);
  }

 public:
  std::string article() { return "OL-800.950"; }
  void store(const std::string& cell) { sql("UPDATE Preise SET EPreisinEuro = " + cell + " WHERE ProduktID = 138"); }
  std::vector<Built> build(bool prices) {
    set(94, 1183, "Value", prices ? "0" : "1");
    std::vector<Built> out;
    for (const char* kind : {"Material", "Kalkulation", "Ausschreibung"}) {
      Built b = wallList(doc, ui, walllists::olEdition(), kind);
      if (std::string(kind) == "Material") b.line = cell(rowOf(1, "001"), 8);
      out.push_back(b);
    }
    return out;
  }
};

TEST_F(OlPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::ol); }

// The VELT edition: two flaps (RK-1, single pieces) in the material list and
// as a project single article in the calculation and the tender.
class VeltPrices : public walllists::testing::VeltProject {
 protected:
  textdoc::Editor doc;

  void SetUp() override {
    VeltProject::SetUp();
    set(-2, 0, "SummenObjekte", "502;2;");
    set(-2, 0, "MaterialArtikel", "502;2;");
    prices("19", "0");
  }

 public:
  std::string article() { return "RK-1"; }
  void store(const std::string& cell) {
    sql(root / "VELT" / "Preise" / "Preise2026.mdb", "UPDATE Preise SET PreisInEuro = " + cell + " WHERE ArtikelID = 502");
  }
  std::vector<Built> build(bool prices) {
    set(94, 74, "Value", prices ? "1" : "0");
    std::vector<Built> out;
    for (const char* kind : {"Material", "Kalkulation", "Ausschreibung"}) {
      Built b = wallList(doc, ui, walllists::veltEdition(), kind);
      if (std::string(kind) == "Material") {
        const int table = walllists::integerOf(get(-2, 0, "TabellenID"));
        for (int r = 1; r < 30 && !b.line; ++r)
          if (doc.cellText(table, r, 1) == "001") b.line = doc.cellText(table, r, 7);
        if (b.made && !b.line) b.line = "no line 001";
      }
      out.push_back(b);
    }
    return out;
  }
};

TEST_F(VeltPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::velt); }

// The RU edition: two WC elements in the tender and the calculation.
class ArticlePrices : public articlelists::testing::ArticleProject {
 protected:
  void SetUp() override {
    ArticleProject::SetUp();
    prices("19", "0");
    project();
    articles({"4711;0;2;"});
  }

 public:
  std::string article() { return "RU-4711"; }
  void store(const std::string& cell) {
    program::testing::executeSql(root / "RU" / "Preise" / "Preise2026.mdb",
                                 "UPDATE Preise SET PreisInEuro = " + cell + " WHERE ArtikelID = 4711");
  }
  std::vector<Built> build(bool prices) {
    printOptions("1", prices ? "1" : "0");
    std::vector<Built> out;
    for (const auto& [kind, column] : {std::pair{"Ausschreibung", 5}, std::pair{"Kalkulation", 8}}) {
      ui.clear();
      textdoc::Editor doc;
      walllists::resetListState();
      set(-2, 0, "frmListenDatei", kind);
      articlelists::ArticleDocument pipeline(doc, {});
      Built b;
      b.made = pipeline.load() == articlelists::ArticleOutcome::Built;
      b.messages = ui.messageTexts();
      b.line = doc.cellText(walllists::integerOf(get(-2, 0, "TabellenID")), 1, column);
      out.push_back(b);
    }
    return out;
  }
};

TEST_F(ArticlePrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::articles); }

// A grid row clicked as the user picks a product.
void pick(controls::FlexGrid& grid, int row) {
  QWidget* viewport = grid.view()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {},
                    grid.view()->visualRect(grid.view()->model()->index(row - 1, 1)).center());
  ASSERT_EQ(grid.rowSel(), row);
}

// The "Summe =" line's amount of a product table; "" when there is none.
std::string sumLine(const textdoc::Editor& doc, int table, int column) {
  for (int r = 1; r < 40; ++r)
    if (doc.cellText(table, r, 2) == "Summe =") return doc.cellText(table, r, column);
  return "";
}

// The KELVARO tender: two boilers of product 100.
class KelvaroPrices : public documents::kelvaro::testing::KelvaroEdition {
 protected:
  controls::FlexGrid grid;

  void SetUp() override {
    KelvaroEdition::SetUp();
    grid.setRows(2);
    grid.setCols(4);
    grid.setTextMatrix(1, 1, "zeno max 120");
    grid.resize(600, 200);
    grid.show();
    pick(grid, 1);
    prices("19", "");
    material({"100;12-345;2;"});
    set(-2, 0, "frmListenDatei", "Ausschreibung");
  }

 public:
  std::string article() { return "100"; }
  void store(const std::string& cell) {
    sql(folder() / "Preise" / "Preise.mdb", "UPDATE Preise SET PreisInEuro = " + cell + " WHERE ProduktID = 100");
  }
  std::vector<Built> build(bool prices) {
    priceOption(prices ? "1" : "0");
    ui.clear();
    documents::kelvaro::frmAusschreibung_KELVARO window(nullptr, &grid);
    window.load();
    Built b;
    b.made = window.outcome() == documents::kelvaro::TenderOutcome::Built;
    b.messages = ui.messageTexts();
    b.line = sumLine(window.document(), documents::kelvaro::kListTable, 5);
    window.unload();
    return {b};
  }
};

TEST_F(KelvaroPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::kelvaro); }

// The heat-exchanger offer: two of the type QX 120 (article 123-45).
class HeatPrices : public documents::testing::HeatEdition {
 protected:
  controls::FlexGrid grid;

  void SetUp() override {
    HeatEdition::SetUp();
    grid.setRows(2);
    grid.setCols(9);
    grid.setTag("103");
    gridEntry("1;QX 120;a;b;c;110;16;10;");
    grid.setTextMatrix(1, 1, "QX 120");
    grid.resize(600, 200);
    grid.show();
    pick(grid, 1);
    operatingData("Dampf");
    caption(1, 417, "2");
    caption(92, 5, "19");
    caption(92, 6, "0");
    caption(92, 9, "Preise");
  }

 public:
  std::string article() { return "123-45"; }
  void store(const std::string& cell) {
    sql(folder() / "Preise" / "Preise.mdb", "UPDATE Preise SET PreisInEuro = " + cell + " WHERE ID = 7");
  }
  std::vector<Built> build(bool prices) {
    set(94, 74, "Value", prices ? "1" : "0");
    ui.clear();
    documents::frmDruck window(nullptr, &grid);
    window.load();
    Built b;
    b.made = !window.document().cellText(documents::kHeatProductTable, 1, 2).empty();
    b.messages = ui.messageTexts();
    b.line = sumLine(window.document(), documents::kHeatProductTable, 7);
    window.unload();
    return {b};
  }
};

TEST_F(HeatPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::heat); }

}  // namespace
}  // namespace kav
