#pragma once
// One value of the project's article list "Material" (RU and ZN editions):
// "article;second quantity;quantity;", numbers with a decimal comma or point.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kav::articlelists {

struct ArticleEntry {
  int32_t id = 0;         // lArtikelID, to the nearest whole number
  double second = 0;      // dAnzahl1, only printed
  double quantity = 0;    // dAnzahl, multiplies price and assembly time
};

// The three fields of a value; nullopt when one is missing or empty. The
// last field may lack its closing ";".
std::optional<ArticleEntry> readArticleEntry(const std::string& value);

// The values of "Material" in list order; values with a missing field are
// passed over and collected in `skipped`.
std::vector<ArticleEntry> projectArticles(std::vector<std::string>& skipped);
// Tells the user which values were passed over (nothing when none).
void reportSkipped(const std::vector<std::string>& skipped);

}  // namespace kav::articlelists
