#pragma once
// What the connection and its recordsets share inside the layer: the
// process's ODBC environment, statement handles and diagnostics.

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/file_hold.h"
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

// A value that a statement's "?" stands for, and the form it travels in: a
// text the driver converts to `sqlType`, a 64-bit integer, a real (a text
// that is no number travels as text), or bytes.
struct Argument {
  enum class As : uint8_t { Text, Integer, Real, Bytes };
  std::optional<std::string> value;  // nullopt: NULL
  As as = As::Text;
  SQLSMALLINT sqlType = SQL_VARCHAR;
  SQLULEN size = 0;
};

// Arguments bound for one execution; they must outlive it.
struct BoundArguments {
  std::vector<std::string> values;
  std::vector<int64_t> integers;
  std::vector<double> numbers;
  std::vector<SQLLEN> indicators;
};

inline bool isRealType(SQLSMALLINT type) { return type == SQL_REAL || type == SQL_FLOAT || type == SQL_DOUBLE; }
inline bool isBinaryType(SQLSMALLINT type) {
  return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}
inline bool isIntegerType(SQLSMALLINT type) {
  return type == SQL_INTEGER || type == SQL_SMALLINT || type == SQL_TINYINT || type == SQL_BIGINT || type == SQL_BIT;
}
inline bool isCharacterType(SQLSMALLINT type) {
  return type == SQL_CHAR || type == SQL_VARCHAR || type == SQL_LONGVARCHAR || type == SQL_WCHAR ||
         type == SQL_WVARCHAR || type == SQL_WLONGVARCHAR;
}

struct Connection::Impl {
  SQLHDBC dbc = SQL_NULL_HDBC;
  // Statements prepared once and run again with other values, by their
  // text, the most recently used last: the driver keeps what it made of a
  // query (SQLite's driver makes a statement that changes rows anew each
  // time it runs, which a short text keeps cheap).
  std::vector<std::pair<std::string, Statement>> prepared;
  bool connected = false;
  bool sqlite = false;  // the database is SQLite (its row numbers, its text forms)
  bool unheldReals = false;  // SQLite that has kav_unheld_reals (unheld_reals.h)
  // Statements can be run in a transaction that ends with a commit or a
  // rollback, and the open results stay open through both.
  bool transactions = false;
  std::string error;
  std::string cause;  // the driver's own words for the last failure, without its prefixes
  std::vector<Recordset*> recordsets;  // open on this connection; closed with it
  // The files of an SQLite database, held while connected (file_hold.h).
  std::vector<FileHold> holds;

  // The catalogue's names and types (TABLE, VIEW, …) of the given types (all for nullptr).
  std::optional<std::vector<std::pair<std::string, std::string>>> catalogue(const char* types);
  // The driver's diagnostics of a handle, without a password.
  std::string diagnostics(SQLSMALLINT type, SQLHANDLE handle) const;
  // The first diagnostic's message without the components' "[…]" and the
  // driver's own error number after it ("UNIQUE constraint failed: T.Nr").
  std::string driverMessage(SQLSMALLINT type, SQLHANDLE handle) const;
  Status fail(const std::string& context, SQLSMALLINT type, SQLHANDLE handle);
  Status fail(const std::string& message);
  // Allocates the connection handle and connects it by `how`.
  Status connect(const std::string& context, const std::function<SQLRETURN(SQLHDBC)>& how);
  // Runs `sql` with `arguments`, dropping any result; `rowsAffected` (when
  // given) the rows it changed.
  Status run(const std::string& sql, const std::vector<Argument>& arguments, long* rowsAffected);
  // The statement prepared for `sql`, without a cursor; a null handle when
  // it cannot be prepared (fail() says why).
  SQLHSTMT preparedStatement(const std::string& sql);
  Status bind(SQLHSTMT statement, const std::vector<Argument>& arguments, BoundArguments* storage);
};

// A prepared statement of the connection (Connection::Impl::prepared) run
// with its arguments, which it holds while its rows are read; its cursor
// closes with it.
class Run {
 public:
  explicit Run(Connection::Impl& link) : link_(link) {}
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  // A statement that changes no row (SQL_NO_DATA) has run too.
  Status start(const std::string& sql, const std::vector<Argument>& arguments);
  SQLHSTMT statement() const { return statement_; }
  // The rows the statement changed (-1 where the driver cannot tell).
  long rowsChanged() const;

 private:
  Connection::Impl& link_;
  SQLHSTMT statement_ = SQL_NULL_HSTMT;
  SQLRETURN result_ = SQL_ERROR;
  BoundArguments arguments_;
};

// The statements run until commit() change the database together or not at
// all; rolled back unless committed. On SQLite the connection begins and
// ends it itself, as a savepoint (which, unlike a transaction of the
// driver's, nests in a transaction the connection's user began himself),
// and the driver commits each statement by itself throughout: after a
// failed commit, which SQLite may have rolled back itself, nothing of it is
// left open, whatever the driver would believe. Other databases run the
// driver's transaction, and commit each statement by itself again afterwards.
class Transaction {
 public:
  explicit Transaction(Connection::Impl& link);
  ~Transaction() { rollback(); }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool began() const { return began_; }
  // A failed commit rolls back (the failure stays the connection's error).
  Status commit();

 private:
  void rollback();

  Connection::Impl& link_;
  bool began_ = false;
};

// The reads between its start and end() see one state of the database, as
// no other connection's writes come between them: a savepoint, which,
// unlike a transaction begun anew, also opens inside a transaction the
// connection's user began himself. It writes nothing.
class Snapshot {
 public:
  explicit Snapshot(Connection::Impl& link);
  ~Snapshot() { end(); }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  bool began() const { return began_; }
  // Whether it held until here.
  bool end();

 private:
  Connection::Impl& link_;
  bool began_ = false;
};

}  // namespace kav::odbc
