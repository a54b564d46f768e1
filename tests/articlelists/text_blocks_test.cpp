// The text-block tables: the rows of one article in ID order through the one
// record, flags that count any non-zero value, columns a table lacks, and the
// handle given back on every path.

#include <gtest/gtest.h>

#include "program/lists/frame/text_blocks.h"
#include "tests/articlelists/article_project.h"

namespace kav::articlelists {
namespace {

using testing::ArticleProject;
using walllists::PrintTextRow;
using walllists::printTextRow;
using walllists::readTextBlock;
using walllists::TextBlockTable;

// Each test runs against the article project. nextHandle and read check two things: that
// readTextBlock gives back the database handle it took, and that it reports rows in the order and
// with the count it returns.
class TextBlocks : public ArticleProject {
 protected:
  // The handle the server gives out next; a block that gave its handle back
  // leaves this number free.
  int32_t nextHandle() {
    const automation::AutoRef& s = program::app().DBServer;
    // The probe announces a handle and deletes it at once, so it holds none itself. A test takes
    // this number before and after a read: an equal number shows the read released its handle too.
    int32_t h = s.call("Anounce").toInt();
    s.call("DeleteHandle", {h});
    return h;
  }
  // A copy of the row as it stands in each callback. printTextRow() is a single shared record that
  // the next row overwrites, so it must be copied while it is current.
  struct Seen {
    int i, n;
    std::string text;
    int32_t typ;
    bool bold, tab;
    int16_t rows, border;
  };
  std::vector<Seen> read(TextBlockTable table, int32_t article) {
    std::vector<Seen> seen;
    int prepared = 0;
    walllists::TextBlockReader reader;
    // prepare must come once per row, with indices 0, 1, 2 … in turn; a skipped or repeated index
    // fails here.
    reader.prepare = [&](int i) { EXPECT_EQ(i, prepared++); };
    reader.row = [&](int i, int n) {
      const PrintTextRow& r = printTextRow();
      seen.push_back({i, n, r.Text, r.Typ, r.Fett, r.IsTab, r.Zeilenanzahl, r.ZellenRahmenbreiteUnten});
    };
    // The empty braces pass a default TextBlockColumns; AColumnTheTableLacksKeepsTheRecordsValue
    // passes a changed one.
    const int count = readTextBlock(table, article, reader, {});
    EXPECT_EQ(count, static_cast<int>(seen.size()));
    return seen;
  }
};

TEST_F(TextBlocks, QueriesOfTheFourTables) {
  EXPECT_EQ(walllists::textBlockQuery(TextBlockTable::DruckMTexteKurz, 4711),
            "SELECT * FROM DruckMTexteKurz WHERE ArtikelID = 4711 ORDER by ID");
  EXPECT_EQ(walllists::textBlockQuery(TextBlockTable::DruckATexteKurz, -3),
            "SELECT * FROM DruckATexteKurz WHERE ArtikelID = -3 ORDER by ID");
  EXPECT_EQ(walllists::textBlockQuery(TextBlockTable::DruckATexteLang, 0),
            "SELECT * FROM DruckATexteLang WHERE ArtikelID = 0 ORDER by ID");
  EXPECT_EQ(walllists::textBlockQuery(TextBlockTable::DruckKTexteKurz, 12),
            "SELECT * FROM DruckKTexteKurz WHERE ArtikelID = 12 ORDER by ID");
}

TEST_F(TextBlocks, RowsInIdOrderWithEveryNonZeroFlagTrue) {
  // The IDs are inserted as 7, 3, 5, so reading them back as 3, 5, 7 can only come from ORDER by
  // ID. IsTab 2 and Fett -1 check that any non-zero flag reads as true, not only 1.
  dialogSql(R"(INSERT INTO DruckKTexteKurz (ID, ArtikelID, Typ, Text, IsTab, Fett, Zeilenanzahl,
      ZellenRahmenbreiteUnten) VALUES (7, 900, 5, 'sieben', 1, 1, 0, 2), (3, 900, 3, 'drei', 0, 0, 4, 0),
      (5, 900, 4, 'fünf', 2, -1, 0, 1))");
  const int32_t free = nextHandle();
  std::vector<Seen> rows = read(TextBlockTable::DruckKTexteKurz, 900);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "drei");
  EXPECT_EQ(rows[1].text, "fünf");
  EXPECT_EQ(rows[2].text, "sieben");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i].i, i);
    // n is the block's row count, the same 3 in every call.
    EXPECT_EQ(rows[i].n, 3);
  }
  EXPECT_EQ(rows[0].typ, 3);
  EXPECT_FALSE(rows[0].bold);
  EXPECT_EQ(rows[0].rows, 4);
  EXPECT_TRUE(rows[1].bold);
  EXPECT_TRUE(rows[1].tab);
  EXPECT_TRUE(rows[2].bold);
  EXPECT_TRUE(rows[2].tab);
  EXPECT_EQ(rows[2].border, 2);
  EXPECT_EQ(nextHandle(), free);
}

// An empty block, a failing query and a missing server each give no rows. Only the first two can
// check the handle, since nextHandle needs the server.
TEST_F(TextBlocks, NoBlockStillGivesTheHandleBack) {
  const int32_t free = nextHandle();
  EXPECT_TRUE(read(TextBlockTable::DruckATexteKurz, 999).empty());
  EXPECT_EQ(nextHandle(), free);
  // A table the database lacks: the query fails.
  dialogSql("DROP TABLE DruckMTexteKurz");
  EXPECT_TRUE(read(TextBlockTable::DruckMTexteKurz, 4711).empty());
  EXPECT_EQ(nextHandle(), free);
  // No server: no block.
  program::app().DBServer = automation::AutoRef();
  EXPECT_TRUE(read(TextBlockTable::DruckATexteKurz, 4711).empty());
}

TEST_F(TextBlocks, AColumnTheTableLacksKeepsTheRecordsValue) {
  dialogSql(R"(CREATE TABLE Schmal (ID INTEGER, ArtikelID INTEGER, Typ INTEGER, Text LONGTEXT COLLATE NOCASE);
      INSERT INTO Schmal VALUES (1, 5, 2, 'schmal'))");
  // Schmal has no Fett, Zeilenanzahl or bNeueBreite columns. The first two keep the values set
  // here, while bNeueBreite is reset anyway.
  printTextRow().Fett = true;
  printTextRow().Zeilenanzahl = 6;
  printTextRow().bNeueBreite = true;
  int calls = 0;
  walllists::TextBlockReader reader;
  reader.row = [&](int, int) { ++calls; };
  EXPECT_EQ(readTextBlock("SELECT * FROM Schmal WHERE ArtikelID = 5 ORDER by ID", reader, {}), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(printTextRow().Text, "schmal");
  EXPECT_EQ(printTextRow().Typ, 2);
  EXPECT_TRUE(printTextRow().Fett);
  EXPECT_EQ(printTextRow().Zeilenanzahl, 6);
  // bNeueBreite is cleared before every row.
  EXPECT_FALSE(printTextRow().bNeueBreite);

  // The KELVARO reading keeps bNeueBreite and fills it from IsTab.
  dialogSql(R"(CREATE TABLE Breit (ID INTEGER, ProduktID INTEGER, Typ INTEGER, Text LONGTEXT COLLATE NOCASE,
      IsTab SMALLINT, bNeueBreite SMALLINT); INSERT INTO Breit VALUES (1, 5, 2, 'breit', -1, 0))");
  // newWidthFromIsTab fills bNeueBreite from IsTab, which is -1 (so true) in Breit. bottomBorder
  // false leaves ZellenRahmenbreiteUnten at the 3 set before the read.
  walllists::TextBlockColumns kelvaro;
  kelvaro.bottomBorder = false;
  kelvaro.newWidthFromIsTab = true;
  printTextRow().ZellenRahmenbreiteUnten = 3;
  EXPECT_EQ(readTextBlock("SELECT * FROM Breit WHERE ProduktID = 5", reader, kelvaro), 1);
  EXPECT_TRUE(printTextRow().bNeueBreite);
  EXPECT_EQ(printTextRow().ZellenRahmenbreiteUnten, 3);
}

}  // namespace
}  // namespace kav::articlelists
