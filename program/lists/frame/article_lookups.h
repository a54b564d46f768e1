#pragma once
// Article data of the current price database (table Preise by the article's
// ID) and of the edition's assembly table, each looked up (lookup.h): a
// lookup that finds no value answers missing, and the list being built is
// refused naming it; and the print options of dialog 94.

#include <cstdint>
#include <string>

#include "program/lists/frame/lookup.h"

namespace kav::walllists {

// Where an edition keeps its article data.
struct ArticleSource {
  const char* priceKey;     // the article's ID column in Preise
  const char* price;
  const char* description;
  const char* number;
  const char* packing;      // none: the OL rule (every article comes in single pieces)
  // The table of the assembly times: Preise of the price list, or a table of
  // the dialog database, by the article's ID in `assemblyKey`.
  const char* assemblyTable;
  const char* assemblyKey;
  const char* bareMinutes;     // "Beplankung" is "0"
  const char* plankedMinutes;  // otherwise
  int32_t discountElement;     // caption of the price dialog
};
const ArticleSource& olArticles();
const ArticleSource& veltArticles();

// The unit price less the discount, for a list that prints prices. A price
// the lists cannot bill (price_rule.h) is noted as the reason the list is
// not made, and answers missing.
Lookup<double> PreisProArtikel(int32_t articleId, const ArticleSource& src = olArticles());
// The article's name in the price list; an empty one is missing, so every
// list and export that names the article refuses it, naming the article.
Lookup<std::string> BezeichnungProArtikel(int32_t articleId, const ArticleSource& src = olArticles());
Lookup<std::string> ArtikelnummerProArtikel(int32_t articleId, const ArticleSource& src = olArticles());
// Minutes of one unit, without or with planking as the wall is planked: a
// time from 0 up to kLargestTime.
Lookup<double> MontagezeitProArtikel(int32_t articleId, const ArticleSource& src = olArticles());
// While it lives, the assembly times are those of the project's single
// articles, which belong to no wall: each article's whole time (the one with
// planking, as in a project without walls), whatever the planking of the
// wall listed last.
class SingleArticlesTime {
 public:
  SingleArticlesTime();
  ~SingleArticlesTime();
  SingleArticlesTime(const SingleArticlesTime&) = delete;
  SingleArticlesTime& operator=(const SingleArticlesTime&) = delete;

 private:
  bool before_;
};
// The pieces of a pack (0 and 1: single pieces; an empty cell is 0), up to
// the counts' bound (limits.h): a pack of more pieces than any article of a
// wall has is no pack, and the lists that bill by it are refused naming it.
Lookup<int32_t> VerpackungseinheitProArtikel(int32_t articleId, const ArticleSource& src = olArticles());

// True when prices are printed (option 1183 not set).
bool AusgabeOhnePreise(bool& printed);
bool AusgabeOhnePreise();
bool DruckOption1178();  // dimensions in the tender
bool DruckOption1180();  // no labour prices
bool DruckOption1182();  // no sums per wall
bool DruckOption1237();  // wall pictures in the detail list
std::string DruckOptionText1189();  // prefix of the wall number

}  // namespace kav::walllists
