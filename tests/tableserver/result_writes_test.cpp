// Writing through an open result, as a client that edits what it reads:
// tables of results (a table by name, ordered queries, a changed key, new
// records with and without their key, self-joins, unions, views, aliases,
// keyless tables, columns without a type, a 64-bit number, the last row
// deleted; rows alike, rows another user changed, deleted or added before
// the first write, keys that are no row number, writes the table passes
// over or refuses) times the moves, reads and writes, run on the full build
// against the same SQLite database as an ODBC data source (SQLite driver)
// and as an Access database. What the handle answers and where it stands,
// what the user is told, and what SQLite holds afterwards, are the same on
// both back ends (where the Access engine differs, the case says so).

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "automation/hresult.h"
#include "platform/ui/recording_ui.h"
#include "tests/tableserver/builds.h"
#include "tests/tableserver/fixture.h"
#include "tests/tableserver/odbc_fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;

enum class Backend { Odbc, Access };

// One step of a client. Each step that answers adds a word to the trace:
// "read"/"long"/"double" the field's value, a move its truth, "count" the
// record count, "Update" written/refused, "Delete" deleted/refused (an
// automation exception is a refusal too), "loop" one "name:answer" per record
// for read Name - Edit - SetFieldDouble Preis (+100) - Update - MoveNext,
// "told" the first line of the last message box since the last "told"
// (between brackets) or "silent". "other" runs the field's SQL text on a
// connection of its own, as another user does.
struct Step {
  const char* op;
  const char* field = "";
  Variant value = Variant();
};

struct Case {
  const char* name;
  const char* setup;
  const char* source;
  bool isSql;
  std::vector<Step> steps;
  std::string trace;
  const char* storedQuery;  // its first column, every row joined by "|"
  const char* stored;
  const char* storedOnAccess = nullptr;  // where the Access engine differs (nullptr: the same)
  const char* traceOnAccess = nullptr;   // likewise
};

constexpr const char* kPrices =
    "CREATE TABLE Preise (Nr INTEGER PRIMARY KEY, Name VARCHAR(20), Preis DOUBLE);"
    "INSERT INTO Preise VALUES (1, 'A', 10), (2, 'B', 20), (3, 'C', 30), (4, 'D', 40);"
    "CREATE VIEW V AS SELECT * FROM Preise WHERE Preis > 15;";
const std::string kPricesAndRealKeys = std::string(kPrices) +
    "CREATE TABLE W (K REAL PRIMARY KEY, Name VARCHAR(10)) WITHOUT ROWID; INSERT INTO W VALUES (7.25, 'a');";
constexpr const char* kPricesRaised = "A 110.0|B 120.0|C 130.0|D 140.0";
constexpr const char* kPricesStored = "SELECT Name || ' ' || Preis FROM Preise ORDER BY Nr";

// Live records and their archive, and views over both.
constexpr const char* kArchive =
    "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name VARCHAR(20), Vorg INTEGER);"
    "INSERT INTO T VALUES (1, 'eins', NULL), (2, 'zwei', 1);"
    "CREATE TABLE A (Nr INTEGER PRIMARY KEY, Name VARCHAR(20)); INSERT INTO A VALUES (1, 'archiv'), (2, 'zwei');"
    "CREATE VIEW VU AS SELECT Nr, Name FROM T UNION ALL SELECT Nr, Name FROM A;"
    "CREATE VIEW VJ AS SELECT a.Nr, b.Name FROM T a JOIN T b ON b.Nr = a.Vorg;";
constexpr const char* kArchiveStored = "SELECT 'T' || Nr || Name FROM T UNION ALL SELECT 'A' || Nr || Name FROM A";
constexpr const char* kArchiveKept = "T1eins|T2zwei|A1archiv|A2zwei";
// `first`, then a read, an Edit and Update, a Delete and a read again of
// the current row, as on a result that is no table's records.
std::vector<Step> triesToWrite(std::vector<Step> first) {
  first.insert(first.end(), {{"read", "Nr"}, {"read", "Name"}, {"Edit"}, {"SetFieldChar", "Name", "NEU"}, {"Update"},
                             {"told"}, {"CancelUpdate"}, {"Delete"}, {"read", "Name"}, {"count"}});
  return first;
}

constexpr const char* kArticles =
    "CREATE TABLE Artikel (Nr INTEGER PRIMARY KEY, Name VARCHAR(30), Kurztext VARCHAR(30));"
    "INSERT INTO Artikel VALUES (1, 'Schraube M4', 'Schraube M4'), (2, 'Mutter M4 verzinkt', 'Mutter M4');";

const Case kCases[] = {
    {"a table by name", kPrices, "Preise", false, {{"loop"}},
     "A:written B:written C:written D:written", kPricesStored, kPricesRaised},
    {"an ordered query", kPrices, "SELECT * FROM Preise ORDER BY Preis", true, {{"loop"}},
     "A:written B:written C:written D:written", kPricesStored, kPricesRaised},
    {"a query without the key", kPrices, "SELECT Name FROM Preise ORDER BY Name DESC", true,
     {{"Edit"}, {"SetFieldChar", "Name", "E"}, {"Update"}, {"read", "Name"}, {"MoveNext"}, {"Delete"}, {"read", "Name"},
      {"count"}},
     "written E True deleted B 3", kPricesStored, "A 10.0|B 20.0|E 40.0"},
    {"a key changed by Edit", kPrices, "SELECT * FROM Preise ORDER BY Nr", true,
     {{"Edit"}, {"SetFieldInt", "Nr", 10}, {"Update"}, {"read", "Nr"}, {"read", "Name"}, {"MoveNext"}, {"read", "Name"}},
     "written 10 A True B", "SELECT Nr || Name FROM Preise ORDER BY Nr", "2B|3C|4D|10A"},
    {"AddNew then Delete",
     "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name VARCHAR(20)); INSERT INTO T VALUES (1, 'B'), (2, 'C');",
     "SELECT * FROM T ORDER BY Name", true,
     {{"MoveLast"}, {"AddNew"}, {"SetFieldInt", "Nr", 3}, {"SetFieldChar", "Name", "A"}, {"Update"}, {"read", "Name"},
      {"count"}, {"Delete"}, {"read", "Name"}, {"count"}, {"MoveFirst"}, {"read", "Name"}},
     "True written C 3 deleted A 2 True B", "SELECT Nr || Name FROM T ORDER BY Nr", "1B|3A"},
    {"a self-join",
     "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name VARCHAR(20), Vorg INTEGER);"
     "INSERT INTO T VALUES (1, 'eins', NULL), (2, 'zwei', 1);",
     "SELECT a.Nr, b.Name FROM T a JOIN T b ON b.Nr = a.Vorg", true,
     {{"read", "Nr"}, {"read", "Name"}, {"Edit"}, {"SetFieldChar", "Name", "EINS"}, {"Update"}, {"CancelUpdate"},
      {"Delete"}, {"read", "Name"}},
     "2 eins refused refused eins", "SELECT Nr || Name FROM T ORDER BY Nr", "1eins|2zwei"},
    {"a UNION ALL",
     "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name VARCHAR(20)); CREATE TABLE A (Nr INTEGER PRIMARY KEY, Name "
     "VARCHAR(20)); INSERT INTO T VALUES (1, 'aktuell'); INSERT INTO A VALUES (1, 'archiv');",
     "SELECT Nr, Name FROM T UNION ALL SELECT Nr, Name FROM A", true,
     {{"MoveLast"}, {"read", "Name"}, {"Edit"}, {"SetFieldChar", "Name", "geändert"}, {"Update"}, {"CancelUpdate"},
      {"Delete"}, {"count"}},
     "True archiv refused refused 2", "SELECT Name FROM T UNION ALL SELECT Name FROM A", "aktuell|archiv"},
    {"a view by name", kPrices, "V", false,
     {{"count"}, {"read", "Name"}, {"Edit"}, {"SetFieldChar", "Name", "X"}, {"Update"}, {"CancelUpdate"},
      {"MoveNext"}, {"read", "Name"}, {"Delete"}, {"count"}},
     "3 B refused True C refused 3", "SELECT Name FROM Preise ORDER BY Nr", "A|B|C|D"},
    {"a keyless table with reals and a long memo",
     "CREATE TABLE Preise (Name VARCHAR(20), Preis DOUBLE, Notiz TEXT);"
     "INSERT INTO Preise VALUES ('a', 0.1 + 0.2, replace(hex(zeroblob(35000)), '0', 'x')),"
     "('b', 123456789.123456789, 'kurz');",
     "Preise", false, {{"loop"}, {"MoveFirst"}, {"Delete"}, {"read", "Name"}, {"count"}},
     "a:written b:written True deleted b 1",
     "SELECT Name || ' ' || Preis || ' ' || length(Notiz) FROM Preise ORDER BY rowid", "b 123456889.123457 4"},
    {"a 64-bit integer",
     "CREATE TABLE G (Nr INTEGER PRIMARY KEY, Menge INTEGER); INSERT INTO G VALUES (1, 3000000000), (2, -3000000000);",
     "G", false,
     {{"read", "Menge"}, {"long", "Menge"}, {"double", "Menge"}, {"SetRecord"}, {"AddNew"}, {"SetFieldInt", "Nr", 3},
      {"Update"}, {"MoveNext"}, {"read", "Menge"}, {"long", "Menge"}, {"double", "Menge"}},
     "3000000000 0 3000000000 written True -3000000000 0 -3000000000",
     "SELECT Nr || ':' || ifnull(Menge, 'leer') FROM G ORDER BY Nr", "1:3000000000|2:-3000000000|3:3000000000",
     // An Access Long holds 32 bits: the engine takes no such number, and the
     // copy leaves the column empty.
     "1:3000000000|2:-3000000000|3:leer"},
    // Results that are no table's records are read, never written.
    {"the union view opened as SQL, on a live row whose key the archive holds too", kArchive, "SELECT * FROM VU",
     true, triesToWrite({{"MoveNext"}}), "True 2 zwei refused silent refused zwei 4", kArchiveStored,
     kArchiveKept},
    {"a UNION behind a comment with an apostrophe, on the archived row", kArchive,
     "SELECT Nr, Name FROM T /* don't */ UNION ALL SELECT Nr, Name FROM A", true, triesToWrite({{"MoveLast"}}),
     "True 2 zwei refused silent refused zwei 4", kArchiveStored, kArchiveKept},
    {"a self-join by a comma", kArchive, "SELECT a.Nr, b.Name FROM T a, T b WHERE b.Nr = a.Vorg", true,
     triesToWrite({}), "2 eins refused silent refused eins 1", kArchiveStored, kArchiveKept},
    {"a JOIN view opened as SQL", kArchive, "SELECT * FROM VJ", true, triesToWrite({}),
     "2 eins refused silent refused eins 1", kArchiveStored, kArchiveKept},
    // An alias is no column: the column it names is written.
    {"a column under the name of another", kArticles, "SELECT Nr, Kurztext AS Name FROM Artikel ORDER BY Nr", true,
     {{"Edit"}, {"SetFieldChar", "Name", "Schraube M5"}, {"Update"}, {"read", "Name"}, {"MoveNext"}, {"Edit"},
      {"SetFieldChar", "Name", "Mutter M5"}, {"Update"}, {"read", "Name"}, {"told"}},
     "written Schraube M5 True written Mutter M5 silent", "SELECT Nr || ':' || Name || ':' || Kurztext FROM Artikel ORDER BY Nr",
     "1:Schraube M4:Schraube M5|2:Mutter M4 verzinkt:Mutter M5"},
    {"columns under names that are no columns", kPrices, "SELECT Nr, Name AS Artikel, Preis AS EP FROM Preise", true,
     {{"Edit"}, {"SetFieldChar", "Artikel", "Anker"}, {"SetFieldDouble", "EP", 12.5}, {"Update"}, {"read", "Artikel"},
      {"read", "EP"}, {"told"}},
     "written Anker 12.500000 silent", kPricesStored, "Anker 12.5|B 20.0|C 30.0|D 40.0"},
    // Values of columns without a type, and a text in a real column.
    {"a key without a type",
     "CREATE TABLE U (id PRIMARY KEY, Name); INSERT INTO U VALUES (1, 'eins'), ('b', 'zwei'), (3, 'drei');", "U",
     false,
     {{"Edit"}, {"SetFieldChar", "Name", "EINS"}, {"Update"}, {"MoveNext"}, {"Edit"}, {"SetFieldChar", "Name", "ZWEI"},
      {"Update"}, {"MoveLast"}, {"Delete"}, {"read", "Name"}, {"count"}, {"told"}},
     "written True written True deleted ZWEI 2 silent", "SELECT id || Name FROM U ORDER BY rowid", "1EINS|bZWEI"},
    {"keyless numbers without a type, a blob and a text in a real column",
     "CREATE TABLE M (Name VARCHAR(10), Menge, Preis DOUBLE, Daten);"
     "INSERT INTO M VALUES ('a', 5, 1.5, NULL), ('b', 2.5, '12,50', x'00ff41'), ('c', 7, 2, 'x');",
     "M", false,
     {{"Edit"}, {"SetFieldChar", "Name", "A"}, {"Update"}, {"MoveNext"}, {"Edit"}, {"SetFieldChar", "Name", "B"},
      {"Update"}, {"read", "Name"}, {"MovePrev"}, {"Delete"}, {"read", "Name"}, {"Delete"}, {"read", "Name"},
      {"count"}, {"told"}},
     "written True written B True deleted B deleted c 1 silent",
     "SELECT Name || ':' || Menge || ':' || Preis || ':' || ifnull(hex(Daten), '-') FROM M ORDER BY rowid",
     "c:7:2.0:78"},
    // A key the database numbers is left to it; a refused record is told.
    {"new records without their key, and a copy",
     "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name VARCHAR(20)); INSERT INTO T VALUES (1, 'B'), (2, 'C');", "T",
     false,
     {{"AddNew"}, {"SetFieldChar", "Name", "A"}, {"Update"}, {"AddNew"}, {"SetFieldChar", "Name", "D"}, {"Update"},
      {"read", "Name"}, {"MoveLast"}, {"read", "Nr"}, {"read", "Name"}, {"SetRecord"}, {"AddNew"},
      {"SetFieldChar", "Name", "E"}, {"Update"}, {"MoveLast"}, {"read", "Nr"}, {"read", "Name"}, {"count"}, {"told"},
      {"AddNew"}, {"SetFieldInt", "Nr", 1}, {"SetFieldChar", "Name", "X"}, {"Update"}, {"told"}, {"count"}},
     "written written B True 4 D written True 5 E 5 silent refused "
     "[Der Datensatz wurde nicht gespeichert: ein anderer Datensatz hat schon denselben Wert im Feld Nr.] 5",
     "SELECT Nr || Name FROM T ORDER BY Nr", "1B|2C|3A|4D|5E"},
    // A key holding NULL, or rounded in what the result shows, is no
    // address: each write changes exactly the row shown.
    {"a unique column holding NULL in two rows",
     "CREATE TABLE Art (Nr INTEGER, EAN VARCHAR(13) UNIQUE, Preis DOUBLE);"
     "INSERT INTO Art VALUES (1, NULL, 0), (2, NULL, 0), (3, '4006', 0);",
     "SELECT EAN, Preis FROM Art ORDER BY Nr", true,
     {{"Edit"}, {"SetFieldDouble", "Preis", 5.0}, {"Update"}, {"read", "Preis"}, {"MoveNext"}, {"read", "Preis"},
      {"Delete"}, {"read", "EAN"}, {"count"}, {"told"}},
     "written 5.000000 True 0.000000 deleted 4006 2 silent",
     "SELECT Nr || ':' || ifnull(EAN, '-') || ':' || Preis FROM Art ORDER BY Nr", "1:-:5.0|3:4006:0.0"},
    {"a text key holding NULL in two rows",
     "CREATE TABLE P (K TEXT PRIMARY KEY, Name VARCHAR(10), Preis DOUBLE);"
     "INSERT INTO P VALUES (NULL, 'a', 0), (NULL, 'b', 0), ('x', 'c', 0);",
     "SELECT K, Preis FROM P ORDER BY Name", true,
     {{"MoveNext"}, {"Edit"}, {"SetFieldDouble", "Preis", 5.0}, {"Update"}, {"MoveFirst"}, {"Delete"}, {"read", "K"},
      {"count"}, {"told"}},
     "True written True deleted  2 silent", "SELECT Name || ':' || ifnull(K, '-') || ':' || Preis FROM P ORDER BY Name",
     "b:-:5.0|c:x:0.0"},
    {"a real key whose values differ in the 16th digit",
     "CREATE TABLE R (K DOUBLE PRIMARY KEY, Preis DOUBLE); INSERT INTO R VALUES (0.1 + 0.2, 0), (0.3, 0), (1.5, 0);",
     "SELECT K, Preis FROM R ORDER BY K", true,
     {{"MoveNext"}, {"Edit"}, {"SetFieldDouble", "Preis", 7.0}, {"Update"}, {"MoveFirst"}, {"Delete"}, {"count"},
      {"told"}},
     "True written True deleted 2 silent", "SELECT (K = 0.3) || ':' || Preis FROM R ORDER BY K", "0:7.0|0:0.0"},
    {"keyless rows alike in a table with a gap, through a condition",
     "CREATE TABLE L (Name VARCHAR(10), n INTEGER);"
     "INSERT INTO L VALUES ('a', 1), ('x', 9), ('a', 1), ('b', 2); DELETE FROM L WHERE Name = 'x';",
     "SELECT * FROM L WHERE n > 0", true,
     {{"MoveNext"}, {"Edit"}, {"SetFieldChar", "Name", "A2"}, {"Update"}, {"MoveFirst"}, {"Delete"}, {"read", "Name"},
      {"count"}, {"told"}},
     "True written True deleted A2 2 silent", "SELECT rowid || Name FROM L ORDER BY rowid", "3A2|4b"},
    // A new record is found by the number the database gave it, though
    // another holds the same values.
    {"two new records alike",
     "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name VARCHAR(20), Vorg INTEGER);"
     "INSERT INTO T VALUES (1, 'eins', NULL), (2, 'zwei', 1);",
     "T", false,
     {{"AddNew"}, {"SetFieldChar", "Name", "dup"}, {"Update"}, {"AddNew"}, {"SetFieldChar", "Name", "dup"}, {"Update"},
      {"MoveLast"}, {"read", "Nr"}, {"Edit"}, {"SetFieldChar", "Name", "vier"}, {"Update"}, {"MovePrev"},
      {"read", "Nr"}, {"Delete"}, {"read", "Name"}, {"count"}, {"told"}},
     "written written True 4 written True 3 deleted vier 3 silent",
     "SELECT Nr || Name || ifnull(Vorg, '-') FROM T ORDER BY Nr", "1eins-|2zwei1|4vier0"},
    // A column the table computes is shown and never written.
    {"a table with a generated column by name",
     "CREATE TABLE G (a INT, b INT, c INT GENERATED ALWAYS AS (a + b)); INSERT INTO G (a, b) VALUES (1, 2), (3, 4);",
     "G", false,
     {{"Edit"}, {"SetFieldInt", "a", 10}, {"Update"}, {"read", "c"}, {"MoveNext"}, {"Delete"}, {"count"}, {"told"}},
     "written 12 True deleted 1 silent", "SELECT a || '+' || b || '=' || c FROM G ORDER BY rowid", "10+2=12"},
    {"a table with a generated column by SELECT *",
     "CREATE TABLE G (a INT, c INT GENERATED ALWAYS AS (a * 2), b INT); INSERT INTO G (a, b) VALUES (1, 2), (3, 4);",
     "SELECT * FROM G", true, {{"MoveNext"}, {"Edit"}, {"SetFieldInt", "b", 9}, {"Update"}, {"read", "c"}, {"told"}},
     "True written 6 silent", "SELECT a || ':' || c || ':' || b FROM G ORDER BY rowid", "1:2:2|3:6:9"},
    {"a new record in a table with a generated column, the computed one set too",
     "CREATE TABLE G (a INT, b INT, c INT GENERATED ALWAYS AS (a + b)); INSERT INTO G (a, b) VALUES (1, 2);", "G",
     false,
     {{"AddNew"}, {"SetFieldInt", "a", 5}, {"SetFieldInt", "b", 6}, {"SetFieldInt", "c", 99}, {"Update"},
      {"MoveLast"}, {"read", "c"}, {"Edit"}, {"SetFieldInt", "c", 98}, {"SetFieldInt", "b", 7}, {"Update"},
      {"read", "c"}, {"count"}, {"told"}},
     "written True 11 written 12 2 silent", "SELECT a || '+' || b || '=' || c FROM G ORDER BY rowid", "1+2=3|5+7=12"},
    {"the last row deleted", kPrices, "SELECT * FROM Preise ORDER BY Nr", true,
     {{"MoveLast"}, {"Delete"}, {"read", "Name"}, {"MoveNext"}, {"read", "Name"}, {"count"}},
     "True deleted C False C 3", kPricesStored, "A 10.0|B 20.0|C 30.0"},
};

class ResultWritesTest : public ::testing::TestWithParam<Backend> {
 protected:
  ResultWritesTest() : ui_scope_(ui_) { DataSources::instance(); }
  void TearDown() override { server_.reset(); }

  // A fresh database of `setup`, opened on a new handle: the data source
  // "kavts1" names it; the Access back end opens it by its path (a new one
  // each time, as the server keeps the database it opened last).
  int open(const char* setup, const char* source, bool isSql) {
    path_ = GetParam() == Backend::Odbc ? DataSources::instance().database(1)
                                        : folder_.file("fall" + std::to_string(++databases_) + ".mdb");
    createDatabase(path_, setup);
    const int h = server_.call("Anounce").toInt();
    EXPECT_TRUE(openOn(h, source, isSql)) << source;
    return h;
  }
  bool openOn(int h, const char* source, bool isSql) {
    automation::CallResult r =
        GetParam() == Backend::Odbc
            ? server_.tryCall("OpenODBC", {h, "kavts1", "", "", false, false, source, isSql})
            : server_.tryCall("Open2", {h, path_, source, "MDB", isSql});
    EXPECT_TRUE(r.ok()) << r.description;
    return r.ok() && r.value.toBool();
  }

  automation::CallResult call(int h, const char* member, std::vector<Variant> args = {}) {
    args.insert(args.begin(), Variant(h));
    return server_.tryCall(member, std::move(args));
  }
  std::string text(int h, const char* field) { return call(h, "GetFieldChar", {field, true}).value.toString(); }
  static std::string wholeNumber(double v) { return std::to_string(static_cast<long long>(v)); }

  std::string run(int h, const std::vector<Step>& steps) {
    std::vector<std::string> trace;
    auto written = [&](const char* member) {
      automation::CallResult r = call(h, member);
      return r.ok() && r.value.toBool() ? "written" : "refused";
    };
    for (const Step& step : steps) {
      const std::string op = step.op;
      if (op == "read") {
        trace.push_back(text(h, step.field));
      } else if (op == "long") {
        trace.push_back(std::to_string(call(h, "GetFieldLong", {step.field}).value.toInt()));
      } else if (op == "double") {
        trace.push_back(wholeNumber(call(h, "GetFieldDouble", {step.field}).value.toDouble()));
      } else if (op == "told") {
        const std::vector<std::string> shown = ui_.messageTexts();
        trace.push_back(shown.empty() ? "silent" : "[" + shown.back().substr(0, shown.back().find('\n')) + "]");
        ui_.clear();
      } else if (op == "other") {
        dao::Database other;
        EXPECT_TRUE(other.open(path_));
        const Status s = other.execute(step.field);
        EXPECT_TRUE(s) << s.message();
      } else if (op == "count") {
        trace.push_back(std::to_string(call(h, "GetRecordCount", {false}).value.toInt()));
      } else if (op.rfind("Move", 0) == 0) {
        trace.push_back(call(h, step.op).value.toBool() ? "True" : "False");
      } else if (op == "Update") {
        trace.push_back(written("Update"));
      } else if (op == "Delete") {
        // A Delete the user is told about deleted nothing.
        const size_t told = ui_.messageTexts().size();
        automation::CallResult r = call(h, "Delete");
        trace.push_back(r.ok() && ui_.messageTexts().size() == told ? "deleted" : "refused");
      } else if (op == "loop") {
        for (bool more = call(h, "MoveFirst").value.toBool(); more; more = call(h, "MoveNext").value.toBool()) {
          const std::string name = text(h, "Name");
          const double price = call(h, "GetFieldDouble", {"Preis"}).value.toDouble();
          EXPECT_TRUE(call(h, "Edit").value.toBool());
          EXPECT_TRUE(call(h, "SetFieldDouble", {"Preis", price + 100}).value.toBool());
          trace.push_back(name + ":" + written("Update"));
          if (trace.size() > 10) break;
        }
      } else if (op.rfind("SetField", 0) == 0) {
        EXPECT_TRUE(call(h, step.op, {step.field, step.value}).value.toBool()) << op << " " << step.field;
      } else {
        EXPECT_TRUE(call(h, step.op).value.toBool()) << op;
      }
    }
    std::string joined;
    for (const std::string& word : trace) joined += (joined.empty() ? "" : " ") + word;
    return joined;
  }

  // One case on a fresh database: the trace of its steps and what SQLite holds afterwards.
  void check(const Case& c) {
    SCOPED_TRACE(c.name);
    ui_.clear();
    const int h = open(c.setup, c.source, c.isSql);
    const bool access = GetParam() == Backend::Access;
    EXPECT_EQ(run(h, c.steps), access && c.traceOnAccess ? c.traceOnAccess : c.trace);
    EXPECT_EQ(stored(c.storedQuery), access && c.storedOnAccess ? c.storedOnAccess : c.stored);
    server_.call("DeleteHandle", {h});
  }

  std::string stored(const char* query) {
    std::string joined;
    for (const std::string& row : readAll(path_, query))
      joined += (joined.empty() ? "" : "|") + row;
    return joined;
  }

  TempFolder folder_;
  std::string path_;
  int databases_ = 0;
  ui::RecordingUi ui_;
  ui::ScopedHostUi ui_scope_;
  automation::AutoRef server_ = automation::CreateObject("dalvex");
};

TEST_P(ResultWritesTest, EveryResultKeepsItsRecordsThroughEveryWrite) {
  for (const Case& c : kCases) check(c);
}

// Two handles edit one record: the later Update is refused with the reason,
// the edit stays and shows what the record holds now, and a second Update
// writes over the other's change.
TEST_P(ResultWritesTest, TheLaterOfTwoEditsOfOneRecordIsRefused) {
  const int first = open(kPrices, "Preise", false);
  const int second = server_.call("Anounce").toInt();
  ASSERT_TRUE(openOn(second, "Preise", false));
  for (int h : {first, second}) ASSERT_TRUE(call(h, "Edit").value.toBool());
  ASSERT_TRUE(call(first, "SetFieldChar", {"Name", "eins"}).value.toBool());
  ASSERT_TRUE(call(second, "SetFieldChar", {"Name", "zwei"}).value.toBool());
  EXPECT_TRUE(call(first, "Update").value.toBool());
  ui_.clear();
  EXPECT_FALSE(call(second, "Update").value.toBool());
  ASSERT_EQ(ui_.messageTexts().size(), 1u);
  EXPECT_EQ(ui_.messageTexts()[0].rfind(
                "Der Datensatz wurde nicht gespeichert: ein anderer Benutzer hat ihn geändert, seit er gelesen wurde.", 0),
            0u)
      << ui_.messageTexts()[0];
  EXPECT_EQ(stored(kPricesStored), "eins 10.0|B 20.0|C 30.0|D 40.0");
  EXPECT_EQ(text(second, "Name"), "eins") << "shows what the record holds now";
  EXPECT_TRUE(call(second, "Update").value.toBool()) << "the edit stayed";
  EXPECT_EQ(stored(kPricesStored), "zwei 10.0|B 20.0|C 30.0|D 40.0");
}

// A result that cannot be changed refuses AddNew, Edit and Delete with the
// Access engine's error, and an edit without a current record with its
// error, on both back ends; nothing is told in a message box.
TEST_P(ResultWritesTest, WritesThatCannotBeMadeRaiseTheEnginesErrors) {
  struct Case {
    const char* source;
    bool isSql;
    std::vector<const char*> members;  // then Update, or Delete alone
    const char* error;
  } cases[] = {
      // A table without row numbers whose key is a real: nothing tells its rows apart.
      {"W", false, {"AddNew", "Update"}, "Database or object is read-only."},
      {"W", false, {"Edit", "Update"}, "Database or object is read-only."},
      {"W", false, {"Delete"}, "Database or object is read-only."},
      {"V", false, {"AddNew", "Update"}, "Database or object is read-only."},
      {"V", false, {"Edit", "Update"}, "Database or object is read-only."},
      {"V", false, {"Delete"}, "Database or object is read-only."},
      {"SELECT Nr, Name FROM Preise UNION ALL SELECT Nr, Name FROM Preise", true, {"AddNew", "Update"},
       "Database or object is read-only."},
      {"SELECT * FROM Preise WHERE Nr > 100", true, {"Edit", "Update"}, "No current record."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + c.members[0]);
    const int h = open(kPricesAndRealKeys.c_str(), c.source, c.isSql);
    for (size_t m = 0; m + 1 < c.members.size(); ++m) EXPECT_TRUE(call(h, c.members[m]).value.toBool());
    const automation::CallResult r = call(h, c.members.back());
    EXPECT_EQ(r.code, automation::DISP_E_EXCEPTION);
    EXPECT_EQ(r.description, c.error);
    EXPECT_EQ(stored(kPricesStored), "A 10.0|B 20.0|C 30.0|D 40.0");
    EXPECT_EQ(stored("SELECT K || ':' || Name FROM W"), "7.25:a");
    server_.call("DeleteHandle", {h});
  }
  EXPECT_TRUE(ui_.events().empty()) << "no message box";
}

// Every declared type holding every kind of stored value (a real of 16 or
// 17 digits in a money or whole-number column, a blob in a text column, a
// text in a BLOB column, …): an edit of another column writes exactly that
// column of exactly that row, and Delete deletes it, whether the row is
// found by its values (a result of that one row) or by its place among
// others (the whole table, a row after another).
TEST_P(ResultWritesTest, EveryStoredValueOfEveryDeclaredTypeIsWritten) {
  const std::vector<std::string> types = {
      "INTEGER", "INT",     "SMALLINT", "TINYINT",  "BIGINT",    "BIT",         "BOOLEAN", "DECIMAL(10,2)", "NUMERIC",
      "MONEY",   "CURRENCY", "REAL",    "FLOAT",    "DOUBLE",    "DATE",        "DATETIME", "TIMESTAMP",    "TIME",
      "CHAR(10)", "VARCHAR(40)", "NVARCHAR(40)", "TEXT", "LONGTEXT", "BLOB", ""};
  const std::vector<std::string> values = {
      "NULL", "0", "42", "-7", "3000000000", "1.5", "12.34 * 1.1", "0.1 + 0.2", "1e300", "'abc'", "'12,50'", "''",
      "' x '", "'2026-06-15 10:00:00'", "x'00ff41'", "2958465.99999999"};
  std::string setup;
  for (size_t t = 0; t < types.size(); ++t) {
    const std::string table = "M" + std::to_string(t);
    setup += "CREATE TABLE " + table + " (V " + types[t] + ", Typ VARCHAR(10));";
    for (size_t v = 0; v < values.size(); ++v)
      setup += "INSERT INTO " + table + " VALUES (" + values[v] + ", 'v" + std::to_string(v) + "');";
  }
  path_ = GetParam() == Backend::Odbc ? DataSources::instance().database(1) : folder_.file("matrix.mdb");
  createDatabase(path_, setup);
  auto held = [&](const std::string& table) {
    return stored(("SELECT group_concat(quote(V) || ':' || Typ, ' ') FROM (SELECT V, Typ FROM " + table +
                   " ORDER BY rowid)").c_str());
  };
  std::vector<std::string> before;
  for (size_t t = 0; t < types.size(); ++t) before.push_back(held("M" + std::to_string(t)));

  std::vector<std::string> refused;
  auto edit = [&](int h, const std::string& cell, const std::string& typ) {
    const bool written = call(h, "Edit").value.toBool() && call(h, "SetFieldChar", {"Typ", typ}).value.toBool() &&
                         call(h, "Update").value.toBool();
    if (!written) refused.push_back(cell);
  };
  for (size_t t = 0; t < types.size(); ++t) {
    const std::string table = "M" + std::to_string(t);
    // By place: the whole table, row after row.
    int h = server_.call("Anounce").toInt();
    ASSERT_TRUE(openOn(h, table.c_str(), false));
    size_t v = 0;
    for (bool more = call(h, "MoveFirst").value.toBool(); more; more = call(h, "MoveNext").value.toBool(), ++v)
      edit(h, types[t] + " holding " + values[v] + ", by place", "a" + std::to_string(v));
    EXPECT_EQ(v, values.size());
    // By values: a result of the one row.
    for (v = 0; v < values.size(); ++v) {
      const std::string cell = types[t] + " holding " + values[v];
      const std::string one = "SELECT V, Typ FROM " + table + " WHERE Typ = 'a" + std::to_string(v) + "'";
      ASSERT_TRUE(openOn(h, one.c_str(), true));
      edit(h, cell + ", by its values", "b" + std::to_string(v));
    }
    std::string expected = before[t];
    for (size_t k = values.size(); k-- > 0;) {
      const std::string from = ":v" + std::to_string(k), to = ":b" + std::to_string(k);
      expected.replace(expected.rfind(from), from.size(), to);
    }
    EXPECT_EQ(held(table), expected) << types[t] << ": only Typ changed";
    for (v = 0; v < values.size(); ++v) {
      const std::string one = "SELECT V, Typ FROM " + table + " WHERE Typ = 'b" + std::to_string(v) + "'";
      ASSERT_TRUE(openOn(h, one.c_str(), true));
      if (!call(h, "Delete").ok()) refused.push_back(types[t] + " holding " + values[v] + ", deleted");
    }
    EXPECT_EQ(stored(("SELECT count(*) || '' FROM " + table).c_str()), "0") << types[t];
    server_.call("DeleteHandle", {h});
  }
  EXPECT_EQ(refused, std::vector<std::string>());
  EXPECT_TRUE(ui_.events().empty()) << "no message box";
}

// A table opened by its name reads every stored value of every declared
// type as a statement of the same rows does, by every getter, and each is
// written to the record read.
TEST_P(ResultWritesTest, ATableByItsNameReadsEveryValueAsAStatementOfItsRowsDoes) {
  // The types of V and W: one type, and two of which one is read through
  // kav_shown and the other as it is.
  const std::vector<std::pair<std::string, std::string>> types = {
      {"INTEGER", "INTEGER"}, {"SMALLINT", "SMALLINT"}, {"BIGINT", "BIGINT"},   {"BIT", "BIT"},
      {"NUMERIC", "NUMERIC"}, {"REAL", "REAL"},         {"FLOAT", "FLOAT"},     {"DOUBLE", "DOUBLE"},
      {"DATETIME", "DATETIME"}, {"VARCHAR(40)", "VARCHAR(40)"}, {"BLOB", "BLOB"}, {"", ""},
      {"DOUBLE", "NUMERIC"},  {"DATETIME", "INTEGER"}, {"BIT", "FLOAT"}};
  const std::vector<std::string> values = {
      "NULL", "0", "-7", "9223372036854775807", "0.0", "-0.0", "1.5", "-2.75", "0.1 + 0.2", "12.34 * 1.1", "1e-5",
      "0.00012", "123456789012345.6", "999999999999999.0", "1e15", "1.5e20", "1e300", "9e999", "-9e999",
      "2958465.99999999", "'12,50'", "''", "char(31)", "'1.0' || char(31) || '2'", "x'1f41'", "x'00ff41'",
      "'2026-06-15 10:00:00'"};
  std::string setup;
  for (size_t t = 0; t < types.size(); ++t) {
    const std::string table = "M" + std::to_string(t);
    setup += "CREATE TABLE " + table + " (V " + types[t].first + ", W " + types[t].second + ", Typ VARCHAR(10));";
    for (size_t v = 0; v < values.size(); ++v)
      setup += "INSERT INTO " + table + " VALUES (" + values[v] + ", " + values[(v * 7 + 3) % values.size()] +
               ", 'v" + std::to_string(v) + "');";
  }
  path_ = GetParam() == Backend::Odbc ? DataSources::instance().database(1) : folder_.file("reads.mdb");
  createDatabase(path_, setup);
  auto rows = [&](int h) {
    std::vector<std::string> read;
    for (bool more = call(h, "MoveFirst").value.toBool(); more; more = call(h, "MoveNext").value.toBool()) {
      std::string row;
      for (const char* field : {"V", "W", "Typ"})
        row += text(h, field) + "|" + std::to_string(call(h, "GetFieldDouble", {field}).value.toDouble()) + "|" +
               std::to_string(call(h, "GetFieldLong", {field}).value.toInt()) + "|" +
               call(h, "GetFieldType", {field}).value.toString() + "  ";
      read.push_back(row);
    }
    return read;
  };
  for (size_t t = 0; t < types.size(); ++t) {
    SCOPED_TRACE(types[t].first + ", " + types[t].second);
    const std::string table = "M" + std::to_string(t);
    const int byName = server_.call("Anounce").toInt(), byStatement = server_.call("Anounce").toInt();
    ASSERT_TRUE(openOn(byName, table.c_str(), false));
    ASSERT_TRUE(openOn(byStatement, ("SELECT * FROM " + table + " ORDER BY rowid").c_str(), true));
    const std::vector<std::string> expected = rows(byStatement);
    EXPECT_EQ(expected.size(), values.size());
    EXPECT_EQ(rows(byName), expected);
    // Each row written where it was read.
    size_t v = 0;
    for (bool more = call(byName, "MoveFirst").value.toBool(); more;
         more = call(byName, "MoveNext").value.toBool(), ++v) {
      const bool written = call(byName, "Edit").value.toBool() &&
                           call(byName, "SetFieldChar", {"Typ", "w" + std::to_string(v)}).value.toBool() &&
                           call(byName, "Update").value.toBool();
      EXPECT_TRUE(written) << values[v];
    }
    server_.call("DeleteHandle", {byName});
    server_.call("DeleteHandle", {byStatement});
  }
  EXPECT_TRUE(ui_.events().empty()) << "no message box";
}

// Rows alike in every column shown, told apart where another user deleted
// one and added one before the first write: each is the record read.
constexpr const char* kAlike =
    "CREATE TABLE hid (a INTEGER, b INTEGER, h VARCHAR(10));"
    "INSERT INTO hid VALUES (1, 1, 'r1'), (1, 1, 'r2'), (1, 1, 'r3');";
constexpr const char* kAlikeWithGap =
    "CREATE TABLE hid (a INTEGER, b INTEGER, h VARCHAR(10));"
    "INSERT INTO hid VALUES (1, 1, 'r1'), (1, 1, 'x'), (1, 1, 'r2'), (1, 1, 'r3'); DELETE FROM hid WHERE h = 'x';";
constexpr const char* kDeleteFirstAddOne = "DELETE FROM hid WHERE h = 'r1'; INSERT INTO hid VALUES (1, 1, 'r4');";
const std::vector<Step> kEditLastThenFirst = {
    {"other", kDeleteFirstAddOne}, {"MoveLast"}, {"Edit"}, {"SetFieldInt", "b", 7}, {"Update"}, {"told"},
    {"MoveFirst"}, {"Edit"}, {"SetFieldInt", "b", 8}, {"Update"}, {"told"}, {"count"}};
constexpr const char* kLastWrittenFirstGone =
    "True written silent True refused [Der Datensatz wurde nicht gespeichert: ein anderer Benutzer hat ihn gelöscht.] 3";
constexpr const char* kAlikeStored = "SELECT h || ':' || b FROM hid ORDER BY rowid";

// A price list whose result shows no row number, and one without a key.
constexpr const char* kPriceList =
    "CREATE TABLE Preise (ID INTEGER PRIMARY KEY AUTOINCREMENT, Artikelnummer VARCHAR(30), EPreisinEuro DOUBLE,"
    " Typ VARCHAR(50)); INSERT INTO Preise (Artikelnummer, EPreisinEuro, Typ) VALUES ('A1', 10, 'x'), ('A2', 20, 'y');"
    "CREATE TABLE Lose (Artikelnummer VARCHAR(30), EPreisinEuro DOUBLE, Typ VARCHAR(50));"
    "INSERT INTO Lose VALUES ('A1', 10, 'x'), ('A2', 20, 'y');";
std::vector<Step> changedMeanwhile(const char* otherUser) {
  return {{"other", otherUser}, {"MoveNext"}, {"Edit"}, {"SetFieldDouble", "EPreisinEuro", 25.0}, {"Update"},
          {"told"}, {"read", "EPreisinEuro"}, {"Update"}, {"told"}};
}
constexpr const char* kChangedThenWritten =
    "True refused [Der Datensatz wurde nicht gespeichert: ein anderer Benutzer hat ihn geändert, seit er gelesen "
    "wurde.] 21.000000 written silent";

// A key declared INTEGER PRIMARY KEY DESC is no row number: an ordinary key.
constexpr const char* kDescendingKey =
    "CREATE TABLE D (Nr INTEGER PRIMARY KEY DESC, Name VARCHAR(10));"
    "INSERT INTO D VALUES (30, 'a'), (20, 'b'), (10, 'c');";
constexpr const char* kDescendingStored = "SELECT rowid || ':' || ifnull(Nr, '-') || Name FROM D ORDER BY rowid";

// New records and edits the database passes over without a word.
constexpr const char* kIgnoredOnConflict =
    "CREATE TABLE U (Nr INTEGER PRIMARY KEY, Code VARCHAR(10) UNIQUE ON CONFLICT IGNORE, Name VARCHAR(10));"
    "INSERT INTO U VALUES (1, 'x', 'eins');";
constexpr const char* kIgnoredByTrigger =
    "CREATE TABLE U (Nr INTEGER PRIMARY KEY, Code VARCHAR(10), Name VARCHAR(10));"
    "CREATE TRIGGER einmal BEFORE INSERT ON U WHEN NEW.Code IN (SELECT Code FROM U) BEGIN SELECT RAISE(IGNORE); END;"
    "CREATE TRIGGER fest BEFORE UPDATE ON U WHEN OLD.Code = 'x' BEGIN SELECT RAISE(IGNORE); END;"
    "INSERT INTO U VALUES (1, 'x', 'eins');";
const std::vector<Step> kAddTwiceThenEdit = {
    {"AddNew"}, {"SetFieldChar", "Code", "y"}, {"SetFieldChar", "Name", "zwei"}, {"Update"},
    {"AddNew"}, {"SetFieldChar", "Code", "x"}, {"SetFieldChar", "Name", "drei"}, {"Update"}, {"told"},
    {"CancelUpdate"}, {"count"}, {"MoveLast"}, {"read", "Name"}, {"Edit"}, {"SetFieldChar", "Name", "ZWEI"},
    {"Update"}, {"told"}};
constexpr const char* kIgnoredTold =
    "[Der Datensatz wurde nicht gespeichert: die Datenbank hat ihn übergangen (eine Regel der Tabelle oder ein "
    "Trigger).]";
constexpr const char* kIgnoredStored = "SELECT Nr || Code || Name FROM U ORDER BY Nr";

const std::string kTextWithNul("a\0b", 3);
constexpr const char* kZeroByte =
    "CREATE TABLE N (Nr INTEGER PRIMARY KEY, Name VARCHAR(10), Preis DOUBLE);"
    "INSERT INTO N VALUES (1, 'a' || char(0) || 'b', 1), (2, 'c', 2);";

const Case kPlacingCases[] = {
    {"rows alike, the whole table in the order of its row numbers", kAlike, "SELECT a, b FROM hid", true,
     kEditLastThenFirst, kLastWrittenFirstGone, kAlikeStored, "r2:1|r3:7|r4:1"},
    {"rows alike, a table with a gap", kAlikeWithGap, "SELECT a, b FROM hid", true, kEditLastThenFirst,
     kLastWrittenFirstGone, kAlikeStored, "r2:1|r3:7|r4:1"},
    {"rows alike, through a condition", kAlike, "SELECT a, b FROM hid WHERE a = 1", true, kEditLastThenFirst,
     kLastWrittenFirstGone, kAlikeStored, "r2:1|r3:7|r4:1"},
    {"rows alike, in an order of their own", kAlike, "SELECT a, b FROM hid ORDER BY h DESC", true,
     {{"other", kDeleteFirstAddOne}, {"Edit"}, {"SetFieldInt", "b", 7}, {"Update"}, {"told"}, {"MoveLast"},
      {"Edit"}, {"SetFieldInt", "b", 8}, {"Update"}, {"told"}, {"count"}},
     "written silent True refused [Der Datensatz wurde nicht gespeichert: ein anderer Benutzer hat ihn gelöscht.] 3",
     kAlikeStored, "r2:1|r3:7|r4:1"},
    {"a price list's row changed meanwhile, the result without the row number", kPriceList,
     "SELECT Artikelnummer, EPreisinEuro, Typ FROM Preise", true,
     changedMeanwhile("UPDATE Preise SET EPreisinEuro = 21 WHERE Artikelnummer = 'A2'"), kChangedThenWritten,
     "SELECT Artikelnummer || ' ' || EPreisinEuro FROM Preise ORDER BY ID", "A1 10.0|A2 25.0"},
    // Without a key nothing shows that the row now at the record's row
    // number is that record changed, not another one given its number.
    {"a keyless table's row changed meanwhile", kPriceList, "Lose", false,
     changedMeanwhile("UPDATE Lose SET EPreisinEuro = 21 WHERE Artikelnummer = 'A2'"),
     "True refused [Der Datensatz wurde nicht gespeichert: ein anderer Benutzer hat ihn gelöscht.] 20.000000 refused "
     "[Der Datensatz wurde nicht gespeichert: ein anderer Benutzer hat ihn gelöscht.]",
     "SELECT Artikelnummer || ' ' || EPreisinEuro FROM Lose ORDER BY rowid", "A1 10.0|A2 21.0"},
    {"INTEGER PRIMARY KEY DESC: Edit", kDescendingKey, "D", false,
     {{"Edit"}, {"SetFieldChar", "Name", "A"}, {"Update"}, {"read", "Nr"}, {"read", "Name"}, {"Edit"},
      {"SetFieldInt", "Nr", 31}, {"Update"}, {"read", "Nr"}, {"Edit"}, {"SetFieldChar", "Name", "AA"}, {"Update"},
      {"MoveNext"}, {"read", "Name"}, {"told"}},
     "written 30 A written 31 written True b silent", kDescendingStored, "1:31AA|2:20b|3:10c"},
    {"INTEGER PRIMARY KEY DESC: Delete", kDescendingKey, "D", false,
     {{"MoveNext"}, {"Delete"}, {"read", "Name"}, {"count"}, {"MoveFirst"}, {"read", "Name"}, {"told"}},
     "True deleted c 2 True a silent", kDescendingStored, "1:30a|3:10c"},
    {"INTEGER PRIMARY KEY DESC: AddNew", kDescendingKey, "SELECT Nr, Name FROM D ORDER BY Nr", true,
     {{"AddNew"}, {"SetFieldInt", "Nr", 40}, {"SetFieldChar", "Name", "d"}, {"Update"}, {"MoveLast"}, {"read", "Nr"},
      {"read", "Name"}, {"Edit"}, {"SetFieldChar", "Name", "D"}, {"Update"}, {"count"}, {"told"}},
     "written True 40 d written 4 silent", kDescendingStored, "1:30a|2:20b|3:10c|4:40D"},
    {"a new record the table ignores on conflict", kIgnoredOnConflict, "U", false, kAddTwiceThenEdit,
     std::string("written refused ") + kIgnoredTold + " 2 True zwei written silent", kIgnoredStored,
     "1xeins|2yZWEI"},
    {"a new record a trigger ignores", kIgnoredByTrigger, "U", false, kAddTwiceThenEdit,
     std::string("written refused ") + kIgnoredTold + " 2 True zwei written silent", kIgnoredStored,
     "1xeins|2yZWEI"},
    {"an edit a trigger ignores", kIgnoredByTrigger, "U", false,
     {{"Edit"}, {"SetFieldChar", "Name", "EINS"}, {"Update"}, {"told"}, {"read", "Name"}},
     std::string("refused ") + kIgnoredTold + " eins", kIgnoredStored, "1xeins"},
    {"a key taken, set by Edit", kPrices, "Preise", false,
     {{"Edit"}, {"SetFieldInt", "Nr", 2}, {"Update"}, {"told"}, {"read", "Nr"}},
     "refused [Der Datensatz wurde nicht gespeichert: ein anderer Datensatz hat schon denselben Wert im Feld Nr.] 1",
     kPricesStored, "A 10.0|B 20.0|C 30.0|D 40.0"},
    // A key of a table without row numbers that holds a value of another
    // kind than its column's finds no row: that row is refused, the others
    // are written (the Access back end reads such a table only).
    {"a key holding a text in a whole-number column of a table without row numbers",
     "CREATE TABLE X (K INTEGER PRIMARY KEY, Name VARCHAR(10)) WITHOUT ROWID;"
     "INSERT INTO X VALUES (1, 'eins'), ('zwei', 'zwei');",
     "X", false,
     {{"Edit"}, {"SetFieldChar", "Name", "EINS"}, {"Update"}, {"told"}, {"MoveNext"}, {"Edit"},
      {"SetFieldChar", "Name", "ZWEI"}, {"Update"}, {"told"}},
     "written silent True refused [Der Datensatz wurde nicht gespeichert: er ist von den anderen Datensätzen der "
     "Tabelle nicht zu unterscheiden.]",
     "SELECT K || ':' || Name FROM X ORDER BY Name", "1:EINS|zwei:zwei", "1:eins|zwei:zwei",
     "refused silent True refused silent"},
    // The driver gives a text out up to its first zero byte: a row holding
    // one is not found by what the result shows. A text set with one is
    // written whole.
    {"texts holding a zero byte", kZeroByte, "SELECT Name, Preis FROM N", true,
     {{"Edit"}, {"SetFieldDouble", "Preis", 5.0}, {"Update"}, {"told"}, {"MoveNext"}, {"Edit"},
      {"SetFieldChar", "Name", kTextWithNul}, {"Update"}, {"told"}},
     "refused [Der Datensatz wurde nicht gespeichert: die Datenquelle gibt einen seiner Werte anders aus, als die "
     "Tabelle ihn hält (etwa einen Text mit einem Nullzeichen), so dass er nicht sicher wiederzufinden ist.] True "
     "written silent",
     "SELECT Nr || ':' || length(CAST(Name AS BLOB)) || ':' || Preis FROM N ORDER BY Nr", "1:3:1.0|2:3:2.0",
     "1:3:5.0|2:3:2.0", "written silent True written silent"},
};

// Each write reaches the record that was read, placed when the rows were
// read, and changes exactly one row, or the user is told why not.
TEST_P(ResultWritesTest, EachWriteReachesTheRecordReadOrTellsWhyNot) {
  for (const Case& c : kPlacingCases) check(c);
}

// Another user gives a record's row number to another record before the
// first write: SQLite numbers a new record after the last one, VACUUM
// numbers the records of a table without an INTEGER PRIMARY KEY anew, and
// an insert may name the number. Rows alike in what the result shows differ
// in what it does not show. A write reaches the record read, every column
// as read, or the user is told: the record is changed where its key (the
// row number that is its INTEGER PRIMARY KEY, or a key the result shows)
// is still that key, and gone where another record holds its place.
constexpr const char* kGone = "[Der Datensatz wurde nicht gespeichert: ein anderer Benutzer hat ihn gelöscht.]";
constexpr const char* kGoneNotDeleted = "[Der Datensatz wurde nicht gelöscht: ein anderer Benutzer hat ihn gelöscht.]";
constexpr const char* kChanged =
    "[Der Datensatz wurde nicht gespeichert: ein anderer Benutzer hat ihn geändert, seit er gelesen wurde.]";
constexpr const char* kChangedNotDeleted =
    "[Der Datensatz wurde nicht gelöscht: ein anderer Benutzer hat ihn geändert, seit er gelesen wurde.]";

constexpr const char* kAlikeInB = "CREATE TABLE H (a INTEGER, b INTEGER); INSERT INTO H VALUES (1, 5), (2, 5), (3, 5);";
constexpr const char* kLastOfHGoneOneAdded = "DELETE FROM H WHERE a = 3; INSERT INTO H VALUES (4, 5);";
constexpr const char* kHStored = "SELECT a || ':' || b FROM H ORDER BY a";
constexpr const char* kGapThenRows =
    "CREATE TABLE V (a INTEGER, b INTEGER);"
    "INSERT INTO V VALUES (1, 5), (2, 5), (3, 5), (4, 5), (5, 5); DELETE FROM V WHERE a = 1;";
constexpr const char* kVStored = "SELECT a || ':' || b FROM V ORDER BY a";
constexpr const char* kDistinct =
    "CREATE TABLE R (a INTEGER, b VARCHAR(10)); INSERT INTO R VALUES (1, 'r1'), (2, 'r2'), (3, 'r3');";
constexpr const char* kNumberGivenAgain = "DELETE FROM R WHERE a = 2; INSERT INTO R (rowid, a, b) VALUES (2, 9, 'neu');";
constexpr const char* kRStored = "SELECT a || ':' || b FROM R ORDER BY a";
// The first and the last record deleted: the one added is given the last one's number.
constexpr const char* kTwoGoneOneAdded = "DELETE FROM R WHERE a IN (1, 3); INSERT INTO R VALUES (4, 'r4');";
constexpr const char* kKeyed =
    "CREATE TABLE K (id INTEGER PRIMARY KEY, a INTEGER, b VARCHAR(10));"
    "INSERT INTO K VALUES (1, 1, 'k1'), (2, 2, 'k2'), (3, 3, 'k3');";
constexpr const char* kLastOfKGoneOneAdded = "DELETE FROM K WHERE id = 3; INSERT INTO K (a, b) VALUES (4, 'k4');";
constexpr const char* kKStored = "SELECT id || ':' || a || ':' || b FROM K ORDER BY id";
constexpr const char* kTextKey =
    "CREATE TABLE P (k VARCHAR(5) PRIMARY KEY, b INTEGER); INSERT INTO P VALUES ('x', 1), ('y', 2), ('z', 3);";
constexpr const char* kPStored = "SELECT k || ':' || b FROM P ORDER BY rowid";

std::vector<Step> editLast(const char* otherUser) {
  return {{"other", otherUser}, {"MoveLast"}, {"Edit"}, {"SetFieldInt", "b", 7}, {"Update"}, {"told"},
          {"Update"}, {"told"}};
}
std::vector<Step> deleteLast(const char* otherUser) {
  return {{"other", otherUser}, {"MoveLast"}, {"Delete"}, {"told"}, {"count"}};
}

const Case kNumberGivenAgainCases[] = {
    {"the last record deleted and one added, rows alike: Update", kAlikeInB, "SELECT b FROM H WHERE a > 0", true,
     editLast(kLastOfHGoneOneAdded), std::string("True refused ") + kGone + " refused " + kGone, kHStored,
     "1:5|2:5|4:5"},
    {"the last record deleted and one added, rows alike: Delete", kAlikeInB, "SELECT b FROM H WHERE a > 0", true,
     deleteLast(kLastOfHGoneOneAdded), std::string("True refused ") + kGoneNotDeleted + " 3", kHStored,
     "1:5|2:5|4:5"},
    {"VACUUM: Update", kGapThenRows, "SELECT b FROM V WHERE a > 0", true,
     {{"other", "VACUUM"}, {"Edit"}, {"SetFieldInt", "b", 7}, {"Update"}, {"told"}, {"MoveNext"}, {"MoveNext"},
      {"Edit"}, {"SetFieldInt", "b", 8}, {"Update"}, {"told"}},
     std::string("refused ") + kGone + " True True refused " + kGone, kVStored, "2:5|3:5|4:5|5:5"},
    {"VACUUM: Delete", kGapThenRows, "SELECT b FROM V WHERE a > 0", true,
     {{"other", "VACUUM"}, {"Delete"}, {"told"}, {"MoveNext"}, {"Delete"}, {"told"}, {"count"}},
     std::string("refused ") + kGoneNotDeleted + " True refused " + kGoneNotDeleted + " 4", kVStored,
     "2:5|3:5|4:5|5:5"},
    {"a number given again by an insert, values unlike: Update", kDistinct, "SELECT b FROM R WHERE a > 0", true,
     {{"other", kNumberGivenAgain}, {"MoveNext"}, {"Edit"}, {"SetFieldChar", "b", "x"}, {"Update"}, {"told"},
      {"read", "b"}, {"Update"}, {"told"}},
     std::string("True refused ") + kGone + " r2 refused " + kGone, kRStored, "1:r1|3:r3|9:neu"},
    {"a number given again by an insert, values unlike: Delete", kDistinct, "SELECT b FROM R WHERE a > 0", true,
     {{"other", kNumberGivenAgain}, {"MoveNext"}, {"Delete"}, {"told"}, {"read", "b"}, {"count"}},
     std::string("True refused ") + kGoneNotDeleted + " r2 3", kRStored, "1:r1|3:r3|9:neu"},
    // A whole table: each row is the record of the number it was read
    // with, though the table's rows came and went since.
    {"a whole table, records deleted and one given a number again: Update", kDistinct, "R", false,
     {{"other", kTwoGoneOneAdded}, {"MoveNext"}, {"Edit"}, {"SetFieldChar", "b", "x"}, {"Update"}, {"told"},
      {"MoveNext"}, {"Edit"}, {"SetFieldChar", "b", "y"}, {"Update"}, {"told"}},
     std::string("True written silent True refused ") + kGone, kRStored, "2:x|4:r4"},
    {"a whole table, records deleted and one given a number again: Delete", kDistinct, "SELECT * FROM R", true,
     {{"other", kTwoGoneOneAdded}, {"Delete"}, {"told"}, {"MoveNext"}, {"Delete"}, {"told"}, {"Delete"}, {"told"},
      {"count"}},
     std::string("refused ") + kGoneNotDeleted + " True deleted silent refused " + kGoneNotDeleted + " 2",
     kRStored, "4:r4"},
    // The row number that is the INTEGER PRIMARY KEY is the record's key.
    {"INTEGER PRIMARY KEY not shown, the last record deleted and one added: Update", kKeyed,
     "SELECT b FROM K WHERE a > 0", true,
     {{"other", kLastOfKGoneOneAdded}, {"MoveLast"}, {"Edit"}, {"SetFieldChar", "b", "x"}, {"Update"}, {"told"},
      {"read", "b"}, {"Update"}, {"told"}},
     std::string("True refused ") + kChanged + " k4 written silent", kKStored, "1:1:k1|2:2:k2|3:4:x"},
    {"INTEGER PRIMARY KEY not shown, the last record deleted and one added: Delete", kKeyed,
     "SELECT b FROM K WHERE a > 0", true,
     {{"other", kLastOfKGoneOneAdded}, {"MoveLast"}, {"Delete"}, {"told"}, {"read", "b"}, {"Delete"}, {"told"},
      {"count"}},
     std::string("True refused ") + kChangedNotDeleted + " k4 deleted silent 2", kKStored, "1:1:k1|2:2:k2"},
    {"INTEGER PRIMARY KEY not shown, a column not shown changed: Update", kKeyed, "SELECT b FROM K WHERE a > 0",
     true,
     {{"other", "UPDATE K SET a = 20 WHERE id = 2"}, {"MoveNext"}, {"Edit"}, {"SetFieldChar", "b", "x"}, {"Update"},
      {"told"}, {"read", "b"}, {"Update"}, {"told"}},
     std::string("True refused ") + kChanged + " k2 written silent", kKStored, "1:1:k1|2:20:x|3:3:k3"},
    {"INTEGER PRIMARY KEY not shown, a column not shown changed: Delete", kKeyed, "SELECT b FROM K WHERE a > 0",
     true,
     {{"other", "UPDATE K SET a = 20 WHERE id = 2"}, {"MoveNext"}, {"Delete"}, {"told"}, {"Delete"}, {"told"},
      {"count"}},
     std::string("True refused ") + kChangedNotDeleted + " deleted silent 2", kKStored, "1:1:k1|3:3:k3"},
    // A key the result shows tells the record changed from another one in its place.
    {"a text key shown, the record changed", kTextKey, "SELECT k, b FROM P", true,
     {{"other", "UPDATE P SET b = 20 WHERE k = 'y'"}, {"MoveNext"}, {"Edit"}, {"SetFieldInt", "b", 7}, {"Update"},
      {"told"}, {"Update"}, {"told"}},
     std::string("True refused ") + kChanged + " written silent", kPStored, "x:1|y:7|z:3"},
    // Every column the table stores is compared, however its statement
    // declares it; the unique key the result shows tells the record changed.
    {"columns not shown, declared with quotes, commas and constraints, a unique key shown",
     "CREATE TABLE Q (\"Name, mit Komma\" VARCHAR(10) DEFAULT ('a,b'), [b] INTEGER CHECK (b > 0),"
     " `c` NUMERIC(10, 2), CONSTRAINT eins UNIQUE (b)); INSERT INTO Q VALUES ('x', 1, 1.5), ('y', 2, 2.5);",
     "SELECT b FROM Q", true,
     {{"other", "UPDATE Q SET c = 9 WHERE b = 1; UPDATE Q SET \"Name, mit Komma\" = 'z' WHERE b = 2"}, {"Edit"},
      {"SetFieldInt", "b", 7}, {"Update"}, {"told"}, {"MoveNext"}, {"Delete"}, {"told"}},
     std::string("refused ") + kChanged + " True refused " + kChangedNotDeleted,
     "SELECT \"Name, mit Komma\" || ':' || b || ':' || c FROM Q ORDER BY rowid", "x:1:9|z:2:2.5"},
    {"a text key shown, another record given the number", kTextKey, "SELECT k, b FROM P", true,
     editLast("DELETE FROM P WHERE k = 'z'; INSERT INTO P VALUES ('w', 3);"),
     std::string("True refused ") + kGone + " refused " + kGone, kPStored, "x:1|y:2|w:3"},
};

TEST_P(ResultWritesTest, ARowNumberGivenToAnotherRecordIsNoProofOfTheRecordRead) {
  for (const Case& c : kNumberGivenAgainCases) check(c);
}

// After the handle's own Update, another user deletes that record and adds
// one, which SQLite gives the freed row number: the handle holds the record
// as it wrote it, and a second write there reaches no stranger's record.
constexpr const char* kOwnThenFreed =
    "CREATE TABLE H (a INTEGER, b VARCHAR(10)); INSERT INTO H VALUES (1, 'eins'), (2, 'zwei'), (3, 'drei');";
constexpr const char* kOwnFreedByOther = "DELETE FROM H WHERE a = 3; INSERT INTO H VALUES (99, 'fremd');";
constexpr const char* kOwnThenFreedStored = "SELECT a || ':' || b FROM H ORDER BY a";
constexpr const char* kKeyedOwnThenFreed =
    "CREATE TABLE K (id INTEGER PRIMARY KEY, a INTEGER, b VARCHAR(10));"
    "INSERT INTO K VALUES (1, 1, 'eins'), (2, 2, 'zwei'), (3, 3, 'drei');";
constexpr const char* kKeyedFreedByOther = "DELETE FROM K WHERE id = 3; INSERT INTO K (a, b) VALUES (99, 'fremd');";
constexpr const char* kKeyedOwnThenFreedStored = "SELECT id || ':' || a || ':' || b FROM K ORDER BY id";

std::vector<Step> ownUpdateThen(const char* otherUser, std::vector<Step> then) {
  std::vector<Step> steps = {{"MoveLast"}, {"Edit"}, {"SetFieldChar", "b", "drei!"}, {"Update"}, {"other", otherUser},
                             {"read", "b"}};
  steps.insert(steps.end(), then.begin(), then.end());
  return steps;
}
const std::vector<Step> kEditAgain = {{"Edit"}, {"SetFieldChar", "b", "meins"}, {"Update"}, {"told"}};
const std::vector<Step> kDeleteThere = {{"Delete"}, {"told"}, {"count"}};

const Case kOwnWriteCases[] = {
    {"a table by name: Update", kOwnThenFreed, "H", false, ownUpdateThen(kOwnFreedByOther, kEditAgain),
     std::string("True written drei! refused ") + kGone, kOwnThenFreedStored, "1:eins|2:zwei|99:fremd"},
    {"a table by name: Delete", kOwnThenFreed, "H", false, ownUpdateThen(kOwnFreedByOther, kDeleteThere),
     std::string("True written drei! refused ") + kGoneNotDeleted + " 3", kOwnThenFreedStored,
     "1:eins|2:zwei|99:fremd"},
    {"a query: Update", kOwnThenFreed, "SELECT b FROM H WHERE a > 0", true,
     ownUpdateThen(kOwnFreedByOther, kEditAgain), std::string("True written drei! refused ") + kGone,
     kOwnThenFreedStored, "1:eins|2:zwei|99:fremd"},
    {"a query: Delete", kOwnThenFreed, "SELECT b FROM H WHERE a > 0", true,
     ownUpdateThen(kOwnFreedByOther, kDeleteThere), std::string("True written drei! refused ") + kGoneNotDeleted + " 3",
     kOwnThenFreedStored, "1:eins|2:zwei|99:fremd"},
    // The row number that is the INTEGER PRIMARY KEY is the record's key:
    // the record of that key changed.
    {"INTEGER PRIMARY KEY not shown: Update", kKeyedOwnThenFreed, "SELECT b FROM K WHERE a > 0", true,
     ownUpdateThen(kKeyedFreedByOther, kEditAgain), std::string("True written drei! refused ") + kChanged,
     kKeyedOwnThenFreedStored, "1:1:eins|2:2:zwei|3:99:fremd"},
    {"INTEGER PRIMARY KEY not shown: Delete", kKeyedOwnThenFreed, "SELECT b FROM K WHERE a > 0", true,
     ownUpdateThen(kKeyedFreedByOther, kDeleteThere),
     std::string("True written drei! refused ") + kChangedNotDeleted + " 3", kKeyedOwnThenFreedStored,
     "1:1:eins|2:2:zwei|3:99:fremd"},
};

TEST_P(ResultWritesTest, AfterItsOwnWriteTheHandleHoldsTheRecordAsWritten) {
  for (const Case& c : kOwnWriteCases) check(c);
}

// Another user deletes the last record of a keyless table and adds one that
// SQLite gives its row number, alike in every column but one, where the
// two values read alike once converted into the field's type (or printed
// to 15 digits, as the ODBC driver gives reals out): the record is compared
// by what the table stores, so the write finds the record read gone.
struct TwoValues {
  const char* type;
  const char* read;   // the record read holds this
  const char* other;  // the one in its place this
};
const TwoValues kAlikeOnceConverted[] = {
    {"BIT", "1", "2"},
    {"FLOAT", "0.1", "0.10000000149011612"},  // 0.1 and its single-precision neighbour
    {"CURRENCY", "9007199254740992", "9007199254740993"},  // beyond 2^53
    {"DATETIME", "'2026-12-16 10:00:00'", "'2026-12-16 10:00:00.5'"},
    {"DOUBLE", "1.0", "1.0000000000000002"},
    {"DOUBLE", "1.0000000000000002", "1.0"},
    {"INTEGER", "1.0000000000000002", "1.0000000000000004"},  // reals a column of whole numbers holds
    {"NUMERIC", "1.0000000000000002", "1.0000000000000004"},
};

std::vector<Case> storedValueCases() {
  static std::deque<std::string> texts;
  auto keep = [](std::string text) { return texts.emplace_back(std::move(text)).c_str(); };
  std::vector<Case> cases;
  for (const TwoValues& v : kAlikeOnceConverted) {
    // Beside it columns of other types, alike in both records, one holding
    // a real that 15 digits do not hold.
    const char* setup = keep(std::string("CREATE TABLE H (C ") + v.type +
                             ", N NUMERIC, I INTEGER, D DOUBLE, Txt VARCHAR(10)); INSERT INTO H VALUES (" + v.read +
                             ", 0.5, 7, 0.1 + 0.2, 'a'), (" + v.read + ", 0.1 + 0.2, 7, 0.1 + 0.2, 'c');");
    const char* other = keep(std::string("DELETE FROM H WHERE rowid = 2; INSERT INTO H VALUES (") + v.other +
                             ", 0.1 + 0.2, 7, 0.1 + 0.2, 'c');");
    cases.push_back({keep(std::string(v.type) + ": Update"), setup, "H", false,
                     {{"other", other}, {"MoveLast"}, {"Edit"}, {"SetFieldChar", "Txt", "x"}, {"Update"}, {"told"}},
                     std::string("True refused ") + kGone, "SELECT Txt FROM H ORDER BY rowid", "a|c"});
    cases.push_back({keep(std::string(v.type) + ": Delete"), setup, "H", false,
                     {{"other", other}, {"MoveLast"}, {"Delete"}, {"told"}, {"count"}},
                     std::string("True refused ") + kGoneNotDeleted + " 2", "SELECT Txt FROM H ORDER BY rowid", "a|c"});
  }
  return cases;
}

TEST_P(ResultWritesTest, ARecordIsComparedByWhatItsTableStores) {
  for (const Case& c : storedValueCases()) check(c);
}

// A deletion the database refuses (a trigger that raises an error or
// passes over it) is told as a refused edit is, and the handle stays on the
// record.
TEST_P(ResultWritesTest, ADeletionTheDatabaseRefusesIsTold) {
  const Case cases[] = {
      {"a trigger that raises an error",
       "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name VARCHAR(10)); INSERT INTO T VALUES (1, 'eins'), (2, 'zwei');"
       "CREATE TRIGGER bleibt BEFORE DELETE ON T WHEN OLD.Nr = 1 BEGIN SELECT RAISE(ABORT, 'bleibt'); END;",
       "T", false, {{"Delete"}, {"told"}, {"read", "Name"}, {"MoveNext"}, {"Delete"}, {"told"}, {"count"}},
       "refused [Der Datensatz wurde nicht gelöscht: die Datenbank hat ihn abgelehnt (bleibt).] eins True deleted "
       "silent 1",
       "SELECT Nr || Name FROM T ORDER BY Nr", "1eins"},
      {"a trigger that passes over it",
       "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Name VARCHAR(10)); INSERT INTO T VALUES (1, 'eins'), (2, 'zwei');"
       "CREATE TRIGGER bleibt BEFORE DELETE ON T WHEN OLD.Nr = 1 BEGIN SELECT RAISE(IGNORE); END;",
       "T", false, {{"Delete"}, {"told"}, {"read", "Name"}, {"count"}},
       std::string("refused [Der Datensatz wurde nicht gelöscht: die Datenbank hat ihn übergangen (eine Regel der "
                   "Tabelle oder ein Trigger).] eins 2"),
       "SELECT Nr || Name FROM T ORDER BY Nr", "1eins|2zwei"},
  };
  for (const Case& c : cases) check(c);
}

INSTANTIATE_TEST_SUITE_P(Backends, ResultWritesTest, ::testing::Values(Backend::Odbc, Backend::Access),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return info.param == Backend::Odbc ? "Odbc" : "Access";
                         });

}  // namespace
}  // namespace kav::tableserver::testing
