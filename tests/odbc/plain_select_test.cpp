#include "platform/odbc/plain_select.h"

#include <gtest/gtest.h>

#include "platform/base/select_words.h"

namespace kav::odbc {
namespace {

// Which statements read records of one table by their text, and what each
// selected column is: "<column>=<label>", "*" for all columns.
TEST(PlainSelect, ReadsOnlyWhatNamesColumnsOfOneTable) {
  struct Case {
    const char* sql;
    const char* table;  // nullptr: no plain select
    const char* items = "";
  } cases[] = {
      {"SELECT * FROM T", "T", "*"},
      {"select Nr, Name from T where Nr > 1 order by Name limit 5;", "T", "Nr=Nr Name=Name"},
      {"SELECT Nr, Kurztext AS Name FROM Artikel ORDER BY Nr", "Artikel", "Nr=Nr Kurztext=Name"},
      {"SELECT a.Nr, a.Name Bez FROM T a WHERE a.Nr IN (SELECT Nr FROM U UNION SELECT 1)", "T", "Nr=Nr Name=Bez"},
      {"SELECT T.*, \"Preis \"\"alt\"\"\", [Name] FROM \"T\"", "T", "* Preis \"alt\"=Preis \"alt\" Name=Name"},
      {"SELECT Nr /* don't */ FROM T -- it's\n WHERE Name = 'a -- b'", "T", "Nr=Nr"},
      // Rows of several tables, of groups or of a compound.
      {"SELECT Nr, Name FROM T /* don't */ UNION ALL SELECT Nr, Name FROM A", nullptr},
      {"SELECT Nr FROM T WHERE Name = 'x' UNION SELECT Nr FROM A", nullptr},
      {"SELECT a.Nr, b.Name FROM T a, T b WHERE b.Nr = a.Vorg", nullptr},
      {"SELECT a.Nr FROM T a JOIN T b ON b.Nr = a.Vorg", nullptr},
      {"SELECT a.Nr FROM T a NATURAL JOIN U", nullptr},
      {"SELECT DISTINCT Name FROM T", nullptr},
      {"SELECT Name FROM T GROUP BY Name", nullptr},
      {"SELECT Nr FROM (SELECT Nr FROM T)", nullptr},
      {"SELECT Nr FROM main.T", nullptr},
      {"WITH x AS (SELECT 1) SELECT * FROM T", nullptr},
      {"SELECT * FROM T; DELETE FROM T", nullptr},
      // Items that are no bare column.
      {"SELECT Nr, Preis * 2 AS Doppelt FROM T", nullptr},
      {"SELECT count(*) FROM T", nullptr},
      {"SELECT 'Nr' FROM T", nullptr},
      {"SELECT NULL AS Name FROM T", nullptr},
      {"SELECT b.Nr FROM T a", nullptr},
      // Texts some database reads otherwise.
      {"SELECT Nr FROM T WHERE Name = 'a\\' UNION SELECT 1 --'", nullptr},
      {"SELECT Nr FROM T # comment", nullptr},
      {"SELECT Nr FROM T /* a /* b */ UNION SELECT 1 */", nullptr},
      {"SELECT Nr FROM T WHERE Name = 'open", nullptr},
      {"SELECT Nr FROM T WHERE {fn UCASE(Name)} = 'A'", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<PlainSelect> select = readPlainSelect(c.sql);
    ASSERT_EQ(select.has_value(), c.table != nullptr) << c.sql;
    if (!select) continue;
    EXPECT_EQ(select->table, c.table) << c.sql;
    std::string items;
    for (const PlainSelect::Item& item : select->items)
      items += (items.empty() ? "" : " ") + (item.allColumns ? std::string("*") : item.column + "=" + item.label);
    EXPECT_EQ(items, c.items) << c.sql;
    const std::string_view from = std::string_view(c.sql).substr(select->endOfList, 4);
    EXPECT_TRUE(from == "FROM" || from == "from") << c.sql;
  }
}

// Where the table's name (or its own name) ends, where the text after it
// starts, and whether the rows are ordered.
TEST(PlainSelect, TellsWhatFollowsTheTable) {
  struct Case {
    const char* sql;
    const char* upToTable;
    const char* after;
    bool ordered;
  } cases[] = {
      {"SELECT * FROM T", "SELECT * FROM T", "", false},
      {"select Nr, Name from T where Nr > 1 order by Name limit 5;", "select Nr, Name from T",
       "where Nr > 1 order by Name limit 5;", true},
      {"SELECT a.Nr FROM T AS a WHERE a.Nr IN (SELECT Nr FROM U ORDER BY Nr)", "SELECT a.Nr FROM T AS a",
       "WHERE a.Nr IN (SELECT Nr FROM U ORDER BY Nr)", false},
      {"SELECT Nr FROM \"T\" /* ORDER BY */ LIMIT 3", "SELECT Nr FROM \"T\"", "LIMIT 3", false},
      {"SELECT * FROM T x -- all of it", "SELECT * FROM T x", "", false},
  };
  for (const Case& c : cases) {
    std::optional<PlainSelect> select = readPlainSelect(c.sql);
    ASSERT_TRUE(select) << c.sql;
    EXPECT_EQ(std::string_view(c.sql).substr(0, select->endOfTable), c.upToTable) << c.sql;
    EXPECT_EQ(std::string_view(c.sql).substr(select->afterTable), c.after) << c.sql;
    EXPECT_EQ(select->ordered, c.ordered) << c.sql;
  }
}

// The word scanner of the Access layer reads comments and quoted names as
// the database does.
TEST(PlainSelect, WordsInCommentsAndQuotedNamesDoNotCount) {
  EXPECT_FALSE(selectReadsOneTable("SELECT Nr, Name FROM T /* don't */ UNION ALL SELECT Nr, Name FROM A"));
  EXPECT_FALSE(selectReadsOneTable("SELECT Nr FROM T -- it's\nUNION SELECT 1"));
  EXPECT_TRUE(selectReadsOneTable("SELECT [Group], \"Union\" FROM T /* UNION */ WHERE x = 'JOIN'"));
  EXPECT_TRUE(selectReadsOneTable("SELECT Gruppe_Union FROM T"));
  EXPECT_FALSE(selectReadsOneTable("UPDATE T SET a = 1"));
}

// Which texts show every column of the one table they read, by their
// words alone: "*" or "<name>.*" among their columns, and nothing but the
// table after FROM.
TEST(PlainSelect, WordsTellWhoseEveryColumnEachRowShows) {
  struct Case {
    const char* sql;
    bool oneTable;
    const char* everyColumnOf;
  } cases[] = {
      {"SELECT * FROM T", true, "T"},
      {"SELECT T.*, Name FROM T WHERE Nr > 1 ORDER BY Name", true, "T"},
      {"select *, (select count(*) from U) as n from \"Tab\" x order by 1;", true, "Tab"},
      {"SELECT x.* FROM T AS x LIMIT 3", true, "T"},
      {"SELECT Nr * 2 AS Doppelt, Name FROM T", true, ""},
      {"SELECT count(*) FROM T", true, ""},
      {"SELECT Nr, Name FROM T", true, ""},
      {"SELECT * FROM (SELECT Nr FROM T)", true, ""},
      {"SELECT * FROM main.T", true, ""},
      {"SELECT * FROM \"a\"\"b\"", true, ""},
      {"SELECT * FROM T, U", true, ""},
      {"SELECT * FROM T INDEXED BY i", true, ""},
      {"SELECT * FROM pragma_table_info('T')", true, ""},
      {"SELECT * FROM T UNION SELECT * FROM U", false, ""},
      {"SELECT * FROM T /* JOIN */ NATURAL JOIN U", false, ""},
  };
  for (const Case& c : cases) {
    const SelectWords words = readSelectWords(c.sql);
    EXPECT_EQ(words.oneTable, c.oneTable) << c.sql;
    EXPECT_EQ(words.everyColumnOf, c.everyColumnOf) << c.sql;
  }
}

}  // namespace
}  // namespace kav::odbc
