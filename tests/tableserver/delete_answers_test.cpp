// What Delete answers and where the handle stands after it, for the first,
// a middle, the last and the only record, on every back end of both builds:
// the Access and the xBase back end move to the neighbouring record (the
// new last one after the last) and answer that move, TRUE after the only
// one; ODBC answers the step to the next row, which past the last row steps
// back onto the new last one and answers FALSE. A client that deletes until
// Delete answers FALSE, from the third of five records, stops where each
// back end answers so.

#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "platform/xbase/data_file.h"
#include "tests/tableserver/builds.h"
#include "tests/tableserver/fixture.h"
#include "tests/tableserver/odbc_fixture.h"

namespace kav::tableserver::testing {
namespace {

enum class Source { Access, Xbase, Odbc };

const char* nameOf(Source source) {
  switch (source) {
    case Source::Access: return "Access";
    case Source::Xbase: return "xBase";
    case Source::Odbc: return "ODBC";
  }
  return "";
}

class DeleteAnswersTest : public ::testing::TestWithParam<Build> {
 protected:
  DeleteAnswersTest() : ui_scope_(ui_) {
    if (GetParam().full) DataSources::instance();
  }
  void TearDown() override { server_.reset(); }

  std::vector<Source> sources() const {
    if (GetParam().full) return {Source::Access, Source::Xbase, Source::Odbc};
    return {Source::Access, Source::Xbase};
  }

  // A fresh source of records named by `names`, in that order, opened on a new handle.
  int open(Source source, const std::vector<std::string>& names) {
    const int h = server_.call("Anounce").toInt();
    automation::CallResult opened;
    if (source == Source::Xbase) {
      std::filesystem::remove(dbf_);
      EXPECT_TRUE(xbase::DataFile::create(dbf_, {{"NAME", 'C', 10, 0}}));
      xbase::DataFile file;
      EXPECT_TRUE(file.open(dbf_));
      for (const std::string& name : names) {
        file.blankRecord();
        EXPECT_TRUE(file.assignText(0, name));
        EXPECT_TRUE(file.append());
      }
      file.close();
      opened = openSource(server_, GetParam(), h, "", dbf_, "CBASE");
    } else {
      path_ = source == Source::Odbc ? DataSources::instance().database(1)
                                     : folder_.file("satz" + std::to_string(++databases_) + ".mdb");
      std::string sql = "CREATE TABLE D (Nr INTEGER PRIMARY KEY, Name VARCHAR(10));";
      for (const std::string& name : names) sql += "INSERT INTO D (Name) VALUES ('" + name + "');";
      createDatabase(path_, sql);
      opened = source == Source::Odbc ? server_.tryCall("OpenODBC", {h, "kavts1", "", "", false, false, "D", false})
                                      : openSource(server_, GetParam(), h, path_, "D", "MDB");
    }
    EXPECT_TRUE(opened.value.toBool()) << opened.description;
    return h;
  }

  // The records the source holds, in their order.
  std::string stored(Source source) {
    std::vector<std::string> names;
    if (source == Source::Xbase) {
      xbase::DataFile file;
      EXPECT_TRUE(file.open(dbf_));
      for (uint32_t r = 1; r <= file.recordCount(); ++r) {
        EXPECT_TRUE(file.go(r));
        std::string name = file.text(0);
        name.erase(name.find_last_not_of(' ') + 1);
        if (!file.deleted()) names.push_back(name);
      }
    } else {
      names = readAll(path_, "SELECT Name FROM D ORDER BY Nr");
    }
    std::string joined;
    for (const std::string& name : names) joined += name;
    return joined;
  }

  bool call(int h, const char* member) { return server_.call(member, {h}).toBool(); }
  std::string name(int h) { return server_.call("GetFieldChar", {h, "Name", true}).toString(); }

  TempFolder folder_;
  std::string dbf_ = folder_.file("saetze.dbf");
  std::string path_;
  int databases_ = 0;
  ui::RecordingUi ui_;
  ui::ScopedHostUi ui_scope_;
  automation::AutoRef server_ = automation::CreateObject(GetParam().progId);
};

TEST_P(DeleteAnswersTest, DeleteAnswersTheMoveThatFollowsIt) {
  struct Case {
    const char* name;
    std::vector<std::string> records;
    int at;  // the record deleted, counted from 1
    // Delete's answer, the record the handle stands on ("" for none) and
    // the records left: on the Access and the xBase back end, and through ODBC.
    bool answer;
    const char* standsOn;
    bool odbcAnswer;
    const char* odbcStandsOn;
    const char* left;
  };
  const Case cases[] = {
      {"the first record", {"A", "B", "C"}, 1, true, "B", true, "B", "BC"},
      {"a middle record", {"A", "B", "C"}, 2, true, "C", true, "C", "AC"},
      {"the last record", {"A", "B", "C"}, 3, true, "B", false, "B", "AB"},
      {"the only record", {"A"}, 1, true, "", false, "", ""},
  };
  for (const Source source : sources()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(nameOf(source)) + ", " + c.name);
      const int h = open(source, c.records);
      ASSERT_TRUE(server_.call("MoveTo", {h, c.at}).toBool());
      ASSERT_EQ(name(h), c.records[static_cast<size_t>(c.at - 1)]);
      const bool odbc = source == Source::Odbc;
      EXPECT_EQ(call(h, "Delete"), odbc ? c.odbcAnswer : c.answer);
      EXPECT_EQ(name(h), odbc ? c.odbcStandsOn : c.standsOn);
      EXPECT_EQ(stored(source), c.left);
      EXPECT_TRUE(call(h, "DeleteHandle"));
    }
  }
  EXPECT_TRUE(ui_.events().empty());
}

TEST_P(DeleteAnswersTest, DeletingUntilDeleteAnswersFalseStopsWhereItSays) {
  for (const Source source : sources()) {
    SCOPED_TRACE(nameOf(source));
    const int h = open(source, {"A", "B", "C", "D", "E"});
    ASSERT_TRUE(server_.call("MoveTo", {h, 3}).toBool());
    std::string deleted;
    for (int i = 0; i < 10; ++i) {
      const std::string current = name(h);
      const bool more = call(h, "Delete");
      deleted += current;
      if (!more) break;
    }
    // The Access back end moves on to the new last record after the last,
    // and answers TRUE after the only one: every record goes. The xBase
    // back end takes a record for the last by its place in the file among
    // the live records, so that after two deletions the last is the one
    // whose next step finds none.
    EXPECT_EQ(deleted, source == Source::Access ? "CDEBA" : "CDE");
    EXPECT_EQ(stored(source), source == Source::Access ? "" : "AB");
    EXPECT_TRUE(call(h, "DeleteHandle"));
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, DeleteAnswersTest, ::testing::Values(kReduced, kFull), buildName);

}  // namespace
}  // namespace kav::tableserver::testing
