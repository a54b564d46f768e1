// The VELT tender of a small project written into the container: wall
// blocks with picture row and accessories, article rows by text kind, the
// wall's price block, the page break before the second wall and the sums.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "program/lists/velt/velt_edition.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/velt/velt_tender.h"
#include "program/startup/wall_sketches.h"
#include "tests/walllists/list_rows.h"
#include "tests/walllists/velt_project.h"

namespace kav::walllists {
namespace {

using testing::firstRowReading;
using testing::firstRowWhere;
using testing::VeltProject;
using Row = std::vector<std::string>;

class VeltTender : public VeltProject {
 protected:
  textdoc::Editor doc;

  void build(const std::vector<std::string>& walls) {
    prices("19", "0");
    project();
    set(94, 74, "Value", "1");
    set(94, 71, "Value", "1");
    list(walls);
    set(0, 0, "MaterialEinbauten", "502;2;");
    set(-2, 0, "frmListenDatei", "Ausschreibung");
    ListDocument pipeline(doc, {}, veltEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
  }
  void list(const std::vector<std::string>& walls) {
    for (std::size_t i = 0; i < walls.size(); ++i) program::SetContainerValue(0, -2, 0, "Material", walls[i], i > 0);
  }
  // The table the list is written into.
  int table() { return integerOf(get(-2, 0, "TabellenID")); }
  Row row(int r, int first = 1, int last = 8) {
    Row cells;
    const int id = table();
    for (int c = first; c <= last; ++c) cells.push_back(doc.cellText(id, r, c));
    return cells;
  }
};

TEST_F(VeltTender, OnePlankedWallWithAccessoriesArticlesAndPrices) {
  set(1, 404, "Caption", "12,5");
  build({"5;3;A;B;2;C;W5.bmp;Tür;links;"});
  EXPECT_EQ(row(1, 1, 5), (Row{"003", "A", "B", "2", "C"}));
  const std::string text = row(2, 5, 5)[0];
  EXPECT_EQ(text,
            "Vorwand\r\neinseitig\r\nmit Beplankung\r\n\r\nHersteller:VELT - Haskel und Brun GmbH\r\n"
            "Typ:VELT-Strukon\r\nkomplett liefern und montieren\r\n\r\n"
            "Maße = Rahmenmaße (Maße inkl. 12,5 mm Beplankung, ohne Fliese)\r\n");
  EXPECT_EQ(row(3, 5, 6), (Row{"Tür", "links"}));
  EXPECT_EQ(row(5, 5, 5), (Row{"Einbauten in der Wand:"}));
  EXPECT_EQ(row(7, 4, 5), (Row{"2", "Stk, Revisionsklappe / Art. RK-1"}));
  EXPECT_EQ(row(9, 5, 8), (Row{"Gesamtpreis (netto)", "", "160,00", "320,00"}));
  EXPECT_EQ(row(11, 5, 8), (Row{"Gesamtpreis inkl. MwSt. ", "", "190,40", "380,80"}));
  EXPECT_EQ(row(13, 5, 8), (Row{"Gesamtpreis (netto)", "", "", "320,00"}));
  EXPECT_EQ(get(-2, 0, "Beplankung"), "-1");
  const std::string d = textdoc::dumpDocument(doc.document());
  EXPECT_NE(d.find("Bauherr Maier"), std::string::npos);
  EXPECT_EQ(d.find(std::string(1, '\f')), std::string::npos);
}

TEST_F(VeltTender, AnUnplankedSecondWallStartsOnANewPage) {
  set(1, 404, "Caption", "0");
  build({"5;3;A;B;1;C;W5.bmp;", "5;4;D;E;1;F;W5.bmp;"});
  const int second = firstRowReading(doc, table(), 1, "004");
  ASSERT_GT(second, 1);
  EXPECT_EQ(row(second - 1, 1, 1)[0], std::string(1, '\f'));
  const std::string text = row(second + 1, 5, 5)[0];
  EXPECT_EQ(text.rfind("Vorwand ohne\r\n", 0), 0u);
  EXPECT_NE(text.find("(Maße ohne Beplankung, ohne Fliese)"), std::string::npos);
  EXPECT_EQ(get(-2, 0, "Beplankung"), "0");
}

// A tender of two pages names itself in the page header where the marker
// "ART" stood; the currency markers take the currency.
TEST_F(VeltTender, ATenderOfTwoPagesPutsItsHeadingInPlaceOfTheMarker) {
  set(1, 404, "Caption", "0");
  build({"5;3;A;B;1;C;W5.bmp;", "5;4;D;E;1;F;W5.bmp;"});
  ASSERT_GE(listState().PageCount, 2);
  const std::string d = textdoc::dumpDocument(doc.document());
  EXPECT_EQ(d.find("ART"), std::string::npos);
  EXPECT_NE(d.find("\"Angebot\">"), std::string::npos);
  EXPECT_EQ(d.find("in1"), std::string::npos);
  EXPECT_NE(d.find("in EUR"), std::string::npos);
}

// An empty wall entry refuses the tender and the detail list alike, naming
// it, as the calculation is refused: neither leaves a wall out in silence.
TEST_F(VeltTender, AnEmptyWallEntryRefusesEveryListNamingIt) {
  set(1, 404, "Caption", "0");
  set(-2, 0, "MaterialArtikel", "502;1;");
  prices("19", "0");
  project();
  set(94, 74, "Value", "1");
  set(94, 71, "Value", "1");
  list({"5;3;A;B;1;C;W5.bmp;", "", "5;4;D;E;1;F;W5.bmp;"});
  set(0, 0, "MaterialEinbauten", "502;2;");
  for (const char* kind : {"Ausschreibung", "Kalkulation", "Details"}) {
    SCOPED_TRACE(kind);
    ui.clear();
    textdoc::Editor document;
    set(-2, 0, "frmListenDatei", kind);
    ListDocument pipeline(document, {}, veltEdition());
    EXPECT_EQ(pipeline.load(), LoadOutcome::RefusedData);
    EXPECT_EQ(ui.messageTexts(),
              std::vector<std::string>{"Der Eintrag ist leer: Wandliste, Eintrag 2. Die Liste wird nicht erstellt."});
    EXPECT_EQ(textdoc::dumpDocument(document.document()), textdoc::dumpDocument(textdoc::Editor().document()));
  }
}

// The wall pictures come from wherever they are: the user's folder first,
// where the action library draws, then the manufacturer folder, which ships
// them (no library draws in this test). A picture in neither folder or one
// that cannot be read is left out, and the tender names such files in one
// message; the same for the detail list's pictures.
TEST_F(VeltTender, WallPicturesComeFromTheUserOrTheManufacturerFolder) {
  namespace fs = std::filesystem;
  const fs::path shipped = root / "VELT" / "3ds", user = fs::path(program::userEditionFolder()) / "3ds";
  fs::remove(shipped / "W6.bmp");
  testing::writePicture(user / "W6.bmp", 5);  // only the user's
  testing::writePicture(user / "W5.bmp", 3);  // the user's beside the shipped one
  std::ofstream(shipped / "W8.bmp") << "kein Bild";
  fs::remove(shipped / "2.bmp");
  fs::remove(shipped / "4.bmp");
  set(1, 404, "Caption", "0");
  build({"5;1;A;B;1;C;W5.bmp;", "5;2;D;E;1;F;W6.bmp;", "5;3;G;H;1;I;W7.bmp;", "5;4;K;L;1;M;W8.bmp;"});
  const std::string dump = textdoc::dumpDocument(doc.document());
  auto widths = [](const std::string& d) {
    std::vector<std::string> found;
    for (std::size_t at = d.find("<picture id "); at != std::string::npos; at = d.find("<picture id ", at + 1)) {
      std::istringstream in(d.substr(at + 12));
      std::string id, format, width;
      in >> id >> format >> width;
      found.push_back(format + " " + width);
    }
    return found;
  };
  EXPECT_EQ(widths(dump), (std::vector<std::string>{"bmp 3x2", "bmp 5x2"})) << dump;
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Die folgenden Wandbilder wurden nicht gefunden oder sind nicht "
                                                         "lesbar; die Ausschreibung zeigt sie nicht: W7.bmp, W8.bmp."});

  textdoc::Editor details;
  set(-2, 0, "frmListenDatei", "Details");
  ListDocument pipeline(details, {}, veltEdition());
  ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
  EXPECT_EQ(widths(textdoc::dumpDocument(details.document())), (std::vector<std::string>{"bmp 2x2", "bmp 2x2"}));
  ASSERT_FALSE(ui.messageTexts().empty());
  EXPECT_EQ(ui.messageTexts().back(),
            "Die folgenden Wandbilder wurden nicht gefunden oder sind nicht lesbar; die Detailliste zeigt sie nicht: "
            "2.bmp, 4.bmp.");
  fs::remove_all(user);
}

// Without prices the tender shows no price total: not even one made of
// the single articles' labour.
TEST_F(VeltTender, WithoutPricesNoTotalOfLabourFollowsTheSingleArticles) {
  set(1, 404, "Caption", "0");
  set(-2, 0, "MaterialArtikel", "501;25;");
  prices("19", "0");
  project();
  set(94, 74, "Value", "0");
  set(94, 71, "Value", "1");
  set(-2, 0, "Material", "5;3;A;B;1;C;W5.bmp;");
  set(-2, 0, "frmListenDatei", "Ausschreibung");
  ListDocument pipeline(doc, {}, veltEdition());
  ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
  EXPECT_EQ(textdoc::dumpDocument(doc.document()).find("Gesamtpreis"), std::string::npos);
  EXPECT_EQ(listState().NetTotal, 0);
}

TEST_F(VeltTender, SingleArticlesOfAProjectWithoutWalls) {
  set(-2, 0, "Beplankung", "0");
  set(-2, 0, "MaterialArtikel", "502;3;");
  program::SetContainerValue(0, -2, 0, "MaterialArtikel", "999;0;", true);
  program::SetContainerValue(0, -2, 0, "MaterialArtikel", "501;25;", true);
  build({});
  EXPECT_EQ(row(1, 1, 1)[0], "");
  EXPECT_EQ(row(2, 5, 5)[0], " ");
  // Three pieces at 80; 2.5 packs at 12.50 and 25 pieces of 5 minutes at
  // 48: single articles belong to no wall and take their whole time,
  // whatever planking an earlier list left named.
  EXPECT_EQ(row(4, 4, 8), (Row{"3", "Stk, Revisionsklappe / Art. RK-1", "", "80,00", "240,00"}));
  EXPECT_EQ(row(5, 4, 8), (Row{"2,50", "VE, Ständer CW 50 / Art. VE-501", "", "52,50", "131,25"}));
  EXPECT_EQ(row(7, 5, 8), (Row{"Gesamtpreis (netto)", "", "", "371,25"}));
}

// A single article's unit price is its amount shared over what its row
// printed and billed, as the calculation bills it: whole pieces, or the
// packs they make, of the metres with their decimals. The joint tape comes
// in packs of 3 at 10,00 a pack and takes a minute a metre at 48,00 an hour
// (of its metres with their decimals, as every list counts the labour of a
// measured article).
TEST_F(VeltTender, ASingleArticlesUnitPriceIsItsAmountOverWhatItsRowBilled) {
  sql(root / "VELT" / "VELT.mdb", "INSERT INTO VELTMaterial VALUES (4, 40, 'Fugenband lang', 'Fugenband', 'VE-40', 'm', 1, 1)");
  set(-2, 0, "Beplankung", "0");
  struct Case {
    const char* entry;
    Row row;  // columns 4 to 8 of the article's row
  } cases[] = {
      // 12,5 m are 4,1667 packs: 41,67 and 12,5 minutes (10,00), 12,40 a pack.
      {"40;12,5;", {"4,17", "VE, Fugenband / Art. VE-40", "", "12,40", "51,67"}},
      // 12 m are 4 packs: 40,00 and 12 minutes (9,60), 12,40 a pack.
      {"40;12;", {"4,00", "VE, Fugenband / Art. VE-40", "", "12,40", "49,60"}},
      // Half a metre is a sixth of a pack and half a minute of labour.
      {"40;0,5;", {"0,17", "VE, Fugenband / Art. VE-40", "", "12,40", "2,07"}},
      {"502;2;", {"2", "Stk, Revisionsklappe / Art. RK-1", "", "80,00", "160,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    doc = textdoc::Editor();
    resetListState();
    set(-2, 0, "MaterialArtikel", c.entry);
    build({});
    EXPECT_EQ(row(4, 4, 8), c.row);
  }
}

TEST_F(VeltTender, SingleArticlesAfterAWallStartOnANewPage) {
  set(1, 404, "Caption", "0");
  set(-2, 0, "MaterialArtikel", "502;1;");
  build({"5;3;A;B;1;C;W5.bmp;"});
  const int single = firstRowWhere(doc, table(), [&](int r) {
    return row(r, 5, 5)[0] == "Stk, Revisionsklappe / Art. RK-1" && row(r, 4, 4)[0] == "1";
  });
  ASSERT_GT(single, 3);
  EXPECT_EQ(row(single - 2, 5, 5)[0], " ");
  EXPECT_EQ(row(single - 3, 1, 1)[0], std::string(1, '\f'));
}

TEST_F(VeltTender, PlankingEntryByWallTypeDialog) {
  struct Case {
    int32_t dialog, element;
    std::string entry;
    bool planked;
  } cases[] = {{1, 404, "0", false}, {8, 611, "12,5", true}, {9, 735, "", true}, {4, 0, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    if (c.element) set(c.dialog, c.element, "Caption", c.entry);
    std::string caption = "3;A;";
    bool planked = false;
    EXPECT_EQ(WandangabenBeplankung(planked, caption, c.dialog), c.planked);
    EXPECT_EQ(caption, c.element ? c.entry : "3;A;");
  }
}

}  // namespace
}  // namespace kav::walllists
