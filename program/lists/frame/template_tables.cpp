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
}  // namespace

int tableIdentifier(int number) { return static_cast<int16_t>(static_cast<int32_t>(number) + 32779); }

Status loadTemplate(textdoc::Editor& doc, const std::string& file, bool keepTableCount) {
  std::vector<int> tables;
  Status loaded = doc.loadRtfFile(resolvePath(nativePath(file)), [keepTableCount, &tables](int number) {
    const int id = tableIdentifier(number);
    if (keepTableCount && id > integerOf(mainText("Tabellenanzahl"))) setMainText("Tabellenanzahl", std::to_string(id));
    tables.push_back(id);
    return id;
  });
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
  return 0;
}

void ListenTabellenNummer(textdoc::Editor& doc) {
  const int last = integerOf(mainText("Tabellenanzahl")) + 10;
  int k = 0;
  for (int t = kFirstTable; t <= last; ++t) {
    if (doc.cellStart(t, 1, 1) < 0) continue;
    if (leadingNumber(doc.cellText(t, 1, 1)) != t) continue;
    program::SetContainerValue(0, program::kMainWindowDialog, k, "TabellenID", std::to_string(t), false);
    doc.setCellText(t, 1, 1, "");
    ++k;
  }
}

}  // namespace kav::walllists
