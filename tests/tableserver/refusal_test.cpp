// A value its field refuses keeps its own record from being written, and
// nothing more: the handle's next record (after the edit was cancelled,
// after a refused append, after SetRecord or CleanRecord) is written, and a
// refused value still in a buffer is left out of it. The refused Update
// names the field and the value. On both builds, for every source that
// refuses a value: Access, ODBC (full build) and xBase.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "tests/tableserver/builds.h"
#include "tests/tableserver/fixture.h"
#include "tests/tableserver/odbc_fixture.h"
#include "tests/tableserver/xbase_fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;

enum class Source { Access, Odbc, Xbase };

constexpr const char* kAccessTable = R"(
  CREATE TABLE Posten (Text VARCHAR(20) COLLATE NOCASE, Kurz SMALLINT, Lang INTEGER, Datum DATETIME);
  INSERT INTO Posten VALUES ('alt', 7, 70000, '2026-12-31 00:00:00');)";

// What comes after the refused Update.
enum class After {
  CancelledEdit,  // the edit is cancelled, a record appended
  RefusedAppend,  // a record appended at once (a caller that does not test Update)
  SetRecord,      // the buffers reloaded and the edit written
  CleanRecord,    // the text buffers cleared and the append written
};

const char* nameOf(After after) {
  switch (after) {
    case After::CancelledEdit: return "a cancelled edit";
    case After::RefusedAppend: return "a refused append";
    case After::SetRecord: return "SetRecord";
    case After::CleanRecord: return "CleanRecord";
  }
  return "";
}

struct Case {
  const char* name;
  Source source;
  const char* member;
  const char* field;
  Variant value;
  bool setterTakes;  // the setter answers True: the column refuses the value at Update
  // The field in the appended record, after a cancelled edit of the first
  // record and after a refused append ("" when it is left empty).
  const char* afterEdit;
  const char* afterAppend;
  const char* told;  // why the record was not written, as the user is told
};

const Case kCases[] = {
    {"Access integer", Source::Access, "SetFieldInt", "Kurz", 70000, true, "", "",
     "das Feld Kurz nimmt den Wert „70000“ nicht auf."},
    {"Access Long", Source::Access, "SetFieldDouble", "Lang", 3e9, false, "70000", "0",
     "das Feld Lang nimmt den Wert „3000000000“ nicht auf."},
    {"Access date", Source::Access, "SetFieldChar", "Datum", "31.02.2026", true, "", "",
     "das Feld Datum nimmt den Wert „31.02.2026“ nicht auf."},
    {"ODBC date", Source::Odbc, "SetFieldChar", "Seit", "31.02.2026", true, "", "",
     "das Feld Seit nimmt den Wert „31.02.2026“ nicht auf."},
    {"xBase number", Source::Xbase, "SetFieldDouble", "PREIS", 1e300, false, "5.50", "0.00",
     "das Feld PREIS nimmt den Wert „1E+300“ nicht auf."},
    {"xBase date", Source::Xbase, "SetFieldChar", "DATUM", "31.02.2026", false, "", "",
     "das Feld DATUM nimmt den Wert „31.02.2026“ nicht auf."},
};

class RefusalTest : public ::testing::TestWithParam<Build> {
 protected:
  RefusalTest() : ui_scope_(ui_) { DataSources::instance(); }
  void TearDown() override { server_.reset(); }

  // A fresh source with one record "alt" (xBase: the article file) on a new handle.
  int open(Source source) {
    int h = server_.call("Anounce").toInt();
    automation::CallResult opened;
    switch (source) {
      case Source::Access:
        access_ = std::make_unique<TempDatabase>(kAccessTable);
        opened = openSource(server_, GetParam(), h, access_->path(), "Posten", "MDB");
        break;
      case Source::Odbc:
        for (const char* sql : {"DROP TABLE IF EXISTS Posten", "CREATE TABLE Posten (Text VARCHAR(20), Seit TIMESTAMP)",
                                "INSERT INTO Posten VALUES ('alt', '2026-12-31 00:00:00')"})
          EXPECT_TRUE(server_.call("ExecuteSQL", {h, "kavts1", "", "", sql}).toBool()) << sql;
        opened = server_.tryCall("OpenODBC", {h, "kavts1", "", "", false, false, "Posten", false});
        break;
      case Source::Xbase:
        std::filesystem::remove(dbf_);
        EXPECT_TRUE(writeArticleFile(dbf_));
        opened = openSource(server_, GetParam(), h, "", dbf_, "CBASE");
        break;
    }
    EXPECT_TRUE(opened.value.toBool()) << opened.description;
    return h;
  }

  // Every live record as its text field and `field`, "|" between them.
  std::vector<std::string> records(Source source, const std::string& field) {
    if (source == Source::Xbase) return xbaseRecords(field);
    const std::string path = source == Source::Access ? access_->path() : DataSources::instance().database(1);
    return readAll(path, "SELECT ifnull(Text, '') || '|' || ifnull(" + field + ", '') FROM Posten ORDER BY rowid");
  }

  std::vector<std::string> xbaseRecords(const std::string& field) {
    xbase::DataFile file;
    EXPECT_TRUE(file.open(dbf_));
    auto trimmed = [](std::string s) {
      s.erase(0, s.find_first_not_of(' '));
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    std::vector<std::string> rows;
    for (uint32_t r = 1; r <= file.recordCount(); ++r) {
      EXPECT_TRUE(file.go(r));
      if (!file.deleted()) rows.push_back(trimmed(file.text(0)) + "|" + trimmed(file.text(*file.fieldIndex(field))));
    }
    return rows;
  }

  TempFolder folder_;
  std::string dbf_ = folder_.file("artikel.dbf");
  std::unique_ptr<TempDatabase> access_;
  ui::RecordingUi ui_;
  ui::ScopedHostUi ui_scope_;
  automation::AutoRef server_ = automation::CreateObject(GetParam().progId);
};

TEST_P(RefusalTest, ARefusedValueKeepsOnlyItsOwnRecordFromBeingWritten) {
  for (const Case& c : kCases) {
    if (c.source == Source::Odbc && !GetParam().full) continue;
    const char* text = c.source == Source::Xbase ? "NAME" : "Text";
    for (After after : {After::CancelledEdit, After::RefusedAppend, After::SetRecord, After::CleanRecord}) {
      SCOPED_TRACE(std::string(c.name) + ", after " + nameOf(after));
      const int h = open(c.source);
      auto call = [&](const char* member, std::vector<Variant> args = {}) {
        args.insert(args.begin(), Variant(h));
        return server_.call(member, std::move(args)).toBool();
      };
      const std::vector<std::string> before = records(c.source, c.field);
      const bool editing = after == After::CancelledEdit || after == After::SetRecord;
      ASSERT_TRUE(call("MoveFirst"));
      ASSERT_TRUE(call(editing ? "Edit" : "AddNew"));
      EXPECT_TRUE(call("SetFieldChar", {text, editing ? "geändert" : "verworfen"}));
      EXPECT_EQ(call(c.member, {c.field, c.value}), c.setterTakes);
      EXPECT_FALSE(call("Update"));
      EXPECT_EQ(records(c.source, c.field), before) << "the refused record is not written";
      // The full build tells why; the reduced build, whose one client
      // tells its users itself where an edit is refused, a new record only.
      const std::string source = c.source == Source::Xbase  ? dbf_
                                 : c.source == Source::Odbc ? std::string("kavts1")
                                                            : access_->path();
      const std::string told = "Der Datensatz wurde nicht gespeichert: " + std::string(c.told) + "\n" + source;
      EXPECT_EQ(ui_.messageTexts(), GetParam().full || !editing ? std::vector<std::string>{told}
                                                                  : std::vector<std::string>{});
      ui_.clear();

      std::vector<std::string> expected = before;
      switch (after) {
        case After::CancelledEdit:
          EXPECT_TRUE(call("CancelUpdate"));
          [[fallthrough]];
        case After::RefusedAppend:
          EXPECT_TRUE(call("AddNew"));
          EXPECT_TRUE(call("SetFieldChar", {text, "neu"}));
          expected.push_back(std::string("neu|") + (editing ? c.afterEdit : c.afterAppend));
          break;
        case After::SetRecord: EXPECT_TRUE(call("SetRecord")); break;
        case After::CleanRecord:
          EXPECT_TRUE(call("CleanRecord"));
          EXPECT_TRUE(call("SetFieldChar", {text, "neu"}));
          expected.push_back(std::string("neu|") + c.afterAppend);
          break;
      }
      EXPECT_TRUE(call("Update"));
      EXPECT_EQ(records(c.source, c.field), expected);
      EXPECT_TRUE(call("DeleteHandle"));
    }
  }
  EXPECT_TRUE(ui_.events().empty()) << "no message box but the refusal's";
}

INSTANTIATE_TEST_SUITE_P(Builds, RefusalTest, ::testing::Values(kReduced, kFull), buildName);

}  // namespace
}  // namespace kav::tableserver::testing
