// Every name that the program writes, or looks at to tell why a write
// failed, answers at once when it holds no regular file (a pipe that no
// program writes to, a link to one, a folder), and what it answers names
// the file and says that it is no regular file. One table over the checks
// and writes: the cause of a failed write (of a file, of a database), the
// journals SQLite keeps beside a database ("-journal", "-wal", "-shm") at
// the database's open, while it is open and as the cause of its failed
// write, and the servers' registration.
//
// A step that waits would hold the test for good: a watchdog ends the
// test's process with a failure first.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/registry.h"
#include "platform/base/file_error.h"
#include "platform/dao/database.h"
#include "platform/dao/database_files.h"
#include "platform/dao/recordset.h"
#include "tests/not_regular_files.h"
#include "tests/watchdog.h"

namespace kav {
namespace {

namespace fs = std::filesystem;
using kav::testing::kNotRegularFiles;
using kav::testing::NotRegularFile;
using kav::testing::Watchdog;

constexpr const char* kNotARegularFile = "keine gewöhnliche Datei";
constexpr const char* kJournals[] = {"-journal", "-wal", "-shm"};

class WriteChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kavwriteXXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    database_ = dir_ / "Preise.mdb";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Preise (Artikelnummer TEXT, EPreisinEuro DOUBLE);"
                               "INSERT INTO Preise VALUES ('OL-1', 10.5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // What a step answered: whether it went through, and its words.
  struct Outcome {
    bool done = false;
    std::string told;
  };
  static Outcome problem(const std::string& told) { return {told.empty(), told}; }
  static Outcome outcome(const Status& status) { return {status.isOk(), status.message()}; }

  // A check or a write: the name where the thing is put, and the step.
  struct Step {
    std::string what;
    fs::path name;
    std::function<Outcome()> run;
    bool namesTheFile;  // its words name `name` (else its caller does)
  };
  std::vector<Step> steps();

  fs::path dir_;
  fs::path database_;
  // The database a step keeps open while the thing is put in place.
  std::unique_ptr<dao::Database> open_;
};

std::vector<WriteChecks::Step> WriteChecks::steps() {
  const std::string db = database_.string();
  std::vector<Step> all = {
      {"the cause of a failed write", dir_ / "Bestand.qdl",
       [this] { return problem(writeProblem((dir_ / "Bestand.qdl").string())); }, false},
      {"the cause of a failed write of a database", database_, [db] { return problem(dao::databaseWriteProblem(db)); },
       false},
  };
  for (const char* suffix : kJournals) {
    const fs::path journal = db + suffix;
    all.push_back({std::string("the open of a database with its ") + suffix, journal,
                   [db] { return outcome(dao::Database().open(db)); }, true});
    all.push_back({std::string("the cause of a failed write of a database with its ") + suffix, journal,
                   [db] { return problem(dao::databaseWriteProblem(db)); }, true});
  }
  // A database opened and read before its journal's name is taken: its
  // next read (SQLite looks for a journal to play back first) and its next
  // write are refused, and the cause the program then tells names the
  // journal.
  for (bool write : {false, true}) {
    all.push_back({std::string(write ? "a write" : "a read") + " of an open database with its -journal",
                   db + "-journal",
                   [this, write, db] {
                     std::unique_ptr<dao::Recordset> rs;
                     const Status s = write ? open_->execute("UPDATE Preise SET EPreisinEuro = 11")
                                            : dao::Recordset::open(*open_, "SELECT * FROM Preise", true, &rs);
                     return Outcome{s.isOk(), s ? "" : dao::databaseWriteProblem(db)};
                   },
                   true});
  }
  const std::string registration = (dir_ / "kav-servers.reg").string();
  auto registers = [registration] {
    return outcome(automation::Registry::add(registration, {{"Kav.Test", "{1}"}}, {"{1}", "kavtest.so"}));
  };
  all.push_back({"the registration of a server", registration, registers, true});
  all.push_back({"the registration of a server with its lock", registration + ".lock", registers, true});
  return all;
}

TEST_F(WriteChecks, EveryNameThatIsNoRegularFileAnswersAtOnce) {
  for (const NotRegularFile& thing : kNotRegularFiles) {
    for (const Step& step : steps()) {
      SCOPED_TRACE(step.what + " of " + thing.what);
      if (step.what.find("open database") != std::string::npos) {
        open_ = std::make_unique<dao::Database>();
        ASSERT_TRUE(open_->open(database_.string()));
        std::unique_ptr<dao::Recordset> rs;
        ASSERT_TRUE(dao::Recordset::open(*open_, "SELECT * FROM Preise", true, &rs));
      }
      // A file under the name (the database) goes aside meanwhile.
      const fs::path aside = step.name.string() + ".beiseite";
      if (fs::exists(step.name)) fs::rename(step.name, aside);
      ASSERT_TRUE(thing.make(step.name));
      Outcome outcome;
      {
        const Watchdog watchdog(step.what + " of " + thing.what, 20);
        outcome = step.run();
      }
      EXPECT_FALSE(outcome.done);
      EXPECT_NE(outcome.told.find(kNotARegularFile), std::string::npos) << outcome.told;
      if (step.namesTheFile) {
        EXPECT_NE(outcome.told.find(step.name.string()), std::string::npos) << outcome.told;
      }
      open_.reset();
      kav::testing::removeNotRegularFile(step.name);
      if (fs::exists(aside)) fs::rename(aside, step.name);
    }
  }
  // The database is as it was.
  dao::Database db;
  ASSERT_TRUE(db.open(database_.string()));
  std::unique_ptr<dao::Recordset> rs;
  ASSERT_TRUE(dao::Recordset::open(db, "SELECT * FROM Preise WHERE EPreisinEuro = 10.5", true, &rs));
  EXPECT_TRUE(rs->moveFirst().isOk() && rs->hasCurrent());
}

// A registration is written through a temporary file of its own: a name
// that another run left in the way holds nothing up and stays as it is.
TEST_F(WriteChecks, ARegistrationWaitsForNoPipeBesideIt) {
  const std::string registration = (dir_ / "kav-servers.reg").string();
  ASSERT_EQ(::mkfifo((registration + ".tmp").c_str(), 0600), 0);
  {
    const Watchdog watchdog("the registration of a server beside a pipe", 20);
    ASSERT_TRUE(automation::Registry::add(registration, {{"Kav.Test", "{1}"}}, {"{1}", "kavtest.so"}));
  }
  EXPECT_EQ(automation::Registry::load(registration).libraryOf("{1}"), (dir_ / "kavtest.so").string());
  struct stat st {};
  ASSERT_EQ(::lstat((registration + ".tmp").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace kav
