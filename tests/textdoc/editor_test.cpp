// The editing interface: selection, text, find, bold, fields, cells, rows,
// pictures and parts, with the conventions the document windows rely on.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "platform/textdoc/probe.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc::test {
namespace {

// Two paragraphs, then a table 11 with rows of 3 and 2 cells, then "end".
const char* kDoc =
    "{\\rtf1 Hello world\\par second line\\par"
    "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell bb\\cell ccc\\cell\\row"
    "\\trowd\\clbrdrb\\brdrs\\brdrw10\\cellx1500\\cellx3000\\intbl x\\cell y\\cell\\row"
    "\\pard end}";

Editor loaded() {
  Editor ed;
  EXPECT_TRUE(ed.loadRtfText(kDoc));
  return ed;
}

TEST(Editor, SelectedTextReplacesOrInsertsAndCaretEndsBehind) {
  Editor ed = loaded();
  ed.setSelectionStart(6);
  ed.setSelectionLength(5);
  EXPECT_EQ(ed.selectedText(), "world");
  ed.setSelectedText("there");
  EXPECT_EQ(ed.selectionStart(), 11);
  EXPECT_EQ(ed.selectionLength(), 0);
  ed.setSelectedText("!");  // nothing selected: insert at the caret
  EXPECT_EQ(partText(ed, 0).substr(0, 14), "Hello there!\r\n");
  // A selection over a paragraph end joins the paragraphs.
  ed.setSelectionStart(10);
  ed.setSelectionLength(5);
  ed.setSelectedText("-");
  EXPECT_EQ(partText(ed, 0).substr(0, 25), "Hello ther-cond line\r\na\r\n");
  // Positions out of range are clamped.
  ed.setSelectionStart(-5);
  EXPECT_EQ(ed.selectionStart(), 0);
  ed.setSelectionStart(1 << 30);
  EXPECT_EQ(ed.selectionStart(), ed.document().parts.at(0).length() - 1);
}

TEST(Editor, FindForwardBackwardAndFromAStart) {
  Editor ed;
  ed.setSelectedText("ab ab ab");
  struct Case { int caret; std::optional<int> start; int options; int hit; };
  const Case cases[] = {
      {3, 0, 16, 0},              // from the beginning
      {1, std::nullopt, 16, 3},   // forwards from the caret
      {1, std::nullopt, 0, 3},    // the text alone: forwards from the caret
      {6, -1, 17, 3},             // backwards from the caret
      {0, 4, 0, 6},               // from a position
      {0, 24, 0, 0},              // a start behind every hit goes round
  };
  for (const Case& c : cases) {
    ed.setSelectionStart(c.caret);
    ASSERT_TRUE(ed.find("ab", c.start, c.options)) << c.caret;
    EXPECT_EQ(ed.selectionStart(), c.hit) << c.caret;
    EXPECT_EQ(ed.selectionLength(), 2);
  }
  // Successive forward finds move on; a miss leaves the selection.
  ed.setSelectionStart(0);
  ed.find("ab", std::nullopt, 16);
  ed.find("ab", std::nullopt, 16);
  EXPECT_EQ(ed.selectionStart(), 3);
  EXPECT_FALSE(ed.find("zz"));
  EXPECT_EQ(ed.selectionStart(), 3);
  ed.setSelectionStart(0);
  EXPECT_FALSE(ed.find("ab", -1, 17));
  EXPECT_FALSE(ed.find(""));
}

// A search backwards meets the paragraphs of table cells at the positions a
// search forwards finds them: row by row, cell by cell, paragraph by paragraph.
TEST(Editor, FindBackwardsThroughTableCellsHitsWhatForwardsHits) {
  Editor ed;
  ASSERT_TRUE(ed.loadRtfText(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard xa\\par"
      "\\trowd\\cellx2000\\cellx4000\\pard\\intbl ab\\cell\\pard\\intbl cx\\par dx\\cell\\row"
      "\\trowd\\cellx2000\\cellx4000\\pard\\intbl ex\\cell\\pard\\intbl fg\\par\\pard\\intbl hx\\cell\\row"
      "\\pard end x\\par}"));
  std::vector<int> forwards;
  ed.setSelectionStart(0);
  ed.setSelectionLength(0);
  while (ed.find("x", std::nullopt, 16) && (forwards.empty() || ed.selectionStart() > forwards.back()))
    forwards.push_back(ed.selectionStart());
  ASSERT_EQ(forwards.size(), 6u);
  std::vector<int> backwards;
  ed.setSelectionStart(1 << 30);
  ed.setSelectionLength(0);
  while (ed.find("x", -1, 17)) backwards.insert(backwards.begin(), ed.selectionStart());
  EXPECT_EQ(backwards, forwards);
}

TEST(Editor, BoldOnTheSelectionOnly) {
  Editor ed = loaded();
  ASSERT_TRUE(ed.find("world", 0, 16));
  ed.setSelectionFormatting(true);
  ed.setSelectionBold(1);
  ASSERT_TRUE(ed.find("ccc", 0, 16));
  ed.setSelectionBold(1);
  std::string dump = dumpDocument(ed.document());
  EXPECT_NE(dump.find("bold\n  part 0 @6 \"world\"\n  part 0 @"), std::string::npos) << dump;
  EXPECT_NE(dump.find("[f0 s24]\"Hello \" [f0 s24 b]\"world\"\n"), std::string::npos);
  EXPECT_NE(dump.find(" \"ccc\"\n"), std::string::npos);
  ASSERT_TRUE(ed.find("world", 0, 16));
  ed.setSelectionBold(0);
  EXPECT_EQ(dumpDocument(ed.document()).find("\"world\"\n  part"), std::string::npos);
}

TEST(Editor, FieldsInsertSelectTextAndKind) {
  Editor ed;
  ASSERT_TRUE(ed.loadRtfText("{\\rtf1 A {\\field{\\*\\fldinst MERGEFIELD x}{\\fldrslt one}} B MARK C}"));
  EXPECT_EQ(ed.currentField(), 0);
  EXPECT_FALSE(ed.setFieldText("nothing current"));
  EXPECT_FALSE(ed.setCurrentField(7));
  ASSERT_TRUE(ed.setCurrentField(1));
  ASSERT_TRUE(ed.setFieldText("eins"));
  EXPECT_EQ(partText(ed, 0), "A eins B MARK C\r\n");
  // A field inserted over a found marker replaces it and becomes current.
  ASSERT_TRUE(ed.find("MARK"));
  EXPECT_EQ(ed.insertField(""), 2);
  EXPECT_EQ(ed.currentField(), 2);
  ASSERT_TRUE(ed.setFieldText("zwei"));
  EXPECT_EQ(partText(ed, 0), "A eins B zwei C\r\n");
  ASSERT_TRUE(ed.setFieldKind(2, 3));
  EXPECT_FALSE(ed.setFieldKind(9, 3));
  EXPECT_NE(dumpDocument(ed.document()).find("<field 2 page [f0 s24]\"zwei\">"), std::string::npos);
}

// Fields are found, and numbered on, in every part as the parts change:
// one edited away is gone, one pasted in with a number taken is found after
// the first of that number.
TEST(Editor, FieldsFoundAsThePartsChange) {
  Editor ed;
  ASSERT_TRUE(ed.loadRtfText("{\\rtf1{\\footer Seite }A {\\field{\\*\\fldinst MERGEFIELD x}{\\fldrslt one}} B}"));
  ASSERT_TRUE(ed.selectPart(kFooter));
  ed.setSelectionStart(6);
  EXPECT_EQ(ed.insertField("zwei"), 2);
  ASSERT_TRUE(ed.selectPart(kMainText));
  EXPECT_EQ(ed.fieldText(1), "one");
  EXPECT_EQ(ed.fieldText(2), "zwei");
  ed.setSelectionStart(0);
  ed.setSelectionLength(5);
  ed.setSelectedText("weg");
  EXPECT_FALSE(ed.setCurrentField(1));
  EXPECT_EQ(ed.insertField("drei"), 3);
  ed.document().parts.at(kMainText) = ed.document().parts.at(kFooter);
  ASSERT_TRUE(ed.setCurrentField(2));
  ASSERT_TRUE(ed.setFieldText("vier"));
  EXPECT_EQ(partText(ed, kMainText), "Seite vier\r\n");
  EXPECT_EQ(ed.fieldText(2), "vier");
  EXPECT_EQ(ed.fieldText(3), "");
}

TEST(Editor, PageLineAsBothCallersWriteIt) {
  // One caller counts positions as if the page field took a character; the
  // other sets the caret to 9 right behind the empty page field. Both give
  // "Seite: <page>  <total>".
  for (bool secondStyle : {false, true}) {
    Editor ed;
    ASSERT_TRUE(ed.loadRtfText("{\\rtf1{\\footerf Seite: }main}"));
    ASSERT_TRUE(ed.selectPart(8));
    ed.setSelectionStart(7);
    ed.setSelectedText("  ");
    int page = ed.insertField("");
    ed.setFieldKind(page, 3);
    ed.setSelectionStart(secondStyle ? 9 : 10);
    ed.setSelectedText("  ");
    ed.insertField("");
    ed.setFieldText(" von  2");
    ed.selectPart(0);
    const std::string dump = dumpDocument(ed.document());
    EXPECT_NE(dump.find("[f0 s24]\"Seite:   \" <field 1 page [f0 s24]\"\"> [f0 s24]\"  \" <field 2 text [f0 s24]\" von  2\">"),
              std::string::npos)
        << dump;
  }
}

TEST(Editor, MissingCellsReadEmptyAndFailNothing) {
  Editor ed = loaded();
  struct Case { int table, row, column; };
  const Case missing[] = {{12, 1, 1}, {11, 0, 1}, {11, 3, 1}, {11, 1, 4}, {11, 2, 3}, {-1, 1, 1}};
  for (const Case& c : missing) {
    EXPECT_EQ(ed.cellText(c.table, c.row, c.column), "");
    EXPECT_FALSE(ed.setCellText(c.table, c.row, c.column, "x"));
    EXPECT_EQ(ed.cellStart(c.table, c.row, c.column), -1);
    EXPECT_FALSE(ed.setCellAttribute(c.table, c.row, c.column, 1, 100));
  }
}

TEST(Editor, CellTextStartAndAttributes) {
  Editor ed = loaded();
  EXPECT_EQ(ed.cellText(11, 1, 2), "bb");
  EXPECT_EQ(ed.cellStart(11, 1, 1), 24);  // "Hello world", its end, "second line", its end
  EXPECT_EQ(ed.cellStart(11, 1, 2), 26);
  EXPECT_EQ(ed.cellStart(11, 2, 1), 33);
  ASSERT_TRUE(ed.setCellText(11, 1, 2, "line1\r\nline2\fnext"));
  EXPECT_EQ(ed.cellText(11, 1, 2), "line1\r\nline2\fnext");
  EXPECT_EQ(ed.cellStart(11, 1, 3), 26 + 17);  // 16 characters and the cell's end
  EXPECT_TRUE(ed.setCellAttribute(11, 2, 1, 1, 2804));
  EXPECT_TRUE(ed.setCellAttribute(11, 2, 2, 8, 30));
  EXPECT_TRUE(ed.setCellAttribute(11, 2, 2, 6, 1));   // accepted, no effect
  EXPECT_FALSE(ed.setCellAttribute(11, 2, 2, 42, 1));
  const Table& t = *ed.document().findTable(11);
  EXPECT_EQ(t.rows[0].cells[0].width, 1000);  // only the addressed row changes
  EXPECT_EQ(t.rows[1].cells[0].width, 2804);
  EXPECT_EQ(t.rows[1].cells[1].borders.bottom, 30);
}

// The editor keeps the positions it worked out; every kind of edit in front
// of a position asked before moves it, and an edit behind it does not.
TEST(Editor, PositionsAskedBeforeAnEditFollowIt) {
  struct Probe {
    int y, end, last, yCell;  // where "y" and "end" are found, the last position, the start of y's cell
  };
  auto probe = [](Editor& ed) {
    Probe p{};
    ed.setSelectionStart(0);
    p.y = ed.find("y", 0) ? ed.selectionStart() : -1;
    p.end = ed.find("end", 0) ? ed.selectionStart() : -1;
    ed.setSelectionStart(1 << 30);
    p.last = ed.selectionStart();
    p.yCell = -1;
    for (int row = 1; row <= 4; ++row)
      if (ed.cellText(11, row, 2) == "y") p.yCell = ed.cellStart(11, row, 2);
    ed.setSelectionStart(0);
    return p;
  };
  struct Case {
    const char* edit;
    std::function<void(Editor&)> apply;
    int shift;  // of every probe
  } cases[] = {
      {"text typed over a selection", [](Editor& ed) {
         ed.setSelectionStart(6);
         ed.setSelectionLength(5);
         ed.setSelectedText("sun");
       }, -2},
      {"paragraphs joined", [](Editor& ed) {
         ed.setSelectionStart(11);
         ed.setSelectionLength(1);
         ed.setSelectedText("");
       }, -1},
      {"a field inserted", [](Editor& ed) {
         ed.setSelectionStart(0);
         ed.insertField("abc");
       }, 3},
      {"a field's text", [&probe](Editor& ed) {
         ed.setSelectionStart(0);
         ed.insertField("a");
         probe(ed);
         ASSERT_TRUE(ed.setFieldText("abcd"));
       }, 4},
      {"a cell's text in the row above", [](Editor& ed) { ed.setCellText(11, 1, 2, "bbbb"); }, 2},
      {"a cell's text in the same row", [](Editor& ed) { ed.setCellText(11, 2, 1, "xxx"); }, 2},
      {"a row inserted above", [](Editor& ed) {
         ed.setSelectionStart(ed.cellStart(11, 2, 1));
         ASSERT_TRUE(ed.insertRows(1, 1));
       }, 2},
      {"a row deleted above", [](Editor& ed) {
         ed.setSelectionStart(ed.cellStart(11, 1, 1));
         ASSERT_TRUE(ed.deleteRow());
       }, -9},
      {"a picture inserted", [](Editor& ed) {
         ASSERT_TRUE(ed.insertPicture(dataPath("wall.bmp"), 2, 100, 100, 1));
       }, 1},
      {"the model changed directly", [](Editor& ed) {
         std::get<Paragraph>(ed.document().parts.at(kMainText).blocks[0]).inlines.push_back(
             Inline::makeText(U"zz", CharFormat{}));
       }, 2},
      {"another part", [](Editor& ed) {
         ed.selectPart(kHeader);
         ed.setSelectedText("Kopf");
         ed.selectPart(kMainText);
       }, 0},
      {"text behind", [](Editor& ed) {
         ed.setSelectionStart(1 << 30);
         ed.setSelectedText("!");
       }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    Editor ed = loaded();
    Probe before = probe(ed);
    ASSERT_EQ(before.y, 35);
    ASSERT_EQ(before.yCell, 35);
    ASSERT_EQ(before.end, 37);
    ASSERT_EQ(before.last, 40);
    c.apply(ed);
    Probe after = probe(ed);
    EXPECT_EQ(after.y, before.y + c.shift);
    EXPECT_EQ(after.yCell, before.yCell + c.shift);
    EXPECT_EQ(after.end, before.end + c.shift);
    EXPECT_EQ(after.last, before.last + c.shift + (std::string(c.edit) == "text behind" ? 1 : 0));
  }
}

TEST(Editor, InsertRowsBelowOrAboveTheCaretRow) {
  Editor ed = loaded();
  ed.setSelectionStart(3);
  EXPECT_FALSE(ed.canInsertRows());
  EXPECT_FALSE(ed.insertRows(2, 1));
  EXPECT_FALSE(ed.canDeleteRow());
  ed.setSelectionStart(ed.cellStart(11, 2, 2));
  ASSERT_TRUE(ed.canInsertRows());
  Editor::InsertedRows inserted;
  ASSERT_TRUE(ed.insertRows(2, 3, &inserted));
  EXPECT_EQ(inserted.table, ed.findTable(11));
  ASSERT_EQ(inserted.row.cells.size(), 2u);  // as the rows inserted, for more of them
  EXPECT_EQ(inserted.row.cells[0].width, 1500);
  EXPECT_EQ(inserted.row.cells[0].borders.bottom, 10);
  EXPECT_EQ(inserted.row.length(), 2);
  const Table& t = *ed.document().findTable(11);
  ASSERT_EQ(t.rows.size(), 5u);
  for (int r = 2; r <= 4; ++r) {
    EXPECT_EQ(t.rows[r].cells.size(), 2u);
    EXPECT_EQ(t.rows[r].cells[0].width, 1500);
    EXPECT_EQ(t.rows[r].cells[0].borders.bottom, 10);
    EXPECT_EQ(ed.cellText(11, r + 1, 1), "");
  }
  EXPECT_EQ(ed.cellText(11, 2, 1), "x");
  EXPECT_EQ(ed.selectionStart(), ed.cellStart(11, 2, 2));  // the caret stays in its row
  ASSERT_TRUE(ed.insertRows(1, 1));
  EXPECT_EQ(ed.cellText(11, 3, 1), "x");
  EXPECT_EQ(ed.selectionStart(), ed.cellStart(11, 3, 2));
  EXPECT_FALSE(ed.insertRows(2, 0));
}

// Rows inserted as copies of an empty row share their cells' paragraphs
// (a long list's table holds them by the thousand); every edit reaches its
// own cell alone, and leaves the document as it leaves one whose rows were
// read apart from its RTF. The rows an edit does not touch still share.
TEST(Editor, InsertedRowsShareTheirEmptyCellsAndEachEditChangesItsOwn) {
  constexpr int kInserted = 40;
  auto shares = [](const Editor& ed, int row, int column) {  // with the row below
    const Table& t = *ed.document().findTable(11);
    return t.rows[row - 1].cells[column - 1].paragraphs.sharesWith(t.rows[row].cells[column - 1].paragraphs);
  };
  auto caretIn = [](Editor& ed, int row, int column, int length = 0) {
    ed.setSelectionStart(ed.cellStart(11, row, column));
    ed.setSelectionLength(length);
  };
  struct Case {
    const char* name;
    std::function<void(Editor&)> edit;
  };
  const Case cases[] = {
      {"cell text", [](Editor& ed) { ed.setCellText(11, 20, 1, "neu"); }},
      {"text typed", [&](Editor& ed) {
         caretIn(ed, 20, 2);
         ed.setSelectedText("getippt");
       }},
      {"bold over empty cells", [&](Editor& ed) {
         caretIn(ed, 20, 1, 2);
         ed.setSelectionBold(1);
       }},
      {"text found and set bold", [&](Editor& ed) {
         ed.setCellText(11, 20, 2, "fett");
         caretIn(ed, 3, 1);
         ASSERT_TRUE(ed.find("fett", std::nullopt, 16));
         ed.setSelectionBold(1);
       }},
      {"field", [&](Editor& ed) {
         caretIn(ed, 20, 2);
         ed.insertField("Feld");
       }},
      {"text over rows replaced", [&](Editor& ed) {
         caretIn(ed, 19, 2, ed.cellStart(11, 21, 1) - ed.cellStart(11, 19, 2));
         ed.setSelectedText("x");
       }},
      {"cell width", [](Editor& ed) { ed.setCellAttribute(11, 20, 1, 1, 700); }},
      {"row deleted", [&](Editor& ed) {
         caretIn(ed, 20, 1);
         ed.deleteRow();
       }},
  };
  for (const Case& c : cases) {
    Editor shared = loaded();
    shared.setSelectionStart(shared.cellStart(11, 2, 1));
    ASSERT_TRUE(shared.insertRows(2, kInserted));
    for (int row = 3; row < 2 + kInserted; ++row)
      for (int column : {1, 2}) ASSERT_TRUE(shares(shared, row, column)) << row << "," << column;
    Editor apart;
    ASSERT_TRUE(apart.loadRtfText(shared.rtfText()));
    apart.setSelectionStart(shared.selectionStart());
    EXPECT_FALSE(shares(apart, 3, 1));
    c.edit(shared);
    c.edit(apart);
    EXPECT_EQ(dumpDocument(shared.document()), dumpDocument(apart.document())) << c.name;
    EXPECT_EQ(shared.rtfText(), apart.rtfText()) << c.name;
    EXPECT_EQ(shared.selectionStart(), apart.selectionStart()) << c.name;
    EXPECT_EQ(shared.selectionLength(), apart.selectionLength()) << c.name;
    for (int row : {3, 10, 30})
      for (int column : {1, 2}) {
        EXPECT_TRUE(shares(shared, row, column)) << c.name << ": " << row << "," << column;
        EXPECT_EQ(shared.cellText(11, row, column), "") << c.name;
      }
  }
}

TEST(Editor, DeleteTheCaretRowAndTheLastRowRemovesTheTable) {
  Editor ed = loaded();
  ed.setSelectionStart(ed.cellStart(11, 1, 3));
  ASSERT_TRUE(ed.canDeleteRow());
  ASSERT_TRUE(ed.deleteRow());
  EXPECT_EQ(ed.cellText(11, 1, 1), "x");
  ed.setSelectionStart(ed.cellStart(11, 1, 1));
  ASSERT_TRUE(ed.deleteRow());
  EXPECT_EQ(ed.findTable(11), nullptr);
  EXPECT_EQ(ed.cellStart(11, 1, 1), -1);
  EXPECT_EQ(ed.document().findTable(11), nullptr);
  EXPECT_EQ(partText(ed, 0), "Hello world\r\nsecond line\r\nend\r\n");
  Editor back;
  ASSERT_TRUE(back.loadRtfText(ed.rtfText()));
  EXPECT_EQ(dumpDocument(back.document()), dumpDocument(ed.document()));
}

// Rows taken off the end of a table leave the document, the text behind the
// table and a selection there move up; put back, they give the document as
// it was.
TEST(Editor, RowsTakenOffTheEndOfATableAndPutBack) {
  Editor ed = loaded();
  const std::string whole = dumpDocument(ed.document());
  std::vector<Row> aside;
  for (int row : {0, 1, 3}) EXPECT_FALSE(ed.takeRows(11, row, aside)) << "row " << row;
  EXPECT_FALSE(ed.takeRows(99, 2, aside));
  EXPECT_FALSE(ed.appendRows(99, {}));
  EXPECT_TRUE(aside.empty());

  ASSERT_TRUE(ed.find("end", 0));
  ASSERT_EQ(ed.selectionStart(), 37);
  ASSERT_TRUE(ed.takeRows(11, 2, aside));
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside[0].cells[0].borders.bottom, 10);
  EXPECT_EQ(ed.cellStart(11, 2, 1), -1);
  EXPECT_EQ(partText(ed, 0), "Hello world\r\nsecond line\r\na\r\nbb\r\nccc\r\nend\r\n");
  EXPECT_EQ(ed.selectionStart(), 33);  // "x", "y" and their cells' ends are gone
  EXPECT_EQ(ed.selectedText(), "end");

  ASSERT_TRUE(ed.appendRows(11, std::move(aside)));
  EXPECT_EQ(dumpDocument(ed.document()), whole);
  EXPECT_EQ(ed.cellStart(11, 2, 1), 33);
  EXPECT_EQ(ed.selectionStart(), 37);
  EXPECT_EQ(ed.selectedText(), "end");
  ASSERT_TRUE(ed.appendRows(11, {}));
  EXPECT_EQ(dumpDocument(ed.document()), whole);

  // A selection inside the rows taken off ends up behind the table's last row.
  ed.setSelectionStart(ed.cellStart(11, 2, 2));
  ASSERT_TRUE(ed.takeRows(11, 2, aside));
  EXPECT_EQ(ed.selectionStart(), 33);
  EXPECT_EQ(ed.selectionLength(), 0);
  ASSERT_TRUE(ed.appendRows(11, std::exchange(aside, {})));

  // A row that holds a field stays.
  ed.setSelectionStart(ed.cellStart(11, 2, 2));
  ed.insertField("Feld");
  EXPECT_FALSE(ed.takeRows(11, 2, aside));
  EXPECT_TRUE(aside.empty());
  EXPECT_EQ(ed.cellText(11, 2, 2), "Feldy");
}

TEST(Editor, PictureAtCellStartMinusOneLandsInThatCell) {
  Editor ed = loaded();
  int p = ed.cellStart(11, 2, 2);
  ASSERT_TRUE(ed.insertPicture(dataPath("wall.bmp"), p - 1, 100, 100, 3));
  const Cell& cell = ed.document().findTable(11)->rows[1].cells[1];
  ASSERT_EQ(cell.paragraphs[0].inlines.size(), 2u);
  EXPECT_EQ(cell.paragraphs[0].inlines[0].kind, Inline::Kind::Picture);
  EXPECT_EQ(cell.paragraphs[0].inlines[0].picture->id, 3);
  EXPECT_EQ(ed.cellText(11, 2, 2), "y");
  EXPECT_EQ(ed.cellText(11, 2, 1), "x");
  EXPECT_FALSE(ed.insertPicture(dataPath("missing.bmp"), p - 1, 100, 100, 4));
  EXPECT_FALSE(ed.insertPicture(dataPath("template.rtf"), p - 1, 100, 100, 4));
}

TEST(Editor, PartsKeepTheirOwnSelection) {
  Editor ed = loaded();
  EXPECT_FALSE(ed.selectPart(3));
  EXPECT_EQ(ed.currentPart(), 0);
  ed.setSelectionStart(5);
  ASSERT_TRUE(ed.selectPart(4));  // a part the document lacks is added empty
  EXPECT_EQ(ed.selectionStart(), 0);
  ed.setSelectedText("Fuss");
  ed.selectPart(0);
  EXPECT_EQ(ed.selectionStart(), 5);
  EXPECT_EQ(partText(ed, 4), "Fuss\r\n");
}

TEST(Editor, SelectedRtfKeepsFormattingAndTableRows) {
  Editor ed = loaded();
  ASSERT_TRUE(ed.find("world", 0, 16));
  ed.setSelectionBold(1);
  ed.setSelectionStart(6);
  ed.setSelectionLength(ed.cellStart(11, 1, 2) - 6);
  Editor clip;
  ASSERT_TRUE(clip.loadRtfText(ed.selectedRtf()));
  EXPECT_EQ(partText(clip, 0), "world\r\nsecond line\r\na\r\nbb\r\nccc\r\n\r\n");
  EXPECT_NE(dumpDocument(clip.document()).find("[f0 s24 b]\"world\""), std::string::npos);
}

TEST(Editor, PageSetupAndNoOpSwitches) {
  Editor ed = loaded();
  ed.setPageWidth(11096);
  ed.setPageHeight(16438);
  for (MarginSide side : {MarginSide::Top, MarginSide::Left, MarginSide::Bottom, MarginSide::Right})
    ed.setPageMargin(side, 576);
  ed.setBuildFlags(true);
  ed.setSelectionEmphasis(true);
  const PageSetup& pg = ed.document().page;
  EXPECT_EQ(pg.width, 11096);
  EXPECT_EQ(pg.height, 16438);
  EXPECT_EQ(pg.marginTop + pg.marginLeft + pg.marginBottom + pg.marginRight, 4 * 576);
  Editor back;
  ASSERT_TRUE(back.loadRtfText(ed.rtfText()));
  EXPECT_EQ(back.document().page, pg);
}

}  // namespace
}  // namespace kav::textdoc::test
