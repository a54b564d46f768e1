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

// `text` with the value of every password attribute ("PWD=…", "PASSWORD=…",
// letter case ignored, braced or up to ";") replaced by "***"; the rest of
// the text stays as it is, though it holds the password's characters.
std::string maskPasswords(std::string text);

}  // namespace kav::odbc
