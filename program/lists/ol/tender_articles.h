#pragma once
// The article text blocks of the tender: an article's text from OLMaterial in
// the list table, its price and labour added to the wall sums.

#include <cstdint>

namespace kav::walllists {

struct TenderTable;

// `quantity` is the article value's as the lists bill it (olQuantity): a
// measured article's with its decimals, any other's whole pieces.
//
// Quantity and unit on one row, the text on the next; returns the block's
// last row, 0 when the article cannot be read.
int32_t PrintATextKurz(TenderTable& t, int32_t articleId, double quantity, int32_t row);
// One row: quantity, "x " and the text; returns that row, 0 when unreadable.
int32_t PrintATextKurzEinzeilig(TenderTable& t, int32_t articleId, double quantity, int32_t row);
// Only the price and labour of an article that is not printed.
void ZusatzartikelBerechnung(int32_t articleId, double quantity);

// The material and labour amounts of `quantity` units of an article as the
// calculation bills them: the quantity times the unit price, and the rate
// times the line's hours (0 when labour is not charged), neither rounded.
void articleAmounts(int32_t articleId, double quantity, bool noLabour, double& material, double& labour);

}  // namespace kav::walllists
