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

}  // namespace

std::optional<double> entryNumber(std::string_view text, bool whole) {
  if (whole && !isWholeEntry(text)) return std::nullopt;
  std::string pointed(text);
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  return wholeNumber(pointed);
}

void tellNotANumber(const std::string& text, bool whole) {
  const std::string why = whole ? "“ ist keine ganze Zahl."
                                : "“ ist keine gültige Zahl. Eine Zahl hat höchstens ein Dezimalzeichen, keine "
                                  "Tausenderpunkte und ein Minuszeichen nur am Anfang.";
  ui::hostUi().message("„" + text + why, app().MessageBoxTitle, ui::Icon::Information);
}

}  // namespace kav::program
