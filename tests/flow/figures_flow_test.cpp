// One project, one set of figures: a planner plans walls of different types
// and counts (or takes the demo's standard wall), a single article, the VAT
// and discount and the project's own data, then saves the tender, the
// calculation and the material list as RTF and exports GAEB 90 and UGL, as
// a new user does it. Read back from the files, every figure is the one the
// unrounded arithmetic gives, rounded only where it is printed: a material
// line the quantity times the price list's price (read with SQLite) less the
// discount, a labour line the hourly rate times its hours (those of the line
// rounded from the exact minutes), the sums, VAT and gross amounts those of
// the unrounded lines. The documents agree: the tender bills the material
// of the material list and the labour of the calculation, and every article
// has the same number, quantity, unit and unit price in every document, its
// amount over the walls to a cent a wall. A table of inputs runs it: whole
// and decimal quantities typed for the single article, VAT and discount with
// and without a decimal comma, and a discount beyond what the dialog takes.
#include <gtest/gtest.h>

#include <QComboBox>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/base/codepage.h"
#include "platform/textdoc/document.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "platform/ui/recording_ui.h"
#include "tests/figures.h"
#include "tests/flow/flow.h"
#include "tests/textdoc/external_tools.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;
using testfigures::centsOf;
using testfigures::lineCents;
using testfigures::numberOf;

// What a planner types: the price settings and the single article's
// quantity.
struct Inputs {
  const char* name;
  const char* vat;       // "Mehrwertsteuer (%):"
  const char* discount;  // "Rabatt (%):"
  const char* quantity;  // the single article's "Menge:"; none for the demo
  // The demo's standard wall and its price settings as they come, in
  // place of the planned walls, the single article and the typed settings.
  bool demo = false;
};

// A wall planned with "Neue Wand": its type, dimensions, planking, count
// and name typed and chosen in the wall configuration, then accepted.
struct PlannedWall {
  const char* type;  // the entry of the wall-type list
  const char* width;
  const char* height;
  const char* planking;  // the option's caption
  const char* count;
  const char* name;
};

void planWall(Window& main, const PlannedWall& wall) {
  inModal([&] { main.click("Neue Wand"); },
          [&](Window& w) {
            for (QWidget* field : w.fields()) {
              if (Window::text(field).rfind("W0", 0) != 0) continue;
              w.choose(field, wall.type);
              break;
            }
            w.typeOver("Wandbreite (mm):", wall.width);
            w.typeOver("Wandhöhe (mm):", wall.height);
            w.typeOver("Anzahl gleicher Wände:", wall.count);
            w.typeOver("Bezeichnung der Wand:", wall.name);
            QWidget* option = w.find(wall.planking);
            if (option) w.click(option, QPoint(8, option->height() / 2));
            w.click("Übernehmen");
          });
}

// The list table of a saved list: the table of the file with the most rows.
struct SavedList {
  textdoc::Editor doc;
  int table = 0, rows = 0;

  explicit SavedList(const fs::path& rtf) {
    EXPECT_TRUE(doc.loadRtfFile(rtf.string(), [](int number) { return number; }).isOk()) << rtf;
    for (const textdoc::Block& b : doc.document().parts.at(0).blocks) {
      const auto* t = std::get_if<textdoc::Table>(&b);
      if (t && static_cast<int>(t->rows.size()) > rows) {
        rows = static_cast<int>(t->rows.size());
        table = t->id;
      }
    }
  }
  std::string cell(int row, int column) const {
    std::string text = doc.cellText(table, row, column);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
  }
  int64_t cents(int row, int column) const {
    const std::optional<int64_t> c = centsOf(cell(row, column));
    EXPECT_TRUE(c.has_value()) << "row " << row << ", column " << column << ": \"" << cell(row, column) << "\"";
    return c.value_or(-1);
  }
};

// What the documents say of one article, and its amount computed unrounded.
struct Figures {
  double quantity = 0;
  std::string unit;
  int64_t unitPrice = -1, amount = 0;
  double exact = 0;
};

// Two printed figures that the unrounded arithmetic makes of `cents` other
// printed ones agree to a cent for each.
void expectNear(int64_t printed, int64_t fromPrinted, int64_t cents) {
  EXPECT_LE(std::llabs(printed - fromPrinted), cents) << printed << " / " << fromPrinted;
}

class FiguresFlow : public StartedProgramTest {
 protected:
  double discount = 3;
  fs::path saved(const std::string& command, const std::string& file) {
    main->chooseMenu("Listen", command);
    Window list = listWindow();
    const fs::path path = folder / file;
    program->ui().queueFile(path.string());
    list.clickTool("Speichern");
    return path;
  }
  std::vector<std::string> exported(const std::string& command, const std::string& tool, const std::string& file) {
    main->chooseMenu("Listen", command);
    Window list = listWindow();
    const fs::path path = folder / file;
    program->ui().queueFile(path.string());
    list.clickTool(tool);
    return testfiles::fileLines(path);
  }
  // The price list's unit price of an article less the discount, unrounded.
  double unitPrice(const std::string& number) {
    const std::string price = queryValue(folder / "OL/Preise/Preisliste2026.mdb",
                                         "SELECT EPreisinEuro FROM Preise WHERE Artikelnummer = '" + number + "'");
    EXPECT_FALSE(price.empty()) << number;
    return testfigures::storedNumber(price) * (100 - discount) / 100;
  }
  void billedAsComputed(const Inputs& in);
  std::string unitOf(const std::string& number) {
    return queryValue(folder / "OL/OL.mdb", "SELECT Mengeneinheit FROM OLMaterial WHERE Artikelnummer = '" + number + "'");
  }
  std::string numberNamed(const std::string& name) {
    return queryValue(folder / "OL/OL.mdb", "SELECT Artikelnummer FROM OLMaterial WHERE Bezeichnung = '" + name + "'");
  }
  // The price list's assembly minutes of an article, on a planked wall or
  // not.
  double minutesOf(const std::string& number, bool planked) {
    return testfigures::storedNumber(queryValue(folder / "OL/Preise/Preisliste2026.mdb",
                                                std::string("SELECT ") + (planked ? "ZeitGesamt" : "ZeitoB") +
                                                    " FROM Preise WHERE Artikelnummer = '" + number + "'"));
  }
};

// Every list numbers its pages in one form, "Seite n von m", as the saved
// list reads once it is laid out.
TEST_F(FiguresFlow, EveryListNumbersItsPagesInOneForm) {
  if (textdoc::test::findProgram("pdftotext").empty() || textdoc::test::findProgram("pdfinfo").empty())
    GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  planWall(*main, {"W01  WC-Vorwand", "1200", "1150", "Gipsfaserplatte 18 mm", "2", "Bad OG"});
  planWall(*main, {"W03  Urinal-Vorwand", "800", "1300", "ohne Beplankung", "3", "Herren-WC"});
  for (const char* command : {"Ausschreibung", "Kalkulation", "Materialliste", "Detailliste"}) {
    SCOPED_TRACE(command);
    textdoc::Editor doc;
    const fs::path rtf = saved(command, std::string(command) + ".rtf");
    ASSERT_TRUE(doc.loadRtfFile(rtf.string(), [](int number) { return number; }).isOk());
    const std::string pdf = (folder / (std::string(command) + ".pdf")).string();
    ASSERT_TRUE(textdoc::writePdf(textdoc::DocumentLayout(doc.document()), pdf).isOk());
    const int pages = textdoc::test::pdfPageCount(pdf);
    ASSERT_GE(pages, 1);
    for (int p = 1; p <= pages; ++p) {
      std::string squeezed;
      for (char c : textdoc::test::pdfPageText(pdf, p))
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
      const std::string form = "Seite " + std::to_string(p) + " von " + std::to_string(pages);
      EXPECT_NE(squeezed.find(form), std::string::npos) << "page " << p << ":\n" << squeezed;
      EXPECT_EQ(squeezed.find("Seite:"), std::string::npos) << "page " << p;
    }
  }
}

class FiguresTable : public FiguresFlow, public ::testing::WithParamInterface<Inputs> {};

// The locale the run was started under took effect: the C library's
// decimal point follows it.
void expectLocaleInEffect() {
  const char* all = std::getenv("LC_ALL");
  const bool german = all && std::string(all).rfind("de_DE", 0) == 0;
  EXPECT_STREQ(std::localeconv()->decimal_point, german ? "," : ".") << (all ? all : "(LC_ALL unset)");
}

TEST_P(FiguresTable, EveryListBillsAsComputedAndAllAgree) { billedAsComputed(GetParam()); }

// The demo as it starts: its standard wall at the price settings' 10 %
// discount and 19 % VAT, every list billed as computed.
TEST_F(FiguresFlow, TheDemosStandardWallAtItsDefaultDiscountIsBilledAsComputed) {
  billedAsComputed({"Demo", "19", "10", "", true});
}

void FiguresFlow::billedAsComputed(const Inputs& in) {
  using testfigures::centsAt;
  expectLocaleInEffect();
  std::string shownQuantity;
  double quantity = 0;
  const int plannedWalls = in.demo ? 1 : 3;
  if (in.demo) {
    withoutModal([&] { main->click("Standardwand"); });
  } else {
    planWall(*main, {"W01  WC-Vorwand", "1200", "1150", "Gipsfaserplatte 18 mm", "2", "Bad OG"});
    planWall(*main, {"W05  WC- und Waschtisch-Vorwand, raumhoch", "2400", "2600", "Gipskarton 2 x 12,5 mm (25 mm)",
                     "1", "Gaeste-WC"});
    planWall(*main, {"W03  Urinal-Vorwand", "800", "1300", "ohne Beplankung", "3", "Herren-WC"});
    inModal([&] { main->clickTreeNode("Einzelartikel"); },
            [&](Window& w) {
              w.clickTreeNode("OL-600.100 Wannenträger");
              inModal([&] { w.click("Artikel hinzufügen"); },
                      [&](Window& choice) {
                        choice.typeOver("Menge:", in.quantity);
                        choice.click("Übernehmen");
                      });
              const std::vector<std::vector<std::string>> rows = w.gridRows();
              ASSERT_EQ(rows.size(), 1u);
              ASSERT_EQ(rows[0].size(), 5u);
              shownQuantity = rows[0][3];
              EXPECT_EQ(rows[0][4], "Stück");
              w.click("Schließen");
            });
    // The single articles are counted in whole pieces, and the grid shows
    // the pieces taken.
    EXPECT_EQ(shownQuantity.find_first_not_of("0123456789"), std::string::npos) << shownQuantity;
    quantity = numberOf(shownQuantity).value_or(-1);
    EXPECT_GE(quantity, 1);
  }
  std::string vatText, discountText;
  const bool beyondRange = testfigures::percentOf(in.discount) > 62.5;
  inModal([&] { main->clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& w) {
            if (!in.demo) {
              w.typeOver("Mehrwertsteuer (%):", in.vat);
              w.typeOver("Rabatt (%):", in.discount);
            }
            if (beyondRange) {
              // A discount typed beyond the range is refused when it is
              // left, and the user is told: the user takes the highest the
              // dialog takes.
              EXPECT_EQ(program->messages(),
                        std::vector<std::string>{"Der Rabatt muss zwischen 0 und 62,5 % liegen! 0 <= x <= 62.5"});
              program->ui().clear();
              w.typeOver("Rabatt (%):", "62,5");
            }
            w.click("Übernehmen");
            EXPECT_FALSE(w.isOpen());
          });
  inModal([&] { main->clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& w) {
            vatText = Window::text(w.fieldBeside("Mehrwertsteuer (%):"));
            discountText = Window::text(w.fieldBeside("Rabatt (%):"));
            w.click("Abbrechen");
          });
  const double vat = testfigures::percentOf(vatText);
  discount = testfigures::percentOf(discountText);
  EXPECT_DOUBLE_EQ(vat, testfigures::percentOf(in.vat));
  EXPECT_DOUBLE_EQ(discount, beyondRange ? 62.5 : testfigures::percentOf(in.discount));

  inModal([&] { main->clickTreeNode("Projektdaten"); },
          [&](Window& w) {
            w.typeOver("Bauvorhaben:", "Sporthalle Ost");
            w.click("Übernehmen");
          });
  inModal([&] { main->clickTreeNode("Kundendaten"); },
          [&](Window& w) {
            w.typeOver("Name:", "Stadtwerke Nordhafen");
            w.typeOver("Anschrift:", "Kaiweg 4, 24103 Kiel");
            w.click("Übernehmen");
          });

  const SavedList material(saved("Materialliste", "Material.rtf"));
  const SavedList tender(saved("Ausschreibung", "Ausschreibung.rtf"));
  const SavedList calculation(saved("Kalkulation", "Kalkulation.rtf"));
  const std::vector<std::string> gaeb = exported("Ausschreibung", "GAEB 90", "Ausschreibung.d81");
  const std::vector<std::string> ugl = exported("Materialliste", "UGL", "Material.ugl");
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
  const double v = vat / 100;

  // --- Material list: every row is its quantity at the price list's price
  // less the discount, the sums those of the unrounded rows.
  std::map<std::string, Figures> listed;  // by article number
  double listedExact = 0;
  for (int r = 1; r <= material.rows; ++r) {
    const std::string position = material.cell(r, 1);
    if (position.size() != 3 || position.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string number = material.cell(r, 3);
    // Every article shows its number, but the joint tape: it shows the
    // catalogue's name and a blank; the order passes its number.
    if (material.cell(r, 2) == "Fugenband") {
      EXPECT_EQ(number, " ");
      number = "OL-800.950";
    }
    EXPECT_EQ(number.rfind("OL-", 0), 0u) << material.cell(r, 2);
    Figures f;
    f.quantity = numberOf(material.cell(r, 4)).value_or(-1);
    f.unit = material.cell(r, 5);
    f.unitPrice = material.cents(r, 6);
    f.amount = material.cents(r, 8);
    f.exact = f.quantity * unitPrice(number);
    SCOPED_TRACE("material list, " + number);
    EXPECT_EQ(f.unitPrice, centsAt(unitPrice(number)));
    EXPECT_EQ(f.amount, centsAt(f.exact));
    EXPECT_EQ(f.unit, unitOf(number));
    EXPECT_EQ(listed.count(number), 0u) << "listed twice";
    listed[number] = f;
    listedExact += f.exact;
  }
  ASSERT_GT(listed.size(), in.demo ? 5u : 15u);
  if (!in.demo) {
    // The walls as planned: three urinal elements, one washbasin element of
    // the room-high wall with its plasterboard, the fibre boards of the two
    // WC walls, the two bath supports.
    EXPECT_DOUBLE_EQ(listed["OL-220.112"].quantity, 3);
    EXPECT_DOUBLE_EQ(listed["OL-210.112"].quantity, 1);
    EXPECT_DOUBLE_EQ(listed["OL-800.180"].quantity, 2);
    EXPECT_GT(listed["OL-800.125"].quantity, 0);
    EXPECT_DOUBLE_EQ(listed["OL-600.100"].quantity, quantity) << "the pieces the single-article grid shows";
  }
  EXPECT_TRUE(listed.count("OL-800.960") == 0) << "no wall is in a wet room";
  int64_t materialNet = -1, materialVat = -1, materialGross = -1, materialBefore = -1;
  for (int r = 1; r <= material.rows; ++r) {
    const std::string label = material.cell(r, 2);
    if (label == "Listenpreis vor Rabatt") materialBefore = material.cents(r, 8);
    if (label == "Nettosumme ohne MwSt.") materialNet = material.cents(r, 8);
    if (label == "MwSt. " + vatText + " %") materialVat = material.cents(r, 8);
    if (label == "Gesamtsumme inkl. " + vatText + " % MwSt.") materialGross = material.cents(r, 8);
  }
  EXPECT_EQ(materialBefore, centsAt(discount == 100 ? listedExact : listedExact * 100 / (100 - discount)));
  EXPECT_EQ(materialNet, centsAt(listedExact));
  EXPECT_EQ(materialVat, centsAt(listedExact * v));
  EXPECT_EQ(materialGross, centsAt(listedExact * (v + 1)));

  // --- UGL: each order line is the material list's quantity at its unit
  // price as printed (the order passes prices to the cent).
  const std::map<std::string, std::string> uglUnit = {{"ST ", "Stück"}, {"M  ", "m"}, {"KG ", "kg"}};
  std::set<std::string> ordered;
  int64_t orderNet = 0, orderTolerance = 0;
  for (const std::string& l : ugl) {
    if (l.rfind("POA", 0) != 0) continue;
    std::string number = l.substr(23, 15);
    number.erase(number.find_last_not_of(' ') + 1);
    SCOPED_TRACE("UGL, " + number);
    ASSERT_TRUE(listed.count(number));
    const Figures& f = listed[number];
    EXPECT_DOUBLE_EQ(std::stoll(l.substr(38, 11)) / 1000.0, f.quantity);
    EXPECT_EQ(std::stoll(l.substr(129, 11)), f.unitPrice);
    EXPECT_EQ(std::stoll(l.substr(141, 11)), lineCents(f.quantity, f.unitPrice));
    orderNet += std::stoll(l.substr(141, 11));
    orderTolerance += static_cast<int64_t>(f.quantity / 2) + 1;
    ASSERT_TRUE(uglUnit.count(l.substr(183, 3))) << l.substr(183, 3);
    // Each article is ordered in the unit the list shows it in.
    EXPECT_EQ(uglUnit.at(l.substr(183, 3)), f.unit);
    ordered.insert(number);
  }
  EXPECT_EQ(ordered.size(), listed.size());
  // The order's lines add up to the material list's net amount, give or
  // take half a cent a piece.
  expectNear(orderNet, materialNet, orderTolerance);
  // The order's header names the planner's project, not the demo's.
  const std::string uglText = testfiles::fileText(folder / "Material.ugl");
  EXPECT_NE(uglText.find("Vorwandinstallation Sporthalle Ost"), std::string::npos) << uglText;

  // --- GAEB: the articles of the walls and the single articles, each in
  // the material list's unit; over the project the material list's
  // quantity.
  std::map<std::string, double> billed;
  std::string pendingQuantity, pendingUnit;
  for (const std::string& r : gaeb) {
    const std::string type = r.substr(0, 2);
    if (type == "21") {
      pendingQuantity = r.substr(23, 11);
      pendingUnit = r.substr(34, 40);
      pendingUnit.erase(pendingUnit.find_last_not_of(' ') + 1);
    } else if (type == "25" && !pendingQuantity.empty()) {
      std::string number = r.substr(2, 70);
      number.erase(number.find_last_not_of(' ') + 1);
      SCOPED_TRACE("GAEB, " + number);
      ASSERT_TRUE(listed.count(number));
      EXPECT_EQ(toUtf8(pendingUnit, CodePage::Oem850), listed[number].unit);
      billed[number] += std::stoll(pendingQuantity) / 1000.0;
      pendingQuantity.clear();
    }
  }
  EXPECT_GE(billed.size(), in.demo ? 3u : 8u);
  for (const auto& [number, quantity] : billed) EXPECT_DOUBLE_EQ(quantity, listed[number].quantity) << number;
  const std::string gaebText = testfiles::fileText(folder / "Ausschreibung.d81");
  EXPECT_NE(gaebText.find("Sporthalle Ost"), std::string::npos);
  EXPECT_NE(gaebText.find("Stadtwerke Nordhafen,Kaiweg 4,24103 Kiel"), std::string::npos);

  // --- Calculation: each article's three rows are its quantity at the
  // price list's price and its hours at the hourly rate; blocks, walls and
  // the project are the unrounded sums of them; summed over the walls each
  // article has the material list's quantity and, to a cent a wall, its
  // amount.
  constexpr double kRate = 52;
  std::map<std::string, Figures> calculated;
  int walls = 0, wallCount = 1;
  double blockExact = 0, wallExact = 0, materialExact = 0, labourExact = 0, blockHours = 0, wallHours = 0;
  double articleLabourExact = -1, articleTotalExact = -1;
  int64_t calcNet = -1, calcVat = -1, calcGross = -1, calcMaterialLine = -1, calcLabourLine = -1;
  bool singles = false;
  for (int r = 1; r <= calculation.rows; ++r) {
    const std::string c1 = calculation.cell(r, 1), c4 = calculation.cell(r, 4), c5 = calculation.cell(r, 5);
    if (!c1.empty() && c1 != "\f" && c5 == "Stück" && numberOf(c4)) {
      wallCount = static_cast<int>(*numberOf(c4));
      ++walls;
      wallExact = wallHours = 0;
      continue;
    }
    if (c5 == " ") {
      wallCount = 1;  // the project's single articles follow
      singles = true;
    }
    const std::string number = calculation.cell(r + 2, 5);
    const bool entry = numberOf(c4).has_value() && !c5.empty() &&
                       (number.rfind("OL-", 0) == 0 || number == "nach Aufmaß") &&
                       calculation.cell(r + 2, 4) == "Lohn:";
    if (entry) {
      const std::string article = number == "nach Aufmaß" ? numberNamed("Fugenband") : number;
      SCOPED_TRACE("calculation, " + article + ", row " + std::to_string(r));
      const double quantity = *numberOf(c4);
      const int64_t price = calculation.cents(r + 1, 8), amount = calculation.cents(r + 1, 9);
      const double exact = quantity * unitPrice(article);
      EXPECT_EQ(price, centsAt(unitPrice(article)));
      EXPECT_EQ(amount, centsAt(exact));
      EXPECT_EQ(c5.substr(0, c5.find(' ')), unitOf(article));
      double labour = 0;
      if (!calculation.cell(r + 2, 6).empty()) {
        const double hoursEach = numberOf(calculation.cell(r + 2, 6)).value_or(-1);
        const double hours = numberOf(calculation.cell(r + 2, 7)).value_or(-1);
        // The hours of one piece and of the line, each the price list's
        // minutes / 60 rounded to two decimals, written as general numbers
        // ("0,83", "2,5"). The planked walls come first; the single
        // articles, which belong to no wall, take their whole time after
        // the unplanked one.
        const double minutes = minutesOf(article, walls <= 2 || singles);
        EXPECT_NEAR(hoursEach, std::round(minutes / 60 * 100) / 100, 1e-9) << minutes;
        EXPECT_NEAR(hours, std::round(minutes / 60 * quantity * 100 + 1e-7) / 100, 1e-9) << minutes;
        EXPECT_EQ(calculation.cell(r + 2, 7), RegionalSettings::current().toText(hours));
        blockHours += hours;
        labour = hours * kRate;
        EXPECT_EQ(calculation.cents(r + 2, 8), centsAt(hoursEach * kRate));
        EXPECT_EQ(calculation.cents(r + 2, 9), centsAt(labour));
      }
      if (singles) {
        articleLabourExact = labour;
        articleTotalExact = exact + labour;
      }
      Figures& f = calculated[article];
      f.quantity += wallCount * quantity;
      f.unit = c5.substr(0, c5.find(' '));
      f.amount += wallCount * amount;
      blockExact += exact + labour;
      materialExact += wallCount * exact;
      labourExact += wallCount * labour;
      r += 2;
      continue;
    }
    if (c4 == "Montage Tragkonstruktion" || c4 == "Summe Beplankung") {
      SCOPED_TRACE("calculation, " + c4 + ", row " + std::to_string(r));
      // The hours column holds the block's hours; its money is in the total.
      EXPECT_NEAR(numberOf(calculation.cell(r, 7)).value_or(blockHours == 0 ? 0 : -1), blockHours, 1e-9)
          << calculation.cell(r, 7);
      EXPECT_EQ(calculation.cents(r, 9), centsAt(blockExact));
      wallExact += blockExact;
      wallHours += blockHours;
      blockExact = blockHours = 0;
    }
    if (c4 == "Tragkonstruktion und Beplankung") {
      SCOPED_TRACE("calculation, wall row " + std::to_string(r));
      EXPECT_EQ(calculation.cents(r, 9), centsAt(wallExact));
      EXPECT_NEAR(numberOf(calculation.cell(r, 7)).value_or(-1), wallHours, 1e-9);
      int next = r + 1;
      if (wallCount > 1) {
        EXPECT_EQ(calculation.cents(next, 9), centsAt(wallCount * wallExact)) << calculation.cell(next, 4);
        EXPECT_NEAR(numberOf(calculation.cell(next, 7)).value_or(-1), wallCount * wallHours, 1e-9);
        ++next;
      }
      // The VAT of all walls is the rate times their net amount.
      EXPECT_EQ(calculation.cents(next, 9), centsAt(wallCount * wallExact * v));
      EXPECT_EQ(calculation.cents(next + 1, 9), centsAt(wallCount * wallExact * (v + 1)));
    }
    // The material line (its label names the discount, if any) precedes
    // the labour line.
    if (c4 == "Montage Tragkonstruktion und Beplankung") {
      calcMaterialLine = calculation.cents(r - 1, 9);
      calcLabourLine = calculation.cents(r, 9);
    }
    if (c4 == "Nettosumme ohne MwSt.") calcNet = calculation.cents(r, 9);
    if (c4 == "MwSt. " + vatText + " %") calcVat = calculation.cents(r, 9);
    if (c4.rfind("Gesamtsumme inkl. " + vatText + " % MwSt.", 0) == 0) {
      calcGross = calculation.cents(r, 9);
      // The discount without a percent sign here.
      EXPECT_EQ(c4, "Gesamtsumme inkl. " + vatText + " % MwSt." +
                        (discount > 0 ? " + " + discountText + " Rabatt" : std::string()));
    }
  }
  EXPECT_EQ(walls, plannedWalls);
  // The project: the material and the labour of the lines, and from their
  // unrounded sum the net, VAT and gross amounts.
  const double netExact = materialExact + labourExact;
  EXPECT_EQ(calcMaterialLine, centsAt(materialExact));
  EXPECT_EQ(calcLabourLine, centsAt(labourExact));
  EXPECT_EQ(calcNet, centsAt(netExact));
  EXPECT_EQ(calcVat, centsAt(netExact * v));
  EXPECT_EQ(calcGross, centsAt(netExact * (v + 1)));
  EXPECT_GE(calculated.size(), in.demo ? 4u : 9u);
  for (const auto& [number, f] : calculated) {
    SCOPED_TRACE("calculation and material list, " + number);
    ASSERT_TRUE(listed.count(number));
    EXPECT_DOUBLE_EQ(f.quantity, listed[number].quantity);
    EXPECT_EQ(f.unit, listed[number].unit);
    expectNear(f.amount, listed[number].amount, plannedWalls);
  }

  // --- Tender: a wall's sum block shows one wall's amounts and all walls',
  // a single article's block its amounts and its share of one piece; each
  // comes from the unrounded amounts, so it agrees with the printed figures
  // beside it to a cent for each. The project bills the material list's
  // material and the labour of its blocks, which at a rate of whole euros
  // is whole cents.
  int64_t tenderNet = 0, tenderMaterial = 0, tenderLabour = 0, projectNet = -1, projectVat = -1, projectGross = -1;
  int64_t tenderArticleLabour = -1, tenderArticleNet = -1, blocks = 0;
  double per = 0;
  bool perWall = true;
  std::map<std::string, Figures> tenderArticles;
  for (int r = 1; r <= tender.rows; ++r) {
    const std::string label = tender.cell(r, 5);
    const std::optional<double> count = numberOf(tender.cell(r, 4));
    if (count && !tender.cell(r, 5).empty() && tender.cell(r, 6).empty()) {
      per = *count;  // a wall's count, or a single article's quantity
      perWall = !tender.cell(r, 1).empty();
      if (!perWall) {
        const std::string name = tender.cell(r + 1, 5);
        std::string number;
        for (const auto& [n, f] : listed)
          if (name.rfind(queryValue(folder / "OL/OL.mdb",
                                    "SELECT substr(LangtextAusschreibung, 1, 20) FROM OLMaterial WHERE Artikelnummer = '" +
                                        n + "'"),
                         0) == 0)
            number = n;
        ASSERT_FALSE(number.empty()) << name;
        tenderArticles[number] = {*count, tender.cell(r, 5), -1, 0};
        EXPECT_EQ(tender.cell(r, 5), unitOf(number)) << number;
      }
    }
    if (label != "Summe Material =") continue;
    SCOPED_TRACE("tender, row " + std::to_string(r));
    ASSERT_GT(per, 0);
    ++blocks;
    int64_t single[5], total[5];
    for (int k = 0; k < 5; ++k) {
      const bool noLabour = k == 1 && tender.cell(r + 1, 6) == "0,00" && tender.cell(r + 1, 7) == "0,00";
      single[k] = noLabour ? 0 : tender.cents(r + k, 6);
      total[k] = noLabour ? 0 : tender.cents(r + k, 7);
    }
    EXPECT_EQ(tender.cell(r + 2, 5), "Nettopreis =");
    const int64_t share = static_cast<int64_t>(std::ceil(per));
    for (int k : {0, 1, 2}) expectNear(total[k], lineCents(per, single[k]), share);
    if (!perWall) {
      tenderArticleLabour = total[1];
      tenderArticleNet = total[2];
    }
    expectNear(single[2], single[0] + single[1], 1);
    expectNear(total[2], total[0] + total[1], 1);
    expectNear(single[3], testfigures::vatCents(single[2], vat), 1);
    expectNear(total[3], testfigures::vatCents(total[2], vat), 1);
    expectNear(single[4], single[2] + single[3], 1);
    expectNear(total[4], total[2] + total[3], 1);
    tenderNet += total[2];
    tenderMaterial += total[0];
    tenderLabour += total[1];
    for (auto& [number, f] : tenderArticles)
      if (f.unitPrice < 0) {
        f.unitPrice = single[0];
        f.amount = total[0];
        EXPECT_EQ(f.unitPrice, centsAt(unitPrice(number)));
      }
    r += 4;
  }
  for (int r = 1; r <= tender.rows; ++r) {
    const std::string label = tender.cell(r, 5);
    if (label == "Nettosumme ohne MwSt.") projectNet = tender.cents(r, 7);
    if (label == "MwSt.") projectVat = tender.cents(r, 7);
    if (label.rfind("Gesamtsumme inkl. " + vatText + " % MwSt.", 0) == 0) {
      projectGross = tender.cents(r, 7);
      EXPECT_EQ(label, "Gesamtsumme inkl. " + vatText + " % MwSt." +
                           (discount > 0 ? " + " + discountText + " Rabatt" : std::string()));
    }
  }
  const double tenderExact = listedExact + tenderLabour / 100.0;
  EXPECT_EQ(projectNet, centsAt(tenderExact));
  EXPECT_EQ(projectVat, centsAt(tenderExact * v));
  EXPECT_EQ(projectGross, centsAt(tenderExact * (v + 1)));
  expectNear(projectNet, tenderNet, blocks);
  // The material of all the tender's blocks is the material list's, to a
  // cent a block.
  expectNear(tenderMaterial, materialNet, blocks);
  ASSERT_EQ(tenderArticles.size(), in.demo ? 0u : 1u);
  for (const auto& [number, f] : tenderArticles) {
    EXPECT_DOUBLE_EQ(f.quantity, quantity) << number << ": the pieces the single-article grid shows";
    EXPECT_DOUBLE_EQ(f.quantity, listed[number].quantity) << number;
    EXPECT_EQ(f.unit, listed[number].unit) << number;
  }
  if (!in.demo) {
    // The single article's labour and amount are the calculation's.
    EXPECT_EQ(tenderArticleLabour, centsAt(articleLabourExact));
    EXPECT_EQ(tenderArticleNet, centsAt(articleTotalExact));
  }

  // The project's figures, document by document, for the record.
  const auto shown = [](int64_t c) { return std::to_string(c / 100) + "," + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100); };
  std::printf("figures %s (MwSt. %s %%, Rabatt %s %%, Menge %s): tender %s / %s / %s; calculation %s / %s / %s "
              "(material %s, labour %s); material list %s / %s / %s (before discount %s); UGL net %s\n",
              in.name, vatText.c_str(), discountText.c_str(), shownQuantity.c_str(), shown(projectNet).c_str(),
              shown(projectVat).c_str(), shown(projectGross).c_str(), shown(calcNet).c_str(), shown(calcVat).c_str(),
              shown(calcGross).c_str(), shown(calcMaterialLine).c_str(), shown(calcLabourLine).c_str(),
              shown(materialNet).c_str(), shown(materialVat).c_str(), shown(materialGross).c_str(),
              shown(materialBefore).c_str(), shown(orderNet).c_str());
  std::printf("computed %s: tender net %.6f, VAT %.6f, gross %.6f; calculation material %.6f, labour %.6f, net "
              "%.6f, VAT %.6f, gross %.6f; material list net %.6f, VAT %.6f, gross %.6f\n",
              in.name, tenderExact, tenderExact * v, tenderExact * (v + 1), materialExact, labourExact, netExact,
              netExact * v, netExact * (v + 1), listedExact, listedExact * v, listedExact * (v + 1));
}

// Quantities of whole pieces typed for the single article (one that is no
// whole number is refused: range_flow_test), the VAT and the discount with
// and without a decimal comma, no discount, and one beyond the range.
INSTANTIATE_TEST_SUITE_P(Inputs, FiguresTable,
                         ::testing::Values(Inputs{"Whole", "19", "3", "2"},
                                           Inputs{"DecimalComma", "7,5", "2,5", "25"},
                                           Inputs{"OnePieceNoDiscount", "19", "0", "1"},
                                           Inputs{"FullDiscount", "19", "100", "1"}),
                         [](const ::testing::TestParamInfo<Inputs>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kav::flow
