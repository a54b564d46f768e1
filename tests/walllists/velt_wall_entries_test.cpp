// A VELT wall entry with empty fields of text ("5;1;;OG;3;x;W5.bmp;": no
// first text of the heading) is read by position in every list: an empty
// text is an empty text, the count is the fifth field. The tender, the
// calculation and the detail list, each saved through the window's "Export"
// tool and read back, show the wall's heading as the entry has it, and the
// tender and the calculation bill every wall its own count, each wall at the
// same amount; no list says a word.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/textdoc/editor.h"
#include "tests/figures.h"
#include "tests/textdoc/table_checks.h"
#include "tests/walllists/velt_list_window.h"

namespace kav::walllists {
namespace {

using testing::listCents;
using testing::VeltListWindow;
using Row = std::vector<std::string>;

constexpr int kListTable = testing::kVeltListTable;

Row cells(const textdoc::Editor& doc, int r, int first, int last) {
  Row row;
  for (int c = first; c <= last; ++c) row.push_back(doc.cellText(kListTable, r, c));
  return row;
}

// The row whose first cell holds `position`; 0 when none.
int rowOf(const textdoc::Editor& doc, const std::string& position) {
  for (int r = 1; r <= textdoc::test::tableRows(doc, kListTable); ++r)
    if (doc.cellText(kListTable, r, 1) == position) return r;
  return 0;
}

// The first row from `from` whose cell `column` reads `text`; 0 when none.
int rowFrom(const textdoc::Editor& doc, int from, int column, const std::string& text) {
  for (int r = from; r <= textdoc::test::tableRows(doc, kListTable); ++r)
    if (doc.cellText(kListTable, r, column) == text) return r;
  return 0;
}

// A wall as its entry gives it: the position row of the tender, its picture
// row's first line and its accessory rows (label and value).
struct Wall {
  const char* position;
  int count;
  Row tenderHeading;  // columns 1 to 5
  const char* wallText;
  std::vector<Row> accessories;
  Row detailHeading;  // columns 1 to 4
};

struct Case {
  const char* name;
  std::vector<std::string> entries;
  std::vector<Wall> walls;
};

class VeltWallEntries : public VeltListWindow {
 protected:
  void SetUp() override {
    VeltProject::SetUp();
    twoWallArticles();
  }
};

TEST_F(VeltWallEntries, EmptyTextFieldsAreEmptyTextsInEveryList) {
  const Wall second{"002", 2, {"002", "WC", "EG", "2", "y"}, "Eckvorwand", {}, {"002", "WC", "EG", "Stück"}};
  const Case cases[] = {
      {"a wall without the first text of its heading, after another",
       {"6;2;WC;EG;2;y;W6.bmp;", "5;1;;OG;3;x;W5.bmp;"},
       {second, {"001", 3, {"001", "", "OG", "3", "x"}, "Vorwand", {}, {"001", "", "OG", "Stück"}}}},
      {"that wall alone",
       {"5;1;;OG;3;x;W5.bmp;"},
       {{"001", 3, {"001", "", "OG", "3", "x"}, "Vorwand", {}, {"001", "", "OG", "Stück"}}}},
      // No texts, no picture, an accessory without its value and one
      // without its label: every field keeps its place.
      {"a wall of empty texts",
       {"5;1;;;3;;;Tür;;;links;"},
       {{"001", 3, {"001", "", "", "3", ""}, "Vorwand", {{"Tür", ""}, {"", "links"}}, {"001", "", "", "Stück"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    prices("19", "0");
    set(92, 6, "Caption", "40");
    twoWallProject();
    list(-2, "Material", c.entries);
    ui.clear();
    const textdoc::Editor tender = saved("Ausschreibung");
    const textdoc::Editor calculation = saved("Kalkulation");
    const textdoc::Editor details = saved("Details");
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});

    for (const Wall& w : c.walls) {
      SCOPED_TRACE(w.position);
      // The tender: the heading, the wall text beside the picture, the
      // accessories, and the wall's amounts for its own count.
      const int t = rowOf(tender, w.position);
      ASSERT_GT(t, 0);
      EXPECT_EQ(cells(tender, t, 1, 5), w.tenderHeading);
      EXPECT_EQ(tender.cellText(kListTable, t + 1, 5).rfind(std::string(w.wallText) + "\r\n", 0), 0u)
          << tender.cellText(kListTable, t + 1, 5);
      for (std::size_t a = 0; a < w.accessories.size(); ++a)
        EXPECT_EQ(cells(tender, t + 2 + static_cast<int>(a), 5, 6), w.accessories[a]);
      const int tenderSum = rowFrom(tender, t, 5, "Gesamtpreis (netto)");
      ASSERT_GT(tenderSum, 0);
      const int64_t tenderEach = listCents(tender, tenderSum, 7), tenderAll = listCents(tender, tenderSum, 8);
      EXPECT_GT(tenderEach, 0);
      EXPECT_LE(std::llabs(tenderAll - w.count * tenderEach), w.count);

      // The calculation: the same count, and the wall at the tender's amount.
      const int k = rowOf(calculation, w.position);
      ASSERT_GT(k, 0);
      EXPECT_EQ(calculation.cellText(kListTable, k, 4), std::to_string(w.count));
      const int calculationSum = rowFrom(calculation, k, 5, "Summe pro Wand");
      ASSERT_GT(calculationSum, 0);
      EXPECT_EQ(listCents(calculation, calculationSum, 8), tenderEach);
      EXPECT_EQ(listCents(calculation, calculationSum, 9), tenderAll);

      // The detail list: the heading as the entry has it.
      const int d = rowOf(details, w.position);
      ASSERT_GT(d, 0);
      EXPECT_EQ(cells(details, d, 1, 4), w.detailHeading);
    }
  }
}

}  // namespace
}  // namespace kav::walllists
