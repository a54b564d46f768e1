#include "program/lists/frame/list_text.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"

namespace kav::walllists {

namespace {
constexpr const char* kCrLf = "\r\n";
constexpr std::size_t kMaxText = 32767;

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
}  // namespace

std::string AddCRLF(std::string& text) {
  // The limit counts characters, not the bytes that encode them.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (continuesCharacter(text[i])) continue;
    if (++characters > kMaxText) {
      text.resize(i);
      break;
    }
  }
  if (!text.empty() && text.front() == '~') text = kCrLf + text.substr(1);
  if (!text.empty() && text.back() == '~') text = text.substr(0, text.size() - 1) + kCrLf;
  if (text.size() <= 2) return text;
  std::string result;
  std::size_t from = 0;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] != '~') continue;
    result += text.substr(from, i - from) + kCrLf;
    from = i + 1;
  }
  result += text.substr(from);
  return result;
}

std::vector<std::string> closedFields(const std::string& entry) {
  std::vector<std::string> fields;
  // Room for a last field without its ";" too (entryFields).
  fields.reserve(static_cast<std::size_t>(std::count(entry.begin(), entry.end(), ';')) + 1);
  std::size_t from = 0;
  for (std::size_t semi = entry.find(';'); semi != std::string::npos; semi = entry.find(';', from)) {
    fields.push_back(entry.substr(from, semi - from));
    from = semi + 1;
  }
  return fields;
}

std::vector<std::string> entryFields(const std::string& entry) {
  std::vector<std::string> fields = closedFields(entry);
  const std::size_t semi = entry.rfind(';');
  const std::size_t rest = semi == std::string::npos ? 0 : semi + 1;
  if (rest < entry.size()) fields.push_back(entry.substr(rest));
  return fields;
}

std::string leadingNumberText(std::string_view raw) {
  std::string text;
  for (char c : raw) {
    if (c != ' ' && c != '\t' && c != '\n') text += c;
  }
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool point = false;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '.' && !point))) {
    if (text[i] == '.') point = true;
    ++i;
  }
  text.resize(i);
  return text;
}

double leadingNumber(const std::string& raw) { return Val(leadingNumberText(raw)); }

int32_t integerOf(const std::string& text) { return toInt32(leadingNumber(text)).value_or(0); }

int32_t wholeQuantity(const std::string& field) { return integerOf(field); }

double decimalQuantity(const std::string& field) {
  std::string t = field;
  std::replace(t.begin(), t.end(), ',', '.');
  return leadingNumber(t);
}

bool optionSet(const std::string& value) { return value == "-1" || value == "1"; }

std::string Positionsnummer(int32_t n) {
  std::string digits = std::to_string(n);
  if (n <= 9) return "00" + digits;
  if (n <= 99) return "0" + digits;
  std::string s = "0" + digits;
  return s.substr(s.size() - 3);
}

}  // namespace kav::walllists
