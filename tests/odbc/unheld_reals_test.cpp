// kav_unheld_reals: the reals SQLite's 15 digits do not hold, as the
// connections of this process have it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/odbc/unheld_reals.h"

namespace kav::odbc {
namespace {

class UnheldRealsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerUnheldRealsFunction();
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
  }
  void TearDown() override { sqlite3_close(db_); }

  // The first column of `sql`'s one row as text, the value bound as ?1 and ?2.
  std::string text(const std::string& sql, double first, double second = 0) {
    sqlite3_stmt* statement = nullptr;
    std::string result = "(failed)";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_double(statement, 1, first);
      sqlite3_bind_double(statement, 2, second);
      if (sqlite3_step(statement) == SQLITE_ROW)
        result = sqlite3_column_type(statement, 0) == SQLITE_NULL
                     ? "(null)"
                     : reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return result;
  }

  sqlite3* db_ = nullptr;
};

// Each real is unheld exactly where SQLite's own 15-digit text reads back
// as another number, and then its text reads back as it.
TEST_F(UnheldRealsTest, TellsTheRealsFifteenDigitsDoNotHold) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           0.1,
                           0.3,
                           0.1 + 0.2,
                           1.0 / 3,
                           1.25,
                           -2.5e-05,
                           1e-05,
                           1.5e20,
                           1.0000000000000002,
                           0.10000000149011612,
                           123456789012345.0,
                           12345678901234.5,
                           1234567890123456.0,
                           9007199254740993.0,
                           1e22,
                           1e23,
                           1.23456789012345e-30,
                           1.234567890123456e-30,
                           4.94065645841247e-324,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::min()};
  for (double value : values) {
    SCOPED_TRACE(value);
    const std::string sqliteHolds = text("SELECT CAST(CAST(?1 AS TEXT) AS REAL) = ?1", value);
    const std::string unheld = text(std::string("SELECT ") + kUnheldRealsFunction + "(?1)", value);
    EXPECT_EQ(unheld == "(null)", sqliteHolds == "1") << unheld;
    if (unheld == "(null)") continue;
    double read = 0;
    EXPECT_EQ(std::from_chars(unheld.data(), unheld.data() + unheld.size(), read).ptr, unheld.data() + unheld.size());
    EXPECT_EQ(read, value);
  }
}

// One text for several values, a place for each, or NULL where none is an
// unheld real; whole numbers, texts, blobs and NULL are given out by the
// driver as they are stored.
TEST_F(UnheldRealsTest, GivesOnePlaceForEachValue) {
  const std::string call = std::string("SELECT ") + kUnheldRealsFunction;
  EXPECT_EQ(text(call + "(?1, ?2)", 1.0, 2.5), "(null)");
  EXPECT_EQ(text(call + "(?1, ?2)", 1.0, 1.0000000000000002), ",1.0000000000000002");
  EXPECT_EQ(text(call + "(?1, ?2)", 1.0000000000000002, 1.0), "1.0000000000000002,");
  EXPECT_EQ(text(call + "(?1, 'x', X'00', NULL, 3)", 0.30000000000000004), "0.30000000000000004,,,,");
  EXPECT_EQ(text(call + "('1.0000000000000002', 1)", 0), "(null)");
  EXPECT_EQ(text(call + "()", 0), "(null)");
}

}  // namespace
}  // namespace kav::odbc
