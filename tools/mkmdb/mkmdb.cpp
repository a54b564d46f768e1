// kavmkmdb OUTPUT.mdb SOURCE.sql...
//
// Runs the SQL sources, in the order given, in one transaction on a fresh
// database and moves the result to OUTPUT only when every statement ran and
// every declared column type follows the Access-layer convention
// (platform/dao/COLUMN_TYPES.md). A failure leaves OUTPUT as it was.

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return true;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// True for the declared types the Access layer maps (the AutoNumber key is
// reported by SQLite as "INTEGER").
bool isConventionType(const std::string& declared) {
  static const std::regex kType(
      R"(BIT|TINYINT|SMALLINT|INTEGER|CURRENCY|FLOAT|DOUBLE|DATETIME|LONGTEXT|BLOB|VARCHAR(\(\s*[0-9]+\s*\))?)");
  return std::regex_match(upper(declared), kType);
}

// Text columns must compare without regard to case, as Jet does.
bool isTextType(const std::string& declared) {
  const std::string u = upper(declared);
  return u == "LONGTEXT" || u.rfind("VARCHAR", 0) == 0;
}

struct Query {
  explicit Query(sqlite3* db, const std::string& sql) {
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  }
  ~Query() { sqlite3_finalize(stmt); }
  bool next() { return stmt && sqlite3_step(stmt) == SQLITE_ROW; }
  std::string text(int col) {
    const unsigned char* t = sqlite3_column_text(stmt, col);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_stmt* stmt = nullptr;
};

// Every column of every table: declared type in the convention, text columns
// with COLLATE NOCASE. Returns the problems found, one per line.
std::string checkSchema(sqlite3* db) {
  std::string problems;
  std::vector<std::string> tables;
  {
    Query q(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (q.next()) tables.push_back(q.text(0));
  }
  for (const std::string& table : tables) {
    Query cols(db, "SELECT name, type FROM pragma_table_info('" + table + "')");
    while (cols.next()) {
      const std::string column = cols.text(0);
      const std::string type = cols.text(1);
      if (!isConventionType(type)) {
        problems += table + "." + column + ": declared type \"" + type + "\" is not an Access-layer type\n";
        continue;
      }
      if (isTextType(type)) {
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(db, nullptr, table.c_str(), column.c_str(), nullptr,
                                          &collation, nullptr, nullptr, nullptr) != SQLITE_OK ||
            !collation || upper(collation) != "NOCASE")
          problems += table + "." + column + ": text column without COLLATE NOCASE\n";
      }
    }
  }
  return problems;
}

int fail(const std::string& message, const fs::path& temp) {
  std::fprintf(stderr, "kavmkmdb: %s\n", message.c_str());
  std::error_code ignored;
  fs::remove(temp, ignored);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kavmkmdb OUTPUT.mdb SOURCE.sql...\n");
    return 2;
  }
  const fs::path output = argv[1];
  const fs::path temp = output.string() + ".tmp";
  std::error_code ec;
  if (output.has_parent_path()) fs::create_directories(output.parent_path(), ec);
  fs::remove(temp, ec);

  sqlite3* db = nullptr;
  if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
    std::string message = "cannot create " + temp.string() + ": " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return fail(message, temp);
  }
  auto closeAndFail = [&](const std::string& message) {
    sqlite3_close(db);
    return fail(message, temp);
  };

  if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
    return closeAndFail(sqlite3_errmsg(db));
  for (int i = 2; i < argc; ++i) {
    std::string sql;
    if (!readFile(argv[i], &sql)) return closeAndFail(std::string("cannot read ") + argv[i]);
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = std::string(argv[i]) + ": " + (error ? error : "error");
      sqlite3_free(error);
      return closeAndFail(message);
    }
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    return closeAndFail(sqlite3_errmsg(db));

  const std::string problems = checkSchema(db);
  if (!problems.empty()) return closeAndFail(output.string() + ":\n" + problems);

  if (sqlite3_close(db) != SQLITE_OK) return fail("cannot close " + temp.string(), temp);
  fs::rename(temp, output, ec);
  if (ec) return fail("cannot rename " + temp.string() + " to " + output.string() + ": " + ec.message(), temp);
  return 0;
}
