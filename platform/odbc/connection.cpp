#include "platform/odbc/connection.h"

#include <cctype>
#include <charconv>
#include <mutex>

#include "platform/base/textcase.h"
#include "platform/odbc/connect_string.h"
#include "platform/odbc/odbc_handles.h"
#include "platform/odbc/recordset.h"

namespace kav::odbc {

SQLHENV environment() {
  static SQLHENV env = SQL_NULL_HENV;
  static std::once_flag once;
  std::call_once(once, [] {
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
      env = SQL_NULL_HENV;
      return;
    }
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  });
  return env;
}

Statement::Statement(SQLHDBC dbc) {
  if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle_))) handle_ = SQL_NULL_HSTMT;
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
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
  return maskSecret(out.empty() ? "no message from the driver" : out, secret);
}

Status Connection::Impl::fail(const std::string& context, SQLSMALLINT type, SQLHANDLE handle) {
  return fail(context + ": " + diagnostics(type, handle));
}

Status Connection::Impl::fail(const std::string& message) {
  error = maskSecret(message, secret);
  return Status::error(error);
}

Status Connection::Impl::bind(SQLHSTMT statement, const std::vector<Parameter>& parameters,
                              BoundParameters* storage,
                              const std::vector<std::pair<SQLSMALLINT, SQLULEN>>& types) {
  storage->values.assign(parameters.size(), std::string());
  storage->numbers.assign(parameters.size(), 0.0);
  storage->indicators.assign(parameters.size(), SQL_NULL_DATA);
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i]) {
      storage->values[i] = *parameters[i];
      storage->indicators[i] = static_cast<SQLLEN>(parameters[i]->size());
    }
    SQLSMALLINT sqlType = i < types.size() ? types[i].first : SQL_VARCHAR;
    // A real travels as the number its text says exactly, never as a text
    // the driver rounds on its way.
    if (isRealType(sqlType) && parameters[i]) {
      const std::string& text = storage->values[i];
      const char* end = text.data() + text.size();
      auto [at, ec] = std::from_chars(text.data(), end, storage->numbers[i]);
      if (ec == std::errc() && at == end) {
        storage->indicators[i] = 0;
        SQLRETURN rc = SQLBindParameter(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_DOUBLE,
                                        SQL_DOUBLE, 15, 0, &storage->numbers[i], 0, &storage->indicators[i]);
        if (!succeeded(rc)) return fail("cannot pass parameter " + std::to_string(i + 1), SQL_HANDLE_STMT, statement);
        continue;
      }
    }
    SQLULEN size = i < types.size() && types[i].second > 0 ? types[i].second : 0;
    if (size < storage->values[i].size()) size = storage->values[i].size();
    if (size == 0) size = 1;
    SQLRETURN rc = SQLBindParameter(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, sqlType,
                                    size, 0, storage->values[i].data(), static_cast<SQLLEN>(storage->values[i].size()),
                                    &storage->indicators[i]);
    if (!succeeded(rc)) return fail("cannot pass parameter " + std::to_string(i + 1), SQL_HANDLE_STMT, statement);
  }
  return Status::ok();
}

Connection::Connection() : impl_(std::make_unique<Impl>()) {}
Connection::~Connection() { close(); }

Status Connection::open(std::string_view dsn, std::string_view user, std::string_view password) {
  close();
  impl_->secret = std::string(password);
  // A driver takes a connect string without a data source for a file name of its own.
  if (dsn.find_first_not_of(' ') == std::string_view::npos) return impl_->fail("no data source is named");
  auto text = connectString(dsn, user, password);
  if (!text) return impl_->fail("the data source name, user name or password contains \"}\"");
  return openWithString(*text);
}

Status Connection::openWithString(std::string_view text) {
  close();
  Impl& d = *impl_;
  std::string secret = connectAttribute(text, "PWD");
  if (!secret.empty()) d.secret = secret;
  std::string source = connectAttribute(text, "DSN");
  std::string context = "cannot connect to data source \"" + source + "\"";
  SQLHENV env = environment();
  if (env == SQL_NULL_HENV) return d.fail(context + ": the ODBC driver manager cannot be used");
  if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &d.dbc))) {
    d.dbc = SQL_NULL_HDBC;
    return d.fail(context, SQL_HANDLE_ENV, env);
  }
  std::string copy(text);
  SQLRETURN rc = SQLDriverConnect(d.dbc, nullptr, reinterpret_cast<SQLCHAR*>(copy.data()), SQL_NTS, nullptr, 0,
                                  nullptr, SQL_DRIVER_NOPROMPT);
  if (!succeeded(rc)) {
    Status failed = d.fail(context, SQL_HANDLE_DBC, d.dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, d.dbc);
    d.dbc = SQL_NULL_HDBC;
    return failed;
  }
  d.connected = true;
  d.error.clear();
  return Status::ok();
}

void Connection::close() {
  Impl& d = *impl_;
  for (Recordset* r : std::vector<Recordset*>(d.recordsets)) r->close();
  if (d.connected) SQLDisconnect(d.dbc);
  if (d.dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, d.dbc);
  d.dbc = SQL_NULL_HDBC;
  d.connected = false;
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

bool Connection::runsOnJetDriver() const { return equalsIgnoringCase(driverName(), "ODBCJT32.DLL"); }

Status Connection::Impl::run(const std::string& sql, const std::vector<Parameter>& parameters,
                             const std::vector<std::pair<SQLSMALLINT, SQLULEN>>& types, long* rowsAffected) {
  if (!connected) return fail("no data source is connected");
  Statement statement(dbc);
  if (!statement) return fail("cannot create a statement", SQL_HANDLE_DBC, dbc);
  BoundParameters storage;
  if (Status s = bind(statement.get(), parameters, &storage, types); !s) return s;
  std::string text(sql);
  SQLRETURN rc = SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
  if (!succeeded(rc) && rc != SQL_NO_DATA) return fail("the statement failed", SQL_HANDLE_STMT, statement.get());
  if (rowsAffected) {
    SQLLEN rows = 0;
    *rowsAffected = rc == SQL_NO_DATA ? 0 : (succeeded(SQLRowCount(statement.get(), &rows)) ? static_cast<long>(rows) : -1);
  }
  return Status::ok();
}

Status Connection::execute(std::string_view sql, const std::vector<Parameter>& parameters, long* rowsAffected) {
  return impl_->run(std::string(sql), parameters, {}, rowsAffected);
}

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
  auto entries = impl_->catalogue("'TABLE'");
  if (!entries) return std::nullopt;
  std::vector<std::string> names;
  for (auto& entry : *entries) names.push_back(std::move(entry.first));
  return names;
}

std::optional<Connection::Source> Connection::findSource(std::string_view name) {
  auto entries = impl_->catalogue(nullptr);
  if (!entries) return std::nullopt;
  for (bool exact : {true, false})
    for (const auto& [n, type] : *entries)
      if (exact ? n == name : equalsIgnoringCase(n, name)) return Source{n, equalsIgnoringCase(type, "TABLE")};
  // A catalogue that cannot be read may come back empty: the driver names
  // the cause when asked for the source itself.
  const std::string missing = "the data source has no table or view \"" + std::string(name) + "\"";
  if (auto quoted = quoteIdentifier(name)) {
    if (Status probe = impl_->run("SELECT * FROM " + *quoted + " WHERE 1 = 0", {}, {}, nullptr); !probe) {
      impl_->fail(missing + ": " + probe.message());
      return std::nullopt;
    }
  }
  impl_->fail(missing);
  return std::nullopt;
}

std::optional<std::string> Connection::quoteIdentifier(std::string_view name) const {
  if (name.empty() || name.find('\0') != std::string_view::npos || !impl_->connected) return std::nullopt;
  SQLCHAR quote[8] = {0};
  SQLSMALLINT length = 0;
  SQLGetInfo(impl_->dbc, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length);
  std::string q(reinterpret_cast<char*>(quote));
  if (q.empty() || q == " ") {
    for (char c : name)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return std::nullopt;
    return std::string(name);
  }
  std::string out = q;
  for (size_t at = 0; at < name.size();) {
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
