#pragma once
// Connection strings for the driver manager: "DSN=…;UID=…;PWD=…". A value
// with a ";", "{" or a blank at either end is put in braces, so no value can
// add an attribute of its own; a value with "}" cannot be expressed and is
// refused. The password is never part of a text meant for people.

#include <optional>
#include <string>
#include <string_view>

namespace kav::odbc {

// nullopt when a value cannot be written safely. UID and PWD are left out when empty.
std::optional<std::string> connectString(std::string_view dsn, std::string_view user,
                                         std::string_view password);

// The same attributes for a message: "ODBC;DSN=…;UID=…;PWD=***" (PWD only when given).
std::string connectStringForDisplay(std::string_view dsn, std::string_view user,
                                    std::string_view password);

// The value of attribute `key` (letter case ignored) in a connection string.
std::string connectAttribute(std::string_view connectString, std::string_view key);

// `text` with every occurrence of `secret` replaced by "***".
std::string maskSecret(std::string text, std::string_view secret);

}  // namespace kav::odbc
