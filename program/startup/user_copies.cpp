#include "program/startup/user_copies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/base/atomic_file.h"
#include "platform/base/file_error.h"
#include "platform/base/paths.h"
#include "platform/base/read_file.h"
#include "platform/dao/database_files.h"
#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"

namespace kav::program {
namespace {

namespace fs = std::filesystem;

// The databases whose failed write-back the user has been told of.
std::set<std::string>& told() {
  static std::set<std::string> databases;
  return databases;
}


bool modified(const std::string& path, struct timespec* at) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0) return false;
  *at = s.st_mtim;
  return true;
}

bool notOlder(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

// Makes the user's copy of `from`; the cause in words when that fails.
bool makeCopy(const std::string& from, const std::string& copy, std::string* cause) {
  if (!makeFolders(fs::path(copy).parent_path().string(), cause)) return false;
  // Copied by our own loop: the system's copy reports a full disk as a
  // read or write fault on some file systems.
  Status copied = copyFileAtomically(from, copy);
  if (!copied) *cause = copied.message();
  return copied.isOk();
}

enum class Kept { InUsersCopy, ForThisRun, Nowhere };

void tell(const std::string& database, const std::string& cause, Kept kept, const std::string& copy) {
  if (!told().insert(database).second) return;
  ui::MessageRequest box;
  box.title = app().MessageBoxTitle;
  box.icon = ui::Icon::Warning;
  box.text = "Die Einstellungen konnten nicht in der Datenbank\n" + database + "\ngespeichert werden.\n" + cause;
  switch (kept) {
    case Kept::InUsersCopy: box.text += "\n\nSie werden ab jetzt in Ihrem Benutzerordner gespeichert:\n" + copy; break;
    case Kept::ForThisRun: box.text += "\n\nSie gelten nur, bis das Programm beendet wird."; break;
    case Kept::Nowhere: box.text += "\n\nDie eingegebenen Werte gehen verloren."; break;
  }
  ui::hostUi().messageBox(box);
}

// A folder for the copies that hold only while the program runs; it goes
// when the program ends.
struct SessionFolder {
  std::string path;
  SessionFolder() {
    std::error_code ec;
    path = (fs::temp_directory_path(ec) / ("kavPlanora-" + std::to_string(::getpid()))).string() + "/";
  }
  ~SessionFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

SessionFolder& sessionFolder() {
  static SessionFolder folder;
  return folder;
}

}  // namespace

std::string userCopyOf(const std::string& installed) {
  const std::string edition = app().ManufacturerID.empty() ? "kavPlanora" : app().ManufacturerID;
  return userDataFolder() + edition + "/" + fs::path(nativePath(installed)).filename().string();
}

std::string databaseToRead(const std::string& installed) {
  const std::string copy = userCopyOf(installed);
  struct timespec copied {}, original {};
  if (!modified(copy, &copied)) return installed;
  if (modified(resolvePath(nativePath(installed)), &original) && !notOlder(copied, original)) return installed;
  return copy;
}

bool writeBack(std::string* database, const std::function<bool(const std::string&)>& write) {
  if (write(*database)) return true;
  const std::string failed = resolvePath(nativePath(*database));
  std::string cause = dao::databaseWriteProblem(failed);
  const std::string copy = userCopyOf(*database);
  const std::string session = sessionFolder().path + fs::path(failed).filename().string();
  if (failed == session) {
    tell(failed, cause, Kept::Nowhere, "");
    return false;
  }
  // A name without a regular file under it holds nothing to copy.
  if (failed != copy && isRegularFile(failed)) {
    std::string copyCause;
    if (makeCopy(failed, copy, &copyCause)) {
      *database = copy;
      if (write(copy)) {
        tell(failed, cause, Kept::InUsersCopy, copy);
        return true;
      }
      copyCause = dao::databaseWriteProblem(copy);
    }
    cause += "\nAuch im Benutzerordner konnten sie nicht gespeichert werden:\n" + copy + "\n" + copyCause;
  }
  // No folder of the user takes them: they hold for this run of the program.
  std::string ignored;
  if (makeCopy(resolvePath(nativePath(*database)), session, &ignored) && write(session)) {
    *database = session;
    tell(failed, cause, Kept::ForThisRun, "");
  } else {
    tell(failed, cause, Kept::Nowhere, "");
  }
  return false;
}

void forgetWriteBackMessages() { told().clear(); }

}  // namespace kav::program
