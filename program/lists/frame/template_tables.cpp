/*
 * Loads RTF templates into the editor, giving each table it creates an identifier and keeping the
 * highest one handed out in the main text "Tabellenanzahl". For each table of the last loaded
 * template it records how many rows follow the first. ListenTabellenNummer then looks for tables
 * whose first cell holds their own identifier, registers them as "TabellenID" container entries
 * and clears that marker; markListTables turns finding none into an error saying why. Tables can
 * only be marked after a template is loaded.
 */
#include "program/lists/frame/template_tables.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/base/paths.h"
#include "platform/textdoc/document.h"
#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {

namespace {
constexpr int kFirstTable = 11;
constexpr const char* kNoListTable = "Sie enthält keine Tabelle für die Liste.";
}  // namespace

// The sum is narrowed to 16 bits, so e.g. -32768 gives 11 and 0 gives -32757.
int tableIdentifier(int number) { return static_cast<int16_t>(static_cast<int32_t>(number) + 32779); }

Status loadWholeTemplate(textdoc::Editor& doc, const std::string& path, const textdoc::TableCreated& onTable) {
  std::string text;
  if (Status read = textdoc::Editor::readRtfFile(path, &text); !read) return read;
  // A text ending inside an open group is refused before any parsing.
  if (textdoc::rtfEndsInsideGroup(text))
    return Status::error("Sie bricht mitten im Text ab (eine Gruppe wird nicht geschlossen).");
  return doc.loadRtfText(text, onTable);
}

Status loadTemplate(textdoc::Editor& doc, const std::string& file, bool keepTableCount) {
  std::vector<int> tables;
  Status loaded = loadWholeTemplate(doc, resolvePath(nativePath(file)), [keepTableCount, &tables](int number) {
    const int id = tableIdentifier(number);
    // The stored count is only raised, never lowered, so it stays the highest identifier handed
    // out.
    if (keepTableCount && id > integerOf(mainText("Tabellenanzahl"))) setMainText("Tabellenanzahl", std::to_string(id));
    tables.push_back(id);
    return id;
  });
  // The file is recorded and the old counts cleared even when loading fails, so no row counts of
  // an earlier template remain.
  listState().TemplateFile = file;
  std::vector<std::pair<int, int>>& below = listState().TemplateRowsBelow;
  below.clear();
  if (!loaded) return loaded;
  for (int id : tables) {
    if (const textdoc::Table* t = std::as_const(doc).document().findTable(id))
      below.emplace_back(id, std::max(0, static_cast<int>(t->rows.size()) - 1));
  }
  return loaded;
}

int templateRowsBelow(int table) {
  for (const auto& [id, rows] : listState().TemplateRowsBelow)
    if (id == table) return rows;
  // A table that is not in the last loaded template has no rows below.
  return 0;
}

int ListenTabellenNummer(textdoc::Editor& doc) {
  // Identifiers from 11 up to the stored count plus 10 are scanned, e.g. a count of 14 scans
  // tables 11 to 24.
  const int last = integerOf(mainText("Tabellenanzahl")) + 10;
  int k = 0;
  for (int t = kFirstTable; t <= last; ++t) {
    if (doc.cellStart(t, 1, 1) < 0) continue;
    // A table is a list table only when its first cell starts with its own identifier, e.g. "12"
    // in table 12; k numbers the marked tables from 0.
    if (leadingNumber(doc.cellText(t, 1, 1)) != t) continue;
    program::SetContainerValue(0, program::kMainWindowDialog, k, "TabellenID", std::to_string(t), false);
    doc.setCellText(t, 1, 1, "");
    ++k;
  }
  return k;
}

Status holdsListTable(const textdoc::Editor& doc, int table) {
  return doc.cellStart(table, 1, 1) >= 0 ? Status::ok() : Status::error(kNoListTable);
}

Status markListTables(textdoc::Editor& doc) {
  if (ListenTabellenNummer(doc) > 0) return Status::ok();
  // With no table 11 at all the template has no list table; otherwise its tables merely lack their
  // markers.
  if (std::as_const(doc).document().findTable(kFirstTable) == nullptr)
    return Status::error(kNoListTable);
  return Status::error("Keine ihrer Tabellen trägt in der ersten Zelle ihre Kennung (" + std::to_string(kFirstTable) +
                       " für die erste Tabelle, " + std::to_string(kFirstTable + 1) + " für die zweite usw.).");
}

}  // namespace kav::walllists
