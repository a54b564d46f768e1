#pragma once
// Connection strings ("DSN=…;UID=…;PWD=…") as people read them and as a
// driver's attributes are found in them. The password is never part of a
// text meant for people.

#include <string>
#include <string_view>

namespace kav::odbc {

// The attributes of a connection for a message: "ODBC;DSN=…;UID=…;PWD=***" (UID and PWD
// only when given).
std::string connectStringForDisplay(std::string_view dsn, std::string_view user,
                                    std::string_view password);

// The value of attribute `key` (letter case ignored) in a connection string.
std::string connectAttribute(std::string_view connectString, std::string_view key);

// `text` with every occurrence of `secret` replaced by "***".
std::string maskSecret(std::string text, std::string_view secret);

}  // namespace kav::odbc
