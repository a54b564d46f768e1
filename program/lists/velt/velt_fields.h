#pragma once
// Reading the VELT project's container lists: fields of a value and the
// per-wall lists (product = the wall's number, dialog 0, element 0).

#include <cstdint>
#include <string>
#include <vector>

namespace kav::walllists {

// The text before the first ";" when it is not empty; it and its ";" then
// leave `entry`. Otherwise `entry` stays as it is.
bool nextField(std::string& entry, std::string& field);
int32_t wallListCount(int32_t wall, const std::string& key);

// One wall of the "Material" list, its fields read by position as every VELT
// list reads them: an empty field is an empty text and leaves the fields after
// it where they stand. `complete` is false when the wall type, the wall's
// number or its count is missing; such a wall is passed over.
struct WallEntry {
  int32_t type = 0;
  int32_t id = 0;
  std::string first, second;  // printed as they stand
  std::string countText;
  int32_t count = 0;
  bool hasTypeRow = false;    // a sixth field
  bool complete = false;
  std::string planking;       // the rest of the entry after the wall type
  std::vector<std::string> fields;  // every field closed by ";", from field 1
};
WallEntry readWallEntry(const std::string& entry);

// Tells the user that entry `index` (from 0) of the wall list is incomplete
// and is left out of the list `document` ("Ausschreibung", "Kalkulation",
// "Detailliste"): every VELT list passes over such a wall the same way.
void warnIncompleteWall(int32_t index, const std::string& document);

// An article value of the material lists: the article and its quantity,
// whole (a decimal comma ends it) and decimal. A value without either field
// reads as article 0 with quantity 0.
struct ArticleValue {
  int32_t id = 0;
  int32_t whole = 0;
  double quantity = 0;
};
ArticleValue readArticleValue(std::string value);

// The articles the VELT lists treat apart: the one counted in metres, the
// filler (billed in units of 0.8 of its quantity), the boards and the tape.
// Filler, boards and tape are the planking.
constexpr int32_t kVeltMetreArticle = 40, kVeltFiller = 63, kVeltBoard = 64, kVeltTape = 77;
constexpr double kVeltFillerYield = 0.8;
inline bool isVeltPlanking(int32_t article) {
  return article == kVeltFiller || article == kVeltBoard || article == kVeltTape;
}

}  // namespace kav::walllists
