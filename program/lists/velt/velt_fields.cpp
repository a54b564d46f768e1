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

WallEntry readWallEntry(const std::string& entry) {
  WallEntry wall;
  wall.fields = closedFields(entry);
  const std::vector<std::string>& f = wall.fields;
  if (f.size() < 5 || f[0].empty() || f[1].empty() || f[4].empty()) return wall;
  wall.type = integerOf(f[0]);
  wall.id = integerOf(f[1]);
  wall.first = f[2];
  wall.second = f[3];
  wall.countText = f[4];
  wall.count = integerOf(f[4]);
  wall.hasTypeRow = f.size() >= 6 && !f[5].empty();
  wall.planking = entry.substr(entry.find(';') + 1);
  wall.complete = true;
  return wall;
}

void warnIncompleteWall(int32_t index, const std::string& document) {
  warn("Der Eintrag " + std::to_string(index + 1) +
       " der Wandliste ist unvollständig (Wandtyp, Wandnummer oder Anzahl fehlt) und wird in der " + document +
       " übergangen.");
}

}  // namespace kav::walllists
