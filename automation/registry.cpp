/*
 * Reads and rewrites the line-based registration file. load() parses a whole file into a Registry
 * whose lookups compare keys ignoring case. add() and removeClsids() work on the file itself: each
 * passes a change to updateLocked(), which locks a sibling ".lock" file, parses the current text,
 * applies the change and renders the lists back whole. Comments and malformed lines therefore do
 * not survive a rewrite.
 */
#include "automation/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/base/atomic_file.h"
#include "platform/base/file_error.h"
#include "platform/base/paths.h"
#include "platform/base/read_file.h"
#include "platform/base/textcase.h"

namespace kav::automation {
namespace {

std::string& overridePath() {
  static std::string path;
  return path;
}

// Keeps the trailing slash so a name can be appended: "/opt/app/kav-servers.reg" gives
// "/opt/app/", and a bare name gives "./".
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// The value is the rest of the line after the blanks that follow the key, so a library path may
// hold spaces; a CR left by CRLF endings is cut first. Lines of another kind, or without a key or
// a value, are skipped, and duplicates are kept in file order.
void parse(const std::string& text, Registry& into, std::vector<Registry::Entry>& progIds,
           std::vector<Registry::Server>& servers) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, key;
    fields >> kind >> key;
    std::string value;
    std::getline(fields >> std::ws, value);
    if (kind == "progid" && !key.empty() && !value.empty()) progIds.push_back({key, value});
    if (kind == "clsid" && !key.empty() && !value.empty()) servers.push_back({key, value});
  }
}

std::string render(const std::vector<Registry::Entry>& progIds, const std::vector<Registry::Server>& servers) {
  std::string out = "# Automation servers of this program folder (written by kavregsvr)\n";
  for (const auto& p : progIds) out += "progid " + p.progId + " " + p.clsid + "\n";
  for (const auto& s : servers) out += "clsid " + s.clsid + " " + s.library + "\n";
  return out;
}

// Runs `change` on the file's entries while holding an exclusive lock, then
// writes them back through a temporary file.
template <typename F>
Status updateLocked(const std::string& path, F change) {
  std::string lockPath = path + ".lock";
  // Opened without waiting, as a pipe under the name would have it wait.
  int lockFd = ::open(lockPath.c_str(), O_CREAT | O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (lockFd < 0) return Status::error("cannot open " + lockPath + ": " + fileErrorText(errno));
  // Refuses a lock name that is no regular file; st starts zeroed so the error has a defined mode
  // when fstat fails.
  if (struct stat st {}; ::fstat(lockFd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(lockFd);
    return Status::error("cannot open " + lockPath + ": " + fileErrorText(notRegularFileError(st.st_mode)));
  }
  ::flock(lockFd, LOCK_EX);
  std::string text;
  // A missing file counts as empty, so the first registration creates it.
  if (Status read = readRegularFile(path, &text); !read && errno != ENOENT) {
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    return Status::error("cannot read " + path + ": " + read.message());
  }
  Registry dummy;
  std::vector<Registry::Entry> progIds;
  std::vector<Registry::Server> servers;
  // Reading under the lock keeps the entries a parallel update wrote before this one got the lock.
  parse(text, dummy, progIds, servers);
  change(progIds, servers);
  Status status = writeFileAtomically(path, render(progIds, servers));
  if (!status) status = Status::error("cannot write " + path + ": " + status.message());
  ::flock(lockFd, LOCK_UN);
  ::close(lockFd);
  return status;
}

}  // namespace

// An empty KAV_REGISTRY counts as unset.
std::string Registry::defaultPath() {
  if (!overridePath().empty()) return overridePath();
  if (const char* env = std::getenv("KAV_REGISTRY"); env && *env) return env;
  return executableFolder() + "kav-servers.reg";
}

void Registry::setDefaultPath(std::string path) { overridePath() = std::move(path); }

// path_ is kept even when reading fails, so a missing file gives an empty registry with an error
// status.
Registry Registry::load(const std::string& path, Status* status) {
  Registry r;
  r.path_ = path;
  std::string text;
  if (!readRegularFile(path, &text)) {
    if (status) *status = Status::error("no registration file " + path);
    return r;
  }
  parse(text, r, r.progIds_, r.servers_);
  if (status) *status = Status::ok();
  return r;
}

// Among duplicate ProgIDs the first in file order wins.
std::optional<std::string> Registry::clsidOf(std::string_view progId) const {
  for (const auto& e : progIds_)
    if (equalsIgnoringCase(e.progId, progId)) return e.clsid;
  return std::nullopt;
}

std::optional<std::string> Registry::libraryOf(std::string_view clsid) const {
  for (const auto& s : servers_) {
    if (!equalsIgnoringCase(s.clsid, clsid)) continue;
    // "srv.so" registered in "/opt/app/kav-servers.reg" resolves to "/opt/app/srv.so"; a relative
    // path that contains a slash comes back unchanged.
    if (s.library.find('/') == std::string::npos) return folderOf(path_) + s.library;
    return s.library;
  }
  return std::nullopt;
}

Status Registry::add(const std::string& path, const std::vector<Entry>& progIds, const Server& server) {
  Server stored = server;
  std::string folder = folderOf(path);
  // A library directly in the file's folder is stored by its bare name: with folder "/opt/app/",
  // "/opt/app/srv.so" becomes "srv.so", but "/opt/app/sub/srv.so" stays whole.
  if (stored.library.rfind(folder, 0) == 0 && stored.library.find('/', folder.size()) == std::string::npos)
    stored.library = stored.library.substr(folder.size());
  return updateLocked(path, [&](std::vector<Entry>& ids, std::vector<Server>& servers) {
    for (const auto& e : progIds) {
      // A ProgID already present in any letter case is replaced and the new entry goes last; the
      // CLSID's server line is replaced the same way.
      std::erase_if(ids, [&](const Entry& x) { return equalsIgnoringCase(x.progId, e.progId); });
      ids.push_back(e);
    }
    std::erase_if(servers, [&](const Server& x) { return equalsIgnoringCase(x.clsid, stored.clsid); });
    servers.push_back(stored);
  });
}

Status Registry::removeClsids(const std::string& path, const std::vector<std::string>& clsids) {
  return updateLocked(path, [&](std::vector<Entry>& ids, std::vector<Server>& servers) {
    for (const auto& c : clsids) {
      std::erase_if(ids, [&](const Entry& x) { return equalsIgnoringCase(x.clsid, c); });
      std::erase_if(servers, [&](const Server& x) { return equalsIgnoringCase(x.clsid, c); });
    }
  });
}

}  // namespace kav::automation
