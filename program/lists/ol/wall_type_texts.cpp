/*
 * Looks up a wall type's texts, row hint and dialog through one row lookup of table DruckATexte
 * keyed by WandID, and builds its dimension captions from a fixed table of caption groups. Each
 * lookup returns the Lookup of the field read, so a missing field reaches the caller as notFound.
 */
#include "program/lists/ol/wall_type_texts.h"

#include <set>
#include <vector>

#include "program/lists/frame/limits.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/row_lookup.h"

namespace kav::walllists {

namespace {

RowLookup wallTypeRow(int32_t wallType) { return RowLookup(dialogRow("DruckATexte", "WandID", "Wandtyp", wallType)); }

// Dimension caption keys of a group: numbers name "Wandabmessungen_<n>", 0
// the first extra caption and -1 the word "Anschlag".
constexpr int kExtra = 0, kStop = -1;
using Group = std::vector<int>;

// Linear search over sets that share no type, so each wall type meets at most one group; types
// such as 13 or 20 to 23 have none and get nullptr. Example: 107 gives g7.
const Group* groupOf(int32_t wallType) {
  static const Group g1{1, kExtra, 2, 3, 4};
  static const Group g2{1, kExtra, 2, 3, 4, kStop};
  static const Group g7{1, kExtra, 2, 3, 4, 7, 8, kStop};
  static const Group g8{1, kExtra, 2, 3, 4, 11, 12, 13, kStop};
  static const Group g10{1, kExtra, 2, 3, 4, 11, 12, 13, 16};
  static const Group g12{1, kExtra, 2, 3, 4, kStop, 11, 12, 13, kStop};
  static const Group g14{11, 12, 13, kStop};
  static const Group g24{1, kExtra, 2, 3, 17};
  static const std::vector<std::pair<std::set<int32_t>, const Group*>> groups{
      {{1, 3, 4, 6, 15, 18, 101, 103, 104, 106}, &g1}, {{2, 5, 16, 17, 19, 102, 105}, &g2},
      {{7, 107}, &g7}, {{8, 9, 11, 108, 109, 111}, &g8}, {{10, 110}, &g10}, {{12, 112}, &g12},
      {{14, 114}, &g14}, {{24, 25, 124, 125}, &g24}};
  for (const auto& [types, group] : groups) {
    if (types.count(wallType)) return group;
  }
  return nullptr;
}

}  // namespace

Lookup<WallTypeText> WandTypText(int32_t wallType) {
  RowLookup row = wallTypeRow(wallType);
  const Lookup<std::string> type = row.text("Wandtyp");
  const Lookup<std::string> text = row.text("Ausschreibungstext");
  // A missing Wandtyp is reported as such, before the tender text is combined.
  if (!type) return Lookup<WallTypeText>::notFound(type.missing());
  return text.then([&](const std::string& t) {
    // Three characters, not bytes: a code is never cut inside a character.
    std::size_t end = 0;
    // Counts three characters by skipping UTF-8 continuation bytes (10xxxxxx). Example: "Wä1X"
    // gives end 4, code "Wä1" and text "X" followed by Ausschreibungstext; a Wandtyp of two
    // characters leaves the loop at its end and an empty rest.
    for (int n = 0; n < 3 && end < type->size(); ++n) {
      ++end;
      while (end < type->size() && (static_cast<unsigned char>((*type)[end]) & 0xC0) == 0x80) ++end;
    }
    return WallTypeText{type->substr(0, end), type->substr(end) + t};
  });
}

Lookup<std::string> WandTypText_GAEB(int32_t wallType) { return wallTypeRow(wallType).text("Info"); }

Lookup<std::string> WandTypText_Kurz(int32_t wallType) {
  return wallTypeRow(wallType).text("Ausschreibungstext").then([](std::string text) { return AddCRLF(text); });
}

int32_t WandTypZeilenanzahl(int32_t wallType) {
  // Falls back to 0 when the hint is absent or outside 0 to kLargestRowHint.
  return wallTypeRow(wallType).hint("Zeilenanzahl", 0, 0, kLargestRowHint);
}

Lookup<int32_t> WandTypDialog(int32_t wallType) { return wallTypeRow(wallType).whole("DialogID", ReadUse::Key); }

std::vector<std::string> wallDimensionCaptions(int32_t wallType) {
  const Group* group = groupOf(wallType);
  std::vector<std::string> captions;
  if (!group) return captions;
  for (int item : *group) {
    // Group items map as -1 to "Anschlag", 0 to the first extra caption and any other number n to
    // the catalogue text Wandabmessungen_n.
    if (item == kStop) {
      captions.push_back("Anschlag");
    } else if (item == kExtra) {
      captions.push_back(mainText("Wandabmessungen_Zusatz1"));
    } else {
      captions.push_back(mainText("Wandabmessungen_" + std::to_string(item)));
    }
  }
  return captions;
}

std::string WandabmessungenText(int32_t wallType, const std::string& text) {
  // For a grouped type `text` is ignored. Example: type 24 yields the captions of 1, Zusatz1, 2, 3
  // and 17, each followed by ";".
  if (!groupOf(wallType)) return text;
  std::string result;
  for (const std::string& caption : wallDimensionCaptions(wallType)) result += caption + ";";
  return result;
}

Lookup<std::string> BezeichnungProProfilart(int32_t profileKind) {
  RowKey key = dialogRow("DLLTAB2", "ProfilArtID", "Profilart", profileKind);
  // Replaces the key's query with one filtering on the key value as text.
  key.query = "SELECT * FROM DLLTAB2 WHERE ProfilArtID = " + key.keyValue;
  return RowLookup(key).text("Profilbezeichnung");
}

}  // namespace kav::walllists
