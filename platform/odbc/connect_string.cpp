/*
 * Builds and reads ODBC connection strings as sequences of name=value pairs separated by ";",
 * where a value in braces may hold ";". A display form is assembled from its parts, a single
 * attribute is looked up by name, and password values are overwritten in arbitrary text such as
 * driver messages.
 */
#include "platform/odbc/connect_string.h"

#include <algorithm>
#include <cctype>

#include "platform/base/textcase.h"

namespace kav::odbc {

std::string connectStringForDisplay(std::string_view dsn, std::string_view user,
                                    std::string_view password) {
  std::string out = "ODBC;DSN=" + std::string(dsn);
  if (!user.empty()) out += ";UID=" + std::string(user);
  // Only whether a password exists shows; its length and characters never do.
  if (!password.empty()) out += ";PWD=***";
  return out;
}

// Walks the pairs from left to right and returns the first whose name matches; the empty result is
// the same for a missing attribute and an empty value.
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
      // After a braced value the walk resumes at the ";" following the "}", so "PWD={a;b};UID=u"
      // yields "a;b" for PWD and still finds UID.
      valueEnd = text.find(';', valueEnd);
    } else {
      valueEnd = text.find(';', valueStart);
      value = std::string(text.substr(valueStart, valueEnd == std::string_view::npos ? std::string_view::npos
                                                                                     : valueEnd - valueStart));
    }
    if (equalsIgnoringCase(name, key)) return value;
    // The last pair needs no closing ";".
    if (valueEnd == std::string_view::npos) break;
    at = valueEnd + 1;
  }
  return {};
}

std::string maskPasswords(std::string text) {
  for (size_t at = 0; at < text.size(); ++at) {
    // A name only starts after a character that is no letter or digit, so "XPWD=" is left alone
    // while ";PWD=" and " PWD=" are masked.
    const bool startsName = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
    size_t value = 0;
    for (std::string_view key : {"PWD=", "PASSWORD="})
      if (startsName && equalsIgnoringCase(std::string_view(text).substr(at, key.size()), key)) value = at + key.size();
    if (value == 0) continue;
    // A braced value ends at the "}" that no second "}" doubles, else at ";".
    size_t end = value;
    if (end < text.size() && text[end] == '{') {
      for (++end; end < text.size(); ++end) {
        if (text[end] != '}') continue;
        if (end + 1 < text.size() && text[end + 1] == '}') ++end;
        else break;
      }
      // With no closing "}" the end runs to the text's end and the rest of the text is masked;
      // "{a}}b};X" masks "{a}}b}", the doubled "}}" being part of the value.
      end = std::min(end + 1, text.size());
    } else {
      end = std::min(text.find(';', end), text.size());
    }
    text.replace(value, end - value, "***");
    // The loop's increment then puts the scan just past the "***", so the replacement is never
    // rescanned.
    at = value + 2;
  }
  return text;
}

}  // namespace kav::odbc
