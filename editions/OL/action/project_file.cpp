#include "project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/base/atomic_file.h"
#include "platform/base/read_file.h"

namespace ol {
namespace {

constexpr const char* kHeader = "OL-Projekt 1";
constexpr const char* kChecksum = "Pruefsumme ";

bool isEscaped(char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; }

size_t escapedSize(std::string_view text) {
  size_t size = text.size();
  for (char c : text) size += isEscaped(c);
  return size;
}

void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

bool unescape(std::string_view text, std::string* out) {
  out->clear();
  out->reserve(text.size());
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

// The file's checksum: FNV-1a over 64 bits (prime 1099511628211), started
// from 1469598103934665603, not from the standard offset basis
// 14695981039346656037. Every project file ever written carries this one;
// kept, a project opens in every version of the program, older ones too, and
// as a check against damage the start value makes no difference.
constexpr uint64_t kChecksumStart = 1469598103934665603ull;

std::string checksum(std::string_view text) {
  uint64_t hash = kChecksumStart;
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

bool isNumber(std::string_view text) {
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

std::string withChecksum(const std::string& body) { return body + kChecksum + checksum(body) + "\n"; }

namespace {

// The checksum line: its mark, 16 hex digits and the line feed.
constexpr size_t kChecksumLineSize = 11 + 16 + 1;

size_t keyLineSize(const Store::Entry& e) {
  return escapedSize(e.dialog) + escapedSize(e.element) + escapedSize(e.name) + std::to_string(e.values.size()).size() +
         4;
}

}  // namespace

size_t projectTextSize(const std::vector<Store::Entry>& entries) {
  size_t size = std::string_view(kHeader).size() + 1 + kChecksumLineSize;
  for (const Store::Entry& e : entries) {
    if (isVolatile(e.name)) continue;
    size += keyLineSize(e);
    for (const std::string& v : e.values) size += escapedSize(v) + 1;
  }
  return size;
}

std::string projectText(const std::vector<Store::Entry>& entries) {
  std::string text;
  text.reserve(projectTextSize(entries));
  text.append(kHeader).append(1, '\n');
  for (const Store::Entry& e : entries) {
    if (isVolatile(e.name)) continue;
    for (const std::string* key : {&e.dialog, &e.element, &e.name}) {
      appendEscaped(text, *key);
      text += '\t';
    }
    text.append(std::to_string(e.values.size())).append(1, '\n');
    for (const std::string& v : e.values) {
      appendEscaped(text, v);
      text += '\n';
    }
  }
  const std::string sum = checksum(text);
  return text.append(kChecksum).append(sum).append(1, '\n');
}

bool parseProject(const std::string& fileText, std::vector<Store::Entry>* entries) {
  std::string withLf;
  std::string_view text = fileText;
  if (fileText.find("\r\n") != std::string::npos) text = withLf = withLineFeeds(fileText);
  const size_t mark = text.rfind(std::string("\n") + kChecksum);
  if (mark == std::string::npos) return false;
  const std::string_view body = text.substr(0, mark + 1);
  if (text.substr(mark + 1) != kChecksum + checksum(body) + "\n") return false;
  // The store holds texts without zero bytes: a key with one would become
  // another key, and a project saved from it could not be read again.
  if (body.find('\0') != std::string::npos) return false;

  // The body's lines, each ended by its line feed.
  size_t at = 0;
  auto nextLine = [&](std::string_view* line) {
    if (at >= body.size()) return false;
    const size_t end = body.find('\n', at);
    *line = body.substr(at, end - at);
    at = end + 1;
    return true;
  };
  std::string_view line;
  if (!nextLine(&line) || line != kHeader) return false;
  std::vector<Store::Entry> parsed;
  while (nextLine(&line)) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    if (fields.size() != 4 || !isNumber(fields[0]) || !isNumber(fields[1]) || !isNumber(fields[3])) return false;
    Store::Entry e;
    e.dialog = fields[0];
    e.element = fields[1];
    if (!unescape(fields[2], &e.name) || e.name.empty()) return false;
    const long count = std::stol(std::string(fields[3]));
    if (count < 0) return false;
    for (long i = 0; i < count; ++i) {
      std::string value;
      if (!nextLine(&line) || !unescape(line, &value)) return false;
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

std::string sizeLimitText(size_t size, FileSize which) {
  // In megabytes of 1024 x 1024 bytes, to the tenth above: a file past the
  // limit never reads as the limit.
  constexpr size_t kMegabyte = 1024 * 1024;
  const size_t tenths = (size * 10 + kMegabyte - 1) / kMegabyte;
  const std::string megabytes = std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
  return std::string(which == FileSize::Is ? "Die Datei ist " : "Die Projektdatei wäre ") + megabytes +
         " MB groß; Projektdateien lassen sich bis " + std::to_string(kLargestProjectFile / kMegabyte) + " MB öffnen.";
}

ReadResult readFile(const std::string& path, size_t largest, std::string* text, size_t* size) {
  // Only a regular file is read: a pipe would hold the program until some
  // other program wrote to it, a device might never end.
  const int fd = kav::openRegularFile(path, O_RDONLY);
  if (fd < 0) return ReadResult::Unreadable;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > largest) {
    ::close(fd);
    if (size) *size = static_cast<size_t>(st.st_size);
    return ReadResult::TooLarge;
  }
  // Read in pieces, so that a file that grows while it is read stops at the
  // limit as well.
  std::string content;
  char piece[65536];
  ReadResult result = ReadResult::Read;
  while (true) {
    const ssize_t n = ::read(fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) result = ReadResult::Unreadable;
      break;
    }
    content.append(piece, static_cast<size_t>(n));
    if (content.size() > largest) {
      if (size) *size = content.size();
      result = ReadResult::TooLarge;
      break;
    }
  }
  ::close(fd);
  if (result == ReadResult::Read) *text = std::move(content);
  return result;
}

}  // namespace ol
