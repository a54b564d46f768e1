/*
 * Wraps an ODBC driver-manager connection: one process-wide environment, a connection handle, a
 * cache of prepared statements and the last error text. open or openWithString connect, find
 * whether the back end is SQLite and what it supports, and take shared holds on the database
 * files. Statements go through Impl::run, which prepares (or reuses), binds arguments into buffers
 * owned by the Run and executes. Transaction and Snapshot use savepoints on SQLite and the
 * manual-commit mode elsewhere, and keep the error text of the failure that led to them. Every
 * message stored in error or cause passes maskPasswords first.
 */
#include "platform/odbc/connection.h"

#include <odbcinst.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <mutex>

#include "platform/base/lock_wait.h"
#include "platform/base/textcase.h"
#include "platform/odbc/connect_string.h"
#include "platform/odbc/odbc_handles.h"
#include "platform/odbc/recordset.h"
#include "platform/odbc/shown_value.h"
#include "platform/odbc/unheld_reals.h"

namespace kav::odbc {

// A single environment for the process, created on the first call even when several threads call
// at once; a failed allocation leaves SQL_NULL_HENV for good and is never retried.
SQLHENV environment() {
  static SQLHENV env = SQL_NULL_HENV;
  static std::once_flag once;
  std::call_once(once, [] {
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
      env = SQL_NULL_HENV;
      return;
    }
    // The ODBC 3 behaviour must be set before any connection handle is allocated from the
    // environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  });
  return env;
}

Statement::Statement(SQLHDBC dbc) {
  // A failed allocation leaves a null handle, which callers test before use.
  if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle_))) handle_ = SQL_NULL_HSTMT;
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The handle held so far is freed before the other's is taken over, so a move assignment never
    // leaks.
    reset();
    handle_ = other.handle_;
    other.handle_ = SQL_NULL_HSTMT;
  }
  return *this;
}

void Statement::reset() {
  if (handle_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
  handle_ = SQL_NULL_HSTMT;
}

// Collects every diagnostic record of the handle as "[state] message", joined by "; ", for the
// full error text.
std::string Connection::Impl::diagnostics(SQLSMALLINT type, SQLHANDLE handle) const {
  std::string out;
  SQLCHAR state[6];
  SQLCHAR message[1024];
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  for (SQLSMALLINT i = 1; handle != SQL_NULL_HANDLE &&
                          succeeded(SQLGetDiagRec(type, handle, i, state, &native, message, sizeof message, &length));
       ++i) {
    if (!out.empty()) out += "; ";
    out += "[" + std::string(reinterpret_cast<char*>(state)) + "] " + reinterpret_cast<char*>(message);
  }
  return maskPasswords(out.empty() ? "no message from the driver" : out);
}

// Only the first record's message, without its leading bracketed tags and its trailing native
// code: "[A][B]disk full (5)" with native code 5 becomes "disk full".
std::string Connection::Impl::driverMessage(SQLSMALLINT type, SQLHANDLE handle) const {
  SQLCHAR state[6];
  SQLCHAR message[1024];
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  if (handle == SQL_NULL_HANDLE ||
      !succeeded(SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length)))
    return {};
  std::string_view text(reinterpret_cast<char*>(message));
  // Stops at a "[" without a closing "]", so such text is kept from that point on.
  while (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos) break;
    text.remove_prefix(close + 1);
  }
  const std::string number = " (" + std::to_string(native) + ")";
  // The suffix is removed only when the text is longer than it, so a message made of the code
  // alone stays.
  if (text.size() > number.size() && text.substr(text.size() - number.size()) == number)
    text.remove_suffix(number.size());
  return maskPasswords(std::string(text));
}

Status Connection::Impl::fail(const std::string& context, SQLSMALLINT type, SQLHANDLE handle) {
  // error gets the context and all records, cause only the driver's own first message, which a
  // user can be shown without the ODBC detail.
  Status failed = fail(context + ": " + diagnostics(type, handle));
  cause = driverMessage(type, handle);
  return failed;
}

Status Connection::Impl::fail(const std::string& message) {
  error = maskPasswords(message);
  cause = error;
  return Status::error(error);
}

// The storage vectors are sized before any parameter is bound, because the driver keeps the
// addresses of their elements until execution; resizing them afterwards would leave it reading
// freed memory. Every indicator starts as SQL_NULL_DATA, so an argument without a value is passed
// as NULL.
Status Connection::Impl::bind(SQLHSTMT statement, const std::vector<Argument>& arguments, BoundArguments* storage) {
  const size_t n = arguments.size();
  storage->values.assign(n, std::string());
  storage->integers.assign(n, 0);
  storage->numbers.assign(n, 0.0);
  storage->indicators.assign(n, SQL_NULL_DATA);
  for (size_t i = 0; i < n; ++i) {
    const Argument& argument = arguments[i];
    const auto number = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN rc = SQL_ERROR;
    if (argument.value) {
      storage->values[i] = *argument.value;
      storage->indicators[i] = static_cast<SQLLEN>(argument.value->size());
    }
    const std::string& text = storage->values[i];
    const char* end = text.data() + text.size();
    // A real travels as the number its text says exactly, never as a text
    // the driver rounds on its way; an integer as the integer.
    if (argument.value && argument.as == Argument::As::Integer && !text.empty() &&
        std::from_chars(text.data(), end, storage->integers[i]).ptr == end) {
      storage->indicators[i] = 0;
      rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0,
                            &storage->integers[i], 0, &storage->indicators[i]);
    } else if (argument.value && argument.as != Argument::As::Bytes &&
               (argument.as == Argument::As::Real || isRealType(argument.sqlType)) && !text.empty() &&
               std::from_chars(text.data(), end, storage->numbers[i]).ptr == end) {
      storage->indicators[i] = 0;
      rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &storage->numbers[i],
                            0, &storage->indicators[i]);
    } else {
      const bool bytes = argument.as == Argument::As::Bytes;
      // Bytes always go as VARBINARY, a Text argument keeps the SQL type it gives, and everything
      // else goes as VARCHAR.
      SQLSMALLINT sqlType = bytes ? SQL_VARBINARY
                            : argument.as == Argument::As::Text ? argument.sqlType
                                                                : SQL_VARCHAR;
      // A text for a real column that is no number ("12,50") travels as text.
      if (!bytes && isRealType(sqlType)) sqlType = SQL_VARCHAR;
      // The column size is at least the text's length and at least 1, so an empty text or a NULL
      // still binds with a valid size.
      SQLULEN size = std::max<SQLULEN>({argument.size, text.size(), 1});
      rc = SQLBindParameter(statement, number, SQL_PARAM_INPUT, bytes ? SQL_C_BINARY : SQL_C_CHAR, sqlType, size, 0,
                            storage->values[i].data(), static_cast<SQLLEN>(text.size()), &storage->indicators[i]);
    }
    // The first parameter that cannot be bound stops the binding, with its 1-based number in the
    // message.
    if (!succeeded(rc)) return fail("cannot pass parameter " + std::to_string(i + 1), SQL_HANDLE_STMT, statement);
  }
  return Status::ok();
}

namespace {

// Whether the driver manager's configuration serves the data source `dsn`
// by the SQLite ODBC driver (a library named so, by its path or through
// the driver's own entry).
bool servedBySqliteDriver(const std::string& dsn) {
  // The data source's Driver entry may be a library path or a driver's name; a name without "/" is
  // looked up in the driver list for its library.
  char driver[1024] = {0};
  if (SQLGetPrivateProfileString(dsn.c_str(), "Driver", "", driver, sizeof driver, "ODBC.INI") <= 0) return false;
  std::string library = driver;
  if (library.find('/') == std::string::npos &&
      SQLGetPrivateProfileString(driver, "Driver", "", driver, sizeof driver, "ODBCINST.INI") > 0)
    library = driver;
  // Only the file name after the last "/" is checked, lowercased; with no "/" rfind gives npos and
  // npos + 1 wraps to 0, so the whole entry is checked.
  return toLower(library.substr(library.rfind('/') + 1)).find("sqlite3odbc") != std::string::npos;
}

}  // namespace

Connection::Connection() : impl_(std::make_unique<Impl>()) {}
// Destroying a connection closes it, freeing its recordsets, statements, handles and file holds.
Connection::~Connection() { close(); }

// The data source, the user name and the password reach the driver manager
// as three arguments, none of them parsed: a ";" in a password is a
// character of the password, never an attribute of the connection.
Status Connection::open(std::string_view dsn, std::string_view user, std::string_view password) {
  // Opening again first releases everything the previous connection held.
  close();
  // The driver manager takes an empty name for its default data source.
  if (dsn.find_first_not_of(' ') == std::string_view::npos) return impl_->fail("no data source is named");
  std::string source(dsn), name(user), secret(password);
  // The lengths are passed to SQLConnect as SQLSMALLINT, which holds at most 32767.
  for (const std::string* part : {&source, &name, &secret})
    if (part->size() > 32767) return impl_->fail("the data source name, user name or password is too long");
  // The SQLite driver waits for another connection's lock as long as its
  // data source's Timeout says (100 s unless set there), while SQLite
  // retries the lock and again in its own retry of the statement: SQLite is
  // told to wait for none itself, and the driver, which reads a data
  // source's attributes from a connection string too, the one wait of every
  // back end. It takes no user name; a password never goes into that string
  // (such a login keeps the data source's own wait).
  const bool toldTheWait = secret.empty() && source.find_first_of("{};=") == std::string::npos &&
                           servedBySqliteDriver(source);
  std::string attributes = "DSN=" + source + ";Timeout=" + std::to_string(kLockWaitMilliseconds);
  Status connected = impl_->connect("cannot connect to data source \"" + source + "\"", [&](SQLHDBC dbc) {
    if (toldTheWait)
      return SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(attributes.data()), SQL_NTS, nullptr, 0,
                              nullptr, SQL_DRIVER_NOPROMPT);
    return SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(source.data()), static_cast<SQLSMALLINT>(source.size()),
                      reinterpret_cast<SQLCHAR*>(name.data()), static_cast<SQLSMALLINT>(name.size()),
                      reinterpret_cast<SQLCHAR*>(secret.data()), static_cast<SQLSMALLINT>(secret.size()));
  });
  if (connected && impl_->sqlite) impl_->run("PRAGMA busy_timeout = 0", {}, nullptr);
  if (connected) connected = holdDatabaseFiles();
  return connected;
}

// The whole text goes to the driver unchanged; the DSN is read from it only for the error message,
// and no SQLite wait is set here.
Status Connection::openWithString(std::string_view text) {
  close();
  std::string copy(text);
  Status connected =
      impl_->connect("cannot connect to data source \"" + connectAttribute(text, "DSN") + "\"", [&](SQLHDBC dbc) {
        return SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(copy.data()), SQL_NTS, nullptr, 0, nullptr,
                                SQL_DRIVER_NOPROMPT);
      });
  if (connected) connected = holdDatabaseFiles();
  return connected;
}

// Each hold is kept in holds until close clears them; a file whose hold comes back Taken closes
// the connection and makes the open fail.
Status Connection::holdDatabaseFiles() {
  for (const std::string& file : databaseFiles()) {
    FileHold hold;
    if (hold.take(file, FileHold::Kind::Shared) == FileHold::Result::Taken) {
      close();
      return impl_->fail("the database " + file + " is held by another program alone");
    }
    impl_->holds.push_back(std::move(hold));
  }
  return Status::ok();
}

// The steps run in order: environment, connection handle, cursor attribute, the two function
// registrations, the connect itself given as how, then the probing of the connected back end. A
// failed connect frees the handle again, so dbc is null whenever connected is false.
Status Connection::Impl::connect(const std::string& context, const std::function<SQLRETURN(SQLHDBC)>& how) {
  Impl& d = *this;
  SQLHENV env = environment();
  if (env == SQL_NULL_HENV) return d.fail(context + ": the ODBC driver manager cannot be used");
  if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &d.dbc))) {
    d.dbc = SQL_NULL_HDBC;
    return d.fail(context, SQL_HANDLE_ENV, env);
  }
  // A driver that cannot scroll its results gets the driver manager's cursor library.
  SQLSetConnectAttr(d.dbc, SQL_ATTR_ODBC_CURSORS, reinterpret_cast<SQLPOINTER>(SQL_CUR_USE_IF_NEEDED), 0);
  registerUnheldRealsFunction();
  registerShownValueFunction();
  SQLRETURN rc = how(d.dbc);
  if (!succeeded(rc)) {
    Status failed = d.fail(context, SQL_HANDLE_DBC, d.dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, d.dbc);
    d.dbc = SQL_NULL_HDBC;
    return failed;
  }
  d.connected = true;
  d.error.clear();
  SQLCHAR dbms[64] = {0};
  SQLSMALLINT length = 0;
  // The back end counts as SQLite only when it reports that DBMS name, letter case ignored.
  d.sqlite = succeeded(SQLGetInfo(d.dbc, SQL_DBMS_NAME, dbms, sizeof dbms, &length)) &&
             equalsIgnoringCase(reinterpret_cast<char*>(dbms), "SQLite");
  // A driver of its own SQLite lacks the function.
  d.unheldReals = d.sqlite && d.run(std::string("SELECT ") + kUnheldRealsFunction + "(0.5), " + kShownValueFunction +
                                         "(0.5)",
                                     {}, nullptr);
  // The probe query's failure is expected on some SQLite drivers and must not stay behind as the
  // connection's last error.
  d.error.clear();
  d.cause.clear();
  SQLUSMALLINT capable = SQL_TC_NONE, onCommit = SQL_CB_DELETE, onRollback = SQL_CB_DELETE;
  // Transactions are used only when the driver keeps cursors open across both commit and rollback,
  // so open recordsets survive the end of a transaction.
  d.transactions = succeeded(SQLGetInfo(d.dbc, SQL_TXN_CAPABLE, &capable, 0, nullptr)) && capable != SQL_TC_NONE &&
                   succeeded(SQLGetInfo(d.dbc, SQL_CURSOR_COMMIT_BEHAVIOR, &onCommit, 0, nullptr)) &&
                   succeeded(SQLGetInfo(d.dbc, SQL_CURSOR_ROLLBACK_BEHAVIOR, &onRollback, 0, nullptr)) &&
                   onCommit == SQL_CB_PRESERVE && onRollback == SQL_CB_PRESERVE;
  return Status::ok();
}

namespace {

// Name of the savepoint a Transaction uses on SQLite.
constexpr const char* kWriteName = "kav_write";

}  // namespace

// began_ stays false when not connected, when the savepoint fails, or when a non-SQLite driver has
// no usable transactions; commit then fails and rollback does nothing.
Transaction::Transaction(Connection::Impl& link) : link_(link) {
  if (!link_.connected) return;
  if (link_.sqlite) {
    began_ = static_cast<bool>(link_.run(std::string("SAVEPOINT ") + kWriteName, {}, nullptr));
    return;
  }
  began_ = link_.transactions && succeeded(SQLSetConnectAttr(link_.dbc, SQL_ATTR_AUTOCOMMIT,
                                                             reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
}

void Transaction::rollback() {
  if (!began_) return;
  began_ = false;
  // Rolling back must not replace the error that caused it, so error and cause are saved here and
  // restored at the end.
  const std::string error = link_.error, cause = link_.cause;
  if (link_.sqlite) {
    // The savepoint is gone where SQLite rolled the transaction back
    // itself; one that cannot be rolled back to ends the transaction.
    const std::string name = kWriteName;
    if (!link_.run("ROLLBACK TO " + name, {}, nullptr)) link_.run("ROLLBACK", {}, nullptr);
    // The release runs even after a full ROLLBACK, where it fails and its error is discarded by
    // the restore below.
    link_.run("RELEASE " + name, {}, nullptr);
  } else {
    SQLEndTran(SQL_HANDLE_DBC, link_.dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(link_.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  }
  link_.error = error;
  link_.cause = cause;
}

Status Transaction::commit() {
  if (!began_) return link_.fail("the data source runs no transaction");
  if (link_.sqlite) {
    // Releasing the savepoint makes its changes part of the enclosing transaction, or commits them
    // when no transaction is open; a failed release is rolled back and its error returned.
    if (Status s = link_.run(std::string("RELEASE ") + kWriteName, {}, nullptr); !s) {
      rollback();
      return s;
    }
    began_ = false;
    return Status::ok();
  }
  if (!succeeded(SQLEndTran(SQL_HANDLE_DBC, link_.dbc, SQL_COMMIT))) {
    Status failed = link_.fail("the change cannot be committed", SQL_HANDLE_DBC, link_.dbc);
    // rollback restores error and cause to the commit failure's text just set.
    rollback();
    return failed;
  }
  began_ = false;
  // Manual-commit mode is left again only after a successful commit; a failed one leaves that to
  // rollback.
  SQLSetConnectAttr(link_.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  return Status::ok();
}

namespace {

// Name of the savepoint a Snapshot uses, distinct from the Transaction's.
constexpr const char* kSnapshotName = "kav_snapshot";

}  // namespace

Snapshot::Snapshot(Connection::Impl& link) : link_(link) {
  const std::string kept = link_.error;
  // The savepoint is tried on any connected back end; one that refuses it leaves began_ false and
  // lastError as it was.
  began_ = link_.connected && link_.run(std::string("SAVEPOINT ") + kSnapshotName, {}, nullptr);
  link_.error = kept;
}

bool Snapshot::end() {
  if (!began_) return false;
  began_ = false;
  // The savepoint is the newest of its name: releasing it leaves the
  // user's own, of any name, as they are.
  const std::string kept = link_.error;
  const std::string release = std::string("RELEASE ") + kSnapshotName;
  const bool held = static_cast<bool>(link_.run(release, {}, nullptr));
  // A savepoint that cannot be released is rolled back to and then released, so it never stays
  // open; the result still reports the failed release.
  if (!held && link_.run(std::string("ROLLBACK TO ") + kSnapshotName, {}, nullptr)) link_.run(release, {}, nullptr);
  link_.error = kept;
  return held;
}

void Connection::close() {
  Impl& d = *impl_;
  // Iterates a copy, so the list may change while each recordset closes without disturbing the
  // loop.
  for (Recordset* r : std::vector<Recordset*>(d.recordsets)) r->close();
  // Prepared statements are freed before the connection handle they belong to.
  d.prepared.clear();
  if (d.connected) SQLDisconnect(d.dbc);
  if (d.dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, d.dbc);
  d.dbc = SQL_NULL_HDBC;
  d.connected = false;
  // Everything learned about the back end is forgotten, so the next open probes it anew.
  d.sqlite = d.unheldReals = d.transactions = false;
  d.holds.clear();
}

bool Connection::isOpen() const { return impl_->connected; }
const std::string& Connection::lastError() const { return impl_->error; }

std::string Connection::driverName() const {
  if (!impl_->connected) return {};
  SQLCHAR name[256] = {0};
  SQLSMALLINT length = 0;
  if (!succeeded(SQLGetInfo(impl_->dbc, SQL_DRIVER_NAME, name, sizeof name, &length))) return {};
  return reinterpret_cast<char*>(name);
}

// True only for the driver library of that name, letter case ignored; false when not connected.
bool Connection::runsOnJetDriver() const { return equalsIgnoringCase(driverName(), "ODBCJT32.DLL"); }

// Only SQLite connections report files; every other back end gives an empty list.
std::vector<std::string> Connection::databaseFiles() const {
  std::vector<std::string> files;
  if (!impl_->connected || !impl_->sqlite) return files;
  Statement statement(impl_->dbc);
  std::string text = "PRAGMA database_list";
  if (!statement || !succeeded(SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
    return files;
  while (succeeded(SQLFetch(statement.get()))) {
    SQLCHAR file[4096] = {0};
    SQLLEN length = 0;
    // A database in memory or a temporary one has no file.
    if (succeeded(SQLGetData(statement.get(), 3, SQL_C_CHAR, file, sizeof file, &length)) && length > 0)
      files.emplace_back(reinterpret_cast<char*>(file));
  }
  return files;
}

// A cache of at most 32 prepared statements ordered by use, newest at the back: a hit is rotated
// to the back, and when full the front, least recently used, is dropped. The returned handle stays
// owned by the cache; on failure SQL_NULL_HSTMT is returned with error set.
SQLHSTMT Connection::Impl::preparedStatement(const std::string& sql) {
  constexpr size_t kKept = 32;
  // The search runs from the back, so recently used texts are found first.
  for (size_t i = prepared.size(); i-- > 0;) {
    if (prepared[i].first != sql) continue;
    std::rotate(prepared.begin() + static_cast<ptrdiff_t>(i), prepared.begin() + static_cast<ptrdiff_t>(i) + 1,
                prepared.end());
    return prepared.back().second.get();
  }
  const SQLHSTMT none = SQL_NULL_HSTMT;
  if (!connected) return fail("no data source is connected"), none;
  Statement statement(dbc);
  if (!statement) return fail("cannot create a statement", SQL_HANDLE_DBC, dbc), none;
  std::string text = sql;
  if (!succeeded(SQLPrepare(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
    return fail("the statement failed", SQL_HANDLE_STMT, statement.get()), none;
  if (prepared.size() == kKept) prepared.erase(prepared.begin());
  prepared.emplace_back(sql, std::move(statement));
  return prepared.back().second.get();
}

Run::~Run() {
  // Only the cursor is closed; the prepared statement stays in the cache for reuse.
  if (statement_ != SQL_NULL_HSTMT) SQLFreeStmt(statement_, SQL_CLOSE);
}

Status Run::start(const std::string& sql, const std::vector<Argument>& arguments) {
  statement_ = link_.preparedStatement(sql);
  if (statement_ == SQL_NULL_HSTMT) return Status::error(link_.error);
  if (Status s = link_.bind(statement_, arguments, &arguments_); !s) return s;
  result_ = SQLExecute(statement_);
  // SQL_NO_DATA, as from an UPDATE that matches no row, counts as success.
  if (!succeeded(result_) && result_ != SQL_NO_DATA)
    return link_.fail("the statement failed", SQL_HANDLE_STMT, statement_);
  return Status::ok();
}

// 0 for SQL_NO_DATA, -1 when the driver cannot tell the count.
long Run::rowsChanged() const {
  SQLLEN rows = 0;
  if (result_ == SQL_NO_DATA) return 0;
  return succeeded(SQLRowCount(statement_, &rows)) ? static_cast<long>(rows) : -1;
}

// rowsAffected may be null when the count is not needed.
Status Connection::Impl::run(const std::string& sql, const std::vector<Argument>& arguments, long* rowsAffected) {
  Run statement(*this);
  if (Status s = statement.start(sql, arguments); !s) return s;
  if (rowsAffected) *rowsAffected = statement.rowsChanged();
  return Status::ok();
}

Status Connection::execute(std::string_view sql, const std::vector<Parameter>& parameters, long* rowsAffected) {
  std::vector<Argument> arguments;
  // Every parameter goes as VARCHAR text with size 0, so bind sizes it by the text itself.
  for (const Parameter& p : parameters) arguments.push_back({p, Argument::As::Text, SQL_VARCHAR, 0});
  return impl_->run(std::string(sql), arguments, rowsAffected);
}

// Lists the catalogue's entries as (name, type) pairs; a null types lists every kind of object.
// Rows without a name are skipped, and only a fetch loop ending in SQL_NO_DATA counts as a
// complete list.
std::optional<std::vector<std::pair<std::string, std::string>>> Connection::Impl::catalogue(const char* types) {
  if (!connected) return fail("no data source is connected"), std::nullopt;
  Statement statement(dbc);
  if (!statement) return fail("cannot create a statement", SQL_HANDLE_DBC, dbc), std::nullopt;
  std::string typeList = types ? types : "";
  if (!succeeded(SQLTables(statement.get(), nullptr, 0, nullptr, 0, nullptr, 0,
                           types ? reinterpret_cast<SQLCHAR*>(typeList.data()) : nullptr, types ? SQL_NTS : 0)))
    return fail("the data source cannot list its tables", SQL_HANDLE_STMT, statement.get()), std::nullopt;
  std::vector<std::pair<std::string, std::string>> entries;
  SQLRETURN rc;
  while (succeeded(rc = SQLFetch(statement.get()))) {
    SQLCHAR name[512] = {0}, type[128] = {0};
    SQLLEN length = 0, typeLength = 0;
    if (succeeded(SQLGetData(statement.get(), 3, SQL_C_CHAR, name, sizeof name, &length)) && length > 0) {
      if (!succeeded(SQLGetData(statement.get(), 4, SQL_C_CHAR, type, sizeof type, &typeLength)) || typeLength <= 0)
        type[0] = 0;
      entries.emplace_back(reinterpret_cast<char*>(name), reinterpret_cast<char*>(type));
    }
  }
  if (rc != SQL_NO_DATA) return fail("cannot read the table list", SQL_HANDLE_STMT, statement.get()), std::nullopt;
  return entries;
}

std::optional<std::vector<std::string>> Connection::tables() {
  // The type list uses the quoted form ODBC takes for SQLTables.
  auto entries = impl_->catalogue("'TABLE'");
  if (!entries) return std::nullopt;
  std::vector<std::string> names;
  for (auto& entry : *entries) names.push_back(std::move(entry.first));
  return names;
}

std::optional<Connection::Source> Connection::findSource(std::string_view name) {
  auto entries = impl_->catalogue(nullptr);
  if (!entries) return std::nullopt;
  // An exact match anywhere wins over a case-insensitive one, so "Orders" is chosen before
  // "ORDERS" when both exist.
  for (bool exact : {true, false})
    for (const auto& [n, type] : *entries)
      if (exact ? n == name : equalsIgnoringCase(n, name)) return Source{n, equalsIgnoringCase(type, "TABLE")};
  // A source the catalogue does not list (a temporary table, a table of
  // another database attached to the connection) is read when the driver
  // reads it by its name; which it is the catalogue cannot tell. A catalogue
  // that cannot be read may come back empty: the driver names the cause.
  const std::string missing = "the data source has no table or view \"" + std::string(name) + "\"";
  std::optional<std::string> quoted = quoteIdentifier(name);
  if (!quoted) {
    impl_->fail(missing);
    return std::nullopt;
  }
  // A query that reads no rows shows whether the name can be read at all; its error is added to
  // the message.
  if (Status probe = impl_->run("SELECT * FROM " + *quoted + " WHERE 1 = 0", {}, nullptr); !probe) {
    impl_->fail(missing + ": " + probe.message());
    return std::nullopt;
  }
  // Such a source is never counted as a table, since the catalogue could not say.
  return Source{std::string(name), false};
}

std::optional<std::string> Connection::quoteIdentifier(std::string_view name) const {
  // An empty name, one holding NUL or a closed connection gives nullopt.
  if (name.empty() || name.find('\0') != std::string_view::npos || !impl_->connected) return std::nullopt;
  SQLCHAR quote[8] = {0};
  SQLSMALLINT length = 0;
  SQLGetInfo(impl_->dbc, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length);
  std::string q(reinterpret_cast<char*>(quote));
  // An empty or space quote character means the driver does not quote identifiers; then only names
  // of letters, digits and "_" pass, unchanged.
  if (q.empty() || q == " ") {
    for (char c : name)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return std::nullopt;
    return std::string(name);
  }
  std::string out = q;
  for (size_t at = 0; at < name.size();) {
    // The quote character inside the name is doubled: with '"', my"t becomes "my""t".
    if (name.compare(at, q.size(), q) == 0) {
      out += q + q;
      at += q.size();
    } else {
      out += name[at++];
    }
  }
  return out + q;
}

}  // namespace kav::odbc
