/*
 * Turns data paths with backslashes into native ones, joins them to folders, and finds an existing
 * path whose components match but for letter case. The search walks the path one component at a
 * time, from the root or from the working folder. Each component is kept as written when it exists
 * and is otherwise looked up in its folder's entries. resolvePath falls back to the native text
 * when nothing matches. executableFolder reads the running program's link in /proc.
 */
#include "platform/base/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/base/textcase.h"

namespace kav {

std::string nativePath(std::string_view dataPath) {
  std::string out(dataPath);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string joinPath(std::string_view folder, std::string_view dataPath) {
  std::string a = nativePath(folder);
  std::string b = nativePath(dataPath);
  // An empty folder leaves the data path as it is, leading slash included; otherwise leading
  // slashes are dropped so the result stays inside the folder.
  if (a.empty()) return b;
  while (!b.empty() && b.front() == '/') b.erase(0, 1);
  if (a.back() != '/') a += '/';
  return a + b;
}

bool fileExists(std::string_view path) {
  struct stat st{};
  return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(std::string_view path) {
  struct stat st{};
  return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> findPathIgnoringCase(std::string_view path) {
  std::string native = nativePath(path);
  if (native.empty()) return std::nullopt;
  struct stat st{};
  // A path that already exists as written is returned at once, with no folder scans.
  if (::stat(native.c_str(), &st) == 0) return native;

  std::vector<std::string> parts;
  size_t start = 0;
  bool absolute = native.front() == '/';
  // start moves one past each slash, so empty pieces from doubled or trailing slashes are dropped:
  // "a//b/" splits into "a" and "b".
  while (start <= native.size()) {
    size_t slash = native.find('/', start);
    if (slash == std::string::npos) slash = native.size();
    if (slash > start) parts.push_back(native.substr(start, slash - start));
    start = slash + 1;
  }
  std::string current = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string candidate = current + part;
    std::string dir = current.empty() ? "." : current;
    // lstat rather than stat, so a component that is a dangling symbolic link still counts as
    // present; "." and ".." pass untouched.
    if (part == "." || part == ".." || ::lstat(candidate.c_str(), &st) == 0) {
      current = candidate;
    } else {
      DIR* d = ::opendir(dir.c_str());
      if (!d) return std::nullopt;
      std::string found;
      while (dirent* e = ::readdir(d)) {
        // The first matching entry wins, so when two entries differ only in case, the choice
        // follows readdir's order.
        if (equalsIgnoringCase(e->d_name, part)) {
          found = e->d_name;
          break;
        }
      }
      ::closedir(d);
      if (found.empty()) return std::nullopt;
      current += found;
    }
    if (i + 1 < parts.size()) current += "/";
  }
  if (::stat(current.c_str(), &st) != 0) return std::nullopt;
  // The split dropped a trailing slash, so it is put back when the input had one.
  if (native.back() == '/' && current.back() != '/') current += '/';
  return current;
}

std::string resolvePath(std::string_view path) {
  auto found = findPathIgnoringCase(path);
  return found ? *found : nativePath(path);
}

std::string executableFolder() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // When the link cannot be read, the working folder "./" is given instead; readlink writes no
  // terminating zero, so the length n bounds the text.
  if (n <= 0) return "./";
  std::string exe(buffer, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "./" : exe.substr(0, slash + 1);
}

}  // namespace kav
