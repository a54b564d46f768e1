/*
 * Each lookup builds the article's OLMaterial row key the same way and reads one field of that row
 * through RowLookup, returning the Lookup unchanged so a failed read reaches the caller.
 */
#include "program/lists/ol/olmaterial_text.h"

#include "program/lists/frame/row_lookup.h"

namespace kav::walllists {

namespace {
RowKey olMaterialRow(int32_t articleId) { return dialogRow("OLMaterial", "ID", "Artikel", articleId); }
}  // namespace

Lookup<std::string> olMaterialText(int32_t articleId) {
  // textOr falls back to Bezeichnung when LangtextAusschreibung is empty.
  return RowLookup(olMaterialRow(articleId)).textOr("LangtextAusschreibung", "Bezeichnung");
}

Lookup<std::string> olMaterialUnit(int32_t articleId) { return RowLookup(olMaterialRow(articleId)).text("Mengeneinheit"); }

Lookup<std::string> olMaterialNumber(int32_t articleId) {
  return RowLookup(olMaterialRow(articleId)).text("Artikelnummer");
}

}  // namespace kav::walllists
