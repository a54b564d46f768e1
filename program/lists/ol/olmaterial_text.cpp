#include "program/lists/ol/olmaterial_text.h"

#include "program/startup/app_state.h"
#include "program/lists/frame/first_row.h"

namespace kav::walllists {

bool readOLMaterialText(int32_t articleId, OLMaterialText& out) {
  const std::string sql = "SELECT * FROM OLMaterial WHERE ID = " + std::to_string(articleId) + " ORDER by ID";
  FirstRow row(program::app().DialogDatabasePath, sql);
  if (!row.opened() || row.recordCount() == 0) return false;
  out.text = row.text("LangtextAusschreibung");
  if (out.text.empty()) out.text = row.text("Bezeichnung");
  out.unit = row.text("Mengeneinheit");
  out.number = row.text("Artikelnummer");
  return true;
}

}  // namespace kav::walllists
