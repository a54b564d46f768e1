// libFuzzer target: the demo action library's project loader. Every input is
// sealed with a valid checksum, so that the loader gets past the checksum to
// the values, and goes through what "Datei, Öffnen" does with a file's text:
// into a store that holds the demo edition's dialog definitions (read from
// its SQL sources), so that the loader checks every entry against the field
// it goes to. A text that loads must hold only walls the wall dialog could
// have made, must leave every dialog definition as the edition defines it,
// the library's rules and sketches must run on its walls, and the project
// saved again must load again after a restart.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editions/OL/action/project.h"
#include "editions/OL/action/project_file.h"
#include "editions/OL/action/project_load.h"
#include "editions/OL/action/sketch.h"
#include "tests/editions/started_program.h"

namespace {

[[noreturn]] void stop(const std::string& why) {
  std::fprintf(stderr, "project_reader_fuzz: %s\n", why.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kav::editiontest::StartedProgram;
  const std::string text = ol::withChecksum(std::string(reinterpret_cast<const char*>(data), size));
  StartedProgram program;
  ol::Store& store = program.store;
  if (!ol::loadProjectText(store, program.projectData, text)) return 0;

  // The dialogs are defined as in a program that made the same walls (the
  // library enables the overview's buttons by them), whatever the file said.
  const std::vector<ol::Wall> walls = ol::readWalls(store);
  StartedProgram same;
  ol::writeProjectLists(same.store, walls);
  for (const ol::Store::Entry& d : kav::editiontest::dialogDefinitions()) {
    if (d.element == "0" || d.name == "Caption" || d.name == "Value") continue;
    const int32_t dialog = std::stoi(d.dialog), element = std::stoi(d.element);
    if (store.all(dialog, element, d.name) != same.store.all(dialog, element, d.name))
      stop("a file changed the definition " + d.dialog + " " + d.element + " " + d.name);
  }

  // What the project's lists and pictures make of its walls.
  for (const ol::Wall& wall : walls)
    if (!ol::withinDialogLimits(wall)) stop("a loaded wall beyond the dialog's limits");
  ol::writeProjectLists(store, walls);
  for (const ol::Wall& wall : walls) {
    const std::string bitmap = ol::sketchBitmap(wall);
    const auto declared = static_cast<uint8_t>(bitmap[2]) | static_cast<uint8_t>(bitmap[3]) << 8 |
                          static_cast<uint8_t>(bitmap[4]) << 16;
    if (bitmap.compare(0, 2, "BM") != 0 || static_cast<size_t>(declared) != bitmap.size()) stop("a sketch of the wrong size");
  }
  ol::sketchBitmap(ol::wallFromDialog(store, ol::currentWall(store)));

  // Saved again, the project opens after a restart with the same walls.
  StartedProgram restarted;
  if (!ol::loadProjectText(restarted.store, restarted.projectData, ol::projectFileText(store)))
    stop("the project saved again is refused");
  if (ol::readWalls(restarted.store).size() != walls.size()) stop("the project saved again lost walls");
  return 0;
}
