#pragma once
// The print-text block renderer: writes one article of a list into the
// template's list table, its position row (position number, quantities,
// prices, assembly times) and then its text block row by row, and keeps the
// list's running totals. One renderer per list kind.

#include <cstdint>

namespace kav::walllists {
struct TenderTable;
}

namespace kav::articlelists {

struct ArticleEntry;

enum class ArticleRenderer {
  PrintMTextKurz,  // material list
  PrintATextLang,  // tender with long texts
  PrintATextKurz,  // tender with short texts
  PrintKTextKurz,  // calculation
};
// The renderer of ListKind 0 to 3.
ArticleRenderer rendererOf(int16_t listKind);

// Writes the article from row `j` (0 counts as 1) and returns the row at
// which the next article begins; an article without text block writes
// nothing and returns `j`. `Posnummer` rises for every position written
// (not in the material list).
int32_t renderArticle(ArticleRenderer renderer, walllists::TenderTable& t, int16_t& Posnummer,
                      const ArticleEntry& entry, int16_t j);

}  // namespace kav::articlelists
