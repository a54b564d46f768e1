/*
 * Decides which articles are measured and how a quantity is counted, billed and shown. olQuantity
 * hands billedQuantity whether fractions are allowed, so only piece articles with a fraction fail.
 * singleArticleFractionsBillable runs the same reading on the project's single articles, before
 * the material list bills them through the sums.
 */
#include "program/lists/ol/measured_articles.h"

#include <cmath>
#include <vector>

#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/number_reading.h"
#include "program/startup/dialog_items.h"

namespace kav::walllists {

bool measuredArticle(int32_t article) {
  return article == kProfileLength || article == kFibreBoard || article == kFiller || article == kJointTape;
}

double countedQuantity(int32_t article, double quantity) {
  return article == kCountedTwice ? 2.0 * quantity : quantity;
}

Lookup<double> olQuantity(const ArticleValue& value) { return billedQuantity(value, measuredArticle(value.id)); }

std::string quantityText(int32_t article, double quantity) {
  if (measuredArticle(article)) return program::realText(quantity);
  // Piece quantities are truncated to whole digits; a fraction would already have been refused by
  // olQuantity.
  return std::to_string(static_cast<int64_t>(quantity));
}

bool singleArticleFractionsBillable() {
  for (int32_t i = 0, count = mainEntryCount("MaterialArtikel"); i < count; ++i) {
    const std::string text = mainText("MaterialArtikel", 0, i);
    const std::vector<std::string> fields = entryFields(text);
    // Only whether the entry holds anything and whether its quantity has a
    // fraction or reads as thousands too is read here: no row of these lists
    // prints or bills it.
    for (int field = 1; field <= static_cast<int>(fields.size()); ++field)
      noteFieldRead(mainEntry("MaterialArtikel", 0, i), field, ReadUse::Unused);
    const std::string written = fields.size() < 2 ? std::string() : fields[1];
    const double quantity = decimalQuantity(written);
    const bool empty = text.find_first_not_of(" \t") == std::string::npos;
    // An entry that holds something with a whole quantity not read as thousands cannot be refused,
    // so it is skipped; only the others go through the full reading, which notes a refusal naming
    // this entry.
    if (!empty && quantity == std::floor(quantity) && !readsAsThousands(trimmedNumber(written))) continue;
    const Lookup<ArticleValue> value = mainArticleValue("MaterialArtikel", 0, i);
    if (!value || !olQuantity(*value)) return false;
  }
  return true;
}

}  // namespace kav::walllists
