#include "platform/dao/column_type.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "platform/base/textcase.h"

namespace kav::dao {

namespace {

bool contains(const std::string& upper, const char* part) { return upper.find(part) != std::string::npos; }

// "VARCHAR(40)" -> 40; `fallback` without a length.
int declaredLength(const std::string& upper, int fallback) {
  size_t open = upper.find('(');
  if (open == std::string::npos) return fallback;
  int n = std::atoi(upper.c_str() + open + 1);
  return n > 0 ? n : fallback;
}

}  // namespace

ColumnType columnTypeOf(std::string_view declaredType) {
  std::string t = toUpper(declaredType);
  size_t b = t.find_first_not_of(' ');
  if (b == std::string::npos) return {kLongBinary, 0};
  t = t.substr(b);
  std::string word = t.substr(0, t.find_first_of(" ("));

  // The names of the convention first, then a few common spellings.
  if (word == "BIT" || word == "BOOLEAN" || word == "YESNO") return {kBoolean, 1};
  if (word == "TINYINT" || word == "BYTE") return {kByte, 1};
  if (word == "SMALLINT" || word == "SHORT") return {kInteger, 2};
  if (word == "INTEGER" || word == "INT" || word == "LONG") return {kLong, 4};
  if (word == "BIGINT") return {kBigInt, 8};
  if (word == "CURRENCY" || word == "MONEY") return {kCurrency, 8};
  if (word == "FLOAT" || word == "SINGLE") return {kSingle, 4};
  if (word == "DOUBLE" || word == "REAL") return {kDouble, 8};
  if (word == "DATETIME" || word == "DATE" || word == "TIMESTAMP") return {kDate, 8};
  if (word == "VARCHAR" || word == "CHAR" || word == "NVARCHAR" || word == "TEXT")
    return {kText, declaredLength(t, 255)};
  if (word == "LONGTEXT") return {kMemo, 0};
  if (word == "BLOB" || word == "LONGBINARY") return {kLongBinary, 0};
  if (word == "GUID") return {kGuid, 16};

  // SQLite's affinity rules for anything else, in SQLite's order. A column
  // of numeric affinity ("NUMERIC", "DECIMAL(10,2)", "MEMO", "STRING") keeps
  // any text that is not a number, so it is read and written as text: a
  // number type would turn such a text into 0 on the first write.
  if (contains(t, "INT")) return {kLong, 4};
  if (contains(t, "CHAR") || contains(t, "CLOB") || contains(t, "TEXT")) return {kText, declaredLength(t, 255)};
  if (contains(t, "BLOB")) return {kLongBinary, 0};
  if (contains(t, "REAL") || contains(t, "FLOA") || contains(t, "DOUB")) return {kDouble, 8};
  return {kText, 255};
}

bool hasNumericAffinity(std::string_view declaredType) {
  std::string t = toUpper(declaredType);
  if (contains(t, "INT")) return true;
  if (contains(t, "CHAR") || contains(t, "CLOB") || contains(t, "TEXT")) return false;
  if (contains(t, "BLOB") || t.find_first_not_of(' ') == std::string::npos) return false;
  return true;  // REAL affinity converts texts as well
}

ColumnType columnTypeOfStorage(int sqliteStorageClass) {
  switch (sqliteStorageClass) {
    case SQLITE_INTEGER: return {kLong, 4};
    case SQLITE_FLOAT: return {kDouble, 8};
    case SQLITE_BLOB: return {kLongBinary, 0};
    default: return {kText, 255};
  }
}

}  // namespace kav::dao
