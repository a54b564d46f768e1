#include "single_articles.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "program/lists/frame/limits.h"
#include "project.h"

namespace ol {
namespace {

// Dialogs and elements.
constexpr int32_t kArticlesDialog = 30, kTree = 300, kGrid = 301;
constexpr int32_t kChoiceDialog = kArticleChoiceDialog, kChoice = 311, kQuantity = 313;
constexpr int32_t kRowDialog = kRowEditDialog, kRowArticle = 602, kRowQuantity = 604;
constexpr int32_t kProjectArticlesDialog = 32, kProjectArticlesGrid = 320;

// The single articles of the range, in the order of the choice list of
// dialog 31 (table DLLTAB4).
struct Article {
  int32_t product;
  const char* number;
  const char* text;
  const char* unit;
};
// Every single article is counted in whole pieces: the choice and the row
// editor take whole numbers. A quantity of an earlier version with a decimal
// comma ("2,5") is kept as it was written, as a list is given it, which
// refuses to bill a piece's fraction and names it; the row editor puts whole
// pieces in its place.
const Article kArticles[] = {
    {20, "OL-400.100", "Betätigungsplatte Duo, weiß", "Stück"},
    {22, "OL-400.110", "Betätigungsplatte Duo, chrom glänzend", "Stück"},
    {23, "OL-400.120", "Betätigungsplatte Duo, chrom matt", "Stück"},
    {24, "OL-400.130", "Betätigungsplatte Duo, schwarz", "Stück"},
    {25, "OL-400.200", "Urinal-Steuerung, pneumatisch", "Stück"},
    {26, "OL-500.090", "Anschlussbogen DN 90", "Stück"},
    {27, "OL-500.100", "Anschlussbogen DN 100", "Stück"},
    {28, "OL-500.110", "Anschlussbogen DN 110", "Stück"},
    {29, "OL-500.200", "Schallschutz-Set", "Stück"},
    {30, "OL-500.300", "Wandscheibe Rp 1/2", "Stück"},
    {31, "OL-600.100", "Wannenträger 170 x 75 cm", "Stück"},
    {32, "OL-600.110", "Wannenfüße, Satz", "Stück"},
    {33, "OL-700.010", "Ablage 600 mm", "Stück"},
    {34, "OL-700.020", "Haltegriff-Befestigung", "Stück"},
    {35, "OL-700.030", "Revisionsklappe 200 x 200 mm", "Stück"},
};
constexpr int32_t kArticleCount = static_cast<int32_t>(sizeof kArticles / sizeof kArticles[0]);

int32_t indexOfProduct(int32_t product) {
  for (int32_t i = 0; i < kArticleCount; ++i)
    if (kArticles[i].product == product) return i;
  return -1;
}

// The article a tree node or list entry names ("OL-400.100 Betätigungsplatte ...").
int32_t indexOfText(const std::string& text) {
  for (int32_t i = 0; i < kArticleCount; ++i)
    if (text.rfind(kArticles[i].number, 0) == 0) return i;
  return -1;
}

struct Line {
  int32_t product;
  double quantity;  // pieces, or as an earlier version wrote them
};

std::vector<Line> readLines(const Store& s) {
  std::vector<Line> lines;
  for (const std::string& entry : s.all(kMain, 0, kSingleArticlesKey)) {
    std::istringstream in(entry);
    std::string product, quantity;
    std::getline(in, product, ';');
    std::getline(in, quantity, ';');
    const double pieces = numberOf(quantity);
    if (!product.empty() && pieces > 0) lines.push_back({static_cast<int32_t>(numberOf(product)), pieces});
  }
  return lines;
}

// The quantities of every version: whole pieces, or with a decimal comma
// and up to two places.
constexpr int kQuantityDecimals = 2;
std::string quantityText(double pieces) { return shortDecimalText(pieces, kQuantityDecimals); }

// The list and the grid's rows ("Pos;Artikel-Nr.;Bezeichnung;Menge;Einheit;").
void writeLinesAndRows(Store& s, const std::vector<Line>& lines) {
  std::vector<std::string> entries, rows;
  int32_t position = 0;
  for (const Line& l : lines) {
    entries.push_back(integerText(l.product) + ";" + quantityText(l.quantity) + ";");
    const int32_t i = indexOfProduct(l.product);
    rows.push_back(integerText(++position) + ";" + (i < 0 ? "" : kArticles[i].number) + ";" +
                   (i < 0 ? "" : kArticles[i].text) + ";" + quantityText(l.quantity) + ";" +
                   (i < 0 ? "" : kArticles[i].unit) + ";");
  }
  s.setAll(kMain, 0, kSingleArticlesKey, entries);
  s.setAll(kArticlesDialog, kGrid, "Caption", rows);
}

void writeLines(Store& s, const std::vector<Line>& lines) {
  writeLinesAndRows(s, lines);
  // The material list and the order count them with the walls' articles.
  writeSums(s);
}

// The grid's chosen row as an index into the lines (-1: none).
int32_t chosenRow(const Store& s, const std::vector<Line>& lines) {
  const int32_t row = static_cast<int32_t>(numberOf(s.get(kArticlesDialog, kGrid, "Value")));
  return row >= 1 && row <= static_cast<int32_t>(lines.size()) ? row - 1 : -1;
}

// "Artikel suchen": the choice list of dialog 31 from its first entry.
int32_t openChoice(Store& s, ChoiceStart& start) {
  start.searched();
  s.set(kMain, 0, "TreeDialogID", integerText(kChoiceDialog));
  return 1;
}

int32_t addChosen(Store& s, const std::function<void(const std::string&)>& tell) {
  const int32_t i = static_cast<int32_t>(numberOf(s.get(kChoiceDialog, kChoice, "Value")));
  const int32_t quantity = piecesOf(s.get(kChoiceDialog, kQuantity, "Caption"));
  if (i < 0 || i >= kArticleCount || quantity <= 0) return 0;
  auto lines = readLines(s);
  bool merged = false;
  for (Line& l : lines) {
    if (l.product != kArticles[i].product) continue;
    // The row editor shows and takes the line's pieces: no more than it takes.
    if (l.quantity + quantity > kMostPieces) {
      tell("Der Artikel " + std::string(kArticles[i].number) + " ist schon " + quantityText(l.quantity) +
           "-mal im Projekt; ein Einzelartikel kann höchstens " + integerText(kMostPieces) + "-mal darin sein.");
      return 0;
    }
    l.quantity += quantity;
    merged = true;
  }
  if (!merged) lines.push_back({kArticles[i].product, static_cast<double>(quantity)});
  writeLines(s, lines);
  // The grid chooses the article's row, as the project grid the wall just
  // accepted.
  for (size_t row = 0; row < lines.size(); ++row)
    if (lines[row].product == kArticles[i].product) s.set(kArticlesDialog, kGrid, "Value", integerText(row + 1));
  return 1;
}

int32_t deleteChosen(Store& s) {
  auto lines = readLines(s);
  const int32_t row = chosenRow(s, lines);
  if (row < 0) return 0;
  lines.erase(lines.begin() + row);
  writeLines(s, lines);
  return 1;
}

// The row editor shows the chosen row when it is built, and takes back its
// quantity.
int32_t editChosen(Store& s) {
  const auto lines = readLines(s);
  const int32_t row = chosenRow(s, lines);
  if (row < 0) return 0;
  const int32_t i = indexOfProduct(lines[static_cast<size_t>(row)].product);
  s.set(kRowDialog, kRowArticle, "Caption", i < 0 ? "" : kArticles[i].number);
  s.set(kRowDialog, kRowQuantity, "Caption", quantityText(lines[static_cast<size_t>(row)].quantity));
  return 1;
}

// A quantity of an earlier version that the editor shows as it is ("2,5")
// is no count of pieces it takes: the user is told, and the row stays.
int32_t takeEditedRow(Store& s, const std::function<void(const std::string&)>& tell) {
  auto lines = readLines(s);
  const int32_t row = chosenRow(s, lines);
  const std::string typed = s.get(kRowDialog, kRowQuantity, "Caption");
  const double quantity = numberOf(typed);
  if (row < 0 || quantity <= 0) return 0;
  if (quantity != std::floor(quantity)) {
    tell("Einzelartikel werden in ganzen Stück gezählt: „" + typed + "“ ist keine ganze Stückzahl.");
    return 0;
  }
  lines[static_cast<size_t>(row)].quantity = quantity;
  writeLines(s, lines);
  return 1;
}

}  // namespace

void ChoiceStart::opened(Store& s, const OfferedQuantity& offered) {
  const int32_t i = std::exchange(searched_, false) ? 0 : indexOfText(s.get(kArticlesDialog, kTree, "Caption"));
  if (i >= 0) s.set(kChoiceDialog, kChoice, "Value", integerText(i));
  s.set(kChoiceDialog, kQuantity, "Caption", offered.text());
}

void OfferedQuantity::take(const Store& s) {
  const int32_t shown = piecesOf(s.get(kChoiceDialog, kQuantity, "Caption"));
  if (shown >= 1 && shown <= kMostPieces) pieces_ = shown;
}

bool singleArticleAction(Store& s, const OfferedQuantity& offered, ChoiceStart& start, int32_t dialog,
                         const std::string& name, int32_t* result,
                         const std::function<void(const std::string&)>& tell) {
  auto is = [&](int32_t d, const char* n) { return dialog == d && name == n; };
  // The closing buttons of the choice and of the row editor: a window of
  // the second level sends them for the dialog it returns to (30), one of
  // the third level for its own.
  auto closes = [&](int32_t d, const char* n) { return is(d, n) || is(kArticlesDialog, n); };
  if (is(kArticlesDialog, "Action300_Blatt") || is(kArticlesDialog, "Action300") ||
      is(kArticlesDialog, "ActionInsertModul"))
    *result = 1;
  else if (is(kArticlesDialog, "Action309")) *result = openChoice(s, start);
  // The grid's row menu acts as the buttons "Zeile übernehmen" (303) and
  // "Zeile löschen" (304).
  else if (is(kArticlesDialog, "Action304") || is(kArticlesDialog, "ActionArtikelLoeschen") ||
           closes(kRowDialog, "Action607"))
    *result = deleteChosen(s);
  else if (closes(kChoiceDialog, "Action314")) *result = addChosen(s, tell);
  else if (closes(kRowDialog, "Action605") || closes(kRowDialog, "Action608")) *result = takeEditedRow(s, tell);
  else if (is(kArticlesDialog, "Action301") || is(kArticlesDialog, "Action303") ||
           is(kArticlesDialog, "ActionArtikelBearbeiten") || is(kChoiceDialog, "Action31"))
    *result = 1;
  else return false;
  return true;
}

void clearSingleArticles(Store& s) { writeLines(s, {}); }

std::string singleArticlesProblem(const std::vector<std::string>& texts) {
  std::vector<size_t> listedAt(kArticleCount, 0);
  for (size_t at = 0; at < texts.size(); ++at) {
    const std::string entry = "Einzelartikel, Eintrag " + integerText(static_cast<long long>(at + 1)) + ", ";
    std::istringstream in(texts[at]);
    std::string product, quantity;
    std::getline(in, product, ';');
    std::getline(in, quantity, ';');
    // Written by the library: an article of the range, once (an article
    // added again adds its pieces to its line), and its pieces; nothing
    // after them, which the next save would not write.
    if (std::string rest; std::getline(in, rest) && !rest.empty()) {
      // Each field followed by ";", the last one may lack it.
      const size_t fields = 2 + std::count(rest.begin(), rest.end(), ';') + (rest.back() != ';');
      return entry.substr(0, entry.size() - 2) + ": " + integerText(static_cast<long long>(fields)) +
             " Felder; ein Einzelartikel hat 2 Felder.";
    }
    const std::optional<int32_t> id = writtenWholeOf(product);
    const int32_t i = id ? indexOfProduct(*id) : -1;
    if (i < 0) return entry + "Feld 1 (Artikel): „" + product + "“ ist kein Einzelartikel.";
    if (listedAt[static_cast<size_t>(i)] != 0)
      return entry + "Feld 1 (Artikel): „" + product + "“ steht schon in Eintrag " +
             integerText(static_cast<long long>(listedAt[static_cast<size_t>(i)])) + ".";
    listedAt[static_cast<size_t>(i)] = at + 1;
    const std::optional<double> pieces = writtenDecimalOf(quantity, kQuantityDecimals);
    if (!pieces) return entry + "Feld 2 (Menge): „" + quantity + "“ ist keine Menge wie „2“ oder „2,5“.";
    // The choice and the row editor take up to kMostPieces; earlier
    // versions added an article chosen again to its line without a bound.
    // What the lists bill opens.
    if (*pieces <= 0 || *pieces > kav::walllists::kLargestQuantity)
      return entry + "Feld 2 (Menge): „" + quantity + "“ liegt nicht zwischen 0,01 und " +
             integerText(std::llround(kav::walllists::kLargestQuantity)) + ".";
  }
  return "";
}

void showLoadedSingleArticles(Store& s) { writeLinesAndRows(s, readLines(s)); }

void singleArticlesOpened(Store& s, int32_t dialog) {
  // The row editor shows the row chosen in the grid below it.
  if (dialog == kRowDialog) editChosen(s);
  if (dialog != kProjectArticlesDialog) return;
  std::vector<std::string> rows;
  for (const Line& l : readLines(s)) {
    const int32_t i = indexOfProduct(l.product);
    if (i < 0) continue;
    rows.push_back(std::string(kArticles[i].number) + ";" + kArticles[i].text + ";" + quantityText(l.quantity) + ";" +
                   kArticles[i].unit + ";");
  }
  s.setAll(kProjectArticlesDialog, kProjectArticlesGrid, "Caption", rows);
}

}  // namespace ol
