// libFuzzer target: the demo action library's project loader. Every input is
// sealed with a valid checksum, so that the loader gets past the checksum to
// the values, and goes through what "Datei, Öffnen" does with a file's text:
// into a store that holds the demo edition's dialog definitions (read from
// its SQL sources), so that the loader checks every entry against the field
// it goes to. A text that loads must hold only walls the wall dialog could
// have made, must leave every dialog definition as the edition defines it,
// the library's rules and sketches must run on its walls; saved, it holds
// every entry the text gave the project with the values it gave (a wall of
// an earlier version with the fields it lacked as a new wall has them, a
// number in any spelling of its value, control characters as spaces); and
// the project saved again opens after a restart and saves the same text.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "editions/OL/action/project.h"
#include "editions/OL/action/project_entries.h"
#include "editions/OL/action/project_file.h"
#include "editions/OL/action/project_load.h"
#include "editions/OL/action/sketch.h"
#include "tests/editions/started_program.h"

namespace {

[[noreturn]] void stop(const std::string& why) {
  std::fprintf(stderr, "project_reader_fuzz: %s\n", why.c_str());
  std::abort();
}

using Key = std::tuple<std::string, std::string, std::string>;
using Entries = std::map<Key, std::vector<std::string>>;

// The entries by their keys; an entry given twice would be one value list
// in the project, the other lost.
Entries byKey(const std::vector<ol::Store::Entry>& entries) {
  Entries keyed;
  for (const ol::Store::Entry& e : entries)
    if (!keyed.emplace(Key{e.dialog, e.element, e.name}, e.values).second)
      stop("the entry " + e.dialog + " " + e.element + " " + e.name + " twice");
  return keyed;
}

// The entries a project text gives the project, as the loader takes them
// from the file (keys, first values, kept entries, control characters).
Entries givenEntries(const std::string& text) {
  std::vector<ol::Store::Entry> read;
  if (!ol::parseProject(text, &read)) stop("a text that opened does not parse");
  // The dialogs as a program defines them at its start, which a file never
  // changes.
  static const kav::editiontest::StartedProgram started;
  std::optional<std::vector<ol::Store::Entry>> given = ol::projectEntriesOf(started.store, std::move(read));
  if (!given) stop("a text that opened holds a key twice");
  ol::replaceControlCharacters(started.store, *given);
  return byKey(*given);
}

// The fields of a list entry, each followed by ";" (the last may lack it).
std::vector<std::string> fieldsOf(const std::string& text) {
  std::vector<std::string> fields;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(';', start), text.size());
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// Two fields hold the same value: the same text, or the same number.
bool sameValue(const std::string& given, const std::string& saved) {
  if (given == saved) return true;
  const std::optional<double> a = ol::writtenDecimalOf(given, 2), b = ol::writtenDecimalOf(saved, 2);
  return a && b && *a == *b;
}

// A wall of an earlier version (10 or 13 fields) has the remaining ones as
// a new wall has them: wet room "as the room says", no remark, no date, the
// standard equipment.
const std::vector<std::string> kNewWallFields = {"", "", "", "", "", "", "", "", "", "",
                                                 "2", "", "", "20", "26", "0", "1", "1", "0"};

bool sameEntry(const std::string& given, const std::string& saved, bool wall) {
  std::vector<std::string> a = fieldsOf(given);
  const std::vector<std::string> b = fieldsOf(saved);
  if (wall)
    for (size_t i = a.size(); i < kNewWallFields.size(); ++i) a.push_back(kNewWallFields[i]);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!sameValue(a[i], b[i])) return false;
  return true;
}

// Every entry the text gave is saved with the values it gave.
void expectSavedAsGiven(const Entries& given, const Entries& saved) {
  for (const auto& [key, values] : given) {
    const auto& [dialog, element, name] = key;
    const std::string what = dialog + " " + element + " " + name;
    const auto found = saved.find(key);
    if (found == saved.end()) stop("the save lost the entry " + what);
    const std::vector<std::string>& written = found->second;
    const bool list = dialog == "-2" && (name == ol::kWallsKey || name == "MaterialArtikel");
    if (!list) {
      if (written != values) stop("the save changed the values of " + what);
      continue;
    }
    if (written.size() != values.size()) stop("the save changed the number of entries of " + what);
    for (size_t i = 0; i < values.size(); ++i)
      if (!sameEntry(values[i], written[i], name == ol::kWallsKey))
        stop("the save changed " + what + " entry " + std::to_string(i + 1) + ": \"" + values[i] + "\" became \"" +
             written[i] + "\"");
  }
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

  // Saved, it holds what the text gave; saved again after a restart, it
  // is the same text.
  const std::string saved = ol::projectFileText(store);
  std::vector<ol::Store::Entry> written;
  if (!ol::parseProject(saved, &written)) stop("the save does not parse");
  expectSavedAsGiven(givenEntries(text), byKey(written));
  StartedProgram restarted;
  if (!ol::loadProjectText(restarted.store, restarted.projectData, saved)) stop("the project saved again is refused");
  if (ol::readWalls(restarted.store).size() != walls.size()) stop("the project saved again lost walls");
  if (ol::projectFileText(restarted.store) != saved) stop("the project saved again saves another text");
  return 0;
}
