#include "project_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <sstream>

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

namespace {

// Why a file could not be written, as the user reads it.
std::string causeOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "Keine Schreibberechtigung für diesen Ordner.";
    case ENOENT:
    case ENOTDIR: return "Der Ordner existiert nicht.";
    case ENOSPC:
    case EDQUOT: return "Der Datenträger ist voll.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case EISDIR: return "Unter diesem Namen gibt es einen Ordner.";
    case EFBIG: return "Die Datei ist zu groß für den Datenträger.";
    case EIO: return "Der Datenträger meldet einen Schreibfehler.";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang.";
    default: return "Die Datei konnte nicht geschrieben werden (Fehler " + std::to_string(error) + ").";
  }
}

constexpr const char* kTempMark = ".tmp-";

// The process that writes the temporary file `name` ("<target>.tmp-<process>-<n>"),
// the target's name being `target` or any when `target` is empty; 0 when
// `name` is no such file.
long writerOf(const std::string& name, const std::string& target) {
  const size_t mark = target.empty() ? name.rfind(kTempMark) : target.size();
  if (mark == std::string::npos || mark == 0 || name.size() < mark + std::strlen(kTempMark) ||
      name.compare(mark, std::strlen(kTempMark), kTempMark) != 0)
    return 0;
  if (!target.empty() && name.compare(0, mark, target) != 0) return 0;
  const char* digits = name.c_str() + mark + std::strlen(kTempMark);
  char* end = nullptr;
  const long process = std::strtol(digits, &end, 10);
  if (end == digits || *end != '-') return 0;
  return process > 0 ? process : 0;
}

// Temporary files in `folder` of earlier saves of `target` (of any file
// when it is empty) that no running program writes any more (its process
// has ended).
void removeLeftovers(const std::filesystem::path& folder, const std::string& target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const long process = writerOf(it->path().filename().string(), target);
    if (process == 0 || process == ::getpid() || ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM)
      continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

// Those of earlier saves of `path`, and the single "<name>.tmp" of older
// versions.
void removeLeftovers(const std::string& path) {
  const std::filesystem::path target(path);
  std::error_code ec;
  std::filesystem::remove(path + ".tmp", ec);
  removeLeftovers(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."),
                  target.filename().string());
}

// Makes a new temporary file beside `path`; -1 with errno on failure.
int createTemporary(const std::string& path, std::string* temp) {
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp = path + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename is on the disk once the folder is.
void syncFolder(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

namespace {

// Writes `text` to a new temporary file beside `path` and renames it over
// `path`; with `durable` the file and the rename are on the disk before it
// returns.
bool replaceFile(const std::string& path, const std::string& text, bool durable, std::string* cause) {
  std::string temp;
  auto fail = [&](int error) {
    if (cause) *cause = causeOf(error);
    if (!temp.empty()) ::unlink(temp.c_str());
    return false;
  };
  errno = 0;
  const int fd = createTemporary(path, &temp);
  if (fd < 0) {
    const int error = errno;
    temp.clear();
    return fail(error);
  }
  bool written = writeAll(fd, text) && (!durable || ::fsync(fd) == 0);
  int error = errno;
  if (::close(fd) != 0 && written) written = false, error = errno;
  if (!written) return fail(error ? error : EIO);
  if (std::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  if (durable) syncFolder(path);
  return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& text, std::string* cause) {
  removeLeftovers(path);
  return replaceFile(path, text, true, cause);
}

bool writeFileReplacing(const std::string& path, const std::string& text, std::string* cause) {
  return replaceFile(path, text, false, cause);
}

void removeLeftoversIn(const std::string& folder) { removeLeftovers(folder, ""); }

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
