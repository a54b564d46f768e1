// An edit that the disk has no room for, on every back end of both builds:
// Update answers FALSE and tells that the disk is full, the file holds the
// record as it was, and the edit stays in the handle, so that Update alone
// writes it once there is room.

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/base/file_error.h"
#include "platform/ui/recording_ui.h"
#include "platform/xbase/data_file.h"
#include "tests/full_disk.h"
#include "tests/odbc_sources.h"
#include "tests/tableserver/builds.h"
#include "tests/tableserver/fixture.h"
#include "tests/tableserver/xbase_fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;

enum class Source { Access, Xbase, Odbc };

// The first record's long text and number as the file holds them: the
// Access database's and the data source's table T, the xBase article file.
struct Stored {
  std::string text;
  int number = 0;
  bool operator==(const Stored&) const = default;
};

Stored storedInDatabase(const std::string& path) {
  Stored stored;
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT Txt, N FROM T WHERE ID = 1", -1, &statement, nullptr), SQLITE_OK);
  if (sqlite3_step(statement) == SQLITE_ROW) {
    stored.text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    stored.number = sqlite3_column_int(statement, 1);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return stored;
}

Stored storedInDbf(const std::string& path) {
  xbase::DataFile file;
  EXPECT_TRUE(file.open(path, true));
  EXPECT_TRUE(file.go(1));
  return {file.text(*file.fieldIndex("NOTIZ")), static_cast<int>(file.integer(*file.fieldIndex("MENGE")))};
}

TEST(FullDiskEdit, AnEditTheDiskHasNoRoomForIsToldAndKept) {
  struct Case {
    Build build;
    Source source;
    const char* name;
  };
  const Case cases[] = {
      {kReduced, Source::Access, "KavNXDBSERVER, Access"}, {kReduced, Source::Xbase, "KavNXDBSERVER, xBase"},
      {kFull, Source::Access, "dalvex, Access"},           {kFull, Source::Xbase, "dalvex, xBase"},
      {kFull, Source::Odbc, "dalvex, ODBC"},
  };
  // More than the room left: the text needs it.
  const std::string longText(60001, 't');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testfiles::onFullDisk([&](testfiles::FullDisk& disk) {
      const bool xbase = c.source == Source::Xbase;
      const std::string path = disk.file(xbase ? "artikel.dbf" : "daten.mdb");
      if (xbase) {
        ASSERT_TRUE(writeArticleFile(path));
      } else {
        // A memo column, as each back end names it.
        const std::string memo = c.source == Source::Odbc ? "TEXT" : "LONGTEXT";
        createDatabase(path, "CREATE TABLE T (ID INTEGER PRIMARY KEY, Txt " + memo + ", N INTEGER);"
                             "INSERT INTO T VALUES (1, 'alt', 1), (2, 'zwei', 2);");
      }
      if (c.source == Source::Odbc) kav::testing::useOdbcSources(disk.file(""), {{"kavdisk", path}});
      auto stored = [&] { return xbase ? storedInDbf(path) : storedInDatabase(path); };
      const Stored before = stored();
      const char* textField = xbase ? "NOTIZ" : "Txt";
      const char* numberField = xbase ? "MENGE" : "N";

      ui::RecordingUi ui;
      ui::ScopedHostUi scope(ui);
      automation::AutoRef server = automation::CreateObject(c.build.progId);
      const int h = server.call("Anounce").toInt();
      auto call = [&](const char* member, std::vector<Variant> args = {}) {
        args.insert(args.begin(), Variant(h));
        return server.call(member, std::move(args)).toBool();
      };
      if (c.source == Source::Odbc) {
        ASSERT_TRUE(server.call("OpenODBC", {h, "kavdisk", "", "", false, false, "T", false}).toBool());
      } else {
        automation::CallResult opened = openSource(server, c.build, h, xbase ? "" : path, xbase ? path : "T",
                                                   xbase ? "CBASE" : "MDB");
        ASSERT_TRUE(opened.value.toBool()) << opened.description;
      }
      ASSERT_TRUE(call("MoveFirst"));
      ASSERT_TRUE(call("Edit"));
      ASSERT_TRUE(call("SetFieldChar", {textField, longText}));
      ASSERT_TRUE(call("SetFieldInt", {numberField, 7}));

      // Room for a database's journal and a little more, not for the text.
      disk.fill(static_cast<off_t>(std::filesystem::file_size(xbase ? disk.file("artikel.dbt") : path)), 32768);
      EXPECT_FALSE(call("Update")) << "the disk has no room for the edit";
      const std::vector<std::string> told = ui.messageTexts();
      ASSERT_EQ(told.size(), 1u);
      EXPECT_EQ(told[0].rfind("Der Datensatz wurde nicht gespeichert", 0), 0u) << told[0];
      if (disk.mounted()) {
        EXPECT_NE(told[0].find(fileErrorText(ENOSPC)), std::string::npos) << told[0];
      }
      EXPECT_EQ(stored(), before) << "the file holds the record as it was";

      disk.free();
      EXPECT_TRUE(call("Update")) << "the edit was kept and is written once there is room";
      EXPECT_EQ(stored(), (Stored{longText, 7}));
      EXPECT_EQ(ui.messageTexts().size(), 1u);
      EXPECT_TRUE(call("DeleteHandle"));
    });
  }
}

}  // namespace
}  // namespace kav::tableserver::testing
