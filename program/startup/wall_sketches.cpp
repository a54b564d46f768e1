/*
 * Tells freshly drawn wall sketches from files left behind. NoteSketchesBeforeDrawing records the
 * stamp of every file in both sketch folders, and it must run before the library draws.
 * DrawnPicture then counts a file only when it is new or its stamp changed.
 */
#include "program/startup/wall_sketches.h"

#include <filesystem>
#include <map>
#include <optional>

#include "platform/base/file_error.h"
#include "platform/base/file_stamp.h"
#include "platform/base/paths.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {
namespace {

namespace fs = std::filesystem;

// Keys are lexically normalized paths, so that a path spelled with "./" still finds its stamp.
std::map<std::string, FileStamp>& before() {
  static std::map<std::string, FileStamp> files;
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
  // Clearing first keeps stamps of an earlier document from hiding this one's sketches.
  before().clear();
  const std::string manufacturer = resolvePath(nativePath(app().ManufacturerFolder + "3ds"));
  for (const std::string& folder : {sketchFolder(), manufacturer}) {
    std::error_code ec;
    // With the error_code form, a missing folder ends its loop quietly and adds no stamps.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (auto stamp = fileStampOf(it->path().string())) before()[it->path().lexically_normal().string()] = *stamp;
    }
  }
}

std::string DrawnPicture(const std::string& path) {
  const std::optional<FileStamp> now = fileStampOf(path);
  if (!now) return "";
  auto old = before().find(fs::path(path).lexically_normal().string());
  // A file that was not noted, or whose stamp changed, counts as drawn.
  return old != before().end() && old->second == *now ? "" : path;
}

std::string PictureFile(const std::string& name) {
  for (const std::string& path : {resolvePath(sketchFolder() + nativePath(name)),
                                  resolvePath(nativePath(app().ManufacturerFolder + "3ds\\" + name))}) {
    if (fileStampOf(path)) return path;
  }
  return "";
}

// Wall 12 looks for <user edition folder>3ds/12.bmp.
std::string DrawnSketch(int32_t wall) { return DrawnPicture(sketchFolder() + std::to_string(wall) + ".bmp"); }

}  // namespace kav::program
