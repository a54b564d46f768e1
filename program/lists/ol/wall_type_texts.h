#pragma once
// Texts and numbers of a wall type (table DruckATexte by WandID, the first row
// in ID order), the dimension captions of its group and profile names. Each
// is looked up (lookup.h): a list that asks for one the data lack is
// refused naming it.

#include <cstdint>
#include <string>
#include <vector>

#include "program/lists/frame/lookup.h"

namespace kav::walllists {

// The wall type's code, the first three characters of its Wandtyp, and its
// tender text, the rest of Wandtyp followed by Ausschreibungstext: a
// Wandtyp shorter than three characters (an empty one too) is the whole
// code, and the text keeps every character.
struct WallTypeText {
  std::string code, text;
};
Lookup<WallTypeText> WandTypText(int32_t wallType);
Lookup<std::string> WandTypText_GAEB(int32_t wallType);  // Info
Lookup<std::string> WandTypText_Kurz(int32_t wallType);  // Ausschreibungstext, "~" broken
// The rows of the wall type's block in the tender: a layout hint, 0 (the
// tender's 4 rows) where the wall type gives none or one out of range.
int32_t WandTypZeilenanzahl(int32_t wallType);
Lookup<int32_t> WandTypDialog(int32_t wallType);
// The captions of the wall type's dimensions in the order of the wall
// entry's values, the word "Anschlag" where a stop code stands; none for a
// wall type without a group. A caption is the catalogue's text as it
// stands, a ";" in it too: each caption reaches the value in its place.
std::vector<std::string> wallDimensionCaptions(int32_t wallType);
// The same captions, each followed by ";"; for a wall type without a
// group, `text` unchanged.
std::string WandabmessungenText(int32_t wallType, const std::string& text);
// The name of a profile kind (table DLLTAB2).
Lookup<std::string> BezeichnungProProfilart(int32_t profileKind);

}  // namespace kav::walllists
