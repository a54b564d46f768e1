#include "platform/odbc/connect_string.h"

#include "platform/base/textcase.h"

namespace kav::odbc {

std::string connectStringForDisplay(std::string_view dsn, std::string_view user,
                                    std::string_view password) {
  std::string out = "ODBC;DSN=" + std::string(dsn);
  if (!user.empty()) out += ";UID=" + std::string(user);
  if (!password.empty()) out += ";PWD=***";
  return out;
}

std::string connectAttribute(std::string_view text, std::string_view key) {
  size_t at = 0;
  while (at < text.size()) {
    size_t eq = text.find('=', at);
    if (eq == std::string_view::npos) break;
    std::string_view name = text.substr(at, eq - at);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    size_t valueStart = eq + 1, valueEnd;
    std::string value;
    if (valueStart < text.size() && text[valueStart] == '{') {
      valueEnd = text.find('}', valueStart);
      if (valueEnd == std::string_view::npos) valueEnd = text.size();
      value = std::string(text.substr(valueStart + 1, valueEnd - valueStart - 1));
      valueEnd = text.find(';', valueEnd);
    } else {
      valueEnd = text.find(';', valueStart);
      value = std::string(text.substr(valueStart, valueEnd == std::string_view::npos ? std::string_view::npos
                                                                                     : valueEnd - valueStart));
    }
    if (equalsIgnoringCase(name, key)) return value;
    if (valueEnd == std::string_view::npos) break;
    at = valueEnd + 1;
  }
  return {};
}

std::string maskSecret(std::string text, std::string_view secret) {
  if (secret.empty()) return text;
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
    text.replace(at, secret.size(), "***");
  return text;
}

}  // namespace kav::odbc
