#pragma once
// The Access (DAO) type of a column, read from its declared SQLite type as
// COLUMN_TYPES.md lays down.

#include <string_view>

namespace kav::dao {

// DAO field type codes.
enum DaoType : int {
  kNoType = 0,
  kBoolean = 1,
  kByte = 2,
  kInteger = 3,
  kLong = 4,
  kCurrency = 5,
  kSingle = 6,
  kDouble = 7,
  kDate = 8,
  kBinary = 9,
  kText = 10,
  kLongBinary = 11,
  kMemo = 12,
  kGuid = 15,
  kBigInt = 16,
  kVarBinary = 17,
  kChar = 18,
  kNumeric = 19,
  kDecimal = 20,
  kFloat = 21,
  kTime = 22,
  kTimeStamp = 23,
};

struct ColumnType {
  int type = kNoType;
  int size = 0;  // DAO field size in bytes (characters for text)
};

// The type of a declared column type ("VARCHAR(40)", "DOUBLE", ...). Names
// outside the convention fall back to SQLite's affinity rules.
ColumnType columnTypeOf(std::string_view declaredType);

// Whether SQLite gives a column of this declared type numeric affinity: it
// then stores a text that reads as a number as that number.
bool hasNumericAffinity(std::string_view declaredType);

// The type of a computed result column, from the storage class of its value
// (an SQLITE_* fundamental type code).
ColumnType columnTypeOfStorage(int sqliteStorageClass);

}  // namespace kav::dao
