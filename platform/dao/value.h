#pragma once
// A field value as the Access layer hands it out: its kind follows the
// column's DAO type, as a DAO recordset's field value would.

#include <cstdint>
#include <string>

namespace kav::dao {

struct Value {
  enum class Kind { Null, Boolean, Byte, Int16, Int32, Int64, Single, Double, Currency, Date, Text, Binary };
  Kind kind = Kind::Null;
  int64_t integer = 0;  // Boolean (-1 / 0), Byte, Int16, Int32, Int64
  double real = 0;      // Single, Double, Currency, Date (days since 30.12.1899)
  std::string text;     // Text, Binary (the bytes)

  bool isNull() const { return kind == Kind::Null; }
};

}  // namespace kav::dao
