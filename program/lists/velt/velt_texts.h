#pragma once
// The VELT edition's article rows of the tender (from VELTMaterial) and its
// wall-type texts (from DruckATexte in the wall-text layout), each looked up
// (lookup.h): a list that asks for one the data lack is refused naming it.

#include <cstdint>
#include <string>

#include "program/lists/frame/lookup.h"
#include "program/lists/velt/velt_fields.h"

namespace kav::walllists {

struct TenderTable;

// Writes the article value of `list` into a row inserted below `j` (1 when
// `j` is 0) and adds its price and labour, as the calculation bills them,
// to WallSum; returns the written row, or the row it worked on when an
// article's data are missing (the list is then refused).
int32_t PrintATextLangVELT(TenderTable& t, VeltList list, const ArticleValue& value, int32_t j);
int32_t PrintATextKurzVELT(TenderTable& t, VeltList list, const ArticleValue& value, int32_t j);

// Tender text and planking text, "~" broken.
Lookup<std::string> WandTypTextVELT(int32_t wallType);
Lookup<std::string> WandTypText_KurzVELT(int32_t wallType);
// The rows the wall type's tender block inserts: a layout hint, 0 where the
// wall type gives none or one out of range.
int32_t WandTypZeilenanzahlVELT(int32_t wallType);
// Whether DruckATexte holds a row for the wall type.
bool wallTypeListed(int32_t wallType);
// A wall whose type DruckATexte does not hold has neither its texts, nor the
// rows of its block, nor the dialog that tells whether it is planked: the
// list that needs the type is not made without it. Notes so (lookup.h),
// naming the wall at `entry` (from 0) of the wall list; true then.
bool refuseWallTypeWithoutTexts(int32_t wallType, int32_t entry);
Lookup<int32_t> WandTypDialogVELT(int32_t wallType);

}  // namespace kav::walllists
