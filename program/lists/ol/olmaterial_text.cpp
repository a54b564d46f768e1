#include "program/lists/ol/olmaterial_text.h"

#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"

namespace kav::walllists {

bool readOLMaterialText(int32_t articleId, OLMaterialText& out) {
  program::TableHandle h(program::app().DBServer);
  if (!h.valid()) return false;
  const std::string sql = "SELECT * FROM OLMaterial WHERE ID = " + std::to_string(articleId) + " ORDER by ID";
  if (!h.open(program::app().DialogDatabasePath, sql, true)) return false;
  if (h.recordCount(false) == 0) return false;
  h.moveFirst();
  out.text = h.text("LangtextAusschreibung", true);
  if (out.text.empty()) out.text = h.text("Bezeichnung", true);
  out.unit = h.text("Mengeneinheit", true);
  out.number = h.text("Artikelnummer", true);
  return true;
}

}  // namespace kav::walllists
