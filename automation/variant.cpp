/*
 * Implements the Variant coercion table and the conversions built on it. convertTo first settles
 * identity, refused types and Empty, then handles text targets by source type. Otherwise it
 * reduces the source to a double, parsing text through the current regional settings, and
 * range-checks that double into the target type. The lenient to* methods return a value of their
 * own type directly and otherwise go through convertTo, falling back to 0, false or an empty text
 * on failure.
 */
#include "automation/variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/base/textcase.h"

namespace kav::automation {
namespace {

// Empty counts as numeric and gives 0 through numericValue's default case.
bool isNumeric(VarType t) {
  return t == VarType::I2 || t == VarType::I4 || t == VarType::R4 || t == VarType::R8 || t == VarType::Bool ||
         t == VarType::Date || t == VarType::Address || t == VarType::Empty;
}

// The numeric value of a numeric variant (booleans are -1 / 0).
double numericValue(const Variant& v) {
  switch (v.type()) {
    case VarType::I2: return v.i2();
    case VarType::I4: return v.i4();
    case VarType::R4: return v.r4();
    case VarType::R8: return v.r8();
    // True is -1, so True converted to I4 gives -1.
    case VarType::Bool: return v.boolean() ? -1.0 : 0.0;
    case VarType::Date: return v.oleDate();
    case VarType::Address: return static_cast<double>(v.addressValue());
    default: return 0.0;
  }
}

std::string dateText(double oleDate) {
  CivilDate d = fromOleDate(oleDate);
  std::string text = RegionalSettings::current().formatDate(d);
  // The time is appended only when it is not midnight, so a whole-day date prints as the bare
  // regional date.
  if (d.hour || d.minute || d.second) {
    char b[16];
    std::snprintf(b, sizeof b, " %02d:%02d:%02d", d.hour, d.minute, d.second);
    text += b;
  }
  return text;
}

bool parseDateText(const std::string& text, double* out) {
  std::optional<CivilDate> d = RegionalSettings::current().parseDateTime(text);
  if (!d) return false;
  *out = toOleDate(*d);
  return true;
}

}  // namespace

const char* varTypeName(VarType type) {
  switch (type) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::I2: return "I2";
    case VarType::I4: return "I4";
    case VarType::R4: return "R4";
    case VarType::R8: return "R8";
    case VarType::Date: return "Date";
    case VarType::String: return "String";
    case VarType::Object: return "Object";
    case VarType::Bool: return "Bool";
    case VarType::Any: return "Variant";
    case VarType::Address: return "Address";
  }
  return "?";
}

Variant Variant::null() {
  Variant v;
  v.type_ = VarType::Null;
  return v;
}

Variant Variant::date(double oleDate) {
  Variant v;
  v.type_ = VarType::Date;
  v.n_.r8 = oleDate;
  return v;
}

Variant Variant::address(uint64_t address) {
  Variant v;
  v.type_ = VarType::Address;
  v.n_.addr = address;
  return v;
}

HResult Variant::convertTo(VarType to, Variant* out) const {
  // Any and the source's own type copy the value unchanged, Null and Object included.
  if (to == VarType::Any || to == type_) {
    *out = *this;
    return S_OK;
  }
  // Apart from the identity case above, Null and Object neither convert nor are converted to.
  if (type_ == VarType::Null || type_ == VarType::Object || to == VarType::Object || to == VarType::Null)
    return DISP_E_TYPEMISMATCH;
  if (to == VarType::Empty) {
    *out = Variant();
    return S_OK;
  }

  // Text targets.
  if (to == VarType::String) {
    switch (type_) {
      case VarType::Empty: *out = Variant(""); return S_OK;
      case VarType::I2: *out = Variant(std::to_string(i2())); return S_OK;
      case VarType::I4: *out = Variant(std::to_string(i4())); return S_OK;
      case VarType::Address: *out = Variant(std::to_string(addressValue())); return S_OK;
      // The float is rounded to seven significant digits before printing, so 0.1f is printed from
      // 0.1 rather than from its double value 0.100000001490116.
      case VarType::R4: {
        // A single's seven digits.
        const double shown = leadingNumber(numberText(static_cast<double>(r4()), 7)).value;
        *out = Variant(RegionalSettings::current().toText(shown));
        return S_OK;
      }
      case VarType::R8: *out = Variant(RegionalSettings::current().toText(r8())); return S_OK;
      // Truth values give English "True"/"False" whatever the regional settings.
      case VarType::Bool: *out = Variant(boolean() ? "True" : "False"); return S_OK;
      case VarType::Date:
        // A number no date stands for has no date text.
        if (!isOleDate(oleDate())) return DISP_E_OVERFLOW;
        *out = Variant(dateText(oleDate()));
        return S_OK;
      default: return DISP_E_TYPEMISMATCH;
    }
  }

  // A number from the source.
  double value = 0;
  // Text to Bool tries "True"/"False" in any letter case and otherwise falls through to a number,
  // so "0" gives False and "2" gives True; text to Date tries the regional date form before a
  // plain number.
  if (type_ == VarType::String) {
    if (to == VarType::Bool) {
      if (equalsIgnoringCase(s_, "True")) { *out = Variant(true); return S_OK; }
      if (equalsIgnoringCase(s_, "False")) { *out = Variant(false); return S_OK; }
    }
    if (to == VarType::Date) {
      double d = 0;
      if (parseDateText(s_, &d)) { *out = Variant::date(d); return S_OK; }
    }
    auto parsed = RegionalSettings::current().parseNumber(s_);
    if (!parsed) return DISP_E_TYPEMISMATCH;
    value = *parsed;
  } else if (isNumeric(type_)) {
    value = numericValue(*this);
  } else {
    return DISP_E_TYPEMISMATCH;
  }

  switch (to) {
    // A value that toInt16 or toInt32 cannot hold gives DISP_E_OVERFLOW rather than a wrapped
    // number.
    case VarType::I2: {
      auto v = toInt16(value);
      if (!v) return DISP_E_OVERFLOW;
      *out = Variant(*v);
      return S_OK;
    }
    case VarType::I4: {
      auto v = toInt32(value);
      if (!v) return DISP_E_OVERFLOW;
      *out = Variant(*v);
      return S_OK;
    }
    case VarType::R4:
      // Only finite values beyond the largest float overflow; infinities and NaN pass through as
      // float values.
      if (std::isfinite(value) && std::fabs(value) > 3.402823466e38) return DISP_E_OVERFLOW;
      *out = Variant(static_cast<float>(value));
      return S_OK;
    case VarType::R8: *out = Variant(value); return S_OK;
    case VarType::Bool: *out = Variant(value != 0.0); return S_OK;
    case VarType::Date:
      if (!isOleDate(value)) return DISP_E_OVERFLOW;
      *out = Variant::date(value);
      return S_OK;
    case VarType::Address:
      // Negative values overflow, and the cast drops a fractional part, so 3.7 gives address 3.
      if (value < 0) return DISP_E_OVERFLOW;
      *out = Variant::address(static_cast<uint64_t>(value));
      return S_OK;
    default: return DISP_E_TYPEMISMATCH;
  }
}

// A value of the type asked for is taken as it is, without a conversion.
int32_t Variant::toInt() const {
  // Values that do not convert, such as Null or text that is no number, give 0.
  if (type_ == VarType::I4) return n_.i4;
  Variant v;
  return convertTo(VarType::I4, &v) == S_OK ? v.i4() : 0;
}

double Variant::toDouble() const {
  if (type_ == VarType::R8) return n_.r8;
  Variant v;
  return convertTo(VarType::R8, &v) == S_OK ? v.r8() : 0.0;
}

bool Variant::toBool() const {
  if (type_ == VarType::Bool) return n_.b;
  Variant v;
  return convertTo(VarType::Bool, &v) == S_OK && v.boolean();
}

std::string Variant::toString() const& {
  if (type_ == VarType::String) return s_;
  Variant v;
  return convertTo(VarType::String, &v) == S_OK ? std::move(v.s_) : std::string();
}

// Moves the text out of an expiring value; other types go through the copying overload.
std::string Variant::toString() && {
  if (type_ == VarType::String) return std::move(s_);
  return static_cast<const Variant&>(*this).toString();
}

std::string Variant::describe() const {
  std::string name = varTypeName(type_);
  switch (type_) {
    case VarType::Empty:
    case VarType::Null: return name;
    case VarType::String: {
      std::string quoted = "\"";
      // Embedded quotes are doubled: the text a"b prints as String "a""b".
      for (char c : s_) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      return name + " " + quoted + "\"";
    }
    case VarType::Object: return name + (o_ ? " <object>" : " Nothing");
    case VarType::R4:
    case VarType::R8: {
      // Reals are printed with numberText rather than toString(), so an R4 skips the seven-digit
      // rounding that toString() applies.
      return name + " " + numberText(type_ == VarType::R4 ? static_cast<double>(r4()) : r8());
    }
    case VarType::Date:
      // A number outside the date range prints as a number, because toString() would give an empty
      // text for it.
      if (!isOleDate(oleDate())) return name + " " + numberText(oleDate());
      return name + " " + toString();
    default: return name + " " + toString();
  }
}

}  // namespace kav::automation
