#pragma once
// The demo range's articles that the lists measure rather than count: the
// profile (its length in millimetres), the gypsum fibre board, the filler
// (by the kilogram) and the joint tape (by the metre). Whether a quantity
// may hold a fraction is the article's: a measured article's quantity is
// billed with its decimals in every list and export, wherever it is listed
// (a wall's lists, the project's single articles, the material sums); every
// other article is counted in whole pieces, and a fraction of a piece is
// refused naming the entry.

#include <cstdint>
#include <string>

#include "program/lists/frame/entry_lookup.h"

namespace kav::walllists {

// Articles with rules of their own: the profile's length, the pair of rails
// counted as two, the boards, the filler and the joint tape.
constexpr int32_t kProfileLength = 1, kCountedTwice = 21, kFibreBoard = 36, kFiller = 37, kPlasterboard = 38,
                  kJointTape = 138;

bool measuredArticle(int32_t article);

// The quantity a line prints and bills of `quantity` of an article: the
// pair of rails as its two rails, any other as it stands.
double countedQuantity(int32_t article, double quantity);

// The quantity of `value` as every list bills it (billedQuantity): a
// measured article's with its decimals, any other's whole pieces; missing
// (noted) where a piece article's quantity has a fraction.
Lookup<double> olQuantity(const ArticleValue& value);

// The quantity a list prints beside its article's text: whole pieces in
// plain digits ("2"), a measured quantity as a general number ("2,5").
std::string quantityText(int32_t article, double quantity);

// For the lists that bill the project's single articles only through the
// material sums (the material list, the UGL order): a single article whose
// quantity has a fraction, or an entry that holds nothing, is read as the
// tender and the calculation read it, so that a piece's fraction is named
// in the entry the user wrote, not in the sum it went into. False when one
// is refused (noted with the list being built). Every other entry is the
// sums' to bill.
bool singleArticleFractionsBillable();

}  // namespace kav::walllists
