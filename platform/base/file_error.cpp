/*
 * Turns system error numbers into German messages for the user and answers whether a named file
 * can be written. writeProblem first checks the target through findWriteTarget. It then probes an
 * existing file by opening it for appending, and after that makes, writes, syncs and removes a
 * scratch file in the folder. Every failure is worded by fileErrorText. The file also gives the
 * user's data folder and creates folders, reporting causes in the same words.
 */
#include "platform/base/file_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/base/read_file.h"
#include "platform/base/write_target.h"

namespace kav {

std::string fileErrorText(int error) {
  switch (error) {
    case 0: return "Unbekannter Fehler beim Schreiben.";
    case EACCES:
    case EPERM: return "Keine Schreibberechtigung für diesen Ordner oder diese Datei.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case ENOSPC:
    case EDQUOT: return "Der Datenträger ist voll.";
    case EFBIG: return "Die Datei ist zu groß für den Datenträger.";
    case ENOENT:
    case ENOTDIR: return "Der Ordner existiert nicht.";
    case EISDIR: return "Unter diesem Namen gibt es keine gewöhnliche Datei, sondern einen Ordner.";
    case ENXIO:
      return "Unter diesem Namen gibt es keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder einen Socket.";
    case EEXIST: return "Die Datei gibt es schon.";
    case EBUSY:
    case ETXTBSY: return "Die Datei wird von einem anderen Programm benutzt.";
    case EMFILE:
    case ENFILE: return "Es sind zu viele Dateien geöffnet.";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang.";
    case ELOOP: return "Die Verknüpfungen unter diesem Namen verweisen im Kreis aufeinander.";
    case EIO: return "Der Datenträger meldet einen Lese- oder Schreibfehler.";
    case ENOMEM: return "Der Arbeitsspeicher reicht nicht aus.";
    default: return "Die Datei konnte nicht geschrieben werden (Fehler " + std::to_string(error) + ").";
  }
}

std::string writeProblem(const std::string& name) {
  // What is under the name is looked at first: the open of a pipe for
  // writing waits for a reader, and that of a device may act.
  WriteTarget target;
  if (Status found = findWriteTarget(name, &target); !found) return found.message();
  const std::string& file = target.path;
  if (target.exists) {
    // A pipe put under the name after the look is refused without waiting.
    const int fd = openRegularFile(file, O_WRONLY | O_APPEND);
    if (fd < 0) return fileErrorText(errno);
    ::close(fd);
  }
  const std::string folder = std::filesystem::path(file).parent_path().string();
  // The process id in the name keeps the probes of different processes apart. O_EXCL with
  // O_NOFOLLOW refuses any existing name or link there instead of writing through it.
  const std::string scratch = (folder.empty() ? std::string(".") : folder) + "/.kav-probe-" + std::to_string(getpid());
  const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fileErrorText(errno);
  // One block proves the space a database needs to note a change.
  const char block[4096] = {};
  const bool written = ::write(fd, block, sizeof block) == static_cast<ssize_t>(sizeof block) && ::fsync(fd) == 0;
  // errno is saved before close and unlink, which may overwrite it.
  const int error = errno;
  ::close(fd);
  ::unlink(scratch.c_str());
  // An empty string means both probes succeeded.
  return written ? "" : fileErrorText(error);
}

std::string userDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // XDG_DATA_HOME counts only when it is absolute; an empty or relative value falls back to HOME.
  // For example, with HOME=/home/a the result is /home/a/.local/share/kavPlanora/, and with
  // neither variable set it is /tmp/.local/share/kavPlanora/.
  if (data && *data == '/') return std::string(data) + "/kavPlanora/";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/kavPlanora/";
}

bool makeFolders(const std::string& folder, std::string* cause) {
  std::error_code ec;
  // The error_code overload does not throw, and a folder that already exists sets no error, so the
  // call succeeds.
  std::filesystem::create_directories(folder, ec);
  if (!ec) return true;
  if (cause) *cause = fileErrorText(ec.value());
  return false;
}

}  // namespace kav
