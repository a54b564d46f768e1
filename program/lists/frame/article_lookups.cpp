/*
 * Looks up an article's price, name, number, assembly minutes and pack size, as an ArticleSource
 * says where each one stands. During a build (keptBuild() not 0), every answer is kept in one
 * static BuildAnswers, found or missing, keyed by source, column and article, and the whole store
 * is dropped when the build number changes. Outside a build, each call reads anew. Prices are kept
 * without the discount, which is applied on each call. SingleArticlesTime switches the assembly
 * times to the planked column for as long as it lives.
 */
#include "program/lists/frame/article_lookups.h"

#include <tuple>
#include <unordered_map>
#include <utility>

#include "program/startup/app_state.h"
#include "program/lists/frame/first_row.h"
#include "program/lists/frame/limits.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/row_lookup.h"

namespace kav::walllists {

namespace {

// What one build asked of the articles, each answer kept for the build
// (first_row.h): a list asks the same few articles for every wall.
using Asked = std::tuple<const ArticleSource*, const char*, int32_t>;
// Combines the three parts' hashes with shifts. The column is hashed and compared by its pointer,
// so two equal column names at different addresses count as different questions; the ArticleSource
// fields give each column one fixed address.
struct AskedHash {
  std::size_t operator()(const Asked& a) const {
    return std::hash<const void*>()(std::get<0>(a)) ^ (std::hash<const void*>()(std::get<1>(a)) << 1) ^
           (std::hash<int32_t>()(std::get<2>(a)) << 2);
  }
};
// Answers of one build: numbers holds prices and minutes, texts holds names and article numbers,
// wholes holds pack sizes, and discounts holds each source's discount caption.
struct BuildAnswers {
  int32_t build = 0;
  std::unordered_map<Asked, Lookup<double>, AskedHash> numbers;
  std::unordered_map<Asked, Lookup<std::string>, AskedHash> texts;
  std::unordered_map<Asked, Lookup<int32_t>, AskedHash> wholes;
  std::unordered_map<const ArticleSource*, std::string> discounts;
};

// Null when no build is kept, so callers read without keeping anything. When the build number
// differs from the kept one, every kept answer is dropped before the new build's first answer is
// stored.
BuildAnswers* buildAnswers() {
  static BuildAnswers kept;
  const int32_t build = keptBuild();
  if (build == 0) return nullptr;
  if (kept.build != build) kept = BuildAnswers{build};
  return &kept;
}

// The answer kept in `kept` for `asked`, else `read`'s (kept when a build
// keeps it). A missing answer was noted with the list when it was read.
template <class T, class Read>
Lookup<T> remembered(std::unordered_map<Asked, Lookup<T>, AskedHash>* kept, const Asked& asked, Read read) {
  if (!kept) return read();
  auto it = kept->find(asked);
  // A missing answer is kept like a found one, so within a build an article that cannot be read is
  // read, and noted, only once.
  if (it == kept->end()) it = kept->emplace(asked, read()).first;
  return it->second;
}

RowKey priceRow(const ArticleSource& src, int32_t articleId) { return priceListRow(src.priceKey, "Artikel", articleId); }

RowKey assemblyRow(const ArticleSource& src, int32_t articleId) {
  // Compares the text, not the pointer. For olArticles the times stand in the price list row; for
  // veltArticles they stand in a table of the dialog database.
  if (std::string(src.assemblyTable) == "Preise") return priceRow(src, articleId);
  return dialogRow(src.assemblyTable, src.assemblyKey, "Artikel", articleId);
}

}  // namespace

const ArticleSource& olArticles() {
  static const ArticleSource source{"ProduktID", "EPreisInEuro", "Kurztext", "Artikelnummer", nullptr,
                                    "Preise",    "ProduktID",    "ZeitoB",   "ZeitGesamt",    1019};
  return source;
}

const ArticleSource& veltArticles() {
  static const ArticleSource source{"ArtikelID",    "PreisInEuro", "Typ",       "Bestellnummer", "Verpackungseinheit",
                                    "VELTMaterial", "ArtikelID",   "Montagezeit", "MontagezeitGesamt", 8};
  return source;
}

namespace {

// The price as the price list holds it; a price the lists cannot bill is
// noted (price_rule.h) and missing.
Lookup<double> listedPrice(int32_t articleId, const ArticleSource& src) {
  RowLookup row(priceRow(src, articleId));
  const Lookup<std::string> cell = row.priceText(src.price, false);
  if (!cell) return Lookup<double>::notFound(cell.missing());
  // readPriceCell gets both the server's numeric reading and the cell's text, and only a Number
  // reading is billed.
  const PriceReading reading = readPriceCell(row.serverReal(src.price), *cell);
  if (reading.cell != PriceCell::Number) {
    // The price rule names the article by its number where it has one.
    const Lookup<std::string> number = row.text(src.number);
    // Uses the article ID as text when the article has no number or an empty one.
    refusePrice(number && !number->empty() ? *number : std::to_string(articleId), reading.cell);
    return Lookup<double>::notFound({MissingWhy::NotANumber, row.place(src.price), *cell});
  }
  return Lookup<double>::found(reading.value);
}

// The discount caption of the price dialog, read once per build.
std::string discountOf(const ArticleSource& src) {
  BuildAnswers* kept = buildAnswers();
  if (!kept) return dialogText(program::kPriceDialog, src.discountElement, "Caption");
  // Keyed by the source's address, so each source's caption is read once per build.
  auto it = kept->discounts.find(&src);
  if (it == kept->discounts.end())
    it = kept->discounts.emplace(&src, dialogText(program::kPriceDialog, src.discountElement, "Caption")).first;
  return it->second;
}

}  // namespace

Lookup<double> PreisProArtikel(int32_t articleId, const ArticleSource& src) {
  BuildAnswers* kept = buildAnswers();
  // Only the price without the discount is kept. Example: if billedDiscountPercent() gives 15, the
  // factor is 0.85 and a listed 40 is billed as 34.
  const Lookup<double> listed = remembered(kept ? &kept->numbers : nullptr, {&src, src.price, articleId},
                                           [&] { return listedPrice(articleId, src); });
  // A missing price returns before the discount caption is read or stored.
  if (!listed) return listed;
  // The caption is stored in the list state before billedDiscountPercent() is asked for the
  // factor.
  listState().DiscountPercent = discountOf(src);
  const double factor = (100.0 - billedDiscountPercent()) / 100.0;
  return Lookup<double>::found(*listed * factor);
}

Lookup<std::string> BezeichnungProArtikel(int32_t articleId, const ArticleSource& src) {
  BuildAnswers* kept = buildAnswers();
  return remembered(kept ? &kept->texts : nullptr, {&src, src.description, articleId},
                    [&] { return RowLookup(priceRow(src, articleId)).name(src.description); });
}

Lookup<std::string> ArtikelnummerProArtikel(int32_t articleId, const ArticleSource& src) {
  BuildAnswers* kept = buildAnswers();
  return remembered(kept ? &kept->texts : nullptr, {&src, src.number, articleId},
                    [&] { return RowLookup(priceRow(src, articleId)).text(src.number); });
}

Lookup<double> MontagezeitProArtikel(int32_t articleId, const ArticleSource& src) {
  // Single articles always take the planked column; otherwise "0" in Beplankung picks the bare
  // column. The column pointer is part of the key, so both times of one article can be kept side
  // by side.
  const bool bare = !listState().SingleArticles && mainText("Beplankung") == "0";
  const char* column = bare ? src.bareMinutes : src.plankedMinutes;
  BuildAnswers* kept = buildAnswers();
  return remembered(kept ? &kept->numbers : nullptr, {&src, column, articleId},
                    [&] { return RowLookup(assemblyRow(src, articleId)).quantity(column, ReadUse::Billed, kLargestTime); });
}

// Saves the previous flag while setting it, and the destructor restores the saved value, so nested
// instances unwind in order.
SingleArticlesTime::SingleArticlesTime() : before_(std::exchange(listState().SingleArticles, true)) {}
SingleArticlesTime::~SingleArticlesTime() { listState().SingleArticles = before_; }

Lookup<int32_t> VerpackungseinheitProArtikel(int32_t articleId, const ArticleSource& src) {
  // A source without a packing column answers 1 without reading or keeping anything.
  if (!src.packing) return Lookup<int32_t>::found(1);
  BuildAnswers* kept = buildAnswers();
  // Reads the packing cell as a count from 0 up to kLargestCount.
  return remembered(kept ? &kept->wholes : nullptr, {&src, src.packing, articleId},
                    [&] { return RowLookup(priceRow(src, articleId)).whole(src.packing, ReadUse::Count, 0, kLargestCount); });
}

bool AusgabeOhnePreise(bool& printed) {
  // Writes the answer to printed and returns the same value; the overload without an argument
  // discards the copy.
  printed = !printOptionSet(1183);
  return printed;
}

bool AusgabeOhnePreise() {
  bool printed = false;
  return AusgabeOhnePreise(printed);
}

bool DruckOption1178() { return printOptionSet(1178); }
bool DruckOption1180() { return printOptionSet(1180); }
bool DruckOption1182() { return printOptionSet(1182); }
bool DruckOption1237() { return printOptionSet(1237); }
std::string DruckOptionText1189() { return dialogText(kPrintOptions, 1189, "Caption"); }

}  // namespace kav::walllists
