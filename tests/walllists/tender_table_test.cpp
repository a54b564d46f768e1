// The list table as the blocks write it: the rows a block inserts ahead of
// what it writes wait below, out of the document while the pages are
// counted, and the list comes out as if they had stayed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/tender_table.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using testing::DemoProject;

// The list table (11) with its first row and a row of the template below
// it, then the text behind the table.
const char* const kTemplate =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838\\margt1000\\margb1000"
    "\\trowd\\cellx1000\\cellx7000\\cellx9000\\intbl 11\\cell\\cell\\cell\\row"
    "\\trowd\\cellx1000\\cellx7000\\cellx9000\\intbl\\cell \\'dcbertrag\\cell\\cell\\row"
    "\\pard Ende\\par}";
// The same with a page number in the row below the list.
const char* const kTemplateWithField =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838\\margt1000\\margb1000"
    "\\trowd\\cellx1000\\cellx7000\\cellx9000\\intbl 11\\cell\\cell\\cell\\row"
    "\\trowd\\cellx1000\\cellx7000\\cellx9000\\intbl\\cell \\'dcbertrag\\cell Seite "
    "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\cell\\row"
    "\\pard Ende\\par}";

int rowsOf(const textdoc::Editor& doc) {
  return static_cast<int>(doc.document().findTable(11)->rows.size());
}

// An article block: three rows inserted below the row, the text into the
// first of them, which gets the block's widths.
void article(TenderTable& t, int& row, const std::string& text) {
  t.caretTo(row, 1);
  t.insertRows(3);
  ++row;
  t.setWidth(row, 2, 5200);
  t.setWidth(row, 3, 2800);
  t.caretTo(row, 2);
  t.setCell(row, 2, text);
  t.blockWritten();
}

// A sum block: three rows inserted, five lines written, the last two into
// rows that the article block before it inserted.
void sums(TenderTable& t, int& row) {
  t.caretTo(row, 2);
  t.insertRows(3);
  ++row;
  const int first = row;
  for (int line = 1; line <= 5; ++line) t.setCell(first + line - 1, 3, "Summe " + std::to_string(line));
  row = first + 4;
  t.copyWidths(first, row);
  t.caretTo(row, 2);
  t.insertRows(1);
  ++row;
}

struct Built {
  std::string dump;
  std::string last;  // the text of the table's last row
  int mostRows = 0;  // the most rows the list table held between walls
};

Built build(const std::function<void(TenderTable&, int&, int)>& wall, bool rowsAside, const char* text = kTemplate) {
  textdoc::Editor doc;
  EXPECT_TRUE(doc.loadRtfText(text, [](int n) { return static_cast<int16_t>(n + 32779); }));
  BuildHost host;
  Built built;
  TenderTable t(doc, host);
  t.keepTemplateRowsBelow();
  if (rowsAside) t.keepRowsAheadAside();
  int row = 1;
  for (int w = 1; w <= 30; ++w) {
    wall(t, row, w);
    t.blockWritten();
    built.mostRows = std::max(built.mostRows, rowsOf(doc));
  }
  t.putRowsBack();
  dropTrailingEmptyRows(doc, t.table);
  built.dump = textdoc::dumpDocument(doc.document());
  built.last = doc.cellText(11, rowsOf(doc), 2);
  return built;
}

class TenderTableRows : public DemoProject {};

TEST_F(TenderTableRows, AListWrittenWithItsRowsAheadAsideIsTheListWrittenWithThem) {
  setMainText("TabellenID", "11");
  const std::string picture = std::string(std::getenv("KAV_SOURCE_DIR")) + "/tests/textdoc/data/wall.bmp";
  using Wall = std::function<void(TenderTable&, int&, int)>;
  const Wall articlesAndSums = [](TenderTable& t, int& row, int w) {
    for (int a = 1; a <= 3; ++a) article(t, row, "Artikel " + std::to_string(w) + "." + std::to_string(a));
    sums(t, row);
  };
  const Wall deleted = [](TenderTable& t, int& row, int w) {
    article(t, row, "Artikel " + std::to_string(w));
    // The caret stays where the row was: in the row below it.
    t.caretTo(row, 2);
    t.doc.deleteRow();
    t.doc.insertRows(2, 2);
    t.setCell(row + 1, 2, "nach dem L\xc3\xb6schen");
    ++row;
  };
  const Wall farBelow = [](TenderTable& t, int& row, int w) {
    article(t, row, "Artikel " + std::to_string(w));
    article(t, row, "Artikel " + std::to_string(w) + "b");
    t.setCell(row + 12, 2, "weit unten " + std::to_string(w));
    sums(t, row);
  };
  const Wall pictured = [&picture](TenderTable& t, int& row, int w) {
    article(t, row, "Wand " + std::to_string(w));
    ASSERT_TRUE(t.doc.insertPicture(picture, t.cellStart(row + 1, 3) - 1, 100, 100, w));
  };
  const Wall bold = [](TenderTable& t, int& row, int w) {
    article(t, row, "Artikel " + std::to_string(w));
    t.setBoldCell(row + 1, 3, "fett " + std::to_string(w));
    ++row;
  };
  const std::pair<const char*, Wall> cases[] = {
      {"articles and sums", articlesAndSums},
      {"a row deleted at the caret", deleted},
      {"a cell far below the caret", farBelow},
      {"a wall picture at the start of a cell", pictured},
      {"bold text found from the caret", bold},
      {"all of them", [&](TenderTable& t, int& row, int w) {
         for (const Wall* wall : {&articlesAndSums, &deleted, &farBelow, &pictured, &bold}) (*wall)(t, row, w);
       }},
  };
  for (const auto& [name, wall] : cases) {
    SCOPED_TRACE(name);
    const Built with = build(wall, false), aside = build(wall, true);
    EXPECT_EQ(aside.dump, with.dump);
    EXPECT_EQ(aside.last, "\xc3\x9c" "bertrag") << "the template's row stays below the list";
    EXPECT_LT(aside.mostRows, with.mostRows) << "rows went aside";
  }
  // The text component keeps rows that hold fields: below such a row the
  // rows stay, and the list is the same.
  const Wall& all = cases[std::size(cases) - 1].second;
  const Built with = build(all, false, kTemplateWithField), aside = build(all, true, kTemplateWithField);
  EXPECT_EQ(aside.dump, with.dump);
  EXPECT_EQ(aside.mostRows, with.mostRows);
}

// A wall's number or name set smaller for its column changes its row alone:
// the positions of the rows above it stay worked out, so that a list of
// thousands of walls does not work them out again for every wall.
TEST_F(TenderTableRows, AWordSetSmallerForItsColumnChangesItsRowAlone) {
  setMainText("TabellenID", "11");
  struct Changes : textdoc::Editor::DocumentCache {
    std::vector<int> rows;  // from 0, as the editor tells them
    int all = 0;
    void changedFrom(int, size_t, int row) override { rows.push_back(row); }
    void changedAll() override { ++all; }
  };
  textdoc::Editor doc;
  ASSERT_TRUE(doc.loadRtfText(kTemplate, [](int n) { return static_cast<int16_t>(n + 32779); }));
  BuildHost host;
  TenderTable t(doc, host);
  t.keepTemplateRowsBelow();
  int row = 1;
  for (int a = 1; a <= 20; ++a) article(t, row, "Artikel " + std::to_string(a));
  t.setCell(row, 1, "Untergeschossdusche");
  auto cache = std::make_unique<Changes>();
  Changes& changes = *cache;
  doc.setCache(std::move(cache));
  t.fitWordsToColumn(row, 1);
  EXPECT_EQ(changes.all, 0) << "every position dropped";
  EXPECT_EQ(changes.rows, std::vector<int>{row - 1});
  const textdoc::Cell& cell = doc.findTable(11)->rows[static_cast<size_t>(row - 1)].cells[0];
  EXPECT_LT(cell.paragraphs.front().inlines.front().format.halfPoints, 18) << "set smaller";
  EXPECT_EQ(doc.cellText(11, row, 1), "Untergeschossdusche");
  // The positions are those worked out anew from the start.
  std::vector<int> starts;
  for (int r = 1; r <= rowsOf(doc); ++r) starts.push_back(doc.cellStart(11, r, 2));
  doc.document();  // drops every position
  for (int r = 1; r <= rowsOf(doc); ++r) EXPECT_EQ(doc.cellStart(11, r, 2), starts[static_cast<size_t>(r - 1)]) << r;
}

}  // namespace
}  // namespace kav::walllists
