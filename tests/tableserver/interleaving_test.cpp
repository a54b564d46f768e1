// Two connections to one database, their steps interleaved at random: the
// other user deletes records, adds records alike to others (SQLite giving
// them freed row numbers, or the insert naming one), changes records and
// runs VACUUM, which numbers the records anew; this one moves, reads,
// edits, deletes, adds and opens its result again, through a handle of the
// full build on the ODBC and on the Access back end. A model of the records
// (each with an identifier the result does not show) says what each write
// may do: written where the record read is still there as read, and then
// only it, as the handle wrote it; else refused and told, nothing written.
//
// A few seeds run by default; KAV_INTERLEAVING_SEEDS sets how many.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "tests/tableserver/builds.h"
#include "tests/tableserver/fixture.h"
#include "tests/tableserver/odbc_fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;

// Keyless: records alike in every shown column are told apart by the
// identifier alone, which a trigger gives a record added without one.
constexpr const char* kSchema =
    "CREATE TABLE T (ident INTEGER, b INTEGER, d DOUBLE, f BIT, c VARCHAR(10));"
    "CREATE TRIGGER numbered AFTER INSERT ON T WHEN NEW.ident IS NULL BEGIN"
    " UPDATE T SET ident = (SELECT max(ident) FROM T) + 1 WHERE rowid = NEW.rowid; END;";

// Values that read alike once shown: 1.0 and 1.0000000000000002 print alike
// to 15 digits, and a BIT column's 1 and 2 are both True.
constexpr double kReals[] = {1.0, 1.0000000000000002};
constexpr const char* kTexts[] = {"x", "y"};

struct Record {
  int64_t rowid = 0;
  int64_t ident = 0;
  int64_t b = 0;
  double d = 0;
  int64_t f = 0;
  std::string c;
  bool sameValues(const Record& o) const {
    return ident == o.ident && b == o.b && std::memcmp(&d, &o.d, sizeof d) == 0 && f == o.f && c == o.c;
  }
  bool operator==(const Record& o) const { return rowid == o.rowid && sameValues(o); }
};

std::string describe(const std::vector<Record>& records) {
  std::string out;
  for (const Record& r : records)
    out += "[" + std::to_string(r.rowid) + "] #" + std::to_string(r.ident) + " " + std::to_string(r.b) + " " +
           (r.d == 1.0 ? "1.0" : "1.0+") + " " + std::to_string(r.f) + " " + r.c + "  ";
  return out;
}

void PrintTo(const Record& r, std::ostream* out) { *out << describe({r}); }

// The other user: a connection of its own, each statement committed at once.
class OtherUser {
 public:
  explicit OtherUser(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    sqlite3_busy_timeout(db_, 10000);
  }
  ~OtherUser() { sqlite3_close(db_); }
  void run(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
  }
  std::vector<Record> records() {
    std::vector<Record> out;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT rowid, ident, b, d, f, c FROM T ORDER BY rowid", -1, &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      Record r;
      r.rowid = sqlite3_column_int64(stmt, 0);
      r.ident = sqlite3_column_int64(stmt, 1);
      r.b = sqlite3_column_int64(stmt, 2);
      r.d = sqlite3_column_double(stmt, 3);
      r.f = sqlite3_column_int64(stmt, 4);
      const unsigned char* text = sqlite3_column_text(stmt, 5);
      r.c = text ? reinterpret_cast<const char*>(text) : "";
      out.push_back(r);
    }
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

enum class Backend { Odbc, Access };

struct Source {
  const char* text;
  bool isSql;
};
// The whole table by name, and a query that leaves the identifier out.
constexpr Source kSources[] = {{"T", false}, {"SELECT b, d, f, c FROM T ORDER BY rowid", true}};

int seedCount() {
  const char* set = std::getenv("KAV_INTERLEAVING_SEEDS");
  const int n = set ? std::atoi(set) : 0;
  return n > 0 ? n : 8;
}

class InterleavingTest : public ::testing::TestWithParam<Backend> {
 protected:
  InterleavingTest() : ui_scope_(ui_) { DataSources::instance(); }
  void TearDown() override { server_.reset(); }

  automation::CallResult call(const char* member, std::vector<Variant> args = {}) {
    args.insert(args.begin(), Variant(h_));
    return server_.tryCall(member, std::move(args));
  }
  bool answer(const char* member, std::vector<Variant> args = {}) {
    automation::CallResult r = call(member, std::move(args));
    return r.ok() && r.value.toBool();
  }

  // Opens the source again: the handle holds the records as the table holds them now.
  void reopen(const Source& source) {
    automation::CallResult r =
        GetParam() == Backend::Odbc
            ? server_.tryCall("OpenODBC", {h_, "kavts1", "", "", false, false, source.text, source.isSql})
            : server_.tryCall("Open2", {h_, path_, source.text, "MDB", source.isSql});
    ASSERT_TRUE(r.ok() && r.value.toBool()) << r.description;
    read_ = other_->records();
    position_ = -1;
  }

  // Moves to record `at` of the handle's records, from the first.
  void moveTo(int at) {
    ASSERT_TRUE(answer("MoveFirst"));
    for (int i = 0; i < at; ++i) ASSERT_TRUE(answer("MoveNext")) << "to " << at;
    position_ = at;
    const Record& expected = read_[static_cast<size_t>(at)];
    EXPECT_EQ(call("GetFieldChar", {"c", true}).value.toString(), expected.c) << "the record read";
    EXPECT_EQ(call("GetFieldLong", {"b"}).value.toInt(), expected.b) << "the record read";
  }

  // What a write of the record read may do: where the table holds it as
  // read, in its place, it is written; else it is refused and told.
  bool heldAsRead(const std::vector<Record>& now, const Record& read) {
    for (const Record& r : now)
      if (r == read) return true;
    return false;
  }
  const Record* byIdent(const std::vector<Record>& records, int64_t ident) {
    for (const Record& r : records)
      if (r.ident == ident) return &r;
    return nullptr;
  }
  bool toldSince(size_t before) { return ui_.messageTexts().size() > before; }

  void edit(std::mt19937& random) {
    const Record read = read_[static_cast<size_t>(position_)];
    const std::string text = std::string(kTexts[random() % 2]) + std::to_string(random() % 3);
    const std::vector<Record> before = other_->records();
    const size_t told = ui_.messageTexts().size();
    ASSERT_TRUE(answer("Edit"));
    ASSERT_TRUE(answer("SetFieldChar", {"c", text}));
    const bool written = answer("Update");
    const std::vector<Record> after = other_->records();
    if (heldAsRead(before, read)) {
      ASSERT_TRUE(written) << "the record read is there as read: " << describe(before);
    }
    if (!written) {
      EXPECT_EQ(after, before) << "refused: nothing written";
      EXPECT_TRUE(toldSince(told)) << "a refusal is told";
      answer("CancelUpdate");
      return;
    }
    ASSERT_TRUE(heldAsRead(before, read)) << "written, though the record read was no longer there as read: read "
                                          << describe({read}) << " held " << describe(before);
    Record expected = read;
    expected.c = text;
    std::vector<Record> wanted = before;
    for (Record& r : wanted)
      if (r == read) r = expected;
    EXPECT_EQ(after, wanted) << "only the record read changed";
    read_[static_cast<size_t>(position_)] = expected;
  }

  void remove() {
    const Record read = read_[static_cast<size_t>(position_)];
    const std::vector<Record> before = other_->records();
    const size_t told = ui_.messageTexts().size();
    automation::CallResult r = call("Delete");
    const bool deleted = r.ok() && !toldSince(told);
    const std::vector<Record> after = other_->records();
    if (heldAsRead(before, read)) EXPECT_TRUE(deleted) << "the record read is there as read: " << describe(before);
    if (!deleted) {
      EXPECT_EQ(after, before) << "refused: nothing deleted";
      return;
    }
    EXPECT_TRUE(heldAsRead(before, read)) << "deleted, though the record read was no longer there as read: read "
                                          << describe({read}) << " held " << describe(before);
    std::vector<Record> wanted;
    for (const Record& rec : before)
      if (!(rec == read)) wanted.push_back(rec);
    EXPECT_EQ(after, wanted) << "only the record read deleted";
  }

  void add(std::mt19937& random, bool showsIdent) {
    Record added;
    added.b = static_cast<int64_t>(random() % 2);
    // (SetFieldDouble keeps 15 digits of a real: the handle adds 1.0 only.)
    added.d = 1.0;
    added.c = kTexts[random() % 2];
    const std::vector<Record> before = other_->records();
    int64_t top = 0;
    for (const Record& r : before) top = std::max(top, r.ident);
    ASSERT_TRUE(answer("AddNew"));
    // A result that shows the identifier writes the one it is given (the
    // record buffer's 0 where none is).
    if (showsIdent) ASSERT_TRUE(answer("SetFieldLong", {"ident", static_cast<int32_t>(top + 1)}));
    ASSERT_TRUE(answer("SetFieldLong", {"b", static_cast<int32_t>(added.b)}));
    ASSERT_TRUE(answer("SetFieldDouble", {"d", added.d}));
    ASSERT_TRUE(answer("SetFieldChar", {"c", added.c}));
    ASSERT_TRUE(answer("Update")) << "a new record is always written";
    const std::vector<Record> after = other_->records();
    ASSERT_EQ(after.size(), before.size() + 1);
    const Record* made = byIdent(after, top + 1);
    ASSERT_NE(made, nullptr) << describe(after);
    added.rowid = made->rowid;
    added.ident = made->ident;
    added.f = made->f;  // as the handle's record buffer has it
    EXPECT_TRUE(made->sameValues(added)) << describe({*made}) << " set " << describe({added});
    // A new record joins the end of the handle's records.
    read_.push_back(*made);
  }

  // The other user's step.
  void otherStep(std::mt19937& random) {
    std::vector<Record> now = other_->records();
    // Mostly the record in the place of the one the handle stands on.
    const auto pick = [&]() -> const Record& {
      if (position_ >= 0 && random() % 4 != 0)
        for (const Record& r : now)
          if (r.rowid == read_[static_cast<size_t>(position_)].rowid) return r;
      return now[random() % now.size()];
    };
    switch (random() % 6) {
      case 0:
        if (!now.empty()) other_->run("DELETE FROM T WHERE rowid = " + std::to_string(pick().rowid));
        break;
      case 1:
      case 2: {
        // A record alike to one there (or to the last one, deleted or not),
        // under the next number or a freed one.
        Record like = now.empty() ? Record{0, 0, 0, 1.0, 1, "x"} : pick();
        int64_t top = 0;
        for (const Record& r : now) top = std::max(top, r.ident);
        std::string rowid = "NULL";
        if (random() % 2 == 0) {
          for (int64_t n = 1; n < 64 && rowid == "NULL"; ++n) {
            bool used = false;
            for (const Record& r : now) used = used || r.rowid == n;
            if (!used) rowid = std::to_string(n);
          }
        }
        other_->run("INSERT INTO T (rowid, ident, b, d, f, c) VALUES (" + rowid + ", " + std::to_string(top + 1000) +
                    ", " + std::to_string(like.b) + ", " + (like.d == 1.0 ? "1.0" : "1.0000000000000002") + ", " +
                    std::to_string(like.f) + ", '" + like.c + "')");
        break;
      }
      case 3:
      case 4:
        if (!now.empty()) {
          const Record& r = pick();
          const char* changes[] = {"d = 1.0", "d = 1.0000000000000002", "c = 'x'", "c = 'y'", "b = 1 - b",
                                   "f = 3 - f"};
          other_->run(std::string("UPDATE T SET ") + changes[random() % 6] + " WHERE rowid = " +
                      std::to_string(r.rowid));
        }
        break;
      default: other_->run("VACUUM"); break;
    }
  }

  void walk(unsigned seed, const Source& source) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + source.text);
    std::mt19937 random(seed);
    path_ = GetParam() == Backend::Odbc ? DataSources::instance().database(1)
                                        : folder_.file("wechsel" + std::to_string(++databases_) + ".mdb");
    std::string setup = kSchema;
    for (int i = 1; i <= 6; ++i)
      setup += "INSERT INTO T VALUES (" + std::to_string(i) + ", " + std::to_string(i % 2) + ", " +
               (i % 3 ? "1.0" : "1.0000000000000002") + ", " + std::to_string(1 + i % 2) + ", '" + kTexts[i % 2] + "');";
    createDatabase(path_, setup);
    other_.emplace(path_);
    h_ = server_.call("Anounce").toInt();
    reopen(source);
    for (int step = 0; step < 80 && !HasFatalFailure(); ++step) {
      SCOPED_TRACE("step " + std::to_string(step) + ", the handle's records " + describe(read_));
      const unsigned what = random() % 12;
      if (what < 4) {
        otherStep(random);
      } else if (what < 6) {
        if (!read_.empty()) moveTo(static_cast<int>(random() % read_.size()));
      } else if (what < 9) {
        if (position_ >= 0) edit(random);
      } else if (what == 9) {
        if (position_ >= 0) {
          remove();
          reopen(source);  // where the handle stands after a Delete is not this test's question
        }
      } else if (what == 10) {
        add(random, !source.isSql);
        position_ = -1;
      } else {
        reopen(source);
      }
      // A refused write leaves the handle showing what the table holds
      // now: the model reads it again.
      if (HasFailure()) break;
      if (position_ >= 0 && !ui_.messageTexts().empty()) {
        ui_.clear();
        reopen(source);
      }
    }
    server_.call("DeleteHandle", {h_});
    other_.reset();
  }

  TempFolder folder_;
  std::string path_;
  int databases_ = 0;
  int h_ = 0;
  std::optional<OtherUser> other_;
  std::vector<Record> read_;  // the handle's records as it read them (or wrote them)
  int position_ = -1;         // the handle's current record among them; -1 where it is not known
  ui::RecordingUi ui_;
  ui::ScopedHostUi ui_scope_;
  automation::AutoRef server_ = automation::CreateObject("dalvex");
};

TEST_P(InterleavingTest, EveryWriteLandsOnTheRecordReadOrIsTold) {
  const int seeds = seedCount();
  for (const Source& source : kSources)
    for (int seed = 1; seed <= seeds && !HasFailure(); ++seed) walk(static_cast<unsigned>(seed), source);
}

INSTANTIATE_TEST_SUITE_P(Backends, InterleavingTest, ::testing::Values(Backend::Odbc, Backend::Access),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return info.param == Backend::Odbc ? "Odbc" : "Access";
                         });

}  // namespace
}  // namespace kav::tableserver::testing
