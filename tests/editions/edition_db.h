#pragma once
// Read-only access to a built ".mdb" (SQLite) file of the demo edition, with
// the plain SQLite API, and the program folder the build wrote them to.

#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace kav::editiontest {

// The program folder (env KAV_PROGRAM_DIR), with a trailing "/".
std::string programFolder();

// The manufacturer folder of edition "OL" as Hersteller.mdb names it, with a
// trailing "/", found without regard to letter case ("" when missing).
std::string manufacturerFolder();

// The price databases (".mdb" files) in the price folder that
// Framework.PreisDatenbankPath names, spelled exactly; sorted, empty when the
// folder is missing.
std::vector<std::string> priceDatabases();

struct Column {
  std::string name;
  std::string declaredType;
};

using Row = std::map<std::string, std::string>;  // column name -> text ("" for NULL)

class Db {
 public:
  explicit Db(const std::string& path);
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }

  std::vector<std::string> tables();
  std::vector<Column> columns(const std::string& table);
  // Runs a query; on failure returns no rows and sets error().
  std::vector<Row> rows(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

}  // namespace kav::editiontest
