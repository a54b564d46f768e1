// The VELT edition's article rows of the tender and its wall-type texts.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "program/lists/velt/velt_edition.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_furniture.h"
#include "program/lists/velt/velt_texts.h"
#include "tests/walllists/velt_project.h"

namespace kav::walllists {
namespace {

using testing::VeltProject;

// Prints single article rows into the table of a built calculation and checks the cells and the
// WallSum they add.
class VeltTexts : public VeltProject {
 protected:
  textdoc::Editor doc;
  std::unique_ptr<TenderTable> table;

  // The TenderTable is made after the load. WallSum and Beplankung are then reset, so values the
  // load left behind do not affect the rows.
  void load(bool printPrices) {
    prices("19", "0");
    set(94, 74, "Value", printPrices ? "1" : "0");
    set(-2, 0, "frmListenDatei", "Kalkulation");
    ListDocument pipeline(doc, {}, veltEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
    table = std::make_unique<TenderTable>(doc, BuildHost{});
    listState().WallSum = 0;
    set(-2, 0, "Beplankung", "0");
  }
  // The count and text cells (columns 4 and 5) of row r.
  std::pair<std::string, std::string> row(int r) {
    return {doc.cellText(table->table, r, 4), doc.cellText(table->table, r, 5)};
  }
};

TEST_F(VeltTexts, ArticleRowsByPackingUnitAndTextKind) {
  struct Case {
    bool longText, printPrices;
    int32_t article, count;
    std::pair<std::string, std::string> cells;
    double sum;
  } cases[] = {
      // 25 pieces in packs of 10: 2.5 packs at 12.50 and 3 min a piece at 48 an hour.
      {true, true, 501, 25, {"2,50", "VE, Metallständer CW 50 lang / Art. VE-501"}, 31.25 + 60},
      // Without prices nothing is priced, labour neither.
      {false, false, 501, 25, {"2,50", "VE, Ständer CW 50 / Art. VE-501"}, 0},
      // The first row of the article by ID; single pieces.
      {false, true, 502, 4, {"4", "Stk, Revisionsklappe / Art. RK-1"}, 320},
      {true, true, 502, 0, {"", "Stk, Revisionsklappe lang / Art. RK-1"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.article) + "x" + std::to_string(c.count));
    resetListState();
    doc = textdoc::Editor();
    load(c.printPrices);
    // Long texts use Ausschreibungstext_Lang and short texts use Ausschreibungstext. Both write
    // the article's unit, text and order number.
    auto print = c.longText ? PrintATextLangVELT : PrintATextKurzVELT;
    // A known article's row is row 2, and 2 is returned. For 501, 25 pieces at 3 minutes each is
    // 75 minutes at 48 an hour, which is 60, added to the 31,25 of the packs.
    EXPECT_EQ(print(*table, VeltList::Accessories, {c.article, c.count, static_cast<double>(c.count)}, 0), 2);
    EXPECT_EQ(row(2), c.cells);
    EXPECT_DOUBLE_EQ(listState().WallSum, c.sum);
  }
}

TEST_F(VeltTexts, AnUnknownArticleWritesNothing) {
  load(true);
  // An unknown article writes no row and returns the row it was given.
  EXPECT_EQ(PrintATextKurzVELT(*table, VeltList::Accessories, {999, 3, 3}, 1), 1);
  EXPECT_EQ(row(2), (std::pair<std::string, std::string>{"", ""}));
  EXPECT_EQ(listState().WallSum, 0);
}

TEST_F(VeltTexts, WallTypeTexts) {
  // Each '~' becomes "\r\n" and the planking text follows the wall text, so wall type 5 reads as
  // three lines.
  EXPECT_EQ(*WandTypTextVELT(5), "Vorwand\r\neinseitig\r\nmit Beplankung");
  EXPECT_EQ(*WandTypText_KurzVELT(5), "Vorwand kurz\r\nVELT");
  EXPECT_EQ(WandTypZeilenanzahlVELT(5), 4);
  EXPECT_EQ(*WandTypDialogVELT(5), 1);
  // Wall type 105 has an empty planking text, so its wall text stands alone.
  EXPECT_EQ(*WandTypTextVELT(105), "Vorwand ohne");
  // A wall type DruckATexte lacks has none of them.
  EXPECT_FALSE(WandTypTextVELT(7));
  EXPECT_EQ(WandTypZeilenanzahlVELT(7), 0);
  EXPECT_FALSE(WandTypDialogVELT(7));
}

}  // namespace
}  // namespace kav::walllists
