#pragma once
// The value that crosses every automation call: empty, null, 16/32-bit
// integer, 32/64-bit real, truth value (-1 / 0), text (UTF-8), date,
// object reference or raw address. One coercion table converts between them.

#include <cstdint>
#include <string>
#include <type_traits>

#include "automation/hresult.h"
#include "automation/object.h"
#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav::automation {

// Numbers as the automation variant types have them. `Any` is only a
// parameter type: the member takes the argument as it comes.
enum class VarType : uint16_t {
  Empty = 0,
  Null = 1,
  I2 = 2,
  I4 = 3,
  R4 = 4,
  R8 = 5,
  Date = 7,
  String = 8,
  Object = 9,
  Bool = 11,
  Any = 12,
  Address = 37,
};

const char* varTypeName(VarType type);  // "I4", "String", ...

// The C++ types a Variant holds as a number or truth value, exactly (a
// pointer or a wider integer is none of them).
template <typename T>
concept VariantScalar = std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                        std::is_same_v<T, double> || std::is_same_v<T, bool>;

class Variant {
 public:
  Variant() = default;
  Variant(int16_t v) : type_(VarType::I2) { n_.i2 = v; }            // NOLINT
  Variant(int32_t v) : type_(VarType::I4) { n_.i4 = v; }            // NOLINT
  Variant(float v) : type_(VarType::R4) { n_.r4 = v; }              // NOLINT
  Variant(double v) : type_(VarType::R8) { n_.r8 = v; }             // NOLINT
  Variant(bool v) : type_(VarType::Bool) { n_.b = v; }              // NOLINT
  Variant(const char* v) : type_(VarType::String), s_(v ? v : "") {}  // NOLINT
  Variant(std::string v) : type_(VarType::String), s_(std::move(v)) {}  // NOLINT
  Variant(Ref<Object> v) : type_(VarType::Object), o_(std::move(v)) {}  // NOLINT
  // An address of values is no truth value: `{values, n}` meant Args(values, n).
  Variant(const Variant*) = delete;

  // Makes this value the number or truth value `v`, in place: what the
  // value held before goes, as with an assignment of Variant(v).
  template <VariantScalar T>
  void assign(T v) {
    if (type_ == VarType::String || type_ == VarType::Object) {
      *this = Variant(v);
      return;
    }
    n_ = {};
    if constexpr (std::is_same_v<T, int16_t>) type_ = VarType::I2, n_.i2 = v;
    else if constexpr (std::is_same_v<T, int32_t>) type_ = VarType::I4, n_.i4 = v;
    else if constexpr (std::is_same_v<T, float>) type_ = VarType::R4, n_.r4 = v;
    else if constexpr (std::is_same_v<T, double>) type_ = VarType::R8, n_.r8 = v;
    else type_ = VarType::Bool, n_.b = v;
  }

  // Makes this value Empty, as an assignment of Variant() does; the room of
  // a text stays for the next one (see emptyText()).
  void clear() {
    if (type_ == VarType::Object) o_.reset();
    else if (type_ == VarType::String) s_.clear();
    type_ = VarType::Empty;
    n_ = {};
  }
  // Makes this value an empty text and gives that text, to be written in
  // place: it keeps the room of the value's last text.
  std::string& emptyText() {
    clear();
    type_ = VarType::String;
    return s_;
  }

  static Variant null();
  static Variant date(double oleDate);
  static Variant address(uint64_t address);

  VarType type() const { return type_; }
  bool isEmpty() const { return type_ == VarType::Empty; }

  // Raw access; valid only for the matching type.
  int16_t i2() const { return n_.i2; }
  int32_t i4() const { return n_.i4; }
  float r4() const { return n_.r4; }
  double r8() const { return n_.r8; }
  bool boolean() const { return n_.b; }
  double oleDate() const { return n_.r8; }
  uint64_t addressValue() const { return n_.addr; }
  const std::string& str() const { return s_; }
  const Ref<Object>& object() const { return o_; }

  // The coercion table: S_OK and `out` set, or DISP_E_TYPEMISMATCH /
  // DISP_E_OVERFLOW. Texts and numbers convert through the current
  // regional settings; reals go to integers rounded half to even.
  HResult convertTo(VarType to, Variant* out) const;

  // Lenient conversions for callers: the coerced value, or 0 / "" / false
  // when the value does not convert.
  int32_t toInt() const;
  double toDouble() const;
  bool toBool() const;
  std::string toString() const&;
  // A text value moves out of a value that goes anyway.
  std::string toString() &&;

  // "I4 5", "String \"abc\"", "Bool True": how the script runner prints results.
  std::string describe() const;

 private:
  VarType type_ = VarType::Empty;
  union {
    int16_t i2;
    int32_t i4;
    float r4;
    double r8;
    bool b;
    uint64_t addr;
  } n_{};
  std::string s_;
  Ref<Object> o_;
};

}  // namespace kav::automation
KAV_EXPORTS_END
