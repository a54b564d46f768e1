#pragma once
// A connection to an ODBC data source through the driver manager.
// Failures are results; lastError() says why, and no text this class gives
// out ever contains the password.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace kav::odbc {

class Recordset;

// A statement parameter: a text the driver converts to the column's type, or NULL.
using Parameter = std::optional<std::string>;

class Connection {
 public:
  Connection();
  ~Connection();  // closes
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Connects without prompting for anything missing: an empty data source
  // name is refused (there is no one to ask for it).
  Status open(std::string_view dsn, std::string_view user, std::string_view password);
  Status openWithString(std::string_view connectString);
  void close();
  bool isOpen() const;
  const std::string& lastError() const;

  // The driver's file name as the driver manager reports it ("sqlite3odbc.so").
  std::string driverName() const;
  // Whether that is Microsoft's Jet driver (ODBCJT32.DLL, letter case ignored).
  bool runsOnJetDriver() const;
  // The files the connection holds open where the database is SQLite (its
  // own and the ones attached to it), as SQLite names them; none for
  // other databases.
  std::vector<std::string> databaseFiles() const;

  // Runs one statement directly and drops any result. Parameters fill the
  // statement's "?" markers in order.
  Status execute(std::string_view sql, const std::vector<Parameter>& parameters = {},
                 long* rowsAffected = nullptr);

  // The names of the data source's tables of type TABLE (no views, no system tables).
  std::optional<std::vector<std::string>> tables();
  // A name the data source can read from: a table, a view or another
  // source of its catalogue, as the catalogue spells it.
  struct Source {
    std::string name;
    bool isTable = false;  // of type TABLE
  };
  // The source of that name (exact match first, then ignoring letter case);
  // one the catalogue does not list when the driver reads it by its name
  // (not as a table: the catalogue cannot tell what it is); else nullopt.
  std::optional<Source> findSource(std::string_view name);
  // An identifier in the driver's quote characters; nullopt when it cannot be quoted.
  std::optional<std::string> quoteIdentifier(std::string_view name) const;

  struct Impl;

 private:
  // Holds the SQLite database's files while connected (file_hold.h); refuses
  // and closes the connection where a program has one of them alone.
  Status holdDatabaseFiles();

  friend class Recordset;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kav::odbc
