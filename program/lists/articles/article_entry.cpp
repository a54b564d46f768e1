#include "program/lists/articles/article_entry.h"

#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::articlelists {

std::optional<ArticleEntry> readArticleEntry(const std::string& value) {
  const std::vector<std::string> fields = walllists::entryFields(value);
  if (fields.size() < 3) return std::nullopt;
  for (int i = 0; i < 3; ++i) {
    if (fields[i].empty()) return std::nullopt;
  }
  ArticleEntry e;
  e.id = walllists::integerOf(fields[0]);
  e.second = walllists::decimalQuantity(fields[1]);
  e.quantity = walllists::decimalQuantity(fields[2]);
  return e;
}

std::vector<ArticleEntry> projectArticles(std::vector<std::string>& skipped) {
  std::vector<ArticleEntry> out;
  const int32_t count = walllists::mainCount("Material");
  for (int32_t i = 0; i < count; ++i) {
    const std::string value = walllists::mainText("Material", 0, i);
    if (std::optional<ArticleEntry> e = readArticleEntry(value)) {
      out.push_back(*e);
    } else {
      skipped.push_back(value);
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
