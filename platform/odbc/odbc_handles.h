#pragma once
// What the connection and its recordsets share inside the layer: the
// process's ODBC environment, statement handles and diagnostics.

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/odbc/connection.h"

namespace kav::odbc {

// The process-wide environment (ODBC 3), created on first use.
SQLHENV environment();

inline bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// A statement handle freed with its owner.
class Statement {
 public:
  Statement() = default;
  explicit Statement(SQLHDBC dbc);
  ~Statement() { reset(); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept : handle_(other.handle_) { other.handle_ = SQL_NULL_HSTMT; }
  Statement& operator=(Statement&& other) noexcept;
  void reset();
  SQLHSTMT get() const { return handle_; }
  explicit operator bool() const { return handle_ != SQL_NULL_HSTMT; }

 private:
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// Parameters bound for one execution; they must outlive it.
struct BoundParameters {
  std::vector<std::string> values;
  std::vector<double> numbers;  // the values for real columns, which travel as numbers
  std::vector<SQLLEN> indicators;
};

// The SQL types whose values are exchanged as doubles, so that a value
// compares equal to what the table holds.
inline bool isRealType(SQLSMALLINT type) { return type == SQL_REAL || type == SQL_FLOAT || type == SQL_DOUBLE; }

struct Connection::Impl {
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool connected = false;
  std::string secret;  // masked out of every message
  std::string error;
  std::vector<Recordset*> recordsets;  // open on this connection; closed with it

  // The catalogue's names and types (TABLE, VIEW, …) of the given types (all for nullptr).
  std::optional<std::vector<std::pair<std::string, std::string>>> catalogue(const char* types);
  // The driver's diagnostics of a handle, without the secret.
  std::string diagnostics(SQLSMALLINT type, SQLHANDLE handle) const;
  Status fail(const std::string& context, SQLSMALLINT type, SQLHANDLE handle);
  Status fail(const std::string& message);
  // Runs `sql` directly with `parameters`, dropping any result.
  Status run(const std::string& sql, const std::vector<Parameter>& parameters,
             const std::vector<std::pair<SQLSMALLINT, SQLULEN>>& types, long* rowsAffected);
  // Binds `parameters` as texts (a number for a real column as a double);
  // `types` (may be shorter) gives each one's SQL type and size.
  Status bind(SQLHSTMT statement, const std::vector<Parameter>& parameters, BoundParameters* storage,
              const std::vector<std::pair<SQLSMALLINT, SQLULEN>>& types = {});
};

}  // namespace kav::odbc
