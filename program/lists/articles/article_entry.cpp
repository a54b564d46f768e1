/*
 * Reads the project's "Material" list into article records. readArticleEntry splits one value into
 * an ID, a printed second number and a quantity through an EntryLookup. projectArticles walks the
 * entries from index 0 in list order. The first value that cannot be read ends the walk, so the
 * result holds only the entries before it.
 */
#include "program/lists/articles/article_entry.h"

#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::articlelists {

std::optional<ArticleEntry> readArticleEntry(int32_t index, const std::string& value) {
  const walllists::EntryLookup fields(walllists::projectListName("Material"), walllists::mainEntry("Material", 0, index),
                                      value);
  const walllists::Lookup<int32_t> id = fields.key(1);
  // The second number is only printed: an empty one is none (0), which
  // prints nothing.
  const walllists::Lookup<double> second = fields.quantityOr(2, 0, walllists::ReadUse::Printed),
                                  quantity = fields.quantity(3, walllists::ReadUse::Quantity);
  // One unreadable field discards the whole entry; no partly filled entry is returned.
  if (!id || !second || !quantity) return std::nullopt;
  return ArticleEntry{*id, *second, *quantity};
}

std::vector<ArticleEntry> projectArticles() {
  std::vector<ArticleEntry> out;
  // The count is read once, before any entry is parsed.
  const int32_t count = walllists::mainEntryCount("Material");
  for (int32_t i = 0; i < count; ++i) {
    const std::optional<ArticleEntry> e = readArticleEntry(i, walllists::mainText("Material", 0, i));
    // The list is refused.
    if (!e) break;
    out.push_back(*e);
  }
  return out;
}

}  // namespace kav::articlelists
