// The tender built through the whole pipeline: template, marked tables, head
// fields, wall blocks, articles, sums and page furniture; on a project entered
// through the demo action library and on small lists written directly.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/probe.h"
#include "program/lists/ol/ol_edition.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/wall_progress.h"
#include "program/lists/ol/calculation_entry.h"
#include "program/lists/ol/tender_walls.h"
#include "tests/walllists/cell_fit.h"
#include "tests/figures.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using testing::DemoProject;

::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" lacks \"" << part << "\"";
}
::testing::AssertionResult BeginsWith(const std::string& text, const std::string& part) {
  if (text.rfind(part, 0) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" does not begin with \"" << part << "\"";
}

constexpr int kList = 12;  // the templates' list table

class Tender : public DemoProject {
 protected:
  textdoc::Editor doc;
  std::string caption;

  LoadOutcome build(const std::string& kind = "Ausschreibung") {
    setMainText("frmListenDatei", kind);
    ListDocument pipeline(doc, {}, olEdition());
    LoadOutcome outcome = pipeline.load();
    caption = pipeline.caption();
    return outcome;
  }
  std::string cell(int row, int column) { return doc.cellText(kList, row, column); }
  // One wall of type 1 without planking: wall 7, twice in the project, with
  // ten profile connectors (2,40 EUR, 2 minutes each) as its only component.
  void smallWall() {
    set(-2, 0, "Material", "1;0;7;Bad;1200 x 1150 mm;2;");
    set(-2, 7, "MaterialWand", "2;10;");
    set(-2, 7, "WandCode", "W01 7");
  }
  // Rows of the first sum block: label, per wall, in all.
  std::vector<std::vector<std::string>> sumLines(int first, int count) {
    std::vector<std::vector<std::string>> lines;
    for (int r = first; r < first + count; ++r) lines.push_back({cell(r, 5), cell(r, 6), cell(r, 7)});
    return lines;
  }
  int rowOf(const std::string& label) {
    for (int r = 1; r < 200; ++r) {
      if (cell(r, 5) == label) return r;
    }
    return 0;
  }
};

using Lines = std::vector<std::vector<std::string>>;

TEST_F(Tender, WallBlocksArticlesAndPageFurnitureOfADemoProject) {
  twoWalls();
  prices("19", "", "50");
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(caption, "Ausschreibung");
  EXPECT_EQ(listState().ListKind, kTenderList);
  // Wall header and description; the picture drawn by the library.
  EXPECT_EQ(cell(1, 1), "1");
  EXPECT_EQ(cell(1, 2), "Bad OG");
  EXPECT_EQ(cell(1, 3), "1200 x 1150 mm");
  EXPECT_EQ(cell(1, 4), "2");
  EXPECT_EQ(cell(1, 5), "Stück");
  EXPECT_TRUE(BeginsWith(cell(2, 5), "Vorwandinstallation für ein wandhängendes WC -\r\nbestehend aus"));
  EXPECT_TRUE(Contains(cell(2, 5), "\r\nBeplankung mit 18 mm Gipsfaserplatten, einlagig.\r\n"));
  const std::string dump = textdoc::dumpDocument(doc.document());
  EXPECT_TRUE(Contains(dump, "<picture id 1 bmp"));
  EXPECT_TRUE(Contains(dump, "<picture id 2 bmp"));
  // Single articles on one line each; the mounting rails count twice.
  EXPECT_EQ(cell(4, 5), "Zusätzliche Artikel der Wand:");
  EXPECT_TRUE(BeginsWith(cell(5, 5), "1x Betätigungsplatte"));
  EXPECT_TRUE(BeginsWith(cell(6, 5), "2x Montageschiene"));
  EXPECT_EQ(cell(9, 5), "Tragkonstruktion:");
  EXPECT_TRUE(BeginsWith(cell(10, 5), "1x Montageelement für wandhängendes WC"));
  // The second wall starts on a new page; the first does not.
  int wall2 = 0;
  for (int r = 1; r < 100 && !wall2; ++r) {
    if (cell(r, 2) == "Gäste-WC") wall2 = r;
  }
  ASSERT_GT(wall2, 0);
  EXPECT_EQ(cell(wall2 - 1, 1), "\f");
  // Per-wall amounts times the count; the project lines add both walls.
  const int total1 = rowOf("Nettopreis =");
  ASSERT_GT(total1, 0);
  EXPECT_EQ(cell(total1, 6), "595,85");
  EXPECT_EQ(cell(total1, 7), "1.191,70");
  EXPECT_EQ(cell(rowOf("Nettosumme ohne MwSt."), 7), "2.476,10");
  // Head fields, page numbering and the running header.
  EXPECT_EQ(doc.fieldText(2), "05.03.2026");
  EXPECT_EQ(doc.fieldText(7), "EUR");
  EXPECT_EQ(doc.fieldText(8), "EUR");
  EXPECT_TRUE(Contains(dump, "<field 12 text [f0 s16]\" von  2\">"));
  EXPECT_TRUE(Contains(dump, "<field 14 text [f0 s18 b]\"in EUR\">"));
  EXPECT_EQ(listState().PageCount, 2);
  // No unused rows after the project's closing lines.
  const int gross = rowOf("Gesamtsumme inkl. 19 % MwSt.");
  EXPECT_EQ(doc.cellStart(kList, gross + 1, 1), -1);
}

TEST_F(Tender, SumLinesOfOneWall) {
  smallWall();
  prices("19", "", "50");
  ASSERT_EQ(build(), LoadOutcome::Built);
  const int first = rowOf("Summe Material =");
  ASSERT_GT(first, 0);
  // Labour as the calculation prints it: 10 x 2 minutes are 0,33 h, at
  // 50 EUR 16,50. The material, labour and net amount of both walls are
  // twice the wall's; their VAT is 19 % of 81,00 rounded once (15,39, not
  // twice 7,70), and the gross amount adds the two.
  EXPECT_EQ(sumLines(first, 5), (Lines{{"Summe Material =", "24,00", "48,00"},
                                       {"Summe Montage =", "16,50", "33,00"},
                                       {"Nettopreis =", "40,50", "81,00"},
                                       {"MwSt. =", "7,70", "15,39"},
                                       {"Gesamtpreis inkl. 19 % MwSt. =", "48,20", "96,39"}}));
  // The project's VAT is the rate times its net amount; the gross amount
  // adds the two.
  const int net = rowOf("Nettosumme ohne MwSt.");
  EXPECT_EQ(sumLines(net, 3), (Lines{{"Nettosumme ohne MwSt.", "", "81,00"},
                                     {"MwSt.", "", "15,39"},
                                     {"Gesamtsumme inkl. 19 % MwSt.", "", "96,39"}}));
  EXPECT_DOUBLE_EQ(listState().NetTotal, 81);
  EXPECT_EQ(listState().WallSum, 0);
  // The wall code takes the wall type's code before its number.
  EXPECT_TRUE(Contains(cell(first - 1, 5), "Typ:\u00a0W01 7\r\n"));
  const std::string dump = textdoc::dumpDocument(doc.document());
  EXPECT_TRUE(Contains(dump, "bold\n"));
  EXPECT_TRUE(Contains(dump, "\"Gesamtsumme inkl. 19 % MwSt.\"\n  part 0 @"));
}

// Widths, not only texts: in a three-wall tender every row of a wall's sum
// block has the widths of the block's first row, and no amount is wider than
// its cell.
TEST_F(Tender, EverySumRowOfAThreeWallTenderHasTheBlocksWidths) {
  threeWalls();
  prices("19", "", "52");
  ASSERT_EQ(build(), LoadOutcome::Built);
  const textdoc::Table* list = doc.document().findTable(kList);
  ASSERT_NE(list, nullptr);
  auto widths = [&](int row) {
    std::vector<int> w;
    for (const textdoc::Cell& c : list->rows[static_cast<size_t>(row - 1)].cells) w.push_back(c.width);
    return w;
  };
  int blocks = 0;
  for (int r = 1; r <= static_cast<int>(list->rows.size()); ++r) {
    if (cell(r, 5) != "Summe Material =") continue;
    ++blocks;
    for (int line = 1; line < 5; ++line) EXPECT_EQ(widths(r + line), widths(r)) << "block at row " << r << " line " << line;
  }
  EXPECT_EQ(blocks, 3);
  for (const std::string& misfit : testing::wordsWiderThanTheirCells(doc.document(), true)) ADD_FAILURE() << misfit;
}

// No wall is billed 0 times: a count of zero walls is no count, and the
// tender is refused naming the entry.
TEST_F(Tender, AWallCountOfZeroRefusesTheList) {
  set(-2, 0, "Material", "1;0;7;Bad;B;0;");
  set(-2, 7, "ArtikelWand", "20;1;");
  prices("19", "", "50");
  EXPECT_EQ(build(), LoadOutcome::RefusedData);
  EXPECT_EQ(ui.messageTexts(),
            std::vector<std::string>{"„0“ ist keine ganze Zahl ab 1: Wandliste, Eintrag 1, Feld 6. Die Liste wird nicht erstellt."});
}

TEST_F(Tender, PrintOptionsChangeTheSums) {
  struct Case {
    const char* option;
    const char* discount;
    bool wallLines, projectLines;
    const char* labour;
    const char* gross;
  } cases[] = {
      {"1180", "", true, true, "0,00", "Gesamtpreis inkl. 19 % MwSt. ="},
      {"1182", "", false, true, "", ""},
      {"1183", "", false, false, "", ""},
      {"", "3", true, true, "16,50", "Gesamtpreis inkl. 19 % MwSt. + 3 % Rabatt ="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + "/" + c.discount);
    doc = textdoc::Editor();
    resetListState();
    smallWall();
    prices("19", c.discount, "50");
    set(94, 1180, "Value", std::string(c.option) == "1180" ? "-1" : "0");
    set(94, 1182, "Value", std::string(c.option) == "1182" ? "-1" : "0");
    set(94, 1183, "Value", std::string(c.option) == "1183" ? "-1" : "0");
    ASSERT_EQ(build(), LoadOutcome::Built);
    const int first = rowOf("Summe Material =");
    EXPECT_EQ(first > 0, c.wallLines);
    EXPECT_EQ(rowOf("Nettosumme ohne MwSt.") > 0, c.projectLines);
    if (first > 0) {
      EXPECT_EQ(cell(first + 1, 6), c.labour);
      EXPECT_EQ(cell(first + 4, 5), c.gross);
    }
    // The project's gross label names the discount without a percent sign.
    if (std::string(c.discount) == "3") {
      EXPECT_GT(rowOf("Gesamtsumme inkl. 19 % MwSt. + 3 Rabatt"), 0);
    }
    // The wall's text blocks are there in every case.
    EXPECT_EQ(cell(1, 2), "Bad");
  }
}

TEST_F(Tender, ProjectSingleArticlesWithoutWalls) {
  set(-2, 0, "MaterialArtikel", "20;3;");
  prices("19", "", "0");
  ASSERT_EQ(build(), LoadOutcome::Built);
  // A blank row, then quantity and unit, then the text; no page break.
  EXPECT_EQ(cell(2, 5), " ");
  EXPECT_EQ(cell(4, 4), "3");
  EXPECT_EQ(cell(4, 5), "Stück");
  EXPECT_TRUE(BeginsWith(cell(5, 5), "Betätigungsplatte"));
  EXPECT_EQ(cell(1, 1), "");
  const int first = rowOf("Summe Material =");
  ASSERT_GT(first, 0);
  // Per unit in column 6, the article's total in column 7.
  const std::string single = cell(first, 6), total = cell(first, 7);
  EXPECT_EQ(cell(first + 2, 7), total);
  EXPECT_EQ(cell(first + 1, 7), "0,00");
  EXPECT_NE(single, total);
}

// A single article of a fraction of a piece (an older project's "0,5",
// "2,5") is billed in no whole pieces: the tender and the calculation are
// refused naming its entry, rather than list it with 0 or 2 pieces.
TEST_F(Tender, ASingleArticleOfAFractionOfAPieceRefusesTheLists) {
  for (const char* quantity : {"0,5", "2,5", "2.5"}) {
    SCOPED_TRACE(quantity);
    set(-2, 0, "MaterialArtikel", std::string("20;") + quantity + ";");
    prices("19", "", "50");
    for (const char* kind : {"Ausschreibung", "Kalkulation"}) {
      doc = textdoc::Editor();
      resetListState();
      ui.clear();
      EXPECT_EQ(build(kind), LoadOutcome::RefusedData) << kind;
      EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{std::string("\u201e") + quantity +
                                                            "\u201c ist keine ganze Zahl: Liste MaterialArtikel des "
                                                            "Projekts, Eintrag 1, Feld 2. Die Liste wird nicht erstellt."});
    }
  }
}

// An article the master table OLMaterial lacks, of a wall or of the project,
// has no text to print: the tender is refused naming the table, the article
// and the column, rather than left without its line and its money.
TEST_F(Tender, AnArticleMissingFromTheMasterRefusesTheList) {
  const std::string missing = "Die Zeile fehlt: Tabelle OLMaterial (" + (root / "OL" / "OL.mdb").string() +
                              "), Artikel 9999, Spalte LangtextAusschreibung. Die Liste wird nicht erstellt.";
  for (const char* list : {"ArtikelWand", "MaterialArtikel"}) {
    SCOPED_TRACE(list);
    smallWall();
    set(-2, 7, "ArtikelWand", "26;1;");
    set(-2, 0, "MaterialArtikel", "20;2;");
    container().call("SetDialogData", {0, -2, std::string(list) == "ArtikelWand" ? 7 : 0, std::string(list),
                                       std::string("9999;1;"), 1});
    prices("19", "", "50");
    ui.clear();
    EXPECT_EQ(build(), LoadOutcome::RefusedData);
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{missing});
  }
}

// The joint tape is priced by its decimal quantity, as the calculation and
// the material list price it: 4,7 m at 0,45 EUR are 2,115 EUR a wall, 2,12
// printed, and 4,23 for both walls.
TEST_F(Tender, TheJointTapeIsPricedByItsDecimalQuantity) {
  smallWall();
  set(-2, 7, "MaterialWand", "138;4,70;");
  prices("19", "", "50");
  ASSERT_EQ(build(), LoadOutcome::Built);
  const int first = rowOf("Summe Material =");
  ASSERT_GT(first, 0);
  EXPECT_EQ(sumLines(first, 1), (Lines{{"Summe Material =", "2,12", "4,23"}}));
}

// The pair of rails is billed as its two rails wherever a wall lists it:
// among its components, its articles and its additional articles, as the
// calculation, the material list and the order count it.
TEST_F(Tender, ThePairOfRailsIsBilledAsTwoWhereverTheWallListsIt) {
  const double price = testfigures::storedNumber(testfigures::sqliteValue(
      root / "OL" / "Preise" / "Preisliste2026.mdb", "SELECT EPreisInEuro FROM Preise WHERE ProduktID = 21"));
  ASSERT_GT(price, 0);
  for (const char* list : {"MaterialWand", "ArtikelWand", "ZusatzArtikelWand"}) {
    SCOPED_TRACE(list);
    smallWall();
    for (const char* other : {"MaterialWand", "ArtikelWand", "ZusatzArtikelWand"})
      container().call("DelDialogData", {0, -2, 7, std::string(other)});
    set(-2, 7, list, "21;3;");
    prices("19", "", "50");
    doc = textdoc::Editor();
    resetListState();
    ASSERT_EQ(build(), LoadOutcome::Built);
    const int first = rowOf("Summe Material =");
    ASSERT_GT(first, 0);
    EXPECT_EQ(testfigures::centsOf(cell(first, 6)), testfigures::centsAt(6 * price));
    EXPECT_EQ(testfigures::centsOf(cell(first, 7)), testfigures::centsAt(2 * 6 * price));
  }
}

// An empty wall entry between walls is one the tender cannot read: the
// tender is refused naming it, rather than ending at it and leaving out the
// walls after it and the single articles.
TEST_F(Tender, AnEmptyWallEntryRefusesTheTenderNamingIt) {
  set(-2, 0, "Material", "1;0;7;Bad;B;1;");
  container().call("SetDialogData", {0, -2, 0, std::string("Material"), std::string(""), 1});
  container().call("SetDialogData", {0, -2, 0, std::string("Material"), std::string("1;0;8;WC;C;1;"), 1});
  set(-2, 0, "MaterialArtikel", "20;1;");
  prices("19", "", "50");
  setMainText("frmListenDatei", "Ausschreibung");
  std::vector<bool> progressShown;
  BuildHost host;
  host.showProgress = [&](bool visible) { progressShown.push_back(visible); };
  ListDocument pipeline(doc, host, olEdition());
  ASSERT_EQ(pipeline.load(), LoadOutcome::RefusedData);
  EXPECT_EQ(ui.messageTexts(),
            std::vector<std::string>{"Der Eintrag ist leer: Wandliste, Eintrag 2. Die Liste wird nicht erstellt."});
  EXPECT_EQ(textdoc::dumpDocument(doc.document()), textdoc::dumpDocument(textdoc::Editor().document()));
  // The progress bar does not stay behind.
  ASSERT_FALSE(progressShown.empty());
  EXPECT_FALSE(progressShown.back());
}

// The progress bar after each wall: the step of the wall lists where it is
// 1 or more, the share of the walls written where it would round below 1.
TEST(WallProgress, TheBarMovesOnWithEveryWallToTheLast) {
  const struct {
    int32_t walls, done, value;
  } cases[] = {
      {1, 1, 49},        // step 100 / 2 - 1
      {4, 1, 19},  {4, 4, 76},
      {65, 65, 65},      // step 1
      {66, 1, 1},  {66, 33, 49}, {66, 66, 98},
      {250, 1, 1}, {250, 125, 49}, {250, 250, 99},
      {10000, 1, 1}, {10000, 5000, 49}, {10000, 10000, 99},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wallProgress(c.walls, c.done), c.value) << c.done << " of " << c.walls << " walls";
}

TEST_F(Tender, DimensionLinesPairLabelsWithValues) {
  setMainText("Zusatztext_Mengeneinheit5", "mm");
  setMainText("Wandabmessungen_1", "A");
  setMainText("Wandabmessungen_Zusatz1", "(B");
  setMainText("Wandabmessungen_2", "C");
  setMainText("Wandabmessungen_3", "D");
  setMainText("Wandabmessungen_17", "E");
  setMainText("Wandabmessungen_Zusatz2", "tief");
  // The last value may lack its ";": it is its caption's as any other.
  EXPECT_EQ(dimensionLines(24, "2000;150;1200;900;600", 0),
            "A2000 mm\r\nC1200 mm (B 150 mm tief\r\nD900 mm\r\nE600 mm\r\n");
  EXPECT_EQ(dimensionLines(24, "2000;150;1200;900;600;", 0),
            "A2000 mm\r\nC1200 mm (B 150 mm tief\r\nD900 mm\r\nE600 mm\r\n");
  EXPECT_FALSE(listLacksData());
  // A value the entry lacks is one left empty: noted, naming its field.
  EXPECT_EQ(dimensionLines(24, "2000;150;1200;", 0), "A2000 mm\r\nC1200 mm (B 150 mm tief\r\n");
  EXPECT_EQ(notedPricedRefusal(), "Der Wert fehlt: Wandliste, Eintrag 1, Feld 10.");
  clearRefusal();
  setMainText("Wandabmessungen_10", "Anschlag rechts");
  setMainText("Wandabmessungen_11", "F");
  setMainText("Wandabmessungen_12", "G");
  setMainText("Wandabmessungen_13", "H");
  EXPECT_EQ(dimensionLines(14, "1500;900;300;3;", 0), "F1500 mm\r\nG900 mm\r\nH300 mm\r\nAnschlag rechts\r\n");
  EXPECT_FALSE(listLacksData());
  EXPECT_EQ(dimensionLines(13, "1;2;", 0), "");
  EXPECT_FALSE(listLacksData()) << "a wall type without labels prints no value";
  // A value left empty where a label awaits it is noted, naming its field.
  EXPECT_EQ(dimensionLines(14, ";2;", 0), "");
  EXPECT_EQ(notedPricedRefusal(), "Der Wert fehlt: Wandliste, Eintrag 1, Feld 7.");
  clearRefusal();
  EXPECT_EQ(dimensionLines(14, "1500; ;300;3;", 2), "F1500 mm\r\n");
  EXPECT_EQ(notedPricedRefusal(), "Der Wert fehlt: Wandliste, Eintrag 3, Feld 8.");
  clearRefusal();
}

TEST_F(Tender, HeadFieldsFromTheDialogs) {
  set(94, 1175, "Value", "1");
  set(94, 1175, "Caption", "Angebot");
  set(94, 1174, "Caption", "Ausschreibung");
  set(90, 1171, "Caption", "");
  set(90, 991, "Caption", "Neubau Schule");
  set(93, 1160, "Caption", "Hans Muster");
  set(91, 1005, "Caption", "Stadt Musterhausen");
  set(91, 1004, "Caption", "Rathausplatz 1");
  prices("19", "", "50");
  ASSERT_EQ(build(), LoadOutcome::Built);
  const std::vector<std::string> expected{"Angebot", "05.03.2026", "Stadt Musterhausen", "Hans Muster",
                                          "Rathausplatz 1", "Neubau Schule", "EUR", "EUR"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(doc.fieldText(i + 1), expected[i]) << i + 1;

  doc = textdoc::Editor();
  set(94, 1175, "Value", "0");
  set(90, 1171, "Caption", "Erika Beispiel");
  ASSERT_EQ(build("Material"), LoadOutcome::Built);
  EXPECT_EQ(doc.fieldText(1), "05.03.2026");
  EXPECT_EQ(doc.fieldText(3), "Erika Beispiel");
  EXPECT_EQ(caption, "Materialliste");
}

TEST_F(Tender, AOnePageTenderKeepsItsTitleMarker) {
  prices("19", "", "50");
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(listState().PageCount, 1);
  const std::string dump = textdoc::dumpDocument(doc.document());
  EXPECT_TRUE(Contains(dump, "[f0 s18 b]\"ART\\tEP \" <field"));
  EXPECT_TRUE(Contains(dump, "\"in EUR\">"));
  EXPECT_TRUE(Contains(dump, "\" von  1\">"));
}

// The running header repeats the price columns' headings on the following
// pages where the table's heading row stands on the first: "EP in EUR" and
// "GP in EUR" end at the right edge of their columns' text on every page,
// as the amounts below them do.
TEST_F(Tender, TheRunningHeaderSetsThePriceHeadingsOverTheirColumns) {
  twoWalls();
  prices("19", "", "50");
  ASSERT_EQ(build(), LoadOutcome::Built);
  textdoc::DocumentLayout layout(std::as_const(doc).document());
  ASSERT_EQ(layout.pageCount(), 2);
  constexpr double kScale = 5;  // twips a pixel
  auto painted = [&](int page) {
    QImage image(static_cast<int>(layout.pageSize().width() / kScale),
                 static_cast<int>(layout.pageSize().height() / kScale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1 / kScale, 1 / kScale);
    layout.paintPage(painter, page);
    return image;
  };
  auto text = [](const textdoc::Paragraph& p) {
    std::u32string t;
    for (const textdoc::Inline& in : p.inlines) t += in.text;
    return textdoc::toUtf8(t);
  };
  // The right edges of the runs of ink on the lines, in pixels: runs apart
  // by more than a word's gap are apart. Only the lines' own room counts
  // (not the cell's border below them, nor the cells beside them).
  auto inkEnds = [&](const QImage& image, const textdoc::PlacedLines& l) {
    const int left = static_cast<int>(l.origin.x() / kScale), right = static_cast<int>((l.origin.x() + l.width) / kScale);
    std::vector<bool> inked(static_cast<size_t>(image.width()));
    for (int y = static_cast<int>(l.top / kScale) + 1; y < static_cast<int>(l.bottom / kScale) - 1; ++y)
      for (int x = left; x <= right && x < image.width(); ++x) inked[x] = inked[x] || image.pixelColor(x, y) != Qt::white;
    std::vector<int> ends;
    int gap = 0;
    for (int x = 0; x < image.width(); ++x) {
      if (!inked[x]) { ++gap; continue; }
      if (!ends.empty() && gap < 20) ends.back() = x;
      else ends.push_back(x);
      gap = 0;
    }
    return ends;
  };
  // Page 1: the table's heading row.
  const QImage first = painted(1);
  std::vector<int> headings;
  for (const textdoc::PlacedLines& l : layout.page(1).lines)
    if (l.part == textdoc::kMainText && l.paragraph && (text(*l.paragraph).rfind("EP in ", 0) == 0 ||
                                                         text(*l.paragraph).rfind("GP in ", 0) == 0))
      headings.push_back(inkEnds(first, l).back());
  ASSERT_EQ(headings.size(), 2u);
  // Page 2: the running header's line of them.
  const QImage second = painted(2);
  std::vector<int> header;
  for (const textdoc::PlacedLines& l : layout.page(2).lines)
    if (l.part == textdoc::kHeader && l.paragraph && text(*l.paragraph).find("\tEP in EUR\tGP in EUR") != std::string::npos)
      header = inkEnds(second, l);
  ASSERT_GE(header.size(), 2u);
  for (int k = 0; k < 2; ++k)
    EXPECT_NEAR(header[header.size() - 2 + k], headings[k], 1) << (k == 0 ? "EP" : "GP") << " heading, in pixels of " << kScale << " twips";
}

TEST_F(Tender, TemplateByPrintOptions) {
  const std::string folder = program::app().ManufacturerFolder + "rtf\\";
  EXPECT_EQ(templateFile("Material", true), folder + "Material.rtf");
  set(94, 1239, "Value", "1");
  EXPECT_EQ(templateFile("Material", true), folder + "Material.rtf");
  set(94, 1239, "Value", "0");
  EXPECT_EQ(templateFile("Material", true), folder + "OLF-Material.rtf");
  EXPECT_EQ(templateFile("Material", false), folder + "OL-Material.rtf");
  set(94, 1239, "Value", "");
  EXPECT_EQ(templateFile("Details", true), folder + "OLF-Details.rtf");
}

TEST_F(Tender, MarkedTablesAreRecordedAndCleared) {
  EXPECT_EQ(tableIdentifier(-32768), 11);
  EXPECT_EQ(tableIdentifier(-32767), 12);
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(get(-2, 0, "TabellenID"), "12");
  EXPECT_EQ(cell(1, 1), "");
  EXPECT_EQ(doc.cellText(11, 1, 1), "Pos.");
  EXPECT_EQ(get(-2, 0, "Tabellenanzahl"), "0");
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "-1");

  textdoc::Editor marked;
  ASSERT_TRUE(marked.loadRtfText("{\\rtf1 \\trowd\\cellx1000 11abc\\cell\\row \\trowd\\cellx1000 x\\cell\\row\\par}",
                                 [](int n) { return tableIdentifier(n); }));
  setMainText("Tabellenanzahl", "11");
  ListenTabellenNummer(marked);
  EXPECT_EQ(marked.cellText(11, 1, 1), "");
  EXPECT_EQ(get(-2, 0, "TabellenID"), "11");
}

TEST_F(Tender, UnknownKindsAndOtherEditionsLeaveTheWindowEmpty) {
  ASSERT_EQ(build("material"), LoadOutcome::UnknownKind);
  EXPECT_TRUE(Contains(ui.messageTexts().back(), "Keine Programmparameter"));
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "-1");
  EXPECT_EQ(caption, "Ausgabe- Liste");

  program::app().ManufacturerCode = "VELT";
  EXPECT_EQ(build(), LoadOutcome::OtherEdition);

  program::app().ManufacturerCode = "OL";
  std::filesystem::remove(root / "OL" / "rtf" / "Ausschreibung.rtf");
  ui.clear();
  EXPECT_EQ(build(), LoadOutcome::NoTemplate);
  EXPECT_TRUE(Contains(ui.messageTexts().back(), "Ausschreibung.rtf"));

  program::app().DialogDatabasePath = program::app().ManufacturerFolder + "fehlt.mdb";
  setMainText("frmListenOpen", "0");
  EXPECT_EQ(build(), LoadOutcome::NoDatabase);
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "0");
}

TEST_F(Tender, ADetailListAfterACalculationKeepsItsListKind) {
  ASSERT_EQ(build("Kalkulation"), LoadOutcome::Built);
  EXPECT_EQ(listState().ListKind, kCalculationList);
  doc = textdoc::Editor();
  ASSERT_EQ(build("Details"), LoadOutcome::Built);
  EXPECT_EQ(listState().ListKind, kCalculationList);
  EXPECT_TRUE(Contains(textdoc::dumpDocument(doc.document()), "\" von  1\">"));
}

}  // namespace
}  // namespace kav::walllists
