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

// The three fields of value `index` (from 0); nullopt when one is missing
// or empty, or is no usable number (an ID a key, a whole number from 1
// within 32 bits; the quantities from 0 up): then noted with the list being
// built, which is refused naming the value and the field (lookup.h). The
// second number, which is only printed, may be left empty: none, 0. The
// last field may lack its closing ";".
std::optional<ArticleEntry> readArticleEntry(int32_t index, const std::string& value);

// The values of "Material" in list order, up to the first that cannot be
// read (an empty one, or one with a field missing, empty where it must not
// be or no usable number), which refuses the list naming it.
std::vector<ArticleEntry> projectArticles();

}  // namespace kav::articlelists
