/*
 * Builds the dialog definitions the program writes at start-up by running the edition's SQL
 * sources in an in-memory SQLite database and turning each Dialog row into store entries, then
 * gives StartedProgram a store filled from them. readDefinitions runs once, through the static in
 * dialogDefinitions, and ends the process on any failure rather than returning partial
 * definitions. The constructor attaches the map node to the store before filling it and starts the
 * project data last, on the filled store.
 */
#include "tests/editions/started_program.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// The container's drawing and user services: not needed here.
namespace kav::container {
// These service tables are null, so code here that asks the container for drawing, user
// interaction or progress gets no table.
const kav_canvas_api* canvasTable() { return nullptr; }
const kav_ui_api* uiTable() { return nullptr; }
const kav_progress_api* progressTable() { return nullptr; }
}  // namespace kav::container

namespace kav::editiontest {
namespace {

// Every failure while reading the definitions ends the whole process, so no test runs on
// incomplete definitions.
[[noreturn]] void stop(const std::string& why) {
  std::fprintf(stderr, "started program: %s\n", why.c_str());
  std::abort();
}

std::string sourceText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) stop("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The element keys and the table columns they come from.
const std::pair<const char*, const char*> kKeys[] = {
    {"ControlType", "ControlType"}, {"Left", "\"Left\""},       {"Top", "Top"},
    {"Width", "Width"},             {"Height", "Height"},       {"Caption", "Caption"},
    {"Value", "Value"},             {"Active", "Active"},       {"IsVisible", "IsVisible"},
    {"MaxLength", "MaxLength"},     {"Action", "Action"},       {"ButtonBitmap", "ButtonBmp"},
    {"ButtonCancel", "ButtonCancel"}, {"ButtonDefault", "ButtonDefault"}, {"CaptionEdit", "CaptionEdit"},
};

std::vector<ol::Store::Entry> readDefinitions() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) stop("no SQLite database");
  // The schema runs first so that the three dialog scripts find their tables.
  for (const char* source : {"schema.sql", "dialog_main.sql", "dialog_modal.sql", "dialog_settings.sql"}) {
    char* error = nullptr;
    if (sqlite3_exec(db, sourceText(std::string(KAV_OL_SQL_DIR) + "/" + source).c_str(), nullptr, nullptr, &error) !=
        SQLITE_OK)
      stop(std::string(source) + ": " + (error ? error : "?"));
  }
  std::string columns = "DialogID, ID";
  // Result columns are DialogID, ID, then one per kKeys entry, so key k is read from column 2 plus
  // its index; Left is quoted because LEFT is an SQL keyword.
  for (const auto& [key, column] : kKeys) columns += std::string(", ") + column;
  sqlite3_stmt* rows = nullptr;
  // Rows come in the program's reading order: by dialog, then ControlType without regard to case,
  // then insertion order by rowid.
  if (sqlite3_prepare_v2(db,
                         ("SELECT " + columns + " FROM Dialog ORDER BY DialogID, ControlType COLLATE NOCASE, rowid").c_str(),
                         -1, &rows, nullptr) != SQLITE_OK)
    stop(sqlite3_errmsg(db));
  auto column = [&rows](int c) {
    const unsigned char* text = sqlite3_column_text(rows, c);
    // A NULL column yields an empty string rather than a null pointer.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
  };
  std::vector<ol::Store::Entry> entries;
  std::string dialog;
  int items = 0;
  auto endDialog = [&] {
    // The count stored under ItemAnzahl is the number of elements plus one: a dialog with 3
    // elements gets "4".
    if (!dialog.empty()) entries.push_back({dialog, "0", "ItemAnzahl", {std::to_string(items + 1)}});
  };
  while (sqlite3_step(rows) == SQLITE_ROW) {
    if (column(0) != dialog) {
      endDialog();
      dialog = column(0);
      items = 0;
    }
    const std::string element = column(1);
    // Each element gets a numbered entry in the dialog's list under element "0", starting at 1,
    // then one entry per key under its own element ID.
    entries.push_back({dialog, "0", std::to_string(++items), {element}});
    int c = 2;
    for (const auto& [key, name] : kKeys) entries.push_back({dialog, element, key, {column(c++)}});
  }
  // The last dialog has no following row to close it, so it is closed here.
  endDialog();
  sqlite3_finalize(rows);
  sqlite3_close(db);
  if (entries.empty()) stop("no dialog definitions");
  return entries;
}

}  // namespace

const std::vector<ol::Store::Entry>& dialogDefinitions() {
  // The function-local static is initialised once, on the first call, and the same vector is
  // returned thereafter.
  static const std::vector<ol::Store::Entry> definitions = readDefinitions();
  return definitions;
}

StartedProgram::StartedProgram() {
  // The node is attached before replace so that the definitions are written into it.
  store.attach(&dialogs);
  store.replace(dialogDefinitions());
  projectData.start(store);
}

}  // namespace kav::editiontest
