/*
 * Sets the C library's locale from the environment, then checks that it took and, for a German
 * name, that numbers use a decimal comma.
 */
#include "platform/base/system_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace kav {

std::string environmentLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "";
}

Status adoptEnvironmentLocale() {
  const std::string name = environmentLocaleName();
  // An empty name tells setlocale to take the locale from the environment; a null result means
  // nothing was set.
  if (!std::setlocale(LC_ALL, "")) {
    return Status::error("The locale \"" + name +
                         "\" that the environment names cannot be set: it is not installed "
                         "(scripts/install-deps generates de_DE.UTF-8).");
  }
  const char* point = std::localeconv()->decimal_point;
  // Only names starting with "de_" are checked: "de_DE.UTF-8" with "." as its point fails, while
  // "en_US" passes whatever its point.
  if (name.starts_with("de_") && (!point || std::strcmp(point, ",") != 0)) {
    return Status::error("The locale \"" + name + "\" was set, but its decimal point is \"" +
                         (point ? point : "") + "\" instead of \",\".");
  }
  return Status::ok();
}

}  // namespace kav
