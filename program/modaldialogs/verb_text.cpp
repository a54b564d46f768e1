#include "program/modaldialogs/verb_text.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/base/numbers.h"

namespace kav::program {

Verb verbOf(const std::string& text, bool fromButton, int depth) {
  static const std::pair<const char*, Verb> kVerbs[] = {
      {"GOSUB", Verb::SubDialog},      {"DIALO", Verb::TreeSubDialog}, {"TREE ", Verb::Tree},
      {"RETDB", Verb::ReturnWriteBack}, {"DBRET", Verb::WriteBackPrices},
      {"RETOK", Verb::ReturnOk},       {"RETCA", Verb::ReturnCancel},
      {"RETIN", Verb::RefreshGrid},    {"RETDE", Verb::DeleteAndRefresh}, {"Inter", Verb::Internet},
      {"Email", Verb::Email},          {"UPDAT", Verb::UpdateGrid},    {"DRUCK", Verb::Print},
      {"VORSC", Verb::Preview},        {"DBEDI", Verb::PriceEditor},
  };
  std::string head = text.substr(0, 5);
  for (const auto& [name, verb] : kVerbs) {
    if (head != name) continue;
    const bool levelOne = verb == Verb::UpdateGrid || verb == Verb::Print || verb == Verb::Preview ||
                          verb == Verb::PriceEditor;
    if (depth == 1) {
      if (verb == Verb::WriteBackPrices) return Verb::None;
      if (!fromButton && (verb == Verb::Tree || verb == Verb::PriceEditor)) return Verb::None;
    } else {
      if (levelOne) return Verb::None;
      if (verb == Verb::WriteBackPrices && (!fromButton || depth != 2)) return Verb::None;
    }
    return verb;
  }
  return Verb::None;
}

int32_t verbArgument(const std::string& text) {
  if (text.size() <= 6) return 0;
  // The character after the verb separates it from the number, whatever it
  // is: "RETDB93" names dialog 3, as the main panel reads "GOSUB12".
  std::string rest = text.substr(6);
  size_t first = rest.find_first_not_of(" \t");
  if (first == std::string::npos) return 0;
  rest = rest.substr(first);
  // Only a number at the start counts; a word gives 0.
  char c = rest[0];
  bool startsNumber = (c >= '0' && c <= '9') || c == '.' || ((c == '-' || c == '+') && rest.size() > 1);
  if (!startsNumber) return 0;
  // Read as every number in a text is: blanks inside it count for nothing.
  double r = std::nearbyint(Val(rest));
  if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min()) return 0;
  return static_cast<int32_t>(r);
}

}  // namespace kav::program
