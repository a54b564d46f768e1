#pragma once
// Reading the VELT project's container lists: the per-wall lists (product =
// the wall's number, dialog 0, element 0), the wall entries, and the one
// rule by which every VELT list bills an article value.

#include <cstdint>
#include <string>
#include <vector>

#include "program/lists/frame/entry_lookup.h"

namespace kav::walllists {

// The text before the first ";" when it is not empty; it and its ";" then
// leave `entry`. Otherwise `entry` stays as it is.
bool nextField(std::string& entry, std::string& field);
int32_t wallListCount(int32_t wall, const std::string& key);
// Where entry `index` of a wall's list `key` stands: every wall of the
// project reads its lists under dialog 0 and element 0.
EntryPlace wallEntry(const std::string& key, int32_t index);
// Article value `index` of the wall's list `key`.
Lookup<ArticleValue> wallArticleValue(int32_t wall, const std::string& key, int32_t index);
// Article value `index` of the project's list `key`.
Lookup<ArticleValue> projectArticleValue(const std::string& key, int32_t index);

// One wall of the "Material" list, its fields read by position as every VELT
// list reads them: an empty field is an empty text and leaves the fields after
// it where they stand. An entry whose type or number is no key (a whole
// number from 1 within 32 bits) or whose count is no whole number from 1 up
// (an empty entry among them) is not `usable`: the
// list is refused naming the entry and the field. A list that prints no
// count (`readsCount` false) does not check it; one that does prints the
// count it bills ("3" where the entry holds "3,00").
struct WallEntry {
  int32_t type = 0;
  int32_t id = 0;
  std::string first, second;  // printed as they stand
  int32_t count = 0;
  bool hasTypeRow = false;    // a sixth field
  bool usable = false;
  std::string planking;       // the rest of the entry after the wall type
  std::vector<std::string> fields;  // every field, from field 1
};
WallEntry readWallEntry(int32_t index, const std::string& entry, bool readsCount);

// The articles the VELT lists treat apart: the one counted in metres, the
// filler (billed in units of 0.8 of its quantity), the boards and the tape.
// Filler, boards and tape are the planking.
constexpr int32_t kVeltMetreArticle = 40, kVeltFiller = 63, kVeltBoard = 64, kVeltTape = 77;
constexpr double kVeltFillerYield = 0.8;
inline bool isVeltPlanking(int32_t article) {
  return article == kVeltFiller || article == kVeltBoard || article == kVeltTape;
}
// Whether an article is measured (metres, kilograms) rather than counted:
// its quantity is billed with its decimals in every list, wherever it is
// listed; every other article is counted in whole pieces (or packs of them).
inline bool isVeltMeasured(int32_t article) {
  return article == kVeltMetreArticle || article == kVeltFiller || article == kVeltTape;
}
// The unit a measured article's quantity is given in: the metre article's
// metres (`metres`, the list's own word for them), the filler's and the
// tape's kilograms.
inline const char* veltMeasure(int32_t article, const char* metres) {
  return article == kVeltMetreArticle ? metres : "kg";
}

// The lists an article value comes from: a wall's base components
// (MaterialWand, the material list's SummenGrundbauteile), its built-in
// elements (MaterialEinbauten), its accessories (MaterialArtikel of the wall,
// the material list's SummenObjekte) and the project's single articles
// (MaterialArtikel of the project).
enum class VeltList { Wall, BuiltIn, Accessories, Project };

// What every VELT list bills of an article value: the quantity its unit
// price applies to (packs where the article comes in packs of `packing`
// pieces, 0 and 1 meaning single pieces) and the quantity its assembly time
// applies to: the pieces the billed packs or pieces stand for, a measured
// article's metres or kilograms as entered, in every list alike; work is
// billed on what is built in, never on the size of a pack. The tender bills
// what the calculation bills. A measured article bills its quantity with
// its decimals whatever its packing unit (7,5 m: 7,5 single metres or 2,5
// packs of 3).
struct VeltBilled {
  double billed = 0;
  double pieces = 0;  // the pieces, or a measured article's quantity
  bool wholePieces = false;  // counted from the value's whole pieces
};
VeltBilled veltBilled(VeltList list, const ArticleValue& value, int32_t packing);
// The same, missing (noted with the list being built) where it counts the
// whole pieces of a quantity with a fraction: "2,5" single pieces billed as
// 2 would bill another quantity than was entered.
Lookup<VeltBilled> billedPieces(VeltList list, const ArticleValue& value, int32_t packing);

}  // namespace kav::walllists
