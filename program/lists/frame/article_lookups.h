#pragma once
// Article data of the current price database (table Preise by ProduktID) and
// the print options of dialog 94. Each lookup writes its answer into the
// caller's variable and returns it; when the database cannot be read the
// variable keeps its value, the result is empty, and the list being built
// notes that its price list cannot be read (list_refusal.h).

#include <cstdint>
#include <string>

namespace kav::walllists {

// Where an edition keeps its article data.
struct ArticleSource {
  const char* priceQuery;   // followed by the article ID
  const char* price;
  const char* description;
  const char* number;
  const char* packing;      // none: the OL rule (0 reads as 1, nothing is read)
  bool assemblyInDialogDatabase;
  const char* assemblyQuery;
  const char* bareMinutes;     // "Beplankung" is "0"
  const char* plankedMinutes;  // otherwise
  int32_t discountElement;     // caption of the price dialog
  // The table every billed article has its assembly row in; none: an
  // article without that row takes no assembly time.
  const char* assemblyTable = nullptr;
};
const ArticleSource& olArticles();
const ArticleSource& veltArticles();

// The unit price less the discount. A price the lists cannot bill
// (price_rule.h), or an article the price list lacks, reads as 0 and is
// noted as the reason the list is not made.
double PreisProArtikel(int32_t articleId, double& price, const ArticleSource& src = olArticles());
std::string BezeichnungProArtikel(int32_t articleId, std::string& text, const ArticleSource& src = olArticles());
std::string ArtikelnummerProArtikel(int32_t articleId, std::string& text, const ArticleSource& src = olArticles());
double MontagezeitProArtikel(int32_t articleId, double& minutes, const ArticleSource& src = olArticles());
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
int32_t VerpackungseinheitProArtikel(int32_t articleId, int32_t& unit, const ArticleSource& src = olArticles());

// True when prices are printed (option 1183 not set).
bool AusgabeOhnePreise(bool& printed);
bool AusgabeOhnePreise();
bool DruckOption1178();  // dimensions in the tender
bool DruckOption1180();  // no labour prices
bool DruckOption1182();  // no sums per wall
bool DruckOption1237();  // wall pictures in the detail list
std::string DruckOptionText1189();  // prefix of the wall number

}  // namespace kav::walllists
