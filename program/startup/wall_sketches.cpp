#include "program/startup/wall_sketches.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "platform/base/file_error.h"
#include "platform/base/paths.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {
namespace {

namespace fs = std::filesystem;

// What tells one file from another that took its name: a replaced file
// (written beside and renamed) is a new file.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t seconds = 0, nanoseconds = 0;
  off_t size = 0;
  bool operator==(const Stamp&) const = default;
};

bool stampOf(const std::string& path, Stamp* stamp) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return false;
  *stamp = Stamp{s.st_dev, s.st_ino, s.st_mtim.tv_sec, s.st_mtim.tv_nsec, s.st_size};
  return true;
}

std::map<std::string, Stamp>& before() {
  static std::map<std::string, Stamp> files;
  return files;
}

std::string sketchFolder() { return userEditionFolder() + "3ds/"; }

}  // namespace

std::string userEditionFolder() {
  const std::string edition = app().ManufacturerID.empty() ? "kavPlanora" : app().ManufacturerID;
  return userDataFolder() + edition + "/";
}

void PublishUserFolder() {
  if (app().DialogContainer.isNothing()) return;
  SetContainerValue(0, kMainWindowDialog, 0, "Benutzerordner", userEditionFolder(), false);
}

void NoteSketchesBeforeDrawing() {
  PublishUserFolder();
  before().clear();
  const std::string manufacturer = resolvePath(nativePath(app().ManufacturerFolder + "3ds"));
  for (const std::string& folder : {sketchFolder(), manufacturer}) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      Stamp stamp;
      if (stampOf(it->path().string(), &stamp)) before()[it->path().lexically_normal().string()] = stamp;
    }
  }
}

std::string DrawnPicture(const std::string& path) {
  Stamp now;
  if (!stampOf(path, &now)) return "";
  auto old = before().find(fs::path(path).lexically_normal().string());
  return old != before().end() && old->second == now ? "" : path;
}

std::string PictureFile(const std::string& name) {
  for (const std::string& path : {resolvePath(sketchFolder() + nativePath(name)),
                                  resolvePath(nativePath(app().ManufacturerFolder + "3ds\\" + name))}) {
    Stamp stamp;
    if (stampOf(path, &stamp)) return path;
  }
  return "";
}

std::string DrawnSketch(int32_t wall) { return DrawnPicture(sketchFolder() + std::to_string(wall) + ".bmp"); }

}  // namespace kav::program
