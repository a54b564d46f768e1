#pragma once
// The project's single articles (dialog 30 "Einzelartikel" and its nested
// dialogs): chosen in the article tree or from the list of dialog 31, added
// with a quantity, changed in the row editor (dialog 60) and deleted. They
// are the project's "MaterialArtikel" list ("product;quantity;") and the rows
// of the article grid.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store.h"

namespace ol {

// The project's single articles (main dialog, element 0).
constexpr const char* kSingleArticlesKey = "MaterialArtikel";
// The most pieces of one article the choice and the row editor take.
constexpr int32_t kMostPieces = 999;
// The choice of one article with its quantity (a window over dialog 30),
// and the editor of a row of the article grid.
constexpr int32_t kArticleChoiceDialog = 31;
constexpr int32_t kRowEditDialog = 60;

// The quantity the article choice offers each time it opens: the dialog's
// starting value, until the user leaves the choice by "Als Vorgabe" (which
// makes the quantity it shows the dialog's starting value in its table);
// from then on that quantity.
class OfferedQuantity {
 public:
  std::string text() const { return integerText(pieces_); }
  // The quantity the choice shows is the one offered from now on: at the
  // program's start (the dialog's starting value from its table) and when
  // the choice was left without its closing action ("Als Vorgabe").
  void take(const Store& store);

 private:
  int32_t pieces_ = 1;
};

// Where the article choice starts each time its window opens: at the
// article of the node chosen in the article tree, or at the list's first
// entry when "Artikel suchen" asked for it. Choosing a node sets nothing up
// in the store: where the user stands is no change of the project.
class ChoiceStart {
 public:
  void searched() { searched_ = true; }
  // The window of the choice opened: its article and the quantity offered.
  void opened(Store& store, const OfferedQuantity& offered);

 private:
  bool searched_ = false;
};

// The single-article actions; false when `name` is none of them. What the
// user is to be told goes to `tell`.
bool singleArticleAction(Store& store, const OfferedQuantity& offered, ChoiceStart& start, int32_t dialog,
                         const std::string& name, int32_t* result,
                         const std::function<void(const std::string&)>& tell);

// Whether the single articles of a project file, in the texts of the list
// above, are what the library writes: each article of the range once, with
// its number of pieces, or a quantity of an earlier version with a decimal
// comma and up to two places ("2,5", "0,50"), which is kept as it was
// written; as many as the lists bill of one article (earlier versions added
// an article chosen again to its line without a bound: "20;1998;"). The
// first that is not, named as the user is told it ("Einzelartikel, Eintrag
// 2, Feld 2 (Menge): „1e15“ ist keine Menge wie „2“ oder „2,5“."); "" when
// each is.
std::string singleArticlesProblem(const std::vector<std::string>& texts);

// The single articles read from a project file: the list and the article
// grid's rows as the library writes them (without the sums, which follow
// the walls).
void showLoadedSingleArticles(Store& store);

// Empties the single articles (a new project).
void clearSingleArticles(Store& store);

// A dialog was built: the list of the project's single articles (dialog 32)
// shows them, the row editor (dialog 60) the row chosen in their grid.
void singleArticlesOpened(Store& store, int32_t dialog);

}  // namespace ol
