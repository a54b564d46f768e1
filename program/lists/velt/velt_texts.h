#pragma once
// The VELT edition's article rows of the tender (from VELTMaterial) and its
// wall-type texts (from DruckATexte in the wall-text layout).

#include <cstdint>
#include <string>

namespace kav::walllists {

struct TenderTable;

// Writes the article into a row inserted below `j` (1 when `j` is 0) and
// adds its price and labour to WallSum; returns the written row, or the row
// it worked on when VELTMaterial holds no texts of the article (noted as what
// the list lacks, list_refusal.h).
int32_t PrintATextLangVELT(TenderTable& t, int32_t article, int32_t count, int32_t j);
int32_t PrintATextKurzVELT(TenderTable& t, int32_t article, int32_t count, int32_t j);

// What an article row bills and prints of `count` whole pieces: the pieces,
// or with a packing unit of 2 or more the packs they make (decimal).
double billedCount(int32_t count, int32_t packing);

// Tender text and planking text, "~" broken; "" when not found.
std::string WandTypTextVELT(int32_t wallType);
std::string WandTypText_KurzVELT(int32_t wallType);
int32_t WandTypZeilenanzahlVELT(int32_t wallType);
// Whether DruckATexte holds a row for the wall type.
bool wallTypeListed(int32_t wallType);
// A wall whose type DruckATexte does not hold has neither its texts, nor the
// rows of its block, nor the dialog that tells whether it is planked: the
// list that needs the type is not made without it. Notes so (list_refusal.h)
// for the wall at `entry` (from 0) of the wall list; true then.
bool refuseWallTypeWithoutTexts(int32_t wallType, int32_t entry);
int32_t WandTypDialogVELT(int32_t wallType);

}  // namespace kav::walllists
