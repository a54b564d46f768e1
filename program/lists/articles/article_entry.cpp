#include "program/lists/articles/article_entry.h"

#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::articlelists {

namespace {
bool complete(const std::string& value) {
  const std::vector<std::string> fields = walllists::entryFields(value);
  if (fields.size() < 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (fields[i].empty()) return false;
  }
  return true;
}
}  // namespace

std::optional<ArticleEntry> readArticleEntry(int32_t index, const std::string& value) {
  const walllists::EntryLookup fields(walllists::projectListName("Material"), index, value);
  const walllists::Lookup<int32_t> id = fields.key(1);
  const walllists::Lookup<double> second = fields.quantity(2), quantity = fields.quantity(3);
  if (!id || !second || !quantity) return std::nullopt;
  return ArticleEntry{*id, *second, *quantity};
}

std::vector<ArticleEntry> projectArticles(std::vector<std::string>& skipped) {
  std::vector<ArticleEntry> out;
  const int32_t count = walllists::mainCount("Material");
  for (int32_t i = 0; i < count; ++i) {
    const std::string value = walllists::mainText("Material", 0, i);
    if (!complete(value)) {
      skipped.push_back(value);
    } else if (std::optional<ArticleEntry> e = readArticleEntry(i, value)) {
      out.push_back(*e);
    }
  }
  return out;
}

void reportSkipped(const std::vector<std::string>& skipped) {
  if (skipped.empty()) return;
  std::string text = "Diese Einträge der Artikelliste sind unvollständig und wurden übergangen:";
  for (const std::string& value : skipped) text += "\n\"" + value + "\"";
  walllists::warn(text);
}

}  // namespace kav::articlelists
