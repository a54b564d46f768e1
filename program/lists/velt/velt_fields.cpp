#include "program/lists/velt/velt_fields.h"

#include "program/lists/frame/list_messages.h"

#include "automation/client.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {

bool nextField(std::string& entry, std::string& field) {
  const std::size_t p = entry.find(';');
  if (p == std::string::npos || p == 0) return false;
  field = entry.substr(0, p);
  entry.erase(0, p + 1);
  return true;
}

int32_t wallListCount(int32_t wall, const std::string& key) {
  const auto& c = program::app().DialogContainer;
  if (c.isNothing()) return 0;
  return integerOf(c.call("GetDialogDataCount", {wall, 0, 0, key}).toString());
}

ArticleValue readArticleValue(std::string value) {
  ArticleValue article;
  std::string id, quantity;
  if (!nextField(value, id) || !nextField(value, quantity)) return article;
  article.id = integerOf(id);
  article.whole = wholeQuantity(quantity);
  article.quantity = decimalQuantity(quantity);
  return article;
}

void warnIncompleteWall(int32_t index, const std::string& document) {
  warn("Der Eintrag " + std::to_string(index + 1) +
       " der Wandliste ist unvollständig (Wandtyp, Wandnummer oder Anzahl fehlt) und wird in der " + document +
       " übergangen.");
}

}  // namespace kav::walllists
