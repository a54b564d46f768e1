// Every number a column of the column table's types holds reads as that
// number through every typed getter, against what SQLite itself holds: on
// both builds, and in the full build through ODBC as on the Access back end.
// Dates stored as numbers, the largest double and the infinities read alike
// through both back ends. One number stored in a column of whole numbers, of
// amounts or of texts reads alike through the Access, the xBase and the
// ODBC back end.

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/ui/recording_ui.h"
#include "platform/xbase/data_file.h"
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

// A NUMERIC or DECIMAL column holds a number written in exponent form, or
// one too small or too large for a text of plain digits, as a real: every
// getter reads that real on every back end (the whole-number getters cut it
// toward zero, never reading the printed form by its first digit), and
// GetFieldChar gives a text of that number.
TEST_P(NumberReadsTest, ARealInANumericColumnReadsAsThatNumberOnEveryBackEnd) {
  const char* const stored[] = {"0.00001", "2.5e-05", "1.5e20", "-2.5e-05"};
  for (const char* declared : {"NUMERIC", "DECIMAL(10,2)"}) {
    std::string sql = std::string("CREATE TABLE N (ID INTEGER PRIMARY KEY, v ") + declared + ");";
    for (const char* v : stored) sql += std::string("INSERT INTO N (v) VALUES (") + v + ");";
    createDatabase(database(), sql);
    const std::vector<Held> held = heldBySqlite(database());
    ASSERT_EQ(held.size(), std::size(stored));
    for (const bool odbc : backEnds()) {
      const int h = open(odbc, "N");
      for (size_t row = 0; row < held.size(); ++row) {
        SCOPED_TRACE(std::string(odbc ? "ODBC " : "Access ") + declared + " holding " + stored[row]);
        const Held& expected = held[row];
        ASSERT_FALSE(expected.integer) << "stored as a real";
        EXPECT_EQ(get("GetFieldShort", h, "v").toInt(), static_cast<int16_t>(longOf(expected)));
        EXPECT_EQ(get("GetFieldInt", h, "v").toInt(), longOf(expected));
        EXPECT_EQ(get("GetFieldLong", h, "v").toInt(), longOf(expected));
        EXPECT_EQ(get("GetFieldDouble", h, "v").toDouble(), expected.number);
        EXPECT_EQ(get("GetFieldFloat", h, "v").toDouble(), static_cast<double>(static_cast<float>(expected.number)));
        EXPECT_EQ(numberOfText(text(h, "v")), std::optional<double>(expected.number)) << text(h, "v");
        server_.call("MoveNext", {h});
      }
      server_.call("DeleteHandle", {h});
    }
  }
  EXPECT_TRUE(ui_.events().empty());
}

// An xBase file whose fields hold the texts given, written as another
// program writes them (a number field may hold one in exponent form): one
// record per row, fields G N(20,0), D N(20,2) and T C(20).
void writeNumberFile(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
  ASSERT_TRUE(xbase::DataFile::create(path, {{"G", 'N', 20, 0}, {"D", 'N', 20, 2}, {"T", 'C', 20, 0}}));
  {
    xbase::DataFile file;
    ASSERT_TRUE(file.open(path));
    for (size_t r = 0; r < rows.size(); ++r) {
      file.blankRecord();
      ASSERT_TRUE(file.append());
    }
  }
  std::fstream bytes(path, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char header[12];
  bytes.read(reinterpret_cast<char*>(header), sizeof header);
  const size_t headerSize = header[8] | header[9] << 8, recordSize = header[10] | header[11] << 8;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t f = 0; f < 3; ++f) {
      const std::string& text = rows[r][f];
      // Numbers stand right-aligned, texts left-aligned.
      const std::string field = f < 2 ? std::string(20 - text.size(), ' ') + text : text + std::string(20 - text.size(), ' ');
      bytes.seekp(static_cast<std::streamoff>(headerSize + r * recordSize + 1 + f * 20));
      bytes.write(field.data(), static_cast<std::streamsize>(field.size()));
    }
  }
}

// Numbers beyond 32 bits, beyond a long's range, below the smallest normal
// real and with a fraction, stored once in a column of whole numbers, of
// amounts and of texts: the 16- and 32-bit getters read what the Access back
// end reads of that value (0 where the 32-bit reading has none, else the
// number cut toward zero; a text by its leading integer), and GetFieldChar
// prints the stored number. An xBase number field prints its decimals as
// its kind of field does.
TEST_P(NumberReadsTest, OneStoredNumberReadsAlikeOnEveryBackEnd) {
  struct Case {
    const char* stored;   // as SQL writes it into every column, and as a number field of an xBase file holds it
    int32_t number;       // Short, Int, Long of a column of whole numbers or of amounts
    int32_t text;         // the same of a text column
    std::string printed;  // GetFieldChar of a column of whole numbers in the full build
    std::string printedReduced;
  };
  const Case cases[] = {
      {"5000000000", 0, 0, "5000000000", "5000000000"},
      {"2147483648", 0, 0, "2147483648", "2147483648"},
      {"-5000000000", 0, 0, "-5000000000", "-5000000000"},
      {"1e308", 0, 1, fixedNumberText(1e308, 6), fixedNumberText(1e308, 2)},
      {"4.9e-324", 0, 4, "0.000000", "0.00"},
      {"12.5", 12, 12, "12.500000", "12.50"},
  };
  std::string sql = "CREATE TABLE W (ID INTEGER PRIMARY KEY, i INTEGER, b BIGINT, c CURRENCY, m MONEY, t VARCHAR(20));";
  std::vector<std::vector<std::string>> xbaseRows;
  for (const Case& c : cases) {
    sql += std::string("INSERT INTO W (i, b, c, m, t) VALUES (") + c.stored + ", " + c.stored + ", " + c.stored + ", " +
           c.stored + ", '" + c.stored + "');";
    xbaseRows.push_back({c.stored, c.stored, c.stored});
  }
  createDatabase(database(), sql);
  const std::string dbf = folder_.file("zahlen.dbf");
  writeNumberFile(dbf, xbaseRows);

  const int access = open(false, "W");
  const int odbc = GetParam().full ? open(true, "W") : 0;
  const int xbase = server_.call("Anounce").toInt();
  ASSERT_TRUE(openSource(server_, GetParam(), xbase, "", dbf, "CBASE").value.toBool());
  const bool full = GetParam().full;
  for (const Case& c : cases) {
    const double stored = leadingNumber(c.stored).value;
    // Each source and field, and what its integer getters and its text read.
    struct Read {
      const char* source;
      int h;
      const char* field;
      int32_t number;
      std::optional<std::string> printed;  // nullopt: the text says the stored number (an amount)
    };
    std::vector<Read> reads;
    const std::string wholePrinted = full ? c.printed : c.printedReduced;
    for (const char* field : {"i", "b"}) reads.push_back({"Access", access, field, c.number, wholePrinted});
    for (const char* field : {"c", "m"}) reads.push_back({"Access", access, field, c.number, std::nullopt});
    reads.push_back({"Access", access, "t", c.text, c.stored});
    if (full) {
      for (const char* field : {"i", "b"}) reads.push_back({"ODBC", odbc, field, c.number, c.printed});
      for (const char* field : {"c", "m"}) reads.push_back({"ODBC", odbc, field, c.number, std::nullopt});
      reads.push_back({"ODBC", odbc, "t", c.text, c.stored});
    }
    // An xBase number field prints its reals with six decimals on both
    // builds, one with decimals every number.
    reads.push_back({"xBase", xbase, "G", c.number, c.printed});
    reads.push_back({"xBase", xbase, "D", c.number, fixedNumberText(stored, 6)});
    reads.push_back({"xBase", xbase, "T", c.text, c.stored});
    for (const Read& r : reads) {
      SCOPED_TRACE(std::string(r.source) + " " + r.field + " holding " + c.stored);
      EXPECT_EQ(get("GetFieldShort", r.h, r.field).toInt(), static_cast<int16_t>(r.number));
      EXPECT_EQ(get("GetFieldInt", r.h, r.field).toInt(), r.number);
      EXPECT_EQ(get("GetFieldLong", r.h, r.field).toInt(), r.number);
      if (r.printed) EXPECT_EQ(text(r.h, r.field), *r.printed);
      else EXPECT_EQ(numberOfText(text(r.h, r.field)), std::optional<double>(stored)) << text(r.h, r.field);
    }
    for (int h : {access, odbc, xbase})
      if (h) server_.call("MoveNext", {h});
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
