#include "program/lists/ol/measured_articles.h"

#include "program/startup/dialog_items.h"

namespace kav::walllists {

bool measuredArticle(int32_t article) {
  return article == kProfileLength || article == kFibreBoard || article == kFiller || article == kJointTape;
}

Lookup<double> olQuantity(const ArticleValue& value) { return billedQuantity(value, measuredArticle(value.id)); }

std::string quantityText(int32_t article, double quantity) {
  if (measuredArticle(article)) return program::realText(quantity);
  return std::to_string(static_cast<int64_t>(quantity));
}

}  // namespace kav::walllists
