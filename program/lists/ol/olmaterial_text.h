#pragma once
// An article's row of OLMaterial in the dialog database: the tender's long
// text (or its name when that is empty; an article with neither has no
// text to print), the unit and the article number. Each is looked up
// (lookup.h): a list that asks for one the row lacks is refused naming it.

#include <cstdint>
#include <string>

#include "program/lists/frame/lookup.h"

namespace kav::walllists {

Lookup<std::string> olMaterialText(int32_t articleId);
Lookup<std::string> olMaterialUnit(int32_t articleId);
Lookup<std::string> olMaterialNumber(int32_t articleId);

}  // namespace kav::walllists
