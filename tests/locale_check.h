#pragma once
// The test mains take the C library's locale from the environment, as the
// program does on start, and stop the test program at once when the locale
// the test asks for did not take effect: a test never passes German in name only.

namespace kav::test {

// Ends the process with a message and exit code 2 unless the environment's
// locale is in effect.
void requireEnvironmentLocale();

}  // namespace kav::test
