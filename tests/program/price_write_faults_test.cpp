// The write of one article's times and price into the price database, as the
// price editor and the price overview make it, failed at each I/O call it
// makes in turn, on a disk that is full (and stays full until there is room
// again) and on one that fails a call once, through the program's table
// server; and refused while another connection holds the database locked.
// The row holds
// all the new values exactly when the write answers that it wrote them, and
// else the old ones: never the times without the price. A refusal shows no
// box of its own while writing (the server's words come back with the
// answer), so the caller's one message is the only one, and it says that
// nothing was written. With room again the same write is stored, once.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "automation/client.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/price_database.h"
#include "tests/faults/sqlite_faults.h"
#include "tests/program/edition_folder.h"

namespace kav::program {
namespace {

namespace fs = std::filesystem;
using testfiles::SqliteFault;
using testfiles::SqliteFaults;

// Before the first connection of the process: every one goes through the VFS.
const bool kInstalled = (SqliteFaults::install(), true);

const char* const kArticle = "OL-100.020";
const char* const kRowQuery = "SELECT EPreisinEuro, ZeitoB, ZeitmB, ZeitGesamt FROM Preise WHERE Artikelnummer = ";
const char* const kNotWritten = "Die eingegebenen Werte wurden nicht übernommen.";

// The new values: 12 minutes for the planking, 45 without, 4,75 EUR; their
// total 57.
PriceEntry newValues() {
  PriceEntry entry;
  entry.timeForPlanking = 12;
  entry.timeWithout = 45;
  entry.unitPrice = 4.75;
  return entry;
}
const char* const kWritten = "4.75|45|12|57";

// The cells of the first row of `sql` joined by "|", as SQLite holds them.
std::string held(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  std::string row = "?";
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    row.clear();
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      const unsigned char* text = sqlite3_column_text(statement, c);
      row += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return row;
}

class PriceWriteFaultsTest : public ::testing::Test {
 protected:
  PriceWriteFaultsTest() : scope_(ui_) {}
  void SetUp() override {
    ASSERT_TRUE(kInstalled);
    folder_ = testing::testFolder("price-write");
    fs::copy_file(fs::path(std::getenv("KAV_PROGRAM_DIR")) / "OL/Preise/Preisliste2026.mdb", database());
    before_ = row();
    ASSERT_NE(before_, "?");
    ASSERT_NE(before_, kWritten);
  }
  void TearDown() override {
    resetApp();
    fs::remove_all(folder_);
  }

  fs::path database() const { return folder_ / "Preisliste2026.mdb"; }
  std::string row() const { return held(database(), std::string(kRowQuery) + "'" + kArticle + "'"); }
  void useServer(const char* server) { app().DBServer = automation::CreateObject(server); }

  // The write refused: the row as it was, no box shown while writing, and
  // the caller's message saying that nothing was written.
  void expectRefused(const PriceWriteResult& written) {
    EXPECT_NE(written.result, PriceWrite::Written);
    EXPECT_EQ(row(), before_) << "nothing of the record is written";
    EXPECT_EQ(ui_.messageTexts(), std::vector<std::string>()) << "the caller tells it, once";
    const std::string message = priceWriteMessage(written, kArticle, database().string());
    EXPECT_NE(message.find(kNotWritten), std::string::npos) << message;
  }
  // With room again the same write is stored, once, and tells nothing.
  void expectWrittenWithRoom() {
    ui_.clear();
    EXPECT_EQ(writeProductPrice(database().string(), kArticle, newValues()).result, PriceWrite::Written);
    EXPECT_EQ(row(), kWritten);
    EXPECT_EQ(held(database(), "SELECT count(*) FROM Preise WHERE EPreisinEuro = 4.75"), "1");
    EXPECT_EQ(ui_.messageTexts(), std::vector<std::string>());
  }

  // One write failed at the n-th call: whether the n-th call came.
  bool runFailingAt(const char* server, SqliteFault fault, long n) {
    SCOPED_TRACE(std::string(server) + (fault == SqliteFault::DiskFull ? ", disk full" : ", I/O error") +
                 ", call " + std::to_string(n));
    execute("UPDATE Preise SET EPreisinEuro = 8.9, ZeitoB = 0, ZeitmB = 0, ZeitGesamt = 0 WHERE Artikelnummer = '" +
            std::string(kArticle) + "'");
    before_ = row();
    ui_.clear();
    useServer(server);
    SqliteFaults::arm(folder_.string(), n, fault);
    const PriceWriteResult written = writeProductPrice(database().string(), kArticle, newValues());
    const bool fired = SqliteFaults::disarm();
    app().DBServer = automation::AutoRef();
    const std::string stored = row();
    EXPECT_TRUE(stored == before_ || stored == kWritten) << stored;
    EXPECT_EQ(written.result == PriceWrite::Written, stored == kWritten) << "written exactly when it is stored";
    if (written.result == PriceWrite::Written) {
      EXPECT_EQ(ui_.messageTexts(), std::vector<std::string>());
    } else {
      expectRefused(written);
      useServer(server);
      expectWrittenWithRoom();
      app().DBServer = automation::AutoRef();
    }
    EXPECT_EQ(held(database(), "PRAGMA integrity_check"), "ok");
    return fired;
  }

  void execute(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }

  fs::path folder_;
  std::string before_;
  ui::RecordingUi ui_;
  ui::ScopedHostUi scope_;
};

// The program's table server: the one start-up creates.
const char* const kServers[] = {"KavNXDBSERVER"};

TEST_F(PriceWriteFaultsTest, AWriteFailedAtEachCallWritesAllOrNothingAndTellsOnce) {
  for (const char* server : kServers)
    for (const SqliteFault fault : {SqliteFault::DiskFull, SqliteFault::IoError}) {
      long n = 1;
      while (runFailingAt(server, fault, n) && !HasFailure()) ++n;
      EXPECT_GT(n, 1) << server << ": the write makes I/O calls";
      if (HasFailure()) return;
    }
}

// Another program holds the price database locked while the write comes:
// refused, the row as it was and one message; once the lock is gone the
// write is stored.
TEST_F(PriceWriteFaultsTest, AWriteWhileAnotherHoldsTheDatabaseLockedWritesNothingAndTellsOnce) {
  for (const char* server : kServers) {
    SCOPED_TRACE(server);
    execute("UPDATE Preise SET EPreisinEuro = 8.9, ZeitoB = 0, ZeitmB = 0, ZeitGesamt = 0 WHERE Artikelnummer = '" +
            std::string(kArticle) + "'");
    before_ = row();
    ui_.clear();
    useServer(server);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(database().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const PriceWriteResult written = writeProductPrice(database().string(), kArticle, newValues());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    expectRefused(written);
    expectWrittenWithRoom();
    app().DBServer = automation::AutoRef();
  }
}

}  // namespace
}  // namespace kav::program
