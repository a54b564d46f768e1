// A list-window template filled the way the document windows fill it, saved
// and read back: the model must survive the round trip unchanged.

#include <gtest/gtest.h>

#include "platform/textdoc/probe.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc::test {
namespace {

// Head fields, body rows with a picture, a bold sum block, page numbering in
// parts 8 and 4 and the running header markers of part 1.
void fillLikeTender(Editor& ed, int table) {
  // The whole fill runs between this setBuildFlags(true) and the setBuildFlags(false) at the end.
  ed.setBuildFlags(true);
  ed.setPageMargin(MarginSide::Left, 576);
  ed.setPageMargin(MarginSide::Right, 576);
  const char* head[] = {"Ausschreibung", "12.12.2026", "Projekt Nord", "M. Muster", "Hamburg", "Kunde AG", "EUR", "EUR"};
  for (int n = 1; n <= 8; ++n) {
    // Fields count from 1, hence head[n - 1]; a failed assertion returns only from this helper,
    // which is why the test checks HasFatalFailure after the call.
    ASSERT_TRUE(ed.setCurrentField(n));
    ASSERT_TRUE(ed.setFieldText(head[n - 1]));
  }

  // Two wall blocks; the second starts with a form-feed row.
  int row = 1;
  // row tracks the first row of each wall block: wall 1 fills rows 1 and 2 and leaves row at 4,
  // wall 2 puts its form feed into row 3, column 1, and fills rows 4 and 5, so the sum block
  // starts at row 7.
  for (int wall = 0; wall < 2; ++wall) {
    if (wall > 0) {
      ed.setSelectionStart(ed.cellStart(table, row - 1, 1));
      ed.setCellText(table, row - 1, 1, "\f");
    }
    ed.setSelectionStart(ed.cellStart(table, row, 1));
    ASSERT_TRUE(ed.canInsertRows());
    ASSERT_TRUE(ed.insertRows(2, 4));
    ed.setCellText(table, row, 1, "00" + std::to_string(wall + 1));
    ed.setCellText(table, row, 2, "Wand");
    ed.setCellText(table, row, 4, "2");
    ++row;
    for (int c = 1; c <= 3; ++c) ed.setCellAttribute(table, row, c, 1, 10);
    ed.setCellAttribute(table, row, 4, 1, 2804);
    int p = ed.cellStart(table, row, 4);
    ed.setSelectionStart(p);
    // The picture goes at p - 1, one before the start of column 4, at 100 in both scales, with id
    // 1 for the first wall and 2 for the second.
    ASSERT_TRUE(ed.insertPicture(dataPath("wall.bmp"), p - 1, 100, 100, wall + 1));
    // This two-line text is checked again after the reload.
    ed.setCellText(table, row, 5, "Wandtext\r\nzweite Zeile\r\n");
    row += 2;
  }

  // Sum block with bold label and amount.
  ed.setSelectionStart(ed.cellStart(table, row, 5));
  ASSERT_TRUE(ed.insertRows(2, 3));
  // Label and amount go into row 8, columns 5 and 7.
  ed.setCellText(table, row + 1, 5, "Gesamtpreis (netto)");
  ed.setCellText(table, row + 1, 7, "1.000,00");
  for (const char* text : {"Gesamtpreis (netto)", "1.000,00"}) {
    // Each text is looked up and then set bold through the selection.
    ASSERT_TRUE(ed.find(text, std::nullopt, 16));
    ed.setSelectionFormatting(true);
    ed.setSelectionBold(1);
  }
  ed.setCellAttribute(table, row + 1, 5, 8, 15);
  EXPECT_TRUE(ed.setCellAttribute(table, row + 1, 5, 6, 1));
  ed.setSelectionEmphasis(true);
  ed.setSelectionStart(0);
  ed.setSelectionLength(0);

  // Page numbering: "Seite: <page>  von <count>" in both footers.
  std::string c = "Seite:";
  // c is declared outside the loop and keeps growing: the first part gets its blanks and fields at
  // positions 7 and 10, the second at 11 and 14.
  for (int area : {8, 4}) {
    ASSERT_TRUE(ed.selectPart(area));
    c += " ";
    ed.setSelectionStart(static_cast<int>(c.size()));
    ed.setSelectedText("  ");
    ed.insertField("");
    ASSERT_TRUE(ed.setFieldKind(ed.currentField(), 3));
    c += "   ";
    ed.setSelectionStart(static_cast<int>(c.size()));
    ed.setSelectedText("  ");
    ed.insertField("");
    // Only the second field of each part gets a text; after the reload both parts read "Seite:
    // von  3".
    ASSERT_TRUE(ed.setFieldText(" von  3"));
    ed.selectPart(0);
  }

  // Running header: title and currency in place of the markers.
  ASSERT_TRUE(ed.selectPart(1));
  ASSERT_TRUE(ed.find("ART"));
  ed.insertField("");
  ed.setFieldText("Ausschreibung");
  ed.setSelectionStart(0);
  ed.setSelectionLength(0);
  // Both markers get a field with the same text, so part 1 later reads "Preise in EUR" twice.
  for (const char* marker : {"in1", "in2"}) {
    ASSERT_TRUE(ed.find(marker, 24));
    ed.insertField("");
    ed.setFieldText("Preise in EUR");
  }
  ed.setSelectionStart(0);
  ed.selectPart(0);
  ed.setBuildFlags(false);
}

TEST(TemplateFill, LoadsNumbersFillsSavesAndReloadsUnchanged) {
  Editor ed;
  Loaded loaded = loadLikeListWindow(ed, dataPath("template.rtf"));
  ASSERT_TRUE(loaded.status) << loaded.status.message();
  std::vector<int> expectedNumbers;
  // Fourteen numbers from -32768 to -32755 in order; loadLikeListWindow maps them to 11 through
  // 24.
  for (int i = 0; i < 14; ++i) expectedNumbers.push_back(-32768 + i);
  EXPECT_EQ(loaded.numbers, expectedNumbers);

  std::vector<int> ids = scanMarkedTables(ed, 24);
  // 17 is absent because its first cell holds "x17", which does not read as 17, and it keeps that
  // text; 99 has no table and gives an empty text.
  EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24}));
  EXPECT_EQ(ed.cellText(11, 1, 1), "");
  EXPECT_EQ(ed.cellText(17, 1, 1), "x17");
  EXPECT_EQ(ed.cellText(99, 1, 1), "");

  fillLikeTender(ed, ids[0]);
  if (HasFatalFailure()) return;

  const std::string before = dumpDocument(ed.document());
  const std::string saved = tempPath("filled.rtf");
  ASSERT_TRUE(ed.saveRtfFile(saved));

  Editor again;
  Loaded reloaded = loadLikeListWindow(again, saved);
  ASSERT_TRUE(reloaded.status);
  EXPECT_EQ(reloaded.numbers, expectedNumbers);
  // Picture bytes are left out of the comparison, since a bitmap is written as a PNG.
  EXPECT_EQ(withPicturesAsWritten(dumpDocument(again.document())), withPicturesAsWritten(before));

  // What the fill produced.
  EXPECT_EQ(again.fieldText(1), "Ausschreibung");
  EXPECT_EQ(again.fieldText(8), "EUR");
  EXPECT_EQ(partText(again, 8), "Seite:      von  3\r\n");
  EXPECT_EQ(partText(again, 4), "Seite:      von  3\r\n");
  EXPECT_EQ(partText(again, 1), "Ausschreibung\tPreise f\xc3\xbcr alle Positionen: Einzelpreis Preise in EUR\tGesamtpreis Preise in EUR\r\n");
  EXPECT_NE(before.find("<field 13 page"), std::string::npos);
  EXPECT_NE(before.find("bold\n  part 0 @"), std::string::npos);
  EXPECT_NE(before.find("\"Gesamtpreis (netto)\"\n"), std::string::npos);
  EXPECT_EQ(again.cellText(11, 2, 5), "Wandtext\r\nzweite Zeile\r\n");
  EXPECT_EQ(again.cellText(11, 3, 1), "\f");
  EXPECT_EQ(again.document().page.marginLeft, 576);
}

}  // namespace
}  // namespace kav::textdoc::test
