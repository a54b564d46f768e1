// The VELT detail list: wall heading rows, profile pieces, wall material and
// built-in elements with running positions, picture row, note and page breaks.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "program/lists/velt/velt_edition.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_text.h"
#include "tests/walllists/velt_project.h"

namespace kav::walllists {
namespace {

using testing::VeltProject;
using Row = std::vector<std::string>;

// Fixture that fills the project's lists, builds the "Details" list into its own editor and reads
// table rows back, so each test sets its lists before calling build.
class VeltDetails : public VeltProject {
 protected:
  textdoc::Editor doc;

  // Writes each value as one entry of the named list on the given dialog, passing false for the
  // first value and true for each later one.
  void list(int32_t dialog, const std::string& key, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) program::SetContainerValue(0, dialog, 0, key, values[i], i > 0);
  }
  // Selects the "Details" list and runs the pipeline on doc with the VELT edition; a failed
  // ASSERT_EQ returns from this helper only, so the calling test goes on to its row checks.
  void build() {
    set(-2, 0, "frmListenDatei", "Details");
    ListDocument pipeline(doc, {}, veltEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
  }
  // Reads cells first to last of row r from the table whose ID the project holds under
  // "TabellenID"; rows and columns count from 1.
  Row row(int r, int first = 1, int last = 6) {
    Row cells;
    const int table = integerOf(get(-2, 0, "TabellenID"));
    for (int c = first; c <= last; ++c) cells.push_back(doc.cellText(table, r, c));
    return cells;
  }
};

TEST_F(VeltDetails, OneWallWithItsParts) {
  // One wall whose second field, 3, becomes the heading's position "003", with A and B in the next
  // two cells.
  list(-2, "Material", {"5;3;A;B;1;C;"});
  // The profile of length 1250 prints as "CW Profil 50" and "1.250" mm; the UW piece of length 0
  // has no row in the expected table.
  list(0, "DetailWand", {"1;CW_Profil_50;1250;", "4;UW;0;"});
  list(0, "MaterialWand", {"63;2,4;", "77;2,5;", "40;3;", "502;2;"});
  // The built-in article follows the wall material as position 005, after 002 to 004.
  list(0, "MaterialEinbauten", {"502;1;"});
  // Adds article 77 to the price list, so that wall material prints as "Fugenband" with order
  // number VE-77.
  sql(root / "VELT" / "Preise" / "Preise2026.mdb", "INSERT INTO Preise VALUES (6, 77, 5, 'Fugenband', 1, 'VE-77', '')");
  build();
  const std::vector<Row> expected = {
      {"003", "A", "B", "Stück", "", ""},
      {"", "", "", "Vorwand kurz\r\nVELT", "", ""},
      {"", "", "", "Bestehend aus:", "", ""},
      {"", "1", "VE-40", "CW Profil 50", "1.250", "mm"},
      {"", "002", "VE-63", "Spachtel", "3,000", "kg"},
      {"", "003", "VE-77", "Fugenband", "2,5", "kg"},
      {"", "004", "RK-1", "Klappe", "2", "Stück"},
      {"", "005", "RK-1", "Klappe", "1", "Stück"},
      {"", "", "", "", "", ""},
  };
  for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(row(static_cast<int>(r) + 1), expected[r]) << r + 1;
  // Row 9 is the spare row and row 10 the picture row, so the note is in row 11.
  EXPECT_EQ(row(11, 4, 4)[0],
            "Die Darstellung der Wände versteht sich sinnbildlich. Die genaue Anordnung der Teile entnehmen Sie "
            "bitte unserer Montageanleitung.");
  const std::string d = textdoc::dumpDocument(doc.document());
  // One wall fits on a page, so the dump holds no form feed and the footer reads " von  1".
  EXPECT_EQ(d.find(std::string(1, '\f')), std::string::npos);
  EXPECT_NE(d.find(" von  1"), std::string::npos);
}

TEST_F(VeltDetails, PageBreaksBeforeLaterWallsAndLongPictures) {
  // Two walls, so wall 2 starts after a break.
  list(-2, "Material", {"5;1;A;B;1;C;", "5;2;D;E;1;F;"});
  list(0, "DetailWand", {"10;Ständer;500;"});
  build();
  // Wall 1: heading 1-3, piece 4, spare 5, picture 6, note 7; wall 2 from row 8.
  EXPECT_EQ(row(5, 1, 1)[0], std::string(1, '\f'));
  // Form feeds in the spare row 5 and in row 7 below the note.
  EXPECT_EQ(row(7, 1, 1)[0], std::string(1, '\f'));
  // Wall 2's heading starts at row 8, with its position 002 and D.
  EXPECT_EQ(row(8, 1, 2), (Row{"002", "D"}));
  // Wall 2 needs a position above 20 for the break before its picture.
  EXPECT_EQ(row(12, 1, 1)[0], "");
}

}  // namespace
}  // namespace kav::walllists
