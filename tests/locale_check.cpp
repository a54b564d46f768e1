/*
 * Stops a test program with exit code 2 and the status's message unless adopting the environment's
 * locale succeeds.
 */
#include "tests/locale_check.h"

#include <cstdlib>
#include <iostream>

#include "platform/base/system_locale.h"

namespace kav::test {

void requireEnvironmentLocale() {
  const Status adopted = adoptEnvironmentLocale();
  if (adopted) return;
  std::cerr << "The tests cannot run: " << adopted.message() << std::endl;
  std::exit(2);
}

}  // namespace kav::test
