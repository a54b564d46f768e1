/*
 * Numeric entry: which keys a field accepts and what number its text means, with comma and point
 * both mapped to the decimal separator.
 */
#include "program/startup/typed_numbers.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/base/regional.h"

namespace kav::program {

char decimalKey() {
  const std::string& separator = RegionalSettings::current().decimalSeparator;
  return separator.size() == 1 ? separator[0] : '.';
}

int filterNumericKey(int key, bool isDouble, bool minusAllowed) {
  constexpr int kBackspace = 8;
  if (key >= '0' && key <= '9') return key;
  if (key == kBackspace) return key;
  if (key == '-') return minusAllowed ? key : 0;
  // Either key gives the regional separator, so with German settings "." types ",".
  if (isDouble && (key == '.' || key == ',')) return decimalKey();
  return 0;
}

double enteredNumber(std::string text) {
  // Commas become points before Val reads the text, so "12,50" reads as 12.5.
  std::replace(text.begin(), text.end(), ',', '.');
  return Val(text);
}

}  // namespace kav::program
