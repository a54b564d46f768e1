#include "project_file.h"

#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <sstream>

#include "platform/base/atomic_file.h"

namespace ol {
namespace {

constexpr const char* kHeader = "OL-Projekt 1";
constexpr const char* kChecksum = "Pruefsumme ";

std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

bool unescape(const std::string& text, std::string* out) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      *out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': *out += '\\'; break;
      case 't': *out += '\t'; break;
      case 'n': *out += '\n'; break;
      case 'r': *out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

std::string checksum(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// Every CR LF pair becomes LF; a CR of a value is always written as "\r".
std::string withLineFeeds(const std::string& text) {
  if (text.find("\r\n") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') out += text[i];
  return out;
}

bool isNumber(const std::string& text) {
  if (text.empty() || text.size() > 11) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

bool isVolatile(const std::string& name) {
  return name == "WindowHandle" || name == "hWnd" || name == "Handle" || name == "Benutzerordner";
}

bool isProgramsOwn(const Store::Entry& e) {
  if (isVolatile(e.name)) return true;
  if (e.dialog != std::to_string(kMain)) return false;
  for (const char* name : {"HelpFileName", "Version", "EuroKurs", "FieldName", "FieldNameText", "FieldCount"})
    if (e.name == name) return true;
  return false;
}

std::string withChecksum(const std::string& body) { return body + kChecksum + checksum(body) + "\n"; }

std::string projectText(const std::vector<Store::Entry>& entries) {
  std::string body = std::string(kHeader) + "\n";
  for (const Store::Entry& e : entries) {
    if (isVolatile(e.name)) continue;
    body += escape(e.dialog) + "\t" + escape(e.element) + "\t" + escape(e.name) + "\t" +
            std::to_string(e.values.size()) + "\n";
    for (const std::string& v : e.values) body += escape(v) + "\n";
  }
  return withChecksum(body);
}

bool parseProject(const std::string& fileText, std::vector<Store::Entry>* entries) {
  const std::string text = withLineFeeds(fileText);
  const size_t mark = text.rfind(std::string("\n") + kChecksum);
  if (mark == std::string::npos) return false;
  const std::string body = text.substr(0, mark + 1);
  if (text != withChecksum(body)) return false;
  // The store holds texts without zero bytes: a key with one would become
  // another key, and a project saved from it could not be read again.
  if (body.find('\0') != std::string::npos) return false;

  std::istringstream in(body);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return false;
  std::vector<Store::Entry> parsed;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    if (fields.size() != 4 || !isNumber(fields[0]) || !isNumber(fields[1]) || !isNumber(fields[3])) return false;
    Store::Entry e;
    e.dialog = fields[0];
    e.element = fields[1];
    if (!unescape(fields[2], &e.name) || e.name.empty()) return false;
    const long count = std::stol(fields[3]);
    if (count < 0) return false;
    for (long i = 0; i < count; ++i) {
      std::string value;
      if (!std::getline(in, line) || !unescape(line, &value)) return false;
      e.values.push_back(std::move(value));
    }
    parsed.push_back(std::move(e));
  }
  *entries = std::move(parsed);
  return true;
}

bool writeFileAtomically(const std::string& path, const std::string& text, std::string* cause) {
  // Earlier versions saved through "<name>.tmp"; an ended save of theirs
  // left it behind.
  std::error_code ignored;
  std::filesystem::remove(path + ".tmp", ignored);
  const kav::Status written = kav::writeFileAtomically(path, text);
  if (!written && cause) *cause = written.message();
  return written.isOk();
}

bool writeFileReplacing(const std::string& path, const std::string& text, std::string* cause) {
  const kav::Status written = kav::replaceFile(path, text);
  if (!written && cause) *cause = written.message();
  return written.isOk();
}

void removeLeftoversIn(const std::string& folder) { kav::removeStaleTemporariesIn(folder); }

ReadResult readFile(const std::string& path, size_t largest, std::string* text) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size > largest) return ReadResult::TooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::Unreadable;
  // Read in pieces, so that a file that is larger than it said (or has no
  // size, like a device) stops at the limit as well.
  std::string content;
  char piece[65536];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    content.append(piece, static_cast<size_t>(in.gcount()));
    if (content.size() > largest) return ReadResult::TooLarge;
  }
  if (in.bad()) return ReadResult::Unreadable;
  *text = std::move(content);
  return ReadResult::Read;
}

}  // namespace ol
