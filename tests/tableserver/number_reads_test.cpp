// Every number a column of the column table's types holds reads as that
// number through every typed getter, against what SQLite itself holds: on
// both builds, and in the full build through ODBC as on the Access back end.
// Dates stored as numbers, the largest double and the infinities read alike
// through both back ends.

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/ui/recording_ui.h"
#include "tests/tableserver/builds.h"
#include "tests/tableserver/fixture.h"
#include "tests/tableserver/odbc_fixture.h"

namespace kav::tableserver::testing {
namespace {

// A value as SQLite holds it: its number, and its integer where it holds one.
struct Held {
  double number = 0;
  std::optional<int64_t> integer;
};

// Column `v` of table N, row by row, as SQLite holds it.
std::vector<Held> heldBySqlite(const std::string& path) {
  std::vector<Held> held;
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT v FROM N ORDER BY ID", -1, &stmt, nullptr), SQLITE_OK);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    Held h;
    h.number = sqlite3_column_double(stmt, 0);
    if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) h.integer = sqlite3_column_int64(stmt, 0);
    held.push_back(h);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return held;
}

// What the 32-bit getters read: the number cut toward zero; none (0) beyond 32 bits.
int32_t longOf(const Held& h) {
  if (h.integer) return *h.integer >= INT32_MIN && *h.integer <= INT32_MAX ? static_cast<int32_t>(*h.integer) : 0;
  const double whole = std::trunc(h.number);
  return whole >= INT32_MIN && whole <= INT32_MAX ? static_cast<int32_t>(whole) : 0;
}

// A field's text as a number, written with "." or as the regional settings
// write it ("12,5", a currency amount on the Access back end).
std::optional<double> numberOfText(const std::string& text) {
  if (std::optional<double> plain = wholeNumber(text)) return plain;
  return RegionalSettings::current().parseNumber(text);
}

class NumberReadsTest : public ::testing::TestWithParam<Build> {
 protected:
  NumberReadsTest() : ui_scope_(ui_) {
    if (GetParam().full) DataSources::instance();
  }
  void TearDown() override { server_.reset(); }

  // The back ends of the build: Access, and ODBC in the full build.
  std::vector<bool> backEnds() const { return GetParam().full ? std::vector<bool>{false, true} : std::vector<bool>{false}; }
  // The SQLite file both back ends read: the ODBC data source's in the full build.
  std::string database() { return GetParam().full ? DataSources::instance().database(1) : folder_.file("zahlen.mdb"); }
  int open(bool odbc, const std::string& table) {
    const int h = server_.call("Anounce").toInt();
    automation::CallResult r = odbc ? server_.tryCall("OpenODBC", {h, "kavts1", "", "", false, false, table, false})
                                    : openSource(server_, GetParam(), h, database(), table, "MDB");
    EXPECT_TRUE(r.value.toBool()) << table << " " << r.description;
    return h;
  }
  automation::Variant get(const char* member, int h, const char* field) { return server_.call(member, {h, field}); }
  std::string text(int h, const char* field) { return server_.call("GetFieldChar", {h, field, true}).toString(); }

  TempFolder folder_;
  ui::RecordingUi ui_;
  ui::ScopedHostUi ui_scope_;
  automation::AutoRef server_ = automation::CreateObject(GetParam().progId);
};

// Each declared type with the numbers such a column holds, among them some
// beyond 32 bits, which have no 32-bit reading.
TEST_P(NumberReadsTest, EveryDeclaredTypeReadsTheNumberItHolds) {
  const std::vector<std::string> whole = {"7", "-70000", "2147483647", "-2147483648", "2147483648", "5000000000",
                                          "-9223372036854775808"};
  const std::vector<std::string> amounts = {"12.5",        "-2.75",         "7",         "70000.99",
                                            "2147483647.99", "-2147483648.5", "5000000000", "-1234567.89"};
  struct Case {
    const char* declared;
    const std::vector<std::string>& values;
  } cases[] = {
      {"CURRENCY", amounts}, {"MONEY", amounts}, {"DECIMAL(10,2)", amounts},
      {"BIGINT", whole},     {"DOUBLE", amounts}, {"INTEGER", whole},
  };
  for (const Case& c : cases) {
    std::string sql = std::string("CREATE TABLE N (ID INTEGER PRIMARY KEY, v ") + c.declared + ");";
    for (const std::string& v : c.values) sql += "INSERT INTO N (v) VALUES (" + v + ");";
    createDatabase(database(), sql);
    const std::vector<Held> held = heldBySqlite(database());
    ASSERT_EQ(held.size(), c.values.size());
    for (const bool odbc : backEnds()) {
      const int h = open(odbc, "N");
      for (size_t row = 0; row < held.size(); ++row) {
        SCOPED_TRACE(std::string(odbc ? "ODBC " : "Access ") + c.declared + " holding " + c.values[row]);
        const Held& expected = held[row];
        EXPECT_EQ(get("GetFieldDouble", h, "v").toDouble(), expected.number);
        EXPECT_EQ(get("GetFieldFloat", h, "v").toDouble(), static_cast<double>(static_cast<float>(expected.number)));
        EXPECT_EQ(get("GetFieldLong", h, "v").toInt(), longOf(expected));
        EXPECT_EQ(numberOfText(text(h, "v")), std::optional<double>(expected.number)) << text(h, "v");
        server_.call("MoveNext", {h});
      }
      server_.call("DeleteHandle", {h});
    }
  }
  EXPECT_TRUE(ui_.events().empty());
}

// A date stored as a number or as a text, in a DATETIME and in a DATE
// column, the largest double, the infinities and a real of 15 digits,
// read through ODBC and through the Access back end: the same text, the same
// numbers (a date has none) and the same type code.
class BothBackEndsTest : public NumberReadsTest {};

TEST_P(BothBackEndsTest, NumericDatesAndTheLargestDoubleReadAlike) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // Each date goes into a DATETIME and a DATE column.
  struct Case {
    const char* datum;
    const char* datumText;
    const char* wert;
    double wertNumber;
  } cases[] = {
      {"2958465.99999999", "31.12.9999 23:59:59", "1.7976931348623157e308", kLargest},
      {"45000.5", "15.03.2023 12:00:00", "-1.7976931348623157e308", -kLargest},
      {"45000", "15.03.2023", "9e999", kInfinity},
      {"'2026-12-31 14:30:00'", "31.12.2026 14:30:00", "-9e999", -kInfinity},
      {"'2026-12-31'", "31.12.2026", "0.123456789012345", 0.123456789012345},
      {"-1.25", "29.12.1899 06:00:00", "4.9406564584124654e-324", 4.9406564584124654e-324},
      {"2958466", "", "1.5e300", 1.5e300},
  };
  std::string sql = "CREATE TABLE Z (ID INTEGER PRIMARY KEY, Datum DATETIME, Tag DATE, Wert DOUBLE);";
  for (const Case& c : cases)
    sql += std::string("INSERT INTO Z (Datum, Tag, Wert) VALUES (") + c.datum + ", " + c.datum + ", " + c.wert + ");";
  createDatabase(database(), sql);
  const int access = open(false, "Z"), odbc = open(true, "Z");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.datum) + ", " + c.wert);
    EXPECT_EQ(text(access, "Datum"), c.datumText);
    EXPECT_EQ(text(access, "Tag"), c.datumText);
    EXPECT_EQ(get("GetFieldDouble", access, "Wert").toDouble(), c.wertNumber);
    EXPECT_EQ(text(access, "Wert"), fixedNumberText(c.wertNumber, 6));
    for (const char* field : {"Datum", "Tag", "Wert"}) {
      SCOPED_TRACE(field);
      EXPECT_EQ(text(odbc, field), text(access, field));
      EXPECT_EQ(get("GetFieldInfo", odbc, field).toInt(), get("GetFieldInfo", access, field).toInt());
      for (const char* member : {"GetFieldDouble", "GetFieldFloat", "GetFieldLong"})
        EXPECT_EQ(get(member, odbc, field).toDouble(), get(member, access, field).toDouble()) << member;
    }
    server_.call("MoveNext", {access});
    server_.call("MoveNext", {odbc});
  }
  EXPECT_TRUE(ui_.events().empty());
}

INSTANTIATE_TEST_SUITE_P(Builds, NumberReadsTest, ::testing::Values(kReduced, kFull), buildName);
INSTANTIATE_TEST_SUITE_P(Full, BothBackEndsTest, ::testing::Values(kFull), buildName);

}  // namespace
}  // namespace kav::tableserver::testing
