#pragma once
// The description and record buffer of one field of a handle's open source:
// its type letter, length and the value buffered for writing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kav::dao {
struct FieldInfo;
}

namespace kav::tableserver {

struct FieldDescriptor {
  std::string name;  // at most 39 bytes
  char letter = 0;   // 'C' 'D' 'M' 'T' 'N' 'I' 'L' 'B', 0 for a type nobody handles
  int32_t length = 0;
  int32_t integerDigits = 0;
  int32_t decimals = 0;
  char binaryMarker = 0;
  int daoType = 0;
  int sqlType = 0;  // ODBC sources
  // ODBC sources: a column of numbers the driver gives out as texts (an
  // amount, or NUMERIC or DECIMAL that the SQLite driver calls a text).
  bool numbersAsText = false;
  // The record buffer.
  int32_t integer = 0;  // 'B' 'I' 'L'
  double real = 0;      // 'N'
  std::string text;     // 'C' 'D' 'M' 'T'
  // Full build, Access and ODBC 'D': a date value instead of a text.
  enum class DateState { Null, Valid, Invalid };
  bool hasDateValue = false;
  double date = 0;  // days since 30.12.1899, the fraction the time of day
  DateState dateState = DateState::Null;
  // Full build, Access long binary ('C' with marker 'B'): the bytes, no
  // buffer until the first binary operation.
  bool hasBinary = false;
  std::string binary;
  bool touched = false;  // set by a setter since the last Edit: an edit writes only these
  // Set by a setter since the last AddNew, Edit, SetRecord or CleanRecord: a
  // value its column does not take keeps the record from being written. A
  // value carried from before is left out of the record instead.
  bool fresh = false;
  // A setter refused the value it was given (the buffer kept what it held):
  // Update writes nothing until a setter's value is taken or AddNew, Edit,
  // SetRecord or CleanRecord start anew.
  bool refused = false;
  // The value the last setter gave, as the user reads it (a long text cut):
  // what the message of a refused Update names.
  std::string given;
  bool printedNumber = false;  // the text is a number a numeric setter printed
  // 'B' 'I' 'L' of Access and ODBC: the number SetRecord read that the
  // 32-bit buffer cannot hold, written in its place until a setter sets the
  // field.
  std::string wideNumber;

  bool holdsText() const {
    return (letter == 'C' && binaryMarker != 'B') || (letter == 'D' && !hasDateValue) || letter == 'M' || letter == 'T';
  }
  bool isLongBinary() const { return letter == 'C' && binaryMarker == 'B'; }
  // Why the setter refused `given`: a text longer than its text column is
  // told by the column's length.
  std::string refusal() const;
  // Texts longer than this many characters are cut when buffered and
  // written; -1 for columns whose text form is not bounded by the length
  // (currency and date texts in the user's format).
  int32_t textLimit() const;
};

// The descriptor of an Access field (the full build keeps dates as date
// values and long binary fields as bytes).
FieldDescriptor describeAccessField(const dao::FieldInfo& field);

// A field name cut to 39 bytes, never inside a character.
std::string descriptorName(const std::string& name);

// `text` cut after `limit` characters, never inside a character (-1: no cut).
std::string cutText(std::string_view text, int32_t limit);

// The descriptor record that GetTupel hands to in-process callers (72 bytes,
// 88 in the full build): length, digits and decimals, type letter, name,
// binary marker and, at offset 64, the value (a real, an integer, or the
// address of a zero-terminated copy of the text); the full build adds the
// date value and its state at offset 72.
struct TupelRecord {
  alignas(8) std::array<unsigned char, 88> bytes{};
  std::string text;
  void fill(const FieldDescriptor& d);
};

}  // namespace kav::tableserver
