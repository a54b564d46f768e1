#pragma once
// An index key expression over the fields of one data file: field names
// joined with "+", and the functions UPPER(text), STR(number[, len[, dec]])
// and DTOS(date). Keys are byte strings in the file's code page, of a fixed
// size, compared byte by byte. A single numeric field gives a numeric key.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/field.h"

namespace kav::xbase {

class KeyExpression {
 public:
  // The raw bytes of field `index` of the record being keyed.
  using FieldReader = std::function<std::string_view(int index)>;

  static std::optional<KeyExpression> parse(std::string_view text,
                                            const std::vector<FieldInfo>& fields,
                                            std::string* error);

  const std::string& text() const { return text_; }
  bool isNumeric() const { return numeric_; }
  int keySize() const { return keySize_; }
  int decimals() const { return decimals_; }

  std::string evaluate(const FieldReader& field) const;

  // The key form of a number in a numeric key (blanks become "0"; negative
  // numbers are complemented so that they sort below the positive ones).
  static std::string numericKey(double value, int size, int decimals);

  struct Node;

 private:
  std::string text_;
  std::shared_ptr<const Node> root_;
  bool numeric_ = false;
  int keySize_ = 0;
  int decimals_ = 0;
};

}  // namespace kav::xbase
