#pragma once
// The registration file: which library serves a ProgID. It stands where the
// Windows registry would, one file per program folder:
//
//   progid <ProgID> <CLSID>
//   clsid <CLSID> <library path>
//
// A library path without "/" is relative to the file's folder. ProgIDs match
// without regard to letter case; CLSIDs are compared ignoring case too.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/exports.h"
#include "platform/base/status.h"

KAV_EXPORTS_BEGIN
namespace kav::automation {

class Registry {
 public:
  struct Entry {
    std::string progId;
    std::string clsid;
  };
  struct Server {
    std::string clsid;
    std::string library;
  };

  // KAV_REGISTRY when set, else "kav-servers.reg" beside the executable,
  // unless a test chose another with setDefaultPath.
  static std::string defaultPath();
  static void setDefaultPath(std::string path);  // "" restores the rule above

  // Reads `path`; a missing file is an empty registry.
  static Registry load(const std::string& path, Status* status = nullptr);

  std::optional<std::string> clsidOf(std::string_view progId) const;
  // The absolute library path registered for a CLSID.
  std::optional<std::string> libraryOf(std::string_view clsid) const;

  const std::string& path() const { return path_; }
  const std::vector<Entry>& progIds() const { return progIds_; }
  const std::vector<Server>& servers() const { return servers_; }

  // Read-modify-write under an exclusive lock of the file, so parallel
  // registrations do not lose each other's entries.
  static Status add(const std::string& path, const std::vector<Entry>& progIds, const Server& server);
  static Status removeClsids(const std::string& path, const std::vector<std::string>& clsids);

 private:
  std::string path_;
  std::vector<Entry> progIds_;
  std::vector<Server> servers_;
};

}  // namespace kav::automation
KAV_EXPORTS_END
