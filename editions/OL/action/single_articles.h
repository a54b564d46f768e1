#pragma once
// The project's single articles (dialog 30 "Einzelartikel" and its nested
// dialogs): chosen in the article tree or from the list of dialog 31, added
// with a quantity, changed in the row editor (dialog 60) and deleted. They
// are the project's "MaterialArtikel" list ("product;quantity;") and the rows
// of the article grid.

#include <cstdint>
#include <string>

#include "store.h"

namespace ol {

// The single-article actions; false when `name` is none of them.
bool singleArticleAction(Store& store, int32_t dialog, const std::string& name, int32_t* result);

// Empties the single articles (a new project).
void clearSingleArticles(Store& store);

// A dialog was built: the list of the project's single articles (dialog 32)
// shows them.
void singleArticlesOpened(Store& store, int32_t dialog);

}  // namespace ol
