#include "program/startup/entry_number.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"

namespace kav::program {

std::optional<double> entryNumber(std::string_view text) {
  std::string pointed(text);
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  return wholeNumber(pointed);
}

void tellNotANumber(const std::string& text) {
  ui::hostUi().message("„" + text +
                           "“ ist keine gültige Zahl. Eine Zahl hat höchstens ein Dezimalzeichen, keine "
                           "Tausenderpunkte und ein Minuszeichen nur am Anfang.",
                       app().MessageBoxTitle, ui::Icon::Information);
}

}  // namespace kav::program
