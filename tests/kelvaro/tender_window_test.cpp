// The KELVARO tender window on the small KELVARO folder: the template by
// document kind, print options and the series of the product picked in the
// grid; the priced list of the project's "Material" list with header fields
// and page lines; the other kinds, the short-text tender, unknown kinds,
// other editions and a missing template; saving through the tool bar; no
// table handle left behind.

#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include "platform/controls/flex_grid.h"
#include "platform/textdoc/pdf_export.h"
#include "platform/textdoc/layout.h"
#include "program/lists/kelvaro/frm_ausschreibung_kelvaro.h"
#include "program/lists/kelvaro/tender_list.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/template_tables.h"
#include "tests/figures.h"
#include "tests/kelvaro/kelvaro_fixture.h"
#include "tests/walllists/tool_click.h"

namespace kav::documents::kelvaro {
namespace {

using testing::KelvaroEdition;
constexpr int T = kListTable;

class TenderWindow : public KelvaroEdition {
 protected:
  controls::FlexGrid grid;
  std::unique_ptr<frmAusschreibung_KELVARO> window;

  void SetUp() override {
    KelvaroEdition::SetUp();
    grid.setRows(3);
    grid.setCols(4);
    grid.setTextMatrix(1, 1, "zeno max 120");
    grid.setTextMatrix(2, 1, " ZENO MAX 90");
    grid.resize(600, 200);
    grid.show();
    prices("19", "");
    material({"100;12-345;1;", "200;67-890;1;"});
    caption(104, 1711, "Heizungsbau Muster");
    caption(104, 1714, "Hauptstraße 1");
    caption(104, 1715, "12345 Musterstadt");
    caption(104, 1716, "Deutschland");
    caption(103, 1686, "Planungsbüro");
    caption(102, 1661, "Bauherr");
    caption(100, 1636, "Neubau Schule");
    caption(100, 1637, "BV 2010-17");
    caption(93, 1770, "K. Bearbeiter");
    caption(105, 1735, "Hinweis");
  }
  void TearDown() override {
    if (window) window->unload();
    window.reset();
    KelvaroEdition::TearDown();
  }
  void pick(int row) {
    QWidget* viewport = grid.view()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {},
                      grid.view()->visualRect(grid.view()->model()->index(row - 1, 1)).center());
    ASSERT_EQ(grid.rowSel(), row);
  }
  void open(const std::string& kind) {
    if (window) window->unload();
    set(-2, 0, "frmListenDatei", kind);
    window = std::make_unique<frmAusschreibung_KELVARO>(nullptr, &grid);
    window->load();
  }
  textdoc::Editor& doc() { return window->document(); }
  std::string cell(int r, int c) { return doc().cellText(T, r, c); }
  std::string file(const std::string& name) { return program::app().ManufacturerFolder + "rtf\\" + name; }
};

TEST_F(TenderWindow, ZenoMaxWithTheSeriesOptionLoadsItsOwnTemplate) {
  pick(1);
  set(94, 1465, "Value", "1");
  open("Ausschreibung");
  EXPECT_EQ(window->outcome(), TenderOutcome::Built);
  EXPECT_EQ(window->templatePath(), file("KELVARO-AusschreibungZM.rtf"));
  EXPECT_NE(dump(doc()).find("KELVARO-AusschreibungZM.rtf"), std::string::npos);
  EXPECT_EQ(walllists::listState().ListKind, 1);
  EXPECT_FALSE(window->window()->windowIcon().isNull());
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(nextHandle(), 1);
}

TEST_F(TenderWindow, TheSeriesCodeAndTheTemplateName) {
  EXPECT_EQ(seriesCode(0, "zeno max 120"), "ZM");
  EXPECT_EQ(seriesCode(0, "ZENO MAXI"), "ZM");
  EXPECT_EQ(seriesCode(0, " ZENO MAX"), "ZE");
  EXPECT_EQ(seriesCode(0, "  "), "");
  EXPECT_EQ(seriesCode(2, "ZENO MAX"), "WN");

  struct Case {
    std::string noPrefix, series;  // "" leaves dialog 94 without data
    std::string name;
  } cases[] = {
      {"", "", "Ausschreibung.rtf"},
      {"0", "0", "KELVARO-Ausschreibung.rtf"},
      {"0", "1", "KELVARO-AusschreibungZM.rtf"},
      {"-1", "0", "Ausschreibung.rtf"},
      {"1", "-1", "AusschreibungZM.rtf"},
      {"True", "2", "KELVARO-Ausschreibung.rtf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noPrefix + " " + c.series);
    if (!c.noPrefix.empty()) {
      set(94, 1469, "Value", c.noPrefix);
      set(94, 1465, "Value", c.series);
    }
    EXPECT_EQ(tenderTemplate("Ausschreibung", "ZM"), file(c.name));
  }
}

TEST_F(TenderWindow, TheTenderListsThePricedProductsUnderItsHeader) {
  pick(2);
  priceOption("1");
  set(94, 1463, "Value", "0");
  set(94, 1462, "Value", "1");
  set(94, 1453, "Value", "-1");
  open("Ausschreibung");
  ASSERT_EQ(window->templatePath(), file("KELVARO-Ausschreibung.rtf"));
  // The address block of dialog 103 (1462 set), the title, project, clerk.
  const std::vector<std::string> fields = {" ", "Planungsbüro", "", "", "", "Ausschreibungstext", "Neubau Schule",
                                           "BV 2010-17", "K. Bearbeiter", "Hinweis", "05.03.2010", "EUR", "EUR"};
  for (int n = 1; n <= 13; ++n) EXPECT_EQ(doc().fieldText(n), fields[n - 1]) << n;
  EXPECT_EQ(cell(1, 2), "Bestellnummer: 12-345");
  EXPECT_EQ(cell(11, 2), "Bestellnummer: 67-890");
  EXPECT_EQ(cell(21, 5), "30,00");
  EXPECT_EQ(cell(22, 5), "5,70");
  EXPECT_EQ(cell(23, 5), "35,70");
  EXPECT_EQ(window->tableRow(), 24);
  // Page lines in both footers, the currency in the column heads, also on
  // a list of one page.
  ASSERT_EQ(textdoc::pageCount(doc().document()), 1);
  const std::string d = dump(doc());
  EXPECT_NE(d.find(" von  1"), std::string::npos);
  EXPECT_NE(d.find("\"Liste \" <field 18 text [f0 s16]\"in EUR\"> [f0 s16]\" und \" <field 19 text [f0 s16]\"in EUR\">"),
            std::string::npos);
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "-1");
  EXPECT_EQ(get(-2, 0, "Tabellenanzahl"), "0");
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(nextHandle(), 1);

  // Saved through the tool bar, the file holds the list.
  const std::filesystem::path saved = root / "ausschreibung.rtf";
  ui.queueFile(saved.string());
  walllists::testing::clickTool(*window->ActiveBar21(), "tlExport");
  textdoc::Editor back;
  ASSERT_TRUE(back.loadRtfFile(saved.string(), [](int n) { return walllists::tableIdentifier(n); }));
  EXPECT_EQ(back.cellText(T, 23, 5), "35,70");

  // Closing marks the list window closed.
  window->window()->close();
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "0");
}

// A product's first text block inserts the rows its Zeilenanzahl gives (or
// six without one); six texts in every second row need eleven here, the
// template's second row being the twelfth. Where the count is short the
// table grows: the product's texts, its price lines, the next product and
// the totals all reach the list, which reads as with a count that fits.
TEST_F(TenderWindow, AShortRowCountGivesTheTenderOfACountThatFits) {
  priceOption("1");
  auto product = [this](int rows) {
    sql(folder() / "KELVARO.mdb",
        "DELETE FROM DruckATexte WHERE ProduktID = 100; "
        "INSERT INTO DruckATexte (ID, ProduktID, Typ, Text, Fett, IsTab, Zeilenanzahl) VALUES "
        "(1, 100, 2, 'ZENO MAX 120', -1, -1, " + std::to_string(rows) + "), (2, 100, 2, 'zweiter Text', 0, -1, 0), "
        "(3, 100, 2, 'dritter Text', 0, -1, 0), (4, 100, 2, 'vierter Text', 0, -1, 0), "
        "(5, 100, 2, 'fünfter Text', 0, -1, 0), (6, 100, 2, 'sechster Text', 0, -1, 0);");
  };
  product(11);
  open("Ausschreibung");
  const std::vector<std::string> fitting = textdoc::test::filledRows(doc(), T);
  const std::string empty = " |  |  | ";
  const std::vector<std::string> shown = {"1 Stck. | Bestellnummer: 12-345" + empty,
                                          " | ZENO MAX 120" + empty,
                                          " | zweiter Text" + empty,
                                          " | dritter Text" + empty,
                                          " | vierter Text" + empty,
                                          " | fünfter Text" + empty,
                                          " | sechster Text" + empty,
                                          " | Summe = |  | 10,00 | 10,00",
                                          " | MwSt. 19 % = |  | 1,90 | 1,90",
                                          " | Summe inkl. MwSt. = |  | 11,90 | 11,90",
                                          "1 Stck. | Bestellnummer: 67-890" + empty,
                                          " | Neutralisationsanlage" + empty,
                                          " | mit Granulat" + empty,
                                          " | Summe = |  | 20,00 | 20,00",
                                          " | MwSt. 19 % = |  | 3,80 | 3,80",
                                          " | Summe inkl. MwSt. = |  | 23,80 | 23,80",
                                          " | Gesamtpreis (netto) |  |  | 30,00",
                                          " | MwSt. 19 % |  |  | 5,70",
                                          " | Gesamtpreis inkl. MwSt.  |  |  | 35,70"};
  EXPECT_EQ(fitting, shown);
  struct Case {
    const char* name;
    int rows;
  } cases[] = {{"two rows", 2}, {"one row short", 10}, {"no count", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    product(c.rows);
    open("Ausschreibung");
    EXPECT_EQ(textdoc::test::filledRows(doc(), T), fitting);
    EXPECT_DOUBLE_EQ(walllists::listState().NetTotal, 30);
  }
  EXPECT_TRUE(ui.events().empty());
}

TEST_F(TenderWindow, TheHeaderTakesItsAddressAndClerkByTheOptions) {
  struct Case {
    bool options;
    std::string use104, use103, clerk104;
    std::string line, clerk;
  } cases[] = {
      {false, "", "", "", "Heizungsbau Muster", "K. Bearbeiter"},
      {true, "1", "1", " ", "Heizungsbau Muster", " "},
      {true, "0", "-1", "", "Planungsbüro", "K. Bearbeiter"},
      {true, "", "", "M. Kunde", "Bauherr", "M. Kunde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.use104 + "/" + c.use103);
    if (c.options) {
      set(94, 1463, "Value", c.use104);
      set(94, 1462, "Value", c.use103);
    }
    caption(104, 1712, c.clerk104);
    open("Ausschreibung");
    EXPECT_EQ(doc().fieldText(2), c.line);
    EXPECT_EQ(doc().fieldText(9), c.clerk);
    EXPECT_EQ(doc().fieldText(6), c.options ? "Angebot" : "Ausschreibung");
  }
}

TEST_F(TenderWindow, TheShortTextTenderSaysItListsNoProducts) {
  set(94, 1455, "Value", "2");
  open("Ausschreibung");
  EXPECT_EQ(walllists::listState().ListKind, 2);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("keine Produkte"), std::string::npos);
  EXPECT_EQ(cell(1, 2), "");
  EXPECT_EQ(testing::tableRows(doc(), T), 2);
  EXPECT_EQ(doc().fieldText(12), "EUR");
  // A one-page list shows its page line and no currency marker either.
  ASSERT_EQ(textdoc::pageCount(doc().document()), 1);
  const std::string d = dump(doc());
  EXPECT_NE(d.find(" von  1"), std::string::npos);
  EXPECT_EQ(d.find("in1"), std::string::npos);
  EXPECT_EQ(d.find("in2"), std::string::npos);
  EXPECT_NE(d.find("in EUR"), std::string::npos);
}

TEST_F(TenderWindow, OtherKindsShowTheirTemplateUnfilled) {
  struct Case {
    std::string kind;
    int16_t listKind;
  } cases[] = {{"Material", 0}, {"kalkulation", 3}, {"Datenblatt", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    open(c.kind);
    EXPECT_EQ(window->outcome(), TenderOutcome::Built);
    EXPECT_EQ(walllists::listState().ListKind, c.listKind);
    EXPECT_EQ(doc().fieldText(1), "x1");
    EXPECT_EQ(cell(1, 2), "");
    const textdoc::PageSetup& page = doc().document().page;
    EXPECT_EQ(page.marginLeft, 576);
    EXPECT_EQ(page.marginRight, 576);
    if (c.kind == "Datenblatt") {
      EXPECT_EQ(page.width, 11096);
      EXPECT_EQ(page.height, 16438);
      EXPECT_EQ(page.marginTop, 576);
      EXPECT_EQ(page.marginBottom, 576);
    }
  }
  EXPECT_TRUE(ui.events().empty());
}

TEST_F(TenderWindow, WhatTheWindowCannotBuildLeavesItEmpty) {
  open("Details");
  EXPECT_EQ(window->outcome(), TenderOutcome::UnknownKind);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_EQ(ui.messageTexts()[0], "Keine Programmparameter zum Starten der Auswertung vorhanden!");
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "-1");
  EXPECT_EQ(get(-2, 0, "Tabellenanzahl"), "0");

  ui.clear();
  program::app().ManufacturerCode = "OL";
  open("Ausschreibung");
  EXPECT_EQ(window->outcome(), TenderOutcome::OtherEdition);
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(window->templatePath(), "");
  EXPECT_TRUE(window->window()->windowIcon().isNull());

  program::app().ManufacturerCode = "KELVARO";
  std::filesystem::remove(folder() / "rtf" / "Ausschreibung.rtf");
  open("Ausschreibung");
  EXPECT_EQ(window->outcome(), TenderOutcome::NoTemplate);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("rtf/Ausschreibung.rtf"), std::string::npos);
  EXPECT_EQ(nextHandle(), 1);
}

// An entry without a product ID or a whole quantity the tender can read is
// missing, naming its field; a product ID is any key.
TEST_F(TenderWindow, MaterialEntriesAreReadFieldByField) {
  struct Case {
    std::string entry;
    int32_t product;
    std::string order;
    int32_t quantity;
    std::string missing;  // the field named when the entry is missing ("-": the whole entry)
  } cases[] = {
      {"4711;12-345;2;", 4711, "12-345", 2, ""},
      {"4711;;3;", 4711, "", 3, ""},
      {"4711;A;3", 4711, "A", 3, ""},
      {"4711;A;2,0;", 4711, "A", 2, ""},
      {"2147483647;A;3;", 2147483647, "A", 3, ""},
      {"4711;A;1,5;", 0, "", 0, "Feld 3"},
      {"4711;A;2.5;", 0, "", 0, "Feld 3"},
      {"4711;A;3.5;", 0, "", 0, "Feld 3"},
      {"4711;A;0;", 4711, "A", 0, ""},
      {"4711;A;;", 0, "", 0, "Feld 3"},
      {"4711;A;-2;", 0, "", 0, "Feld 3"},
      {"4711;A;zwei;", 0, "", 0, "Feld 3"},
      {"abc;A;2;", 0, "", 0, "Feld 1"},
      {"-100;A;2;", 0, "", 0, "Feld 1"},
      {"2147483648;A;2;", 0, "", 0, "Feld 1"},
      {"", 0, "", 0, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const walllists::Lookup<MaterialEntry> e = materialEntry(1, c.entry);
    ASSERT_EQ(static_cast<bool>(e), c.missing.empty());
    if (!e) {
      EXPECT_EQ(e.missing().place.key, "Eintrag 2");
      EXPECT_EQ(e.missing().place.column, c.missing == "-" ? "" : c.missing);
      EXPECT_EQ(e.missing().why == walllists::MissingWhy::EmptyEntry, c.missing == "-");
      continue;
    }
    EXPECT_EQ(e->productId, c.product);
    EXPECT_EQ(e->orderNumber, c.order);
    EXPECT_EQ(e->quantity, c.quantity);
  }
}

// A product entered with a fractional quantity, or none, is not priced as
// another quantity: the tender is refused naming the entry, as every
// edition refuses a count of pieces that is not whole.
TEST_F(TenderWindow, AFractionalQuantityIsRefusedWithAMessage) {
  for (const char* quantity : {"1,5", "2.5", ""}) {
    SCOPED_TRACE(quantity);
    ui.clear();
    material({"200;B-2;2;", std::string("100;A-1;") + quantity + ";"});
    priceOption("1");
    open("Ausschreibung");
    EXPECT_EQ(window->outcome(), TenderOutcome::RefusedData);
    EXPECT_EQ(dump(doc()).find("B-2"), std::string::npos);
    const std::string why = *quantity ? std::string("\u201e") + quantity + "\u201c ist keine ganze Zahl" : "Der Wert fehlt";
    EXPECT_EQ(ui.messageTexts(),
              std::vector<std::string>{why + ": Liste Material des Projekts, Eintrag 2, Feld 3. Die Liste wird nicht erstellt."});
  }
}

// One KELVARO project, one set of figures: three products, one of them
// described by a single text block, at quantities above one and with a
// discount, saved through the tool bar and read back. Every product keeps
// its own rows (quantity, order number, text, price lines); each amount is
// computed unrounded from the price list's price (read with SQLite) less
// the discount and rounded only where it is printed; the totals come from
// the products' unrounded amounts.
TEST_F(TenderWindow, EveryProductKeepsItsRowsAndIsBilledAtThePriceListsPrice) {
  prices("19", "3");
  material({"100;12-345;3;", "200;67-890;2;", "300;A-1;4;"});
  pick(2);
  priceOption("1");
  open("Ausschreibung");
  const std::filesystem::path saved = root / "figuren.rtf";
  ui.queueFile(saved.string());
  walllists::testing::clickTool(*window->ActiveBar21(), "tlExport");
  textdoc::Editor back;
  ASSERT_TRUE(back.loadRtfFile(saved.string(), [](int n) { return walllists::tableIdentifier(n); }));
  auto text = [&](int r, int c) { return back.cellText(T, r, c); };
  auto amount = [&](int r, int c) {
    const std::optional<int64_t> v = testfigures::centsOf(text(r, c));
    EXPECT_TRUE(v.has_value()) << "row " << r << ", column " << c << ": \"" << text(r, c) << "\"";
    return v.value_or(-1);
  };
  using testfigures::centsAt;
  const std::vector<std::pair<std::string, int>> products = {{"100", 3}, {"200", 2}, {"300", 4}};
  std::size_t next = 0;
  double net = 0;
  const int rows = testing::tableRows(back, T);
  for (int r = 1; r <= rows; ++r) {
    if (text(r, 2).rfind("Bestellnummer: ", 0) == 0) {
      ASSERT_LT(next, products.size());
      EXPECT_EQ(text(r, 1), std::to_string(products[next].second) + " Stck.") << "row " << r;
      ++next;
    }
    if (text(r, 2) != "Summe =") continue;
    ASSERT_GT(next, 0u);
    const auto& [product, quantity] = products[next - 1];
    SCOPED_TRACE("product " + product);
    const std::string price = testfigures::sqliteValue(root / "KELVARO" / "Preise" / "Preise.mdb",
                                                       "SELECT PreisInEuro FROM Preise WHERE ProduktID = " + product);
    const double unit = testfigures::storedNumber(price) * 97 / 100, total = quantity * unit;
    EXPECT_EQ(amount(r, 4), centsAt(unit));
    EXPECT_EQ(amount(r, 5), centsAt(total));
    EXPECT_EQ(text(r + 1, 2), "MwSt. 19 % =");
    EXPECT_EQ(amount(r + 1, 4), centsAt(unit * 0.19));
    EXPECT_EQ(amount(r + 1, 5), centsAt(total * 0.19));
    EXPECT_EQ(text(r + 2, 2), "Summe inkl. MwSt. =");
    EXPECT_EQ(amount(r + 2, 4), centsAt(unit * 1.19));
    EXPECT_EQ(amount(r + 2, 5), centsAt(total * 1.19));
    net += total;
  }
  EXPECT_EQ(next, products.size());
  bool totals = false;
  for (int r = 1; r <= rows; ++r) {
    if (text(r, 2) != "Gesamtpreis (netto)") continue;
    totals = true;
    EXPECT_EQ(amount(r, 5), centsAt(net));
    EXPECT_EQ(amount(r + 1, 5), centsAt(net * 0.19));
    EXPECT_EQ(amount(r + 2, 5), centsAt(net * 1.19));
  }
  EXPECT_TRUE(totals);
  EXPECT_TRUE(ui.messageTexts().empty());
}

// Each case: a product's price list price, quantity and discount; what its
// price lines show for one unit and for the quantity (net, VAT 19 %,
// gross), and the totals. A product's VAT is the rate times its amount,
// not the quantity times the VAT of one unit, so its lines and the totals
// agree.
TEST_F(TenderWindow, ThePriceLinesAndTotalsByTheUnroundedAmounts) {
  struct Case {
    const char* name;
    std::string price;
    int quantity;
    std::string discount;
    std::vector<std::string> unit, line, totals;
  } cases[] = {
      // 3 x 10,01: VAT 5,7057 and gross 35,7357 (not 3 x 1,90 = 5,70 and
      // 35,73 beside totals of 5,71 and 35,74).
      {"three at 10,01", "10.01", 3, "", {"10,01", "1,90", "11,91"}, {"30,03", "5,71", "35,74"}, {"30,03", "5,71", "35,74"}},
      // 7 x 9,995 at 3 %: a unit of 9,69515 (not 9,70), 67,86605.
      {"a discounted unit", "9.995", 7, "3", {"9,70", "1,84", "11,54"}, {"67,87", "12,89", "80,76"},
       {"67,87", "12,89", "80,76"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program::testing::executeSql(root / "KELVARO" / "Preise" / "Preise.mdb",
                                 "UPDATE Preise SET PreisInEuro = " + c.price + " WHERE ProduktID = 100");
    prices("19", c.discount);
    material({"100;12-345;" + std::to_string(c.quantity) + ";"});
    pick(2);
    priceOption("1");
    open("Ausschreibung");
    int r = 1;
    while (r < 100 && cell(r, 2) != "Summe =") ++r;
    ASSERT_LT(r, 100);
    EXPECT_EQ((std::vector<std::string>{cell(r, 4), cell(r + 1, 4), cell(r + 2, 4)}), c.unit);
    EXPECT_EQ((std::vector<std::string>{cell(r, 5), cell(r + 1, 5), cell(r + 2, 5)}), c.line);
    while (r < 100 && cell(r, 2) != "Gesamtpreis (netto)") ++r;
    ASSERT_LT(r, 100);
    EXPECT_EQ((std::vector<std::string>{cell(r, 5), cell(r + 1, 5), cell(r + 2, 5)}), c.totals);
  }
}

TEST_F(TenderWindow, ALongTenderNumbersItsPagesAndPrintsEveryOne) {
  std::vector<std::string> entries;
  for (int i = 0; i < 12; ++i) entries.push_back(std::to_string(i % 2 ? 200 : 100) + ";" + std::to_string(i) + ";1;");
  material(entries);
  priceOption("1");
  open("Ausschreibung");
  // The rows reserved and left empty are gone; the template's last row stays.
  EXPECT_EQ(testing::tableRows(doc(), T), window->tableRow());
  const int pages = textdoc::pageCount(doc().document());
  ASSERT_GE(pages, 2);
  EXPECT_EQ(walllists::listState().PageCount, pages);
  EXPECT_NE(dump(doc()).find(" von  " + std::to_string(pages)), std::string::npos);
  ui.queuePdfPrinter((root / "ausschreibung.pdf").string());
  walllists::testing::clickTool(*window->ActiveBar21(), "tlDrucken");
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].printer.toPage, pages);
  EXPECT_TRUE(std::filesystem::exists(root / "ausschreibung.pdf"));
  // A copy to look at.
  textdoc::DocumentLayout layout(doc().document());
  EXPECT_TRUE(textdoc::writePdf(layout, (std::filesystem::path(std::getenv("KAV_TEST_BIN_DIR")) /
                                         "kelvaro-ausschreibung.pdf").string(), {}));
}

}  // namespace
}  // namespace kav::documents::kelvaro
