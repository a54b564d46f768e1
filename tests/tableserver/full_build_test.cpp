// The full build and the differences between the builds: the member list,
// Open and Open2, text formats, dates, truth values, long binary fields,
// the handles that outlive an object, and compaction.

#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include "automation/hresult.h"
#include "platform/base/regional.h"
#include "platform/ui/recording_ui.h"
#include "platform/dao/idle_connections.h"
#include "tests/tableserver/builds.h"
#include "tests/tableserver/fixture.h"
#include "tests/tableserver/odbc_fixture.h"
#include "tests/tableserver/ordinary_user.h"
#include "tests/tableserver/xbase_fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;
using automation::VarType;

// An Access database in a folder of its own.
std::string makeDatabase(const TempFolder& folder, const std::string& name, const std::string& sql) {
  std::string path = folder.file(name);
  createDatabase(path, sql);
  return path;
}

class BuildsTest : public ::testing::TestWithParam<Build> {
 protected:
  BuildsTest() : ui_scope_(ui_) {}
  void TearDown() override { server_.reset(); }

  int openAccess(const std::string& table) {
    int h = server_.call("Anounce").toInt();
    automation::CallResult r = openSource(server_, GetParam(), h, db_, table, "MDB");
    EXPECT_TRUE(r.value.toBool()) << table << r.description;
    return h;
  }

  TempFolder folder_;
  std::string db_ = makeDatabase(folder_, "alles.mdb", kAllTypes);
  ui::RecordingUi ui_;
  ui::ScopedHostUi ui_scope_;
  automation::AutoRef server_ = automation::CreateObject(GetParam().progId);
};

TEST_P(BuildsTest, TheDifferencesBetweenTheBuilds) {
  const bool full = GetParam().full;
  int h = openAccess("Alles");
  EXPECT_EQ(server_.call("GetFieldChar", {h, "Doppelt", false}).toString(), full ? "1234.500000" : "   1234.50");
  EXPECT_EQ(server_.call("GetFieldChar", {h, "Bild", false}).toString(), full ? "A" : "") << "long binary";

  // Access dates: a date value in the full build, a text buffer in the reduced one.
  const unsigned char* record = reinterpret_cast<const unsigned char*>(
      server_.call("GetTupel", {h, int16_t{8}}).addressValue());
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(record + 17), "Datum");
  int32_t length = -1;
  std::memcpy(&length, record + 4, 4);
  EXPECT_EQ(length, full ? 0 : 8);
  EXPECT_EQ(record[57], 0);
  const unsigned char* binary = reinterpret_cast<const unsigned char*>(
      server_.call("GetTupel", {h, int16_t{11}}).addressValue());
  EXPECT_EQ(binary[57], full ? 'B' : 0) << "binary marker";

  // MoveNext without a source.
  int idle = server_.call("Anounce").toInt();
  EXPECT_FALSE(server_.call("MoveNext", {idle}).toBool());
  ASSERT_EQ(ui_.events().size(), full ? 1u : 0u);
  if (full) { EXPECT_EQ(ui_.events()[0].message.text, "hier sollte ich nicht hinkommen"); }

  // A first Access open that fails reaches the caller only in the full build.
  automation::CallResult missing = openSource(server_, GetParam(), idle, folder_.file("fehlt.mdb"), "Alles", "MDB");
  if (full) EXPECT_EQ(missing.code, automation::DISP_E_EXCEPTION);
  else EXPECT_FALSE(missing.value.toBool());
  int fresh = server_.call("Anounce").toInt();
  EXPECT_FALSE(openSource(server_, GetParam(), fresh, "", "Alles", "MDB").value.toBool()) << "empty path";

  // Open with four arguments, and the full build's table-name rule.
  automation::CallResult four = server_.tryCall("Open", {fresh, db_, "SELECT * FROM Alles", "MDB"});
  if (full) EXPECT_FALSE(four.value.toBool()) << "the source is always a table name";
  else EXPECT_EQ(four.code, automation::DISP_E_BADPARAMCOUNT);

  int32_t dispid = 0;
  for (const char* member : {"GetFieldBool", "SetFieldBool", "Open2", "OpenODBC", "CompactDatabase"})
    EXPECT_EQ(server_.get()->idOfName(member, &dispid) == automation::S_OK, full) << member;
}

// A record the database refuses: Update answers FALSE on both builds and
// the full build tells the cause of every refusal; the reduced build, whose
// one client (the program) only edits records and tells its users itself,
// tells it for a new record only. Nothing is written either way.
TEST_P(BuildsTest, ARefusedRecordIsToldWithItsCause) {
  const bool full = GetParam().full;
  const std::string taken = "Der Datensatz wurde nicht gespeichert: ein anderer Datensatz hat schon denselben Wert im "
                            "Feld Zaehler.\n" + db_;
  int h = openAccess("Framework");
  for (const char* entered : {"Edit", "AddNew"}) {
    SCOPED_TRACE(entered);
    ui_.clear();
    ASSERT_TRUE(server_.call(entered, {h}).toBool());
    ASSERT_TRUE(server_.call("SetFieldInt", {h, "Zaehler", 6}).toBool());
    EXPECT_FALSE(server_.call("Update", {h}).toBool());
    const bool told = full || std::string(entered) == "AddNew";
    EXPECT_EQ(ui_.messageTexts(), told ? std::vector<std::string>{taken} : std::vector<std::string>{});
  }
  EXPECT_EQ(readAll(db_, "SELECT ID || ':' || Zaehler FROM Framework ORDER BY rowid"),
            (std::vector<std::string>{"1:5", "2:6", "3:7"}));
}

// A database made elsewhere, with declared types outside the convention:
// texts in them survive an edit, numbers read as numbers.
TEST_P(BuildsTest, ColumnsOfOtherDeclaredTypesKeepTheirTexts) {
  const std::string path = makeDatabase(folder_, "fremd.mdb", R"(
    CREATE TABLE Fremd (ID INTEGER PRIMARY KEY, Notiz MEMO, Betrag NUMERIC, Anzahl DECIMAL(10,2),
                        Wert DOUBLE PRECISION, Art STRING);
    INSERT INTO Fremd VALUES (1, 'alt', 12.5, 'keine Angabe', 2.5, 'A-7');)");
  int h = server_.call("Anounce").toInt();
  ASSERT_TRUE(openSource(server_, GetParam(), h, path, "Fremd", "MDB").value.toBool());
  EXPECT_EQ(server_.call("GetFieldDouble", {h, "Betrag"}).toDouble(), 12.5);
  EXPECT_EQ(server_.call("GetFieldDouble", {h, "Wert"}).toDouble(), 2.5);
  EXPECT_EQ(server_.call("GetFieldChar", {h, "Anzahl", true}).toString(), "keine Angabe");
  EXPECT_EQ(server_.call("GetFieldInfo", {h, "Wert"}).toInt(), 2);
  ASSERT_TRUE(server_.call("Edit", {h}).toBool());
  ASSERT_TRUE(server_.call("SetFieldChar", {h, "Notiz", "neuer Text"}).toBool());
  ASSERT_TRUE(server_.call("SetFieldChar", {h, "Anzahl", "zwei Stück"}).toBool());
  ASSERT_TRUE(server_.call("SetFieldDouble", {h, "Betrag", 3.25}).toBool());
  ASSERT_TRUE(server_.call("Update", {h}).toBool());
  auto stored = [&](const char* column) {
    return readBack(path, std::string("SELECT typeof(") + column + ") || ' ' || " + column + " FROM Fremd").text;
  };
  EXPECT_EQ(stored("Notiz"), "text neuer Text");
  EXPECT_EQ(stored("Anzahl"), "text zwei Stück");
  EXPECT_EQ(stored("Betrag"), "real 3.25");
  EXPECT_EQ(stored("Art"), "text A-7") << "not set, not written";
}

// A value the database does not take for its column writes nothing of the
// record: Update answers FALSE and the edit stays for the caller. A number
// that an integer buffer cannot hold is refused by its setter, never cut to
// its low 32 bits, and no number column takes an infinity. A text longer
// than its column is cut to it by the reduced build's setter and refused by
// the full build's. A yes/no column takes the letters of "true" ("T", "J",
// "Y") as true, as an xBase logical field does. A real keeps six decimals in every number
// column. GetLastError shows its box and answers 0 all the same.
TEST_P(BuildsTest, AValueItsColumnDoesNotTakeWritesNothingOfTheRecord) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* member;
    const char* field;
    Variant value;
    const char* stored;    // the column as SQLite prints it; nullptr: refused
    bool buffered = true;  // the setter answers TRUE
    bool fullRefuses = false;  // the full build refuses what the reduced build stores
  } cases[] = {
      {"SetFieldInt", "Kurz", 70000, nullptr},
      {"SetFieldInt", "Klein", 300, nullptr},
      {"SetFieldInt", "Klein", 255, "255"},
      {"SetFieldChar", "Datum", "31.02.2026", nullptr},
      {"SetFieldChar", "Caption", "Ein Text länger als zwanzig Zeichen", "Ein Text länger als ", true, true},
      {"SetFieldChar", "Caption", "zwanzig Zeichen genau", "zwanzig Zeichen gena", true, true},
      {"SetFieldChar", "Caption", "zwanzig Zeichen, äöü", "zwanzig Zeichen, äöü"},
      {"SetFieldChar", "Ja", "F", "0"},
      {"SetFieldChar", "Ja", "T", "-1"},
      {"SetFieldChar", "Ja", "nein", "0"},
      {"SetFieldChar", "Ja", "ja", "-1"},
      {"SetFieldDouble", "Doppelt", inf, nullptr, false},
      {"SetFieldDouble", "Kurz", -inf, nullptr, false},
      {"SetFieldDouble", "Kurz", 3e9, nullptr, false},
      {"SetFieldDouble", "Lang", 3e9, nullptr, false},
      {"SetFieldChar", "Lang", "3000000000", nullptr, false},
      {"SetFieldChar", "Lang", "-3000000000", nullptr, false},
      {"SetFieldChar", "Lang", "12345678901234567890", nullptr, false},
      {"SetFieldDouble", "Lang", 2147483647.0, "2147483647"},
      {"SetFieldDouble", "Lang", -2147483648.9, "-2147483648"},
      {"SetFieldChar", "Lang", "12abc", "12"},
      {"SetFieldDouble", "Preis", 1e300, nullptr},
      {"SetFieldDouble", "Preis", 1e15, nullptr},
      {"SetFieldDouble", "Preis", -922337203685477.0, "-922337203685477"},
      {"SetFieldDouble", "Preis", 12.34, "12.34"},
      {"SetFieldDouble", "Einfach", 1e300, nullptr},
      {"SetFieldDouble", "Einfach", 1e-50, "0.0"},
      {"SetFieldDouble", "Doppelt", 1e-50, "0.0"},
  };
  const std::string record =
      "SELECT Notiz || '|' || Kurz || '|' || Klein || '|' || Lang || '|' || Preis || '|' || Einfach || '|' || "
      "Doppelt || '|' || Datum || '|' || Caption FROM Alles WHERE ID = 1";
  int h = openAccess("Alles");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.field + " " + c.value.toString());
    const std::string before = readBack(db_, record).text;
    const bool refused = !c.stored || (c.fullRefuses && GetParam().full);
    ASSERT_TRUE(server_.call("Edit", {h}).toBool());
    ASSERT_TRUE(server_.call("SetFieldChar", {h, "Notiz", "geändert"}).toBool());
    EXPECT_EQ(server_.call(c.member, {h, c.field, c.value}).toBool(), c.buffered && !(c.fullRefuses && GetParam().full));
    if (!refused) {
      EXPECT_TRUE(server_.call("Update", {h}).toBool());
      EXPECT_EQ(readBack(db_, "SELECT Notiz FROM Alles WHERE ID = 1").text, "geändert");
      EXPECT_EQ(readBack(db_, std::string("SELECT ") + c.field + " || '' FROM Alles WHERE ID = 1").text, c.stored);
      continue;
    }
    EXPECT_FALSE(server_.call("Update", {h}).toBool());
    EXPECT_EQ(readBack(db_, record).text, before) << "nothing written";
    // The full build tells why, naming the field; the reduced build leaves
    // a refused edit to its client.
    const std::vector<std::string> told = ui_.messageTexts();
    if (GetParam().full) {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_EQ(told[0].rfind(std::string("Der Datensatz wurde nicht gespeichert: das Feld ") + c.field + " ", 0), 0u)
          << told[0];
    } else {
      EXPECT_TRUE(told.empty());
    }
    ui_.clear();
    EXPECT_EQ(server_.call("GetLastError", {h}).toInt(), 0);
    EXPECT_EQ(ui_.messageTexts(), std::vector<std::string>{"dvxGetLastError noch nicht implementiert"});
    ui_.clear();
    EXPECT_TRUE(server_.call("CancelUpdate", {h}).toBool());
  }
}

// A whole number beyond 32 bits set into a BIGINT column is stored as that
// number, exactly, by Edit and by AddNew, on the Access back end of both
// builds and through ODBC; a number beyond 64 bits is refused and told.
TEST_P(BuildsTest, ANumberItsColumnCanHoldIsStoredWhole) {
  struct Case {
    const char* member;
    Variant value;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"SetFieldChar", "5000000000", "5000000000"},
      {"SetFieldChar", "-9223372036854775808", "-9223372036854775808"},
      {"SetFieldChar", "9007199254740993", "9007199254740993"},
      {"SetFieldChar", "12", "12"},
      {"SetFieldDouble", 5e9, "5000000000"},
      {"SetFieldChar", "99999999999999999999", nullptr},
  };
  const bool full = GetParam().full;
  if (full) DataSources::instance();
  for (const bool odbc : {false, true}) {
    if (odbc && !full) continue;
    const std::string path = odbc ? DataSources::instance().database(1) : folder_.file("gross.mdb");
    for (const Case& c : cases) {
      for (const char* entered : {"Edit", "AddNew"}) {
        SCOPED_TRACE(std::string(odbc ? "ODBC " : "Access ") + entered + " " + c.member + " " + c.value.toString());
        ui_.clear();
        createDatabase(path, "CREATE TABLE G (ID INTEGER PRIMARY KEY, Menge BIGINT); INSERT INTO G VALUES (1, 7);");
        const int h = server_.call("Anounce").toInt();
        automation::CallResult r = odbc ? server_.tryCall("OpenODBC", {h, "kavts1", "", "", false, false, "G", false})
                                        : openSource(server_, GetParam(), h, path, "G", "MDB");
        ASSERT_TRUE(r.value.toBool()) << r.description;
        ASSERT_TRUE(server_.call(entered, {h}).toBool());
        EXPECT_EQ(server_.call(c.member, {h, "Menge", c.value}).toBool(), c.stored != nullptr);
        EXPECT_EQ(server_.call("Update", {h}).toBool(), c.stored != nullptr);
        const bool adding = std::string(entered) == "AddNew";
        std::vector<std::string> expected = {"7"};
        if (c.stored) expected = adding ? std::vector<std::string>{"7", c.stored} : std::vector<std::string>{c.stored};
        EXPECT_EQ(readAll(path, "SELECT Menge || '' FROM G ORDER BY ID"), expected);
        const std::string told = "Der Datensatz wurde nicht gespeichert: das Feld Menge nimmt den Wert „" +
                                 c.value.toString() + "“ nicht auf.\n" + (odbc ? "kavts1" : path);
        EXPECT_EQ(ui_.messageTexts(), !c.stored && (full || adding) ? std::vector<std::string>{told}
                                                                    : std::vector<std::string>{});
        server_.call("DeleteHandle", {h});
      }
    }
  }
}

// A date column holding a number that no date stands for (written by
// another program) reads as no date: an empty text and 0. The last fraction
// of a second of 31.12.9999 reads as that day's last second.
TEST_P(BuildsTest, ADateOutsideTheDateRangeReadsAsNoDate) {
  {
    dao::Database db;
    ASSERT_TRUE(db.open(db_));
    ASSERT_TRUE(db.execute("UPDATE Alles SET Datum = 2958465.99999999 WHERE ID = 1"));
  }
  const int last = openAccess("Alles");
  EXPECT_EQ(server_.call("GetFieldChar", {last, "Datum", true}).toString(), "31.12.9999 23:59:59");
  server_.call("DeleteHandle", {last});
  for (const char* number : {"1e308", "-1e308", "9e999", "-9e999", "2958466", "-657435"}) {
    SCOPED_TRACE(number);
    {
      dao::Database db;
      ASSERT_TRUE(db.open(db_));
      ASSERT_TRUE(db.execute(std::string("UPDATE Alles SET Datum = ") + number + " WHERE ID = 1"));
    }
    int h = openAccess("Alles");
    EXPECT_EQ(server_.call("GetFieldChar", {h, "Datum", true}).toString(), "");
    EXPECT_EQ(server_.call("GetFieldLong", {h, "Datum"}).toInt(), 0);
    EXPECT_EQ(server_.call("GetFieldDouble", {h, "Datum"}).toDouble(), 0.0);
    server_.call("DeleteHandle", {h});
  }
}

// A date text set into a date column and the same text stored there by
// another program, on both builds and on the full build's ODBC sources. A
// date no automation date stands for (before 1.1.100, after 31.12.9999, a
// day its month lacks, a number longer than its part) and a date with
// anything before, between or after its parts ("15.06.2026xyz") are refused
// as any text that is no date is: the setter takes the text, Update answers FALSE
// and the column keeps its date; the full build tells why. Stored, such a text reads as no date (an
// empty text and 0), and an edit of another column keeps it as it is.
TEST_P(BuildsTest, ADateNoAutomationDateStandsForIsNeitherWrittenNorRead) {
  constexpr const char* kBefore = "2026-06-15 00:00:00";
  struct Case {
    const char* text;
    const char* stored;  // what SQLite holds after Update (nullptr: refused, the date before stays)
    const char* read;    // GetFieldChar after Update
    const char* readAsStored;  // GetFieldChar of the text stored as it is
  } cases[] = {
      {"15.06.0026", nullptr, "15.06.2026", ""},
      {"01.01.0050", nullptr, "15.06.2026", ""},
      {"0050-01-01", nullptr, "15.06.2026", ""},
      {"31.12.0099 23:59:59", nullptr, "15.06.2026", ""},
      {"01.01.0100", "0100-01-01 00:00:00", "01.01.0100", ""},
      {"0100-01-01", "0100-01-01 00:00:00", "01.01.0100", "01.01.0100"},
      {"31.12.9999 23:59:59", "9999-12-31 23:59:59", "31.12.9999 23:59:59", ""},
      {"9999-12-31 23:59:59", "9999-12-31 23:59:59", "31.12.9999 23:59:59", "31.12.9999 23:59:59"},
      {"01.01.10000", nullptr, "15.06.2026", ""},
      {"10000-01-01", nullptr, "15.06.2026", ""},
      {"30.02.2026", nullptr, "15.06.2026", ""},
      {"2026-02-30", nullptr, "15.06.2026", ""},
      {"29.02.2028", "2028-02-29 00:00:00", "29.02.2028", ""},
      {"2026-13-01", nullptr, "15.06.2026", ""},
      {"99999999999-01-01", nullptr, "15.06.2026", ""},
      {"2026-01-01 99999999999:00:00", nullptr, "15.06.2026", ""},
      {"15.06.2026 4294967310:00", nullptr, "15.06.2026", ""},
      {"15.06.2026 24:00", nullptr, "15.06.2026", ""},
      {"2026-06-15 10:00:00.5", "2026-06-15 10:00:00", "15.06.2026 10:00:00", "15.06.2026 10:00:00"},
      {"abc", nullptr, "15.06.2026", ""},
      // A date is the whole text: nothing before, between or after its parts.
      {"15.06.2026xyz", nullptr, "15.06.2026", ""},
      {"15.06.2026;DROP", nullptr, "15.06.2026", ""},
      {"-15.06.2026", nullptr, "15.06.2026", ""},
      {"15.06.-2026", nullptr, "15.06.2026", ""},
      {"15.06.2026-", nullptr, "15.06.2026", ""},
      {"15.06.2026 abc", nullptr, "15.06.2026", ""},
      {"2026-06-15T10:00", "2026-06-15 10:00:00", "15.06.2026 10:00:00", "15.06.2026 10:00:00"},
      {"10:30", "1899-12-30 10:30:00", "10:30:00", ""},
  };
  const bool full = GetParam().full;
  if (full) DataSources::instance();
  for (const bool odbc : {false, true}) {
    if (odbc && !full) continue;
    const std::string path = odbc ? DataSources::instance().database(1) : folder_.file("datum.mdb");
    auto open = [&]() {
      const int h = server_.call("Anounce").toInt();
      automation::CallResult r = odbc ? server_.tryCall("OpenODBC", {h, "kavts1", "", "", false, false, "D", false})
                                      : openSource(server_, GetParam(), h, path, "D", "MDB");
      EXPECT_TRUE(r.value.toBool()) << r.description;
      return h;
    };
    std::filesystem::remove(path);
    createDatabase(path, "CREATE TABLE D (ID INTEGER PRIMARY KEY, Datum DATETIME, Notiz VARCHAR(20));"
                         "INSERT INTO D VALUES (1, NULL, NULL);");
    // Table D holding `stored` (15.06.2026 as stored), open on a new handle.
    auto openHolding = [&](const std::string& stored) {
      dao::Database db;
      EXPECT_TRUE(db.open(path));
      EXPECT_TRUE(db.execute("UPDATE D SET Datum = '" + stored + "', Notiz = 'alt'"));
      return open();
    };
    auto holds = [&](const char* column) {
      return readBack(path, std::string("SELECT ") + column + " || '' FROM D WHERE ID = 1").text;
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(odbc ? "ODBC " : "Access ") + c.text);
      int h = openHolding(kBefore);
      ASSERT_TRUE(server_.call("Edit", {h}).toBool());
      EXPECT_TRUE(server_.call("SetFieldChar", {h, "Datum", c.text}).toBool());
      EXPECT_EQ(server_.call("Update", {h}).toBool(), c.stored != nullptr);
      EXPECT_EQ(holds("Datum"), c.stored ? c.stored : kBefore);
      // The full build tells the refusal, naming the field and the text;
      // the reduced build leaves a refused edit to its client.
      const std::string told = std::string("Der Datensatz wurde nicht gespeichert: das Feld Datum nimmt den Wert „") +
                               c.text + "“ nicht auf.\n" + (odbc ? "kavts1" : path);
      EXPECT_EQ(ui_.messageTexts(), full && !c.stored ? std::vector<std::string>{told} : std::vector<std::string>{});
      ui_.clear();
      server_.call("DeleteHandle", {h});
      h = open();
      EXPECT_EQ(server_.call("GetFieldChar", {h, "Datum", true}).toString(), c.read);
      server_.call("DeleteHandle", {h});

      h = openHolding(c.text);
      EXPECT_EQ(server_.call("GetFieldChar", {h, "Datum", true}).toString(), c.readAsStored) << "as stored";
      if (*c.readAsStored == 0) {
        EXPECT_EQ(server_.call("GetFieldLong", {h, "Datum"}).toInt(), 0);
        EXPECT_EQ(server_.call("GetFieldDouble", {h, "Datum"}).toDouble(), 0.0);
      }
      ASSERT_TRUE(server_.call("Edit", {h}).toBool());
      EXPECT_TRUE(server_.call("SetFieldChar", {h, "Notiz", "geändert"}).toBool());
      EXPECT_TRUE(server_.call("Update", {h}).toBool());
      EXPECT_EQ(holds("Notiz || '|' || Datum"), std::string("geändert|") + c.text) << "kept as it was";
      server_.call("DeleteHandle", {h});
    }
  }
  EXPECT_TRUE(ui_.events().empty()) << "no message box";
}

// A database in a folder the user may not write (the file writable or
// read-only too) is refused as a full disk is: Update answers FALSE and
// tells why, an edit and a new record alike, and the record stays as it
// was; the edit is kept, and once the folder can be written it is written.
TEST_P(BuildsTest, ADatabaseInAReadOnlyFolderAnswersFalseAndTellsWhy) {
  for (const bool fileReadOnly : {false, true}) {
    SCOPED_TRACE(fileReadOnly ? "the file read-only too" : "the file writable");
    TempFolder folder;
    const std::string path = makeDatabase(
        folder, "preise.mdb", "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name VARCHAR(10)); INSERT INTO T VALUES (1, 'alt');");
    asOrdinaryUser(folder.path(), [&] {
      ASSERT_EQ(::chmod(path.c_str(), fileReadOnly ? 0444 : 0644), 0);
      ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
      const std::string told =
          "Der Datensatz wurde nicht gespeichert: Keine Schreibberechtigung für diesen Ordner oder diese Datei.\n" + path;
      int edited = 0;
      for (const bool append : {false, true}) {
        SCOPED_TRACE(append ? "AddNew" : "Edit");
        ui_.clear();
        const int h = server_.call("Anounce").toInt();
        ASSERT_TRUE(openSource(server_, GetParam(), h, path, "T", "MDB").value.toBool());
        ASSERT_TRUE(server_.call(append ? "AddNew" : "Edit", {h}).toBool());
        ASSERT_TRUE(server_.call("SetFieldChar", {h, "Name", "neu"}).toBool());
        automation::CallResult r = server_.tryCall("Update", {h});
        ASSERT_TRUE(r.ok()) << r.description;
        EXPECT_FALSE(r.value.toBool());
        EXPECT_EQ(ui_.messageTexts(), std::vector<std::string>{told});
        if (!append) edited = h;
      }
      EXPECT_EQ(readAll(path, "SELECT Nr || Name FROM T"), std::vector<std::string>{"1alt"});
      if (fileReadOnly) return;
      ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
      EXPECT_TRUE(server_.call("Update", {edited}).toBool()) << "the edit was kept";
      EXPECT_EQ(readAll(path, "SELECT Nr || Name FROM T"), std::vector<std::string>{"1neu"});
    });
  }
}

// A date variant no calendar date stands for has no text: the setter's
// argument is refused, and Update writes the record without it.
TEST_P(BuildsTest, ADateVariantNoDateStandsForIsRefusedAsAnArgument) {
  int h = openAccess("Alles");
  ASSERT_TRUE(server_.call("Edit", {h}).toBool());
  ASSERT_TRUE(server_.call("SetFieldChar", {h, "Notiz", "geändert"}).toBool());
  for (double number : {-657435.0, 2958466.0, 1e300}) {
    automation::CallResult r = server_.tryCall("SetFieldChar", {h, "Datum", Variant::date(number)});
    EXPECT_EQ(r.code, automation::DISP_E_OVERFLOW) << number;
  }
  EXPECT_TRUE(server_.call("SetFieldChar", {h, "Datum", Variant::date(toOleDate(CivilDate{100, 1, 1}))}).toBool());
  EXPECT_TRUE(server_.call("Update", {h}).toBool());
  EXPECT_EQ(readBack(db_, "SELECT Notiz || '|' || Datum FROM Alles WHERE ID = 1").text,
            "geändert|0100-01-01 00:00:00");
}

// A pipe put under the database's journal name after it was opened keeps
// every writer out: Update's message names the journal, as the open does.
TEST_P(BuildsTest, AJournalThatIsNoFileIsNamedByUpdate) {
  int h = openAccess("Alles");
  ASSERT_TRUE(server_.call("Edit", {h}).toBool());
  ASSERT_TRUE(server_.call("SetFieldChar", {h, "Notiz", "geändert"}).toBool());
  const std::string journal = db_ + "-journal";
  ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
  ui_.clear();
  EXPECT_FALSE(server_.call("Update", {h}).toBool());
  ASSERT_EQ(ui_.messageTexts().size(), 1u);
  const std::string shown = ui_.messageTexts()[0];
  EXPECT_EQ(shown.rfind("Der Datensatz wurde nicht gespeichert: Ihre Journaldatei " + journal + ": ", 0), 0u) << shown;
  std::filesystem::remove(journal);
  EXPECT_TRUE(server_.call("Update", {h}).toBool()) << "the edit stayed";
  EXPECT_EQ(readBack(db_, "SELECT Notiz FROM Alles WHERE ID = 1").text, "geändert");
}

TEST_P(BuildsTest, HandlesAfterTheLastReference) {
  int h = openAccess("Framework");
  server_.reset();
  server_ = automation::CreateObject(GetParam().progId);
  EXPECT_EQ(server_.call("GetFieldChar", {h, "SachbearbeiterDaten", true}).toString(), GetParam().full ? "eins" : "")
      << "the full build keeps its handles";
}

TEST_P(BuildsTest, OnlyTheFullBuildUnregisters) {
  const std::string library = std::string(std::getenv("KAV_PROGRAM_DIR")) +
                              (GetParam().full ? "/libdalvex.so" : "/libKavNX_DBSERVER.so");
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << ::dlerror();
  EXPECT_NE(::dlsym(handle, "DllRegisterServer"), nullptr);
  EXPECT_EQ(::dlsym(handle, "DllUnregisterServer") != nullptr, GetParam().full);
  ::dlclose(handle);
}

INSTANTIATE_TEST_SUITE_P(Builds, BuildsTest, ::testing::Values(kReduced, kFull), buildName);

class FullBuildTest : public BuildsTest {};

TEST_P(FullBuildTest, MembersInDispatchOrder) {
  const char* members[] = {
      "Anounce", "GetRecordCount", "MoveFirst", "MoveLast", "MoveNext", "MovePrev", "MoveTo", "GetFieldInfo",
      "GetLastError", "GetFieldShort", "GetFieldInt", "GetFieldLong", "GetFieldFloat", "GetFieldDouble",
      "GetFieldChar", "GetFieldBool", "CleanRecord", "SetRecord", "SetFieldShort", "SetFieldInt", "SetFieldLong",
      "SetFieldFloat", "SetFieldDouble", "SetFieldChar", "SetFieldBool", "AddNew", "Edit", "CancelUpdate", "Update",
      "Delete", "Close", "DeleteHandle", "Open", "Open2", "GetTupel", "GetTupelCount", "CreateIndex",
      "GetIndexCount", "GetIndexName", "OpenIndex", "CloseIndex", "Seek", "OpenODBC", "GetBinaryData",
      "GetBinaryLength", "SetBinaryData", "SetBinaryDataLength", "CompactDatabase", "ExecuteSQL",
      "GlobalServer4ODBC"};
  static_assert(std::size(members) == 50);
  for (size_t i = 0; i < std::size(members); ++i) {
    int32_t dispid = 0;
    ASSERT_EQ(server_.get()->idOfName(members[i], &dispid), automation::S_OK) << members[i];
    EXPECT_EQ(dispid, static_cast<int32_t>(i + 1)) << members[i];
  }
}

TEST_P(FullBuildTest, UnknownHandlesGiveNeutralResults) {
  const int h = 999;
  struct Case {
    const char* member;
    std::vector<Variant> args;
    std::string expected;
  } cases[] = {
      {"GetFieldBool", {h, "x"}, "Bool False"},
      {"SetFieldBool", {h, "x", true}, "Bool False"},
      {"Open", {h, db_, "Alles", "MDB"}, "Bool False"},
      {"Open2", {h, db_, "Alles", "MDB", false}, "Bool False"},
      {"OpenODBC", {h, "dsn", "", "", false, false, "t", false}, "Bool False"},
      {"GetBinaryData", {h, "x"}, "I4 0"},
      {"GetBinaryLength", {h, "x"}, "I4 0"},
      {"SetBinaryData", {h, "x", "abc", 3}, "Bool False"},
      {"SetBinaryDataLength", {h, "x", 3}, "Bool False"},
      {"CompactDatabase", {h, db_}, "Empty"},
      {"ExecuteSQL", {h, "dsn", "", "", "DROP TABLE Alles"}, "Bool False"},
      {"GlobalServer4ODBC", {false}, "Bool True"},
  };
  for (const Case& c : cases) {
    automation::CallResult r = server_.tryCall(c.member, c.args);
    ASSERT_TRUE(r.ok()) << c.member << ": " << r.description;
    EXPECT_EQ(r.value.describe(), c.expected) << c.member;
  }
}

TEST_P(FullBuildTest, OpenReusesTheHandlesDatabaseAndOpen2SharesOne) {
  std::string other = makeDatabase(folder_, "andere.mdb", "CREATE TABLE Leer (ID INTEGER);");
  int h = openAccess("Framework");
  EXPECT_TRUE(server_.call("Close", {h}).toBool());
  automation::CallResult busy = server_.tryCall("CompactDatabase", {h, db_});
  EXPECT_EQ(busy.code, automation::DISP_E_EXCEPTION) << "the handle keeps its database across Close";
  EXPECT_TRUE(server_.call("Open", {h, other, "Leer", "MDB"}).toBool()) << "another file";
  EXPECT_TRUE(server_.tryCall("CompactDatabase", {h, db_}).ok()) << "the first file was closed";
  EXPECT_TRUE(server_.call("DeleteHandle", {h}).toBool());

  int a = server_.call("Anounce").toInt();
  int b = server_.call("Anounce").toInt();
  EXPECT_TRUE(server_.call("Open2", {a, db_, "SELECT * FROM Framework ORDER BY ID", "MDB", true}).toBool());
  EXPECT_TRUE(server_.call("Open2", {b, db_, "Alles", "MDB", false}).toBool());
  EXPECT_TRUE(server_.call("MoveLast", {a}).toBool()) << "one database for both";
  EXPECT_EQ(server_.call("GetFieldChar", {a, "SachbearbeiterDaten", true}).toString(), "drei");
  EXPECT_TRUE(server_.call("Open2", {b, other, "Leer", "MDB", false}).toBool());
  EXPECT_FALSE(server_.call("MoveFirst", {a}).toBool()) << "reopening the shared database closed a's recordset";
  EXPECT_EQ(server_.call("GetFieldChar", {a, "SachbearbeiterDaten", true}).toString(), "");
  server_.call("DeleteHandle", {a});
  server_.call("DeleteHandle", {b});
}

TEST_P(FullBuildTest, TruthValuesAndDates) {
  int h = openAccess("Alles");
  EXPECT_TRUE(server_.call("GetFieldBool", {h, "Ja"}).toBool());
  EXPECT_TRUE(server_.call("GetFieldBool", {h, "Lang"}).toBool()) << "any integer but 0";
  ASSERT_TRUE(server_.call("Edit", {h}).toBool());
  EXPECT_TRUE(server_.call("SetFieldBool", {h, "Ja", false}).toBool());
  EXPECT_TRUE(server_.call("SetFieldChar", {h, "Datum", "01.02.2027 08:15:00"}).toBool());
  EXPECT_TRUE(server_.call("Update", {h}).toBool());
  EXPECT_EQ(readBack(db_, "SELECT Ja FROM Alles WHERE ID = 1").integer, 0);
  EXPECT_DOUBLE_EQ(readBack(db_, "SELECT Datum FROM Alles WHERE ID = 1").real,
                   toOleDate(CivilDate{2027, 2, 1, 8, 15, 0}));

  ASSERT_TRUE(server_.call("Edit", {h}).toBool());
  EXPECT_TRUE(server_.call("SetFieldChar", {h, "Datum", "kein Datum"}).toBool());
  EXPECT_FALSE(server_.call("Update", {h}).toBool()) << "an invalid date writes nothing";
  EXPECT_DOUBLE_EQ(readBack(db_, "SELECT Datum FROM Alles WHERE ID = 1").real,
                   toOleDate(CivilDate{2027, 2, 1, 8, 15, 0}));

  const auto* record = reinterpret_cast<const unsigned char*>(server_.call("GetTupel", {h, int16_t{8}}).addressValue());
  int32_t state = -1;
  std::memcpy(&state, record + 80, 4);
  EXPECT_EQ(state, 1) << "invalid";
}

TEST_P(FullBuildTest, LongBinaryFields) {
  int h = openAccess("Alles");
  Variant address = server_.call("GetBinaryData", {h, "Bild"});
  ASSERT_EQ(address.type(), VarType::Address);
  EXPECT_STREQ(reinterpret_cast<const char*>(address.addressValue()), "A");
  EXPECT_EQ(server_.call("GetBinaryLength", {h, "Bild"}).toInt(), 1);
  EXPECT_EQ(server_.call("GetBinaryLength", {h, "Caption"}).toInt(), 0) << "not a long binary field";

  ASSERT_TRUE(server_.call("Edit", {h}).toBool());
  std::string bytes(100, '\0');
  for (int i = 0; i < 100; ++i) bytes[i] = static_cast<char>(i * 7);
  EXPECT_TRUE(server_.call("SetBinaryData", {h, "Bild", bytes, 100}).toBool());
  EXPECT_FALSE(server_.call("SetBinaryData", {h, "Bild", 12345, 100}).toBool()) << "a number is no address";
  EXPECT_FALSE(server_.call("SetBinaryData", {h, "Caption", bytes, 100}).toBool());
  EXPECT_EQ(server_.call("GetBinaryLength", {h, "Bild"}).toInt(), 100);
  ASSERT_TRUE(server_.call("Update", {h}).toBool());
  EXPECT_EQ(readBack(db_, "SELECT Bild FROM Alles WHERE ID = 1").text, bytes);

  // The bytes handed out can be handed back, no further than their end.
  ASSERT_TRUE(server_.call("MoveFirst", {h}).toBool());
  Variant stored = server_.call("GetBinaryData", {h, "Bild"});
  ASSERT_TRUE(server_.call("MoveNext", {h}).toBool());
  ASSERT_TRUE(server_.call("Edit", {h}).toBool());
  EXPECT_TRUE(server_.call("SetBinaryData", {h, "Bild", stored, 1000}).toBool());
  EXPECT_EQ(server_.call("GetBinaryLength", {h, "Bild"}).toInt(), 1000);
  ASSERT_TRUE(server_.call("Update", {h}).toBool());
  std::string second = readBack(db_, "SELECT Bild FROM Alles WHERE ID = 2").text;
  ASSERT_EQ(second.size(), 1000u);
  EXPECT_EQ(second.substr(0, 100), bytes);
  EXPECT_EQ(second.substr(100), std::string(900, '\0'));

  // A text set into a long binary field becomes its bytes.
  ASSERT_TRUE(server_.call("Edit", {h}).toBool());
  EXPECT_FALSE(server_.call("SetFieldChar", {h, "Bild", ""}).toBool());
  EXPECT_TRUE(server_.call("SetFieldChar", {h, "Bild", "xyz"}).toBool());
  EXPECT_EQ(server_.call("GetBinaryLength", {h, "Bild"}).toInt(), 3);

  // A new record gets no bytes of the record loaded before.
  ASSERT_TRUE(server_.call("AddNew", {h}).toBool());
  EXPECT_EQ(server_.call("GetBinaryLength", {h, "Bild"}).toInt(), 3) << "the length stays";
  EXPECT_TRUE(server_.call("SetFieldChar", {h, "Caption", "Neu"}).toBool());
  ASSERT_TRUE(server_.call("Update", {h}).toBool());
  EXPECT_TRUE(readBack(db_, "SELECT Bild FROM Alles WHERE Caption = 'Neu'").isNull());
}

TEST_P(FullBuildTest, GetBinaryDataOnAnXbaseHandle) {
  std::string dbf = folder_.file("artikel.dbf");
  ASSERT_TRUE(writeArticleFile(dbf));
  int h = server_.call("Anounce").toInt();
  ASSERT_TRUE(server_.call("Open", {h, "", dbf, "CBASE"}).toBool());
  EXPECT_EQ(server_.call("GetBinaryData", {h, "NAME"}).describe(), "I4 0");
  EXPECT_TRUE(server_.call("SetFieldBool", {h, "AKTIV", false}).toBool());
  EXPECT_TRUE(server_.call("Edit", {h}).toBool());
  EXPECT_TRUE(server_.call("SetFieldBool", {h, "AKTIV", false}).toBool());
  EXPECT_TRUE(server_.call("Update", {h}).toBool());
  xbase::DataFile file;
  ASSERT_TRUE(file.open(dbf));
  ASSERT_TRUE(file.go(1));
  EXPECT_FALSE(file.logical(4));
  EXPECT_EQ(file.text(3), "20261231") << "the date stays";
}

// Another program holds the database locked (it is in the middle of a
// change): Open refuses it and says so in words the user reads.
TEST_P(FullBuildTest, ADatabaseAnotherProgramHoldsLockedIsNamedAsSuch) {
  const std::string path = folder_.file("gesperrt.mdb");
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    ::close(done[1]);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE Leer (ID INTEGER); BEGIN EXCLUSIVE; INSERT INTO Leer VALUES (1);", nullptr,
                 nullptr, nullptr);
    char c = 1;
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  const int h = server_.call("Anounce").toInt();
  automation::CallResult r = server_.tryCall("Open", {h, path, "Leer", "MDB"});
  ::close(done[1]);
  ::waitpid(other, nullptr, 0);
  for (int fd : {ready[0], ready[1], done[0]}) ::close(fd);
  EXPECT_EQ(r.code, automation::DISP_E_EXCEPTION);
  EXPECT_NE(r.description.find("von einem anderen Programm gesperrt"), std::string::npos) << r.description;
  EXPECT_NE(r.description.find(path), std::string::npos) << r.description;
  EXPECT_EQ(r.description.find("locked"), std::string::npos) << r.description;
}

INSTANTIATE_TEST_SUITE_P(Full, FullBuildTest, ::testing::Values(kFull), buildName);

// Compaction.
class CompactionTest : public ::testing::Test {
 protected:
  void TearDown() override { server_.reset(); }
  automation::CallResult compact(const std::string& path) { return server_.tryCall("CompactDatabase", {h_, path}); }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path())) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  int caption() { return static_cast<int>(readBack(db_, "SELECT COUNT(*) FROM Framework").integer); }

  TempFolder folder_;
  std::string db_ = makeDatabase(folder_, "preise.mdb", std::string(kAllTypes) + "DELETE FROM Alles;");
  automation::AutoRef server_ = automation::CreateObject("dalvex");
  int h_ = server_.call("Anounce").toInt();
};

TEST_F(CompactionTest, ReplacesTheFileWithItsCompactedCopy) {
  EXPECT_TRUE(compact(folder_.file("preise.txt")).ok()) << "not an .mdb: nothing happens";
  EXPECT_TRUE(server_.tryCall("CompactDatabase", {9999, db_}).ok()) << "unknown handle";
  automation::CallResult r = compact(folder_.path() + "\\PREISE.MDB");
  ASSERT_TRUE(r.ok()) << r.description;
  EXPECT_EQ(names(), (std::vector<std::string>{"preise.mdb"})) << "no COPY.MDB left";
  EXPECT_EQ(caption(), 3);
}

TEST_F(CompactionTest, FailsCleanlyWithTheOriginalIntact) {
  int user = server_.call("Anounce").toInt();
  ASSERT_TRUE(server_.call("Open", {user, db_, "Framework", "MDB"}).toBool());
  automation::CallResult r = compact(db_);
  EXPECT_EQ(r.code, automation::DISP_E_EXCEPTION) << "in use by a handle";
  EXPECT_EQ(names(), (std::vector<std::string>{"preise.mdb"}));
  server_.call("DeleteHandle", {user});

  { std::ofstream(folder_.file("COPY.MDB")) << "someone else's file"; }
  EXPECT_EQ(compact(db_).code, automation::DISP_E_EXCEPTION) << "the copy's name is taken";
  EXPECT_EQ(caption(), 3);
  std::filesystem::remove(folder_.file("COPY.MDB"));

  std::string notADatabase = folder_.file("kaputt.mdb");
  { std::ofstream(notADatabase) << "no database"; }
  EXPECT_EQ(compact(notADatabase).code, automation::DISP_E_EXCEPTION);
  EXPECT_EQ(names(), (std::vector<std::string>{"kaputt.mdb", "preise.mdb"}));
}

// A database that an ODBC connection of the process holds open (a handle's
// own, the process-wide one, the one ExecuteSQL leaves open, one it is
// attached to) is not replaced under it: CompactDatabase refuses it, and
// the connection goes on writing. Once nothing holds it, it is compacted.
TEST_F(CompactionTest, ADatabaseAnOdbcConnectionHoldsOpenIsRefused) {
  const std::string path = DataSources::instance().database(3);
  struct Case {
    const char* name;
    bool processWide;
    const char* dataSource;
    std::string statement;  // run by ExecuteSQL alone, no table opened; "" opens table T
  };
  const Case cases[] = {
      {"a handle's own connection", false, "kavts3", ""},
      {"the process-wide connection", true, "kavts3", ""},
      {"the connection ExecuteSQL leaves open", false, "kavts3", "UPDATE T SET Name = 'EINS'"},
      {"another data source's connection it is attached to", false, "kavts1",
       "ATTACH DATABASE '" + path + "' AS beigefuegt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    createDatabase(path, "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name VARCHAR(10)); INSERT INTO T VALUES (1, 'eins');");
    server_.call("GlobalServer4ODBC", {c.processWide});
    const int h = server_.call("Anounce").toInt();
    const bool executeOnly = !c.statement.empty();
    if (executeOnly) {
      ASSERT_TRUE(server_.call("ExecuteSQL", {h, c.dataSource, "", "", c.statement}).toBool());
    } else {
      ASSERT_TRUE(server_.call("OpenODBC", {h, "kavts3", "", "", false, false, "T", false}).toBool());
    }
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    automation::CallResult r = compact(path);
    EXPECT_EQ(r.code, automation::DISP_E_EXCEPTION) << "held open by the connection";
    EXPECT_NE(r.description.find("is open and cannot be compacted"), std::string::npos) << r.description;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was not replaced";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).parent_path() / "COPY.MDB"));

    // The connection writes on into the file it holds.
    if (!executeOnly) {
      ASSERT_TRUE(server_.call("OpenODBC", {h, "kavts3", "", "", false, false, "T", false}).toBool());
      EXPECT_TRUE(server_.call("AddNew", {h}).toBool());
      EXPECT_TRUE(server_.call("SetFieldChar", {h, "Name", "zwei"}).toBool());
      EXPECT_TRUE(server_.call("Update", {h}).toBool());
      EXPECT_EQ(readAll(path, "SELECT Name FROM T ORDER BY Nr"), (std::vector<std::string>{"eins", "zwei"}));
    }
    EXPECT_TRUE(server_.call("DeleteHandle", {h}).toBool());
    if (c.processWide) {
      EXPECT_EQ(compact(path).code, automation::DISP_E_EXCEPTION) << "the process-wide connection outlives the handle";
      server_.call("GlobalServer4ODBC", {false});
      // Its last reference released, the object closes it.
      server_.reset();
      server_ = automation::CreateObject("dalvex");
      h_ = server_.call("Anounce").toInt();
    }
    r = compact(path);
    EXPECT_TRUE(r.ok()) << "nothing holds it any more: " << r.description;
  }
}

// A program of its own that holds a database through a handle of a build
// until it is told to end.
class HoldingProgram {
 public:
  HoldingProgram(const Build& build, const std::string& path) {
    int ready[2], end[2];
    if (::pipe(ready) != 0 || ::pipe(end) != 0) return;
    std::fflush(stdout);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(end[1]);
      char opened = '0';
      {
        automation::AutoRef server = automation::CreateObject(build.progId);
        const int h = server.call("Anounce").toInt();
        if (openSource(server, build, h, path, "Framework", "MDB").value.toBool()) opened = '1';
        (void)!::write(ready[1], &opened, 1);
        char none;
        (void)!::read(end[0], &none, 1);  // until the test closes its end
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(end[0]);
    end_ = end[1];
    char answer = 0;
    opened_ = ::read(ready[0], &answer, 1) == 1 && answer == '1';
    ::close(ready[0]);
  }
  ~HoldingProgram() { release(); }
  bool opened() const { return opened_; }
  void release() {
    if (pid_ <= 0) return;
    ::close(end_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int end_ = -1;
  bool opened_ = false;
};

// The file's bytes and its inode: what tells that it was left as it was.
struct FileState {
  std::string bytes;
  ino_t inode = 0;
  bool operator==(const FileState&) const = default;
};
FileState stateOf(const std::string& path) {
  FileState state;
  std::ifstream in(path, std::ios::binary);
  state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) state.inode = st.st_ino;
  return state;
}

// Records of Framework, read by SQLite itself (no connection of the
// program's kept for later, which would hold the file).
int64_t recordsOf(const std::string& path) {
  sqlite3* db = nullptr;
  int64_t count = -1;
  // (Read-write: the last connection to leave a write-ahead log removes it.)
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Framework", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      count = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return count;
}

// A database held by anyone is not compacted from under them, whatever its
// journal: another program holding it through a handle of either build, a
// handle of the reduced build in this program, the full build's Open2
// database after its handle was deleted, and a program of SQLite's own
// reading it. The compaction is refused, the file stays as it was (the
// same file, the same bytes), no copy is left; once the holder lets go,
// the file is compacted.
TEST_F(CompactionTest, AFileHeldByAnyHandleOrProgramIsRefusedAndLeftAsItWas) {
  struct Holder {
    const char* name;
    // Takes hold of the database at the path; gives back what lets go of it.
    std::function<std::function<void()>(const std::string&)> take;
  };
  const Holder holders[] = {
      {"another program, through the reduced build",
       [](const std::string& path) -> std::function<void()> {
         auto program = std::make_shared<HoldingProgram>(kReduced, path);
         EXPECT_TRUE(program->opened());
         return [program] { program->release(); };
       }},
      {"another program, through the full build",
       [](const std::string& path) -> std::function<void()> {
         auto program = std::make_shared<HoldingProgram>(kFull, path);
         EXPECT_TRUE(program->opened());
         return [program] { program->release(); };
       }},
      {"a handle of the reduced build in this program",
       [](const std::string& path) -> std::function<void()> {
         auto reduced = std::make_shared<automation::AutoRef>(automation::CreateObject(kReduced.progId));
         const int h = reduced->call("Anounce").toInt();
         EXPECT_TRUE(openSource(*reduced, kReduced, h, path, "Framework", "MDB").value.toBool());
         return [reduced, h] {
           // The holder writes on into its file.
           EXPECT_TRUE(reduced->call("Edit", {h}).toBool());
           EXPECT_TRUE(reduced->call("SetFieldChar", {h, "SachbearbeiterDaten", "EINS"}).toBool());
           EXPECT_TRUE(reduced->call("Update", {h}).toBool());
           reduced->call("DeleteHandle", {h});
           reduced->reset();
         };
       }},
      {"the Open2 database after its handle was deleted",
       [this](const std::string& path) -> std::function<void()> {
         const int h = server_.call("Anounce").toInt();
         EXPECT_TRUE(server_.call("Open2", {h, path, "Framework", "MDB", false}).toBool());
         EXPECT_TRUE(server_.call("DeleteHandle", {h}).toBool());
         return [this] {
           // It goes with the automation object.
           server_.reset();
           server_ = automation::CreateObject("dalvex");
           h_ = server_.call("Anounce").toInt();
         };
       }},
      {"a program of SQLite's own, reading",
       [](const std::string& path) -> std::function<void()> {
         sqlite3* reader = nullptr;
         EXPECT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM Framework;", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         return [reader] {
           sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
           sqlite3_close(reader);
         };
       }},
  };
  for (const bool wal : {false, true}) {
    for (const Holder& holder : holders) {
      SCOPED_TRACE(std::string(holder.name) + (wal ? ", write-ahead log" : ", rollback journal"));
      createDatabase(db_, std::string(kAllTypes) + "DELETE FROM Alles;");
      dao::closeIdleConnections(db_);
      if (wal) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(db_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
      }
      std::function<void()> release = holder.take(db_);
      const FileState before = stateOf(db_);
      automation::CallResult r = compact(db_);
      EXPECT_EQ(r.code, automation::DISP_E_EXCEPTION) << "held";
      EXPECT_NE(r.description.find("is open and cannot be compacted"), std::string::npos) << r.description;
      EXPECT_TRUE(stateOf(db_) == before) << "the file was left as it was";
      for (const std::string& name : names())
        EXPECT_TRUE(name.rfind("preise.mdb", 0) == 0 && name.find(".tmp") == std::string::npos) << name;
      release();
      EXPECT_EQ(recordsOf(db_), 3);
      r = compact(db_);
      EXPECT_TRUE(r.ok()) << "let go: " << r.description;
      const FileState after = stateOf(db_);
      EXPECT_NE(after.inode, before.inode) << "compacted";
      ASSERT_GT(after.bytes.size(), 19u);
      EXPECT_EQ(after.bytes[18], wal ? 2 : 1) << "the journal kept as it was";
      EXPECT_EQ(recordsOf(db_), 3);
      EXPECT_EQ(names(), (std::vector<std::string>{"preise.mdb"}));
    }
  }
}

// A compaction killed before its copy took the file's place leaves the
// copy, a temporary file beside the database: the next compaction clears it
// and goes ahead.
TEST_F(CompactionTest, TheCopyOfAKilledCompactionBlocksNoLaterOne) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string left = db_ + ".tmp-" + std::to_string(gone) + "-0";
  { std::ofstream(left) << "half a database"; }
  automation::CallResult r = compact(db_);
  ASSERT_TRUE(r.ok()) << r.description;
  EXPECT_EQ(names(), (std::vector<std::string>{"preise.mdb"}));
  EXPECT_EQ(recordsOf(db_), 3);
}

TEST_F(CompactionTest, FailsOnAReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the case needs an ordinary user";
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  automation::CallResult r = compact(db_);
  ::chmod(folder_.path().c_str(), 0755);
  EXPECT_EQ(r.code, automation::DISP_E_EXCEPTION);
  EXPECT_EQ(names(), (std::vector<std::string>{"preise.mdb"}));
  EXPECT_EQ(caption(), 3);
}

}  // namespace
}  // namespace kav::tableserver::testing
