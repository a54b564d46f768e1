#pragma once
// A field value as the Access layer hands it out: its kind follows the
// column's DAO type, as a DAO recordset's field value would. A ValueView
// refers to a recordset's own storage and is valid until the recordset
// changes; a Value owns its text.

#include <cstdint>
#include <string>
#include <string_view>

namespace kav::dao {

enum class ValueKind : uint8_t { Null, Boolean, Byte, Int16, Int32, Int64, Single, Double, Currency, Date, Text, Binary };

struct ValueView {
  using Kind = ValueKind;
  Kind kind = Kind::Null;
  int64_t integer = 0;    // Boolean (-1 / 0), Byte, Int16, Int32, Int64
  double real = 0;        // Single, Double, Currency, Date (days since 30.12.1899)
  std::string_view text;  // Text, Binary (the bytes)

  bool isNull() const { return kind == Kind::Null; }
};

struct Value {
  using Kind = ValueKind;
  Kind kind = Kind::Null;
  int64_t integer = 0;
  double real = 0;
  std::string text;

  bool isNull() const { return kind == Kind::Null; }
  ValueView view() const { return {kind, integer, real, text}; }
  static Value of(const ValueView& v) { return {v.kind, v.integer, v.real, std::string(v.text)}; }
};

}  // namespace kav::dao
