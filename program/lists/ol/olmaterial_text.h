#pragma once
// An article's row of OLMaterial in the dialog database: the tender's long
// text (or its name when that is empty), the unit and the article number.

#include <cstdint>
#include <string>

namespace kav::walllists {

struct OLMaterialText {
  std::string text, unit, number;
};

// False when the database cannot be read or holds no row for the article.
bool readOLMaterialText(int32_t articleId, OLMaterialText& out);

}  // namespace kav::walllists
