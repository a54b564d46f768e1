#pragma once
// Texts and numbers of a wall type (table DruckATexte by WandID, the first row
// in ID order), the dimension captions of its group and profile names.

#include <cstdint>
#include <string>

namespace kav::walllists {

std::string WandTypText(int32_t wallType, const std::string& text = "");       // Wandtyp + Ausschreibungstext
std::string WandTypText_GAEB(int32_t wallType, const std::string& text = "");  // Info
std::string WandTypText_Kurz(int32_t wallType, const std::string& text = "");  // Ausschreibungstext, "~" broken
int32_t WandTypZeilenanzahl(int32_t wallType, int32_t number = 0);
int32_t WandTypDialog(int32_t wallType, int32_t number = 0);
// The captions of the wall type's dimensions, each followed by ";"; for a wall
// type without a group, `text` unchanged.
std::string WandabmessungenText(int32_t wallType, const std::string& text);
// The name of a profile kind (DLLTAB2); `name` keeps its value when the
// database cannot be read.
std::string BezeichnungProProfilart(int32_t profileKind, std::string& name);

}  // namespace kav::walllists
