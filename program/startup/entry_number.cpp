#include "program/startup/entry_number.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"

namespace kav::program {

namespace {

// Digits, with a "-" only in front.
bool isWholeEntry(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimals of one number, typed with either key: the digits after the
// decimal point up to the last one that is not 0 ("12,50" is 12,5).
size_t decimalsOf(std::string_view text) {
  const size_t point = text.find_first_of(".,");
  if (point == std::string_view::npos) return 0;
  text.remove_prefix(point + 1);
  const size_t last = text.find_last_of("123456789");
  if (last == std::string_view::npos) return 0;
  text.remove_suffix(text.size() - last - 1);
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

}  // namespace

std::optional<double> entryNumber(std::string_view text, int decimals) {
  if (decimals == 0 && !isWholeEntry(text)) return std::nullopt;
  std::string pointed(text);
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  const std::optional<double> number = wholeNumber(pointed);
  if (number && decimals > 0 && decimalsOf(text) > static_cast<size_t>(decimals)) return std::nullopt;
  return number;
}

void tellNotANumber(const std::string& text, int decimals) {
  std::string why;
  // A number the field cannot keep whole is told as such; a text that is
  // no number at all as before.
  std::string pointed(text);
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  if (decimals == 0) {
    why = "“ ist keine ganze Zahl.";
  } else if (decimals > 0 && wholeNumber(pointed)) {
    why = decimals == 1 ? "“ hat mehr als eine Nachkommastelle."
                        : "“ hat mehr als " + numberText(decimals) + " Nachkommastellen.";
  } else {
    why = "“ ist keine gültige Zahl. Eine Zahl hat höchstens ein Dezimalzeichen, keine Tausenderpunkte und ein "
          "Minuszeichen nur am Anfang.";
  }
  ui::hostUi().message("„" + text + why, app().MessageBoxTitle, ui::Icon::Information);
}

}  // namespace kav::program
