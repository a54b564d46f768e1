#pragma once
// Reading the VELT project's container lists: fields of a value and the
// per-wall lists (product = the wall's number, dialog 0, element 0).

#include <cstdint>
#include <string>

namespace kav::walllists {

// The text before the first ";" when it is not empty; it and its ";" then
// leave `entry`. Otherwise `entry` stays as it is.
bool nextField(std::string& entry, std::string& field);
int32_t wallListCount(int32_t wall, const std::string& key);

// An article value of the material lists: the article and its quantity,
// whole (a decimal comma ends it) and decimal. A value without either field
// reads as article 0 with quantity 0.
struct ArticleValue {
  int32_t id = 0;
  int32_t whole = 0;
  double quantity = 0;
};
ArticleValue readArticleValue(std::string value);

}  // namespace kav::walllists
