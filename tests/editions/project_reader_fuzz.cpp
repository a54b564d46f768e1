// libFuzzer target: the demo action library's project loader. Every input is
// sealed with a valid checksum, so that the loader gets past the checksum to
// the values, and goes through what "Datei, Öffnen" does with a file's text:
// into a store that holds the demo edition's dialog definitions (read from
// its SQL sources), so that the loader checks every entry against the field
// it goes to. A text that loads must hold only walls the wall dialog could
// have made, the library's rules and sketches must run on them, and the
// project saved again must load again after a restart.

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogcontainer/handles.h"
#include "editions/OL/action/project.h"
#include "editions/OL/action/project_data.h"
#include "editions/OL/action/project_file.h"
#include "editions/OL/action/project_load.h"
#include "editions/OL/action/sketch.h"

// The container's drawing and user services: not needed here.
namespace kav::container {
const kav_canvas_api* canvasTable() { return nullptr; }
const kav_ui_api* uiTable() { return nullptr; }
const kav_progress_api* progressTable() { return nullptr; }
}  // namespace kav::container

namespace {

[[noreturn]] void stop(const std::string& why) {
  std::fprintf(stderr, "project_reader_fuzz: %s\n", why.c_str());
  std::abort();
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) stop("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the program puts into the store at start-up for every element of the
// demo edition's dialogs, in the order it reads them: the element lists and
// each element's type, longest entry, default text and value, and action.
std::vector<ol::Store::Entry> dialogDefinitions() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) stop("no SQLite database");
  for (const char* source : {"schema.sql", "dialog_main.sql", "dialog_modal.sql", "dialog_settings.sql"}) {
    char* error = nullptr;
    if (sqlite3_exec(db, fileText(std::string(KAV_OL_SQL_DIR) + "/" + source).c_str(), nullptr, nullptr, &error) !=
        SQLITE_OK)
      stop(std::string(source) + ": " + (error ? error : "?"));
  }
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT DialogID, ID, ControlType, MaxLength, Caption, Value, Action FROM Dialog "
                         "ORDER BY DialogID, ControlType COLLATE NOCASE, rowid",
                         -1, &rows, nullptr) != SQLITE_OK)
    stop(sqlite3_errmsg(db));
  auto column = [&rows](int c) {
    const unsigned char* text = sqlite3_column_text(rows, c);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
  };
  std::vector<ol::Store::Entry> entries;
  std::string dialog;
  int items = 0;
  auto endDialog = [&] {
    if (!dialog.empty()) entries.push_back({dialog, "0", "ItemAnzahl", {std::to_string(items + 1)}});
  };
  while (sqlite3_step(rows) == SQLITE_ROW) {
    if (column(0) != dialog) {
      endDialog();
      dialog = column(0);
      items = 0;
    }
    const std::string element = column(1);
    entries.push_back({dialog, "0", std::to_string(++items), {element}});
    const char* const names[] = {"ControlType", "MaxLength", "Caption", "Value", "Action"};
    for (int c = 2; c < 7; ++c) entries.push_back({dialog, element, names[c - 2], {column(c)}});
  }
  endDialog();
  sqlite3_finalize(rows);
  sqlite3_close(db);
  if (entries.empty()) stop("no dialog definitions");
  return entries;
}

// A program just started: the dialogs' definitions in the store, the
// project dialogs' defaults taken.
struct StartedProgram {
  kav::container::MapNode dialogs{kav::container::kStoreShape};
  ol::Store store;
  ol::ProjectData projectData;

  StartedProgram() {
    static const std::vector<ol::Store::Entry> definitions = dialogDefinitions();
    store.attach(&dialogs);
    store.replace(definitions);
    projectData.start(store);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = ol::withChecksum(std::string(reinterpret_cast<const char*>(data), size));
  StartedProgram program;
  ol::Store& store = program.store;
  if (!ol::loadProjectText(store, program.projectData, text)) return 0;

  // What the project's lists and pictures make of its walls.
  const std::vector<ol::Wall> walls = ol::readWalls(store);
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
  if (!ol::loadProjectText(restarted.store, restarted.projectData, ol::projectText(store.dump())))
    stop("the project saved again is refused");
  if (ol::readWalls(restarted.store).size() != walls.size()) stop("the project saved again lost walls");
  return 0;
}
