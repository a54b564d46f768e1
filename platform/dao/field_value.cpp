/*
 * Converts between SQLite storage values, the layer's values and the texts that callers write into
 * fields. Reading goes through readColumn into readValue, which picks a view's kind from the
 * SQLite storage class and the column's DAO type. Writing goes through valueFromText, which checks
 * and converts a text for the field's type, and then through bindValue, which binds the result to
 * a statement. Dates travel as text: storedDateText writes the "YYYY-MM-DD HH:MM:SS" form that
 * parseStoredDate reads back. A view's text lies either in the SQLite row or in the caller's
 * scratch string, which readValue overwrites when it needs it.
 */
#include "platform/dao/field_value.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/base/textcase.h"
#include "platform/dao/column_type.h"
#include "platform/dao/recordset.h"

namespace kav::dao {

namespace {

// These three helpers set a Value's kind and one payload member; the other members stay as a
// default Value has them.
Value integerValue(Value::Kind kind, int64_t v) {
  Value out;
  out.kind = kind;
  out.integer = v;
  return out;
}

Value realValue(Value::Kind kind, double v) {
  Value out;
  out.kind = kind;
  out.real = v;
  return out;
}

Value textValue(Value::Kind kind, std::string text) {
  Value out;
  out.kind = kind;
  out.text = std::move(text);
  return out;
}

// Reads digits into `value`; false when there are none, or more than a
// year's four.
bool readNumber(std::string_view s, size_t* i, int* value) {
  size_t start = *i;
  *value = 0;
  while (*i < s.size() && std::isdigit(static_cast<unsigned char>(s[*i]))) {
    // The check runs before each digit is taken, so only a fifth digit ends the loop with false:
    // "20261" fails, and *value never exceeds four digits.
    if (*i - start == 4) return false;
    *value = *value * 10 + (s[(*i)++] - '0');
  }
  // With no digit read the result is false and *value stays 0.
  return *i > start;
}

// The date number goes through civilDate, so the ends of the range are clamped, before it is
// written in the stored form, for example "2026-12-31 14:30:05".
std::string storedDateText(double oleDate) {
  CivilDate d = civilDate(oleDate);
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return b;
}

// Three numbers of one to four digits, one mark (".", "/", "-", …) between each two.
bool threeNumbers(std::string_view text) {
  size_t i = 0;
  for (int part = 0; part < 3; ++part) {
    const size_t start = i;
    while (i < text.size() && i - start <= 4 && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start || i - start > 4) return false;
    // The mark is taken by i++ only after the first and second numbers, and any punctuation
    // counts: "31.12.2026", "31/12/2026" and "31,12,2026" pass, while "31.12" fails here at the
    // text's end.
    if (part < 2 && (i == text.size() || !std::ispunct(static_cast<unsigned char>(text[i++])))) return false;
  }
  // Anything after the third number fails: "1.2.3x" is refused.
  return i == text.size();
}

// This counts UTF-8 code points by skipping the continuation bytes of the form 10xxxxxx, so "ä"
// (two bytes) counts as one. The bytes are not validated.
size_t characterCount(std::string_view utf8) {
  size_t n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// The value is rounded by roundHalfEven before the inclusive range check, so a fraction that
// rounds past a bound fails with Overflow even though the unrounded number lay within the range.
Status integerInRange(double v, double low, double high, Value::Kind kind, Value* out) {
  double rounded = roundHalfEven(v);
  if (rounded < low || rounded > high) return Status::error("Overflow");
  *out = integerValue(kind, static_cast<int64_t>(rounded));
  return Status::ok();
}

// Shared by every text that neither parses as a number nor as a date.
const Status kConversionError = Status::error("Data type conversion error.");

// The numbers a column of whole numbers holds; nullopt for other types.
std::optional<std::pair<int64_t, int64_t>> integerRange(int daoType) {
  switch (daoType) {
    case kByte: return std::make_pair(int64_t{0}, int64_t{255});
    case kInteger: return std::make_pair(int64_t{INT16_MIN}, int64_t{INT16_MAX});
    case kLong: return std::make_pair(int64_t{INT32_MIN}, int64_t{INT32_MAX});
    case kBigInt: return std::make_pair(INT64_MIN, INT64_MAX);
    default: return std::nullopt;
  }
}

// A text that is a whole number of 64 bits in digits alone (blanks around
// it allowed), as it is written.
std::optional<int64_t> writtenWholeNumber(std::string_view text) {
  // Only spaces and tabs count as blanks. std::from_chars takes a leading '-' but not '+', and it
  // fails on a value beyond 64 bits, so "+5" and "99999999999999999999" give nullopt and go on to
  // the regional parse.
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return std::nullopt;
  const char* end = text.data() + text.find_last_not_of(" \t") + 1;
  int64_t whole = 0;
  const auto [last, error] = std::from_chars(text.data() + begin, end, whole);
  // A partial read fails: "12x" and "1.5" stop before the end and give nullopt.
  if (error != std::errc() || last != end) return std::nullopt;
  return whole;
}

// Whether a column of numeric affinity gives `text` back as it was: SQLite
// stores a text that reads wholly as a number (blanks around it allowed) as
// that number, and prints it back in its own way.
bool storedAsTyped(std::string_view text) {
  // These are the blanks that SQLite trims; a text of blanks alone is no number and stays text.
  size_t b = text.find_first_not_of(" \t\n\f\r"), e = text.find_last_not_of(" \t\n\f\r");
  if (b == std::string_view::npos) return true;
  std::string_view t = text.substr(b, e - b + 1);
  size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0;
  size_t digits = 0;
  bool real = false;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
  if (i < t.size() && t[i] == '.') {
    real = true;
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
  }
  // A sign or a dot without digits ("+", ".") is no number, so SQLite keeps it as typed.
  if (digits == 0) return true;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    real = true;
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    size_t exponent = 0;
    for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j) ++exponent;
    // "1e" or "1e+" with no exponent digits is not a number either.
    if (exponent == 0) return true;
    i = j;
  }
  if (i != t.size()) return true;  // not a number: kept as text
  const std::string number(t);
  std::string printed;
  const double v = leadingNumber(number).value;
  errno = 0;
  char* end = nullptr;
  const long long whole = std::strtoll(number.c_str(), &end, 10);
  // A plain integer that fits in a long long is stored as an integer and printed back in decimal:
  // "0815" comes back as "815", so the result is false.
  if (!real && errno == 0 && *end == 0) {
    printed = std::to_string(whole);
  } else if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.2e18) {
    printed = std::to_string(static_cast<long long>(v));
  } else {
    printed = numberText(v);
  }
  // The comparison is with the untrimmed text, so " 12" gives false as well, because SQLite drops
  // the blanks.
  return printed == text;
}

}  // namespace

// Year, month and day take one to four digits each and must be joined by '-'. After the date there
// may be 'T' or a blank followed by a time; anything else fails.
bool parseStoredDate(std::string_view s, double* oleDate) {
  CivilDate d;
  size_t i = 0;
  if (!readNumber(s, &i, &d.year) || i >= s.size() || s[i++] != '-' || !readNumber(s, &i, &d.month) ||
      i >= s.size() || s[i++] != '-' || !readNumber(s, &i, &d.day))
    return false;
  if (i < s.size() && (s[i] == 'T' || s[i] == ' ')) {
    std::string_view time = s.substr(i + 1);
    // "2026-12-31T" followed by nothing or by blanks alone is refused.
    if (s[i] == 'T' && time.find_first_not_of(' ') == std::string_view::npos) return false;
    // Fractions of a second (another program's) are dropped.
    const size_t dot = time.find('.');
    // Only a dot followed by at least one digit, and by digits alone, is cut off: "14:30:05.123"
    // becomes "14:30:05", while "14:30:05." goes to parseTimeOfDay unchanged.
    if (dot != std::string_view::npos && dot + 1 < time.size() &&
        time.find_first_not_of("0123456789", dot + 1) == std::string_view::npos)
      time = time.substr(0, dot);
    if (!parseTimeOfDay(time, &d)) return false;
  } else if (i != s.size()) {
    return false;
  }
  // The calendar date must be one that isOleDate accepts.
  if (!isOleDate(d)) return false;
  *oleDate = toOleDate(d);
  return true;
}

CivilDate civilDate(double oleDate) {
  CivilDate d = fromOleDate(oleDate);
  // The last second of 31.12.9999 rounds to no day of the range; it stays that second.
  if (d.year > 9999) d = CivilDate{9999, 12, 31, 23, 59, 59};
  // On the negative side, a date number whose year comes out below 100 is set to the last second
  // of 1 January 100.
  if (d.year < 100 && oleDate < 0) d = CivilDate{100, 1, 1, 23, 59, 59};
  return d;
}

std::optional<double> dateFromText(std::string_view text, const RegionalSettings& regional) {
  // Only spaces are trimmed here, not tabs.
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return std::nullopt;
  text = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
  double date = 0;
  // The forms are tried in a fixed order: the stored form first, then a time alone (only when the
  // text has a colon), and then the regional form.
  if (parseStoredDate(text, &date)) return date;
  CivilDate timeOnly;
  if (text.find(':') != std::string_view::npos && parseTimeOfDay(text, &timeOnly)) return toOleDate(timeOnly);
  // Only the part before the first blank must be three numbers, so "31.12.2026 14:30" is checked
  // as "31.12.2026" and the whole text then goes to the regional parse.
  if (!threeNumbers(text.substr(0, text.find(' ')))) return std::nullopt;
  std::optional<CivilDate> d = regional.parseDateTime(text);
  if (!d || !isOleDate(*d)) return std::nullopt;
  return toOleDate(*d);
}

ValueView readColumn(sqlite3_stmt* stmt, int column, int daoType, std::string* scratch) {
  // The column is reached once; its value is read in place.
  return readValue(sqlite3_column_value(stmt, column), daoType, scratch);
}

ValueView readValue(sqlite3_value* value, int daoType, std::string* scratch) {
  using Kind = ValueKind;
  auto integer = [](Kind kind, int64_t v) { return ValueView{kind, v, 0, {}}; };
  auto real = [](Kind kind, double v) { return ValueView{kind, 0, v, {}}; };
  auto text = [](Kind kind, std::string_view s) { return ValueView{kind, 0, 0, s}; };
  // For these column types a number is returned as text instead of as a real.
  const bool textColumn = daoType == kText || daoType == kMemo || daoType == kChar || daoType == kGuid;
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return ValueView();
    case SQLITE_INTEGER: {
      int64_t v = sqlite3_value_int64(value);
      switch (daoType) {
        // Any nonzero integer reads as -1, the value of True.
        case kBoolean: return integer(Kind::Boolean, v ? -1 : 0);
        case kByte: return integer(Kind::Byte, v);
        case kInteger: return integer(Kind::Int16, v);
        // A Long column holding a value beyond 32 bits reports it as Int64, so the value is not
        // cut.
        case kLong: return integer(v >= INT32_MIN && v <= INT32_MAX ? Kind::Int32 : Kind::Int64, v);
        case kBigInt: return integer(Kind::Int64, v);
        case kCurrency: return real(Kind::Currency, static_cast<double>(v));
        // The value passes through float so that it reads as a Single column holds it.
        case kSingle: return real(Kind::Single, static_cast<double>(static_cast<float>(v)));
        case kDate: return real(Kind::Date, static_cast<double>(v));
        default:
          if (!textColumn) return real(Kind::Double, static_cast<double>(v));
          *scratch = std::to_string(v);
          return text(Kind::Text, *scratch);
      }
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_value_double(value);
      switch (daoType) {
        case kBoolean: return integer(Kind::Boolean, v != 0 ? -1 : 0);
        case kCurrency: return real(Kind::Currency, v);
        case kSingle: return real(Kind::Single, static_cast<float>(v));
        case kDate: return real(Kind::Date, v);
        default:
          if (!textColumn) return real(Kind::Double, v);
          *scratch = reinterpret_cast<const char*>(sqlite3_value_text(value));
          return text(Kind::Text, *scratch);
      }
    }
    case SQLITE_BLOB: {
      const char* bytes = static_cast<const char*>(sqlite3_value_blob(value));
      // An empty blob can give a null pointer; "" keeps the view valid with length 0.
      std::string_view data(bytes ? bytes : "", static_cast<size_t>(sqlite3_value_bytes(value)));
      bool binary = daoType == kLongBinary || daoType == kBinary || daoType == kVarBinary;
      // Only binary column types read a blob as Binary; in any other column the same bytes read as
      // Text.
      return text(binary ? Kind::Binary : Kind::Text, data);
    }
    // This is SQLITE_TEXT. sqlite3_value_bytes is called after sqlite3_value_text, so it gives the
    // byte length of that text.
    default: {
      const char* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
      std::string_view s(chars ? chars : "", static_cast<size_t>(sqlite3_value_bytes(value)));
      double date = 0;
      // A date text that does not parse is returned as Text and not as a date.
      if (daoType == kDate && parseStoredDate(s, &date)) return real(Kind::Date, date);
      return text(daoType == kLongBinary ? Kind::Binary : Kind::Text, s);
    }
  }
}

Status valueFromText(const FieldInfo& field, std::string_view text, const RegionalSettings& regional, Value* out) {
  // A text column of numeric storage would turn "0815" into 815: such a text
  // is stored as its bytes, which SQLite keeps as they are.
  const Value::Kind textKind =
      field.numericStorage && !storedAsTyped(text) ? Value::Kind::Binary : Value::Kind::Text;
  switch (field.type) {
    case kText:
    case kChar:
    case kGuid:
      // The limit is counted in characters, not bytes, and a size of 0 or less means there is no
      // limit. Memo columns are not checked at all.
      if (field.size > 0 && characterCount(text) > static_cast<size_t>(field.size))
        return Status::error("The field is too small to accept the amount of data you attempted to add.");
      *out = textValue(textKind, std::string(text));
      return Status::ok();
    case kMemo: *out = textValue(textKind, std::string(text)); return Status::ok();
    case kLongBinary:
    case kBinary:
    // The text's bytes are kept as they are and bound as a blob.
    case kVarBinary: *out = textValue(Value::Kind::Binary, std::string(text)); return Status::ok();
    case kDate: {
      const std::optional<double> date = dateFromText(text, regional);
      if (!date) return kConversionError;
      *out = textValue(Value::Kind::Text, storedDateText(*date));
      return Status::ok();
    }
    default: break;
  }

  // Numbers and truth values.
  std::string trimmed(text);
  // Only "True" or "False" with no blanks around them match, in any case. Other texts go on to the
  // number parse, where any nonzero value also means True.
  if (field.type == kBoolean && (equalsIgnoringCase(trimmed, "True") || equalsIgnoringCase(trimmed, "False"))) {
    *out = integerValue(Value::Kind::Int64, equalsIgnoringCase(trimmed, "True") ? -1 : 0);
    return Status::ok();
  }
  // A whole number is taken as it is written, never through a real (which
  // holds 53 bits of it).
  if (const std::optional<std::pair<int64_t, int64_t>> range = integerRange(field.type))
    if (const std::optional<int64_t> whole = writtenWholeNumber(text)) {
      // The bounds are inclusive: "255" is accepted for a Byte column, and "256" gives Overflow
      // without any regional parse.
      if (*whole < range->first || *whole > range->second) return Status::error("Overflow");
      *out = integerValue(Value::Kind::Int64, *whole);
      return Status::ok();
    }
  // Decimals, "+5", numbers with group marks and whole numbers beyond 64 bits are read by the
  // regional settings.
  auto number = regional.parseNumber(text);
  if (!number) return kConversionError;
  double v = *number;
  switch (field.type) {
    case kBoolean: *out = integerValue(Value::Kind::Int64, v != 0 ? -1 : 0); return Status::ok();
    case kByte: return integerInRange(v, 0, 255, Value::Kind::Int64, out);
    case kInteger: return integerInRange(v, INT16_MIN, INT16_MAX, Value::Kind::Int64, out);
    case kLong: return integerInRange(v, INT32_MIN, INT32_MAX, Value::Kind::Int64, out);
    // The bound ±9.2e18 lies inside the 64-bit range, so the cast in integerInRange cannot
    // overflow.
    case kBigInt: return integerInRange(v, -9.2e18, 9.2e18, Value::Kind::Int64, out);
    case kCurrency: {
      // A currency holds four decimals in a 64-bit integer of ten-thousandths.
      const double amount = roundHalfAwayFromZero(v, 4);
      // The limit is the largest 64-bit integer counted in ten-thousandths.
      if (std::fabs(amount) > 922337203685477.5807) return Status::error("Overflow");
      *out = realValue(Value::Kind::Double, amount);
      return Status::ok();
    }
    case kSingle:
      // The check comes before the narrowing to float, so a value too large for float gives
      // Overflow instead of infinity.
      if (std::fabs(v) > std::numeric_limits<float>::max()) return Status::error("Overflow");
      *out = realValue(Value::Kind::Double, static_cast<float>(v));
      return Status::ok();
    default: *out = realValue(Value::Kind::Double, v); return Status::ok();
  }
}

// All integer kinds bind as 64-bit integers. SQLITE_TRANSIENT makes SQLite copy texts and blobs,
// so the value may go away once the call returns.
void bindValue(sqlite3_stmt* stmt, int index, const Value& value) {
  switch (value.kind) {
    case Value::Kind::Null: sqlite3_bind_null(stmt, index); break;
    case Value::Kind::Boolean:
    case Value::Kind::Byte:
    case Value::Kind::Int16:
    case Value::Kind::Int32:
    case Value::Kind::Int64: sqlite3_bind_int64(stmt, index, value.integer); break;
    case Value::Kind::Binary:
      sqlite3_bind_blob(stmt, index, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
      break;
    case Value::Kind::Text:
      sqlite3_bind_text(stmt, index, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
      break;
    // The temporary string lives until the end of the statement, and SQLite copies it before that.
    case Value::Kind::Date: sqlite3_bind_text(stmt, index, storedDateText(value.real).c_str(), -1, SQLITE_TRANSIENT); break;
    // Double, Currency, Single and any other kinds bind as a real.
    default: sqlite3_bind_double(stmt, index, value.real); break;
  }
}

}  // namespace kav::dao
