// Every write through ODBC failed at each I/O call it makes in turn, on
// a disk that is full (and stays full until there is room again) and on one
// that fails a call once: Edit (by the row number and by the key of a table
// without row numbers), AddNew, Delete and ExecuteSQL, on a handle's own
// connection and on the one the process shares, on the full build (the
// reduced build has no ODBC). The write answers True exactly when SQLite
// holds the change; one refused is told and, retried once there is room,
// stored once, and the handle and its connection (and another handle on
// the shared one) write afterwards. The disk is a SQLite VFS
// (tests/faults/sqlite_faults.h) that the SQLite ODBC driver goes through.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "tests/faults/sqlite_faults.h"
#include "tests/odbc_sources.h"
#include "tests/tableserver/builds.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;
using testfiles::SqliteFault;
using testfiles::SqliteFaults;

// Before the first connection of the process: every one goes through the VFS.
const bool kInstalled = (SqliteFaults::install(), true);

constexpr const char* kDsn = "kavfaults";
constexpr const char* kTables =
    "CREATE TABLE T (ID INTEGER PRIMARY KEY, Txt TEXT, N INTEGER);"
    "INSERT INTO T VALUES (1, 'eins', 1), (2, 'zwei', 2), (3, 'drei', 3);"
    "CREATE TABLE K (Code VARCHAR(10) PRIMARY KEY, Txt TEXT) WITHOUT ROWID;"
    "INSERT INTO K VALUES ('a', 'eins'), ('b', 'zwei');";

enum class Write { Edit, EditByKey, AddNew, Delete, ExecuteSql };

struct Case {
  Write write;
  const char* name;
  std::string source;  // the table the handle opens
  // What SQLite holds where the change is stored (the first column of the first row).
  const char* storedQuery;
  const char* stored;
  const char* notStored;
};

const Case kCases[] = {
    {Write::Edit, "Edit", "T", "SELECT Txt FROM T WHERE ID = 1", "neu", "eins"},
    {Write::EditByKey, "Edit by key", "K", "SELECT Txt FROM K WHERE Code = 'a'", "neu", "eins"},
    {Write::AddNew, "AddNew", "T", "SELECT count(*) FROM T WHERE Txt = 'neu'", "1", "0"},
    {Write::Delete, "Delete", "T", "SELECT count(*) FROM T WHERE ID = 1", "0", "1"},
    {Write::ExecuteSql, "ExecuteSQL", "T", "SELECT Txt FROM T WHERE ID = 2", "neu", "zwei"},
};

class WriteFaultsTest : public ::testing::Test {
 protected:
  WriteFaultsTest() : ui_scope_(ui_) {
    kav::testing::useOdbcSources(folder_.path(), {{kDsn, database()}});
  }

  std::string database() const { return folder_.file("daten.sqlite"); }

  // The first column of the first row of `sql`, as SQLite holds it.
  std::string held(const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string value = "?";
    if (sqlite3_open_v2(database().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
  }

  void makeDatabase() {
    std::filesystem::remove(database());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, kTables, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  // One run of `c`, failed at the n-th call: whether the n-th call came.
  bool runFailingAt(const Case& c, bool shared, SqliteFault fault, long n) {
    SCOPED_TRACE(std::string(c.name) + (shared ? ", shared connection" : ", own connection") +
                 (fault == SqliteFault::DiskFull ? ", disk full" : ", I/O error") + ", call " + std::to_string(n));
    makeDatabase();
    ui_.clear();
    automation::AutoRef server = automation::CreateObject("dalvex");
    server.call("GlobalServer4ODBC", {shared});
    auto call = [&](int h, const char* member, std::vector<Variant> args = {}) {
      args.insert(args.begin(), Variant(h));
      return server.tryCall(member, std::move(args));
    };
    auto answers = [&](int h, const char* member, std::vector<Variant> args = {}) {
      const automation::CallResult r = call(h, member, std::move(args));
      return r.ok() && r.value.toBool();
    };
    auto open = [&](int h, const char* table) {
      const automation::CallResult r = server.tryCall("OpenODBC", {h, kDsn, "", "", false, false, table, false});
      EXPECT_TRUE(r.ok() && r.value.toBool()) << table << ": " << r.description;
    };
    const int h = server.call("Anounce").toInt();
    const int other = server.call("Anounce").toInt();
    open(h, c.source.c_str());
    if (shared) open(other, "T");
    // The write's own steps before its first I/O call.
    switch (c.write) {
      case Write::Edit:
      case Write::EditByKey:
        EXPECT_TRUE(answers(h, "Edit"));
        EXPECT_TRUE(answers(h, "SetFieldChar", {"Txt", "neu"}));
        break;
      case Write::AddNew:
        EXPECT_TRUE(answers(h, "AddNew"));
        EXPECT_TRUE(answers(h, "SetFieldChar", {"Txt", "neu"}));
        EXPECT_TRUE(answers(h, "SetFieldInt", {"N", 7}));
        break;
      default: break;
    }
    auto write = [&] {
      switch (c.write) {
        case Write::Delete: return answers(h, "Delete");
        case Write::ExecuteSql:
          return answers(h, "ExecuteSQL", {kDsn, "", "", "UPDATE T SET Txt = 'neu' WHERE ID = 2"});
        default: return answers(h, "Update");
      }
    };

    SqliteFaults::arm(folder_.path(), n, fault);
    const bool answer = write();
    const bool fired = SqliteFaults::disarm();
    const std::string stored = held(c.storedQuery);
    EXPECT_TRUE(stored == c.stored || stored == c.notStored) << stored;
    EXPECT_EQ(answer, stored == c.stored) << "True exactly when the change is stored";
    // A refusal is told as every refused record is, and ExecuteSQL raises
    // the driver's error.
    const std::vector<std::string> told = ui_.messageTexts();
    if (answer || c.write == Write::ExecuteSql) {
      EXPECT_EQ(told, std::vector<std::string>());
    } else {
      const std::string refused = c.write == Write::Delete ? "Der Datensatz wurde nicht gelöscht: "
                                                           : "Der Datensatz wurde nicht gespeichert: ";
      EXPECT_EQ(told.size(), 1u);
      for (const std::string& text : told) EXPECT_EQ(text.rfind(refused, 0), 0u) << text;
    }
    if (!answer) {
      // With room again, the same write (the edit kept) stores it, once.
      ui_.clear();
      EXPECT_TRUE(write()) << "retried with room";
      EXPECT_EQ(held(c.storedQuery), c.stored);
      EXPECT_EQ(ui_.messageTexts(), std::vector<std::string>());
    }
    // The handle and its connection write afterwards, and so does another
    // handle on the shared one.
    if (c.write == Write::ExecuteSql) open(h, "T");
    for (const int writer : shared ? std::vector<int>{h, other} : std::vector<int>{h}) {
      const std::string table = writer == h ? c.source : "T";
      const std::string text = "danach" + std::to_string(writer);
      EXPECT_TRUE(answers(writer, "AddNew"));
      EXPECT_TRUE(answers(writer, "SetFieldChar", {"Txt", text}));
      if (table == "K") {
        EXPECT_TRUE(answers(writer, "SetFieldChar", {"Code", text}));
      }
      EXPECT_TRUE(answers(writer, "Update")) << "the next AddNew";
      EXPECT_EQ(held("SELECT count(*) FROM " + table + " WHERE Txt = '" + text + "'"), "1");
    }
    EXPECT_EQ(held("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(ui_.messageTexts(), std::vector<std::string>());
    server.call("GlobalServer4ODBC", {false});
    for (const int handle : {h, other}) server.call("DeleteHandle", {handle});
    return fired;
  }

  TempFolder folder_;
  ui::RecordingUi ui_;
  ui::ScopedHostUi ui_scope_;
};

TEST_F(WriteFaultsTest, EveryWriteFailedAtEachCallAnswersAsItIsStored) {
  ASSERT_TRUE(kInstalled);
  for (const Case& c : kCases)
    for (const bool shared : {false, true})
      for (const SqliteFault fault : {SqliteFault::DiskFull, SqliteFault::IoError}) {
        long n = 1;
        while (runFailingAt(c, shared, fault, n) && !HasFailure()) ++n;
        EXPECT_GT(n, 1) << c.name << ": the write makes I/O calls";
        if (HasFailure()) return;
      }
}

}  // namespace
}  // namespace kav::tableserver::testing
