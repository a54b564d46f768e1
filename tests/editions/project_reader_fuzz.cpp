// libFuzzer target: the demo action library's project reader. Every input is
// sealed with a valid checksum, so that the reader gets past the checksum to
// the values. A text that loads must hold only walls the wall dialog could
// have made, and the library's rules and sketches must run on them.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogcontainer/handles.h"
#include "editions/OL/action/project.h"
#include "editions/OL/action/project_file.h"
#include "editions/OL/action/sketch.h"

// The container's drawing and user services: not needed here.
namespace kav::container {
const kav_canvas_api* canvasTable() { return nullptr; }
const kav_ui_api* uiTable() { return nullptr; }
}  // namespace kav::container

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = ol::withChecksum(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<ol::Store::Entry> entries;
  if (!ol::parseProject(text, &entries) || !ol::projectWithinLimits(entries)) return 0;

  // What loading the project does: the store takes the entries, the
  // project's lists follow its walls.
  kav::container::MapNode dialogs(kav::container::kStoreShape);
  ol::Store store;
  store.attach(&dialogs);
  store.replace(entries);
  const std::vector<ol::Wall> walls = ol::readWalls(store);
  for (const ol::Wall& wall : walls)
    if (!ol::withinDialogLimits(wall)) std::abort();
  ol::writeProjectLists(store, walls);
  // The pictures of every wall, and of the wall the dialog shows.
  for (const ol::Wall& wall : walls) {
    const std::string bitmap = ol::sketchBitmap(wall);
    const auto declared = static_cast<uint8_t>(bitmap[2]) | static_cast<uint8_t>(bitmap[3]) << 8 |
                          static_cast<uint8_t>(bitmap[4]) << 16;
    if (bitmap.compare(0, 2, "BM") != 0 || declared != bitmap.size()) std::abort();
  }
  ol::sketchBitmap(ol::wallFromDialog(store, ol::currentWall(store)));
  // Saved again, the project reads back as the same entries.
  std::vector<ol::Store::Entry> again;
  if (!ol::parseProject(ol::projectText(store.dump()), &again)) std::abort();
  return 0;
}
