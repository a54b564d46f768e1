#pragma once
// The C library's locale as the environment names it. The program's
// application object sets it on start (setlocale(LC_ALL, "")); tools and test
// mains that load the same code do the same, and check it took effect.

#include <string>

#include "platform/base/exports.h"
#include "platform/base/status.h"

KAV_EXPORTS_BEGIN
namespace kav {

// The locale the environment names for numbers: LC_ALL, else LC_NUMERIC,
// else LANG ("" when none is set).
std::string environmentLocaleName();

// Sets the C library's locale from the environment and checks that the
// locale asked for took effect: the C library knows it, and a German locale
// ("de_...") reads and writes "," as the decimal point. The error says which
// locale could not be set and how to install it.
Status adoptEnvironmentLocale();

}  // namespace kav
KAV_EXPORTS_END
