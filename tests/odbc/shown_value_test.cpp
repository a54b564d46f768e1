// kav_shown: a value of a column of numbers as the SQLite ODBC driver
// would show it, and the exact text of a real its 15 digits do not hold.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/odbc/shown_value.h"
#include "platform/odbc/unheld_reals.h"

namespace kav::odbc {
namespace {

// Every read goes through one prepared statement with ?1 in four places, so SQLite's own cast to
// text, kav_shown, kav_unheld_reals and the type of kav_shown's result all see the same bound
// value.
class ShownValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both functions are registered before the connection opens; the prepare below names them and
    // would fail if the new connection did not have them.
    registerUnheldRealsFunction();
    registerShownValueFunction();
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db_,
                                 "SELECT CAST(?1 AS TEXT), kav_shown(?1), kav_unheld_reals(?1), typeof(kav_shown(?1))",
                                 -1, &statement_, nullptr),
              SQLITE_OK);
  }
  void TearDown() override {
    sqlite3_finalize(statement_);
    sqlite3_close(db_);
  }

  // When readShownValue cannot take raw apart, shown holds raw whole and exact stays empty, as it
  // does for a value with no exact text.
  struct Read {
    std::string sqlite;  // SQLite's own text of the value
    std::string raw;     // kav_shown's value
    std::string shown;   // kav_shown's text taken apart
    std::optional<std::string> exact;
    std::optional<std::string> unheld;  // kav_unheld_reals's text
    std::string type;
  };
  // NULL becomes nullopt. Any other value is read as bytes with its explicit length, so a mark
  // byte or an embedded NUL is kept. A null pointer for a zero-length value gives an empty string.
  static std::optional<std::string> column(sqlite3_stmt* s, int c) {
    if (sqlite3_column_type(s, c) == SQLITE_NULL) return std::nullopt;
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, c));
    return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, c)));
  }
  template <typename Bind>
  Read read(Bind bind) {
    // SQLite refuses to bind to a statement that has already stepped until it is reset, so the
    // reset must come before bind.
    sqlite3_reset(statement_);
    bind(statement_);
    Read r;
    // A failed step records the failure and returns a Read with empty fields, so the caller's
    // comparisons fail visibly and do not crash.
    if (sqlite3_step(statement_) != SQLITE_ROW) {
      ADD_FAILURE() << sqlite3_errmsg(db_);
      return r;
    }
    r.sqlite = column(statement_, 0).value_or("(null)");
    const std::string marked = column(statement_, 1).value_or("(null)");
    r.raw = marked;
    if (std::optional<ShownValue> taken = readShownValue(marked)) {
      r.shown = taken->shown;
      r.exact = taken->exact;
    } else {
      r.shown = marked;
    }
    r.unheld = column(statement_, 2);
    r.type = column(statement_, 3).value_or("");
    return r;
  }
  Read real(double v) {
    return read([v](sqlite3_stmt* s) { sqlite3_bind_double(s, 1, v); });
  }

  // Every real shows SQLite's text, and beside it exactly what
  // kav_unheld_reals gives for it.
  void expectShownAsSqlite(double v) {
    const Read r = real(v);
    // Comparing shown with CAST AS TEXT keeps the visible part of kav_shown equal to SQLite's
    // text. Comparing exact with unheld means that both are empty wherever 15 digits hold the
    // real, and that both give the same text otherwise.
    ASSERT_EQ(r.shown, r.sqlite) << "value " << std::hexfloat << v;
    ASSERT_EQ(r.exact, r.unheld) << "value " << std::hexfloat << v;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

TEST_F(ShownValueTest, ARealShowsSqlitesTextAndBesideItWhatItsDigitsDoNotHold) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.5,
                           1.25,
                           -2.75,
                           0.1,
                           0.3,
                           0.1 + 0.2,
                           1.0 / 3,
                           12.34 * 1.1,
                           1e-4,
                           0.00012,
                           9.999e-5,
                           1e-5,
                           -2.5e-05,
                           99999999999999.9,
                           123456789012345.0,
                           999999999999999.0,
                           1e15,
                           1.5e20,
                           12345678901234.5,
                           1234567890123456.0,
                           9007199254740993.0,
                           1.0000000000000002,
                           0.10000000149011612,
                           2958465.99999999,
                           1e22,
                           1e23,
                           1e300,
                           4.94065645841247e-324,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  // For example, 0.1 + 0.2 shows "0.3" and carries "0.30000000000000004" beside it. A real comes
  // back as text, so 1.0 has type "text".
  for (double v : values) expectShownAsSqlite(v);
  EXPECT_EQ(real(1.0).shown, "1.0");
  EXPECT_EQ(real(0.1 + 0.2).shown, "0.3");
  EXPECT_EQ(real(0.1 + 0.2).exact, "0.30000000000000004");
  EXPECT_EQ(real(1.5e20).shown, "1.5e+20");
  EXPECT_EQ(real(1.0).type, "text");
}

// Reals of every size and of every number of digits, drawn from one seed.
TEST_F(ShownValueTest, EveryRealDrawnShowsSqlitesText) {
  // A fixed seed makes a failing value appear again on the next run, and the trace prints the seed
  // with the failure.
  const uint32_t seed = 20261216;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 random(seed);
  for (int i = 0; i < 200000; ++i) {
    double v = 0;
    switch (i % 4) {
      case 0: {  // any bits
        const uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        // Only random bits can form a NaN, which is skipped. Infinities can still come from this
        // case.
        if (std::isnan(v)) continue;
        break;
      }
      case 1:  // a decimal of 1 to 17 digits with 0 to 8 after the point
        // The divisor is 10 to a power from 0 to 8; for example, 12345 / 10^2 gives 123.45.
        v = static_cast<double>(random() % 100000000000000000ULL) / std::pow(10.0, static_cast<double>(random() % 9));
        break;
      case 2:  // a price times a quantity
        // A price of up to 999.99 is multiplied by a quantity of up to 99.9 in steps of 0.1.
        v = static_cast<double>(random() % 100000) / 100 * (static_cast<double>(random() % 1000) / 10);
        break;
      default:  // any magnitude from 1e-8 to 1e17
        // A whole number below 2^53 is scaled by a power of two from 2^-80 to 2^29.
        v = std::ldexp(static_cast<double>(random() % (1ULL << 53)), static_cast<int>(random() % 110) - 80);
        break;
    }
    // A separate draw sets the sign, so each kind of value is also tested negative.
    if (random() % 2) v = -v;
    expectShownAsSqlite(v);
  }
}

// Whole numbers, NULL, texts and blobs are given as they are; a text that
// holds the mark is marked itself, and taken apart comes back.
TEST_F(ShownValueTest, OtherValuesComeBackAsTheyAre) {
  // INT64_MIN keeps SQLite's integer type, and its text is the same as SQLite's.
  const Read whole = read([](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, INT64_MIN); });
  EXPECT_EQ(whole.shown, whole.sqlite);
  EXPECT_EQ(whole.type, "integer");
  EXPECT_EQ(read([](sqlite3_stmt* s) { sqlite3_bind_null(s, 1); }).type, "null");
  const std::string mark(1, kExactMark);
  // These include texts that hold the mark alone, at either end, or between two reals. Each must
  // come back whole with no exact part, so a text that only looks marked is never split.
  for (const std::string& text : {std::string("12,50"), std::string(), mark, "1.0" + mark + "1.0000000000000002",
                                  mark + "x", "x" + mark}) {
    const Read t = read([&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, text.data(), int(text.size()), SQLITE_TRANSIENT); });
    EXPECT_EQ(t.shown, text);
    EXPECT_EQ(t.exact, std::nullopt);
    EXPECT_EQ(t.type, "text");
    // For a blob, raw is compared, so its bytes, including any mark, come back unchanged with type
    // "blob".
    const Read b = read([&](sqlite3_stmt* s) { sqlite3_bind_blob(s, 1, text.data(), int(text.size()), SQLITE_TRANSIENT); });
    EXPECT_EQ(b.raw, text);
    EXPECT_EQ(b.type, "blob");
  }
}

}  // namespace
}  // namespace kav::odbc
