#include "program/lists/ol/wall_type_texts.h"

#include <set>
#include <vector>

#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/first_row.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {

namespace {

using program::app;
using program::TableHandle;

// Reads columns of the wall type's first row; false when unreadable.
template <class F>
bool readWallType(int32_t wallType, F read) {
  FirstRow row(app().DialogDatabasePath,
               "SELECT * FROM DruckATexte WHERE WandID = " + std::to_string(wallType) + " ORDER by ID");
  if (!row.opened()) return false;
  read(row);
  return true;
}

// Dimension caption keys of a group: numbers name "Wandabmessungen_<n>", 0
// the first extra caption and -1 the word "Anschlag".
constexpr int kExtra = 0, kStop = -1;
using Group = std::vector<int>;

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

std::string WandTypText(int32_t wallType, const std::string&) {
  std::string code, text;
  readWallType(wallType, [&](FirstRow& h) {
    text = h.text("Ausschreibungstext");
    code = h.text("Wandtyp");
  });
  return code + text;
}

std::string WandTypText_GAEB(int32_t wallType, const std::string&) {
  std::string info;
  readWallType(wallType, [&](FirstRow& h) { info = h.text("Info"); });
  return info;
}

std::string WandTypText_Kurz(int32_t wallType, const std::string&) {
  std::string text;
  readWallType(wallType, [&](FirstRow& h) { text = h.text("Ausschreibungstext"); });
  return AddCRLF(text);
}

int32_t WandTypZeilenanzahl(int32_t wallType, int32_t) {
  int32_t rows = 0;
  readWallType(wallType, [&](FirstRow& h) { rows = h.longValue("Zeilenanzahl"); });
  return rows;
}

int32_t WandTypDialog(int32_t wallType, int32_t) {
  int32_t dialog = 0;
  readWallType(wallType, [&](FirstRow& h) { dialog = h.longValue("DialogID"); });
  return dialog;
}

std::string WandabmessungenText(int32_t wallType, const std::string& text) {
  const Group* group = groupOf(wallType);
  if (!group) return text;
  std::string result;
  for (int item : *group) {
    if (item == kStop) {
      result += "Anschlag";
    } else if (item == kExtra) {
      result += mainText("Wandabmessungen_Zusatz1");
    } else {
      result += mainText("Wandabmessungen_" + std::to_string(item));
    }
    result += ";";
  }
  return result;
}

std::string BezeichnungProProfilart(int32_t profileKind, std::string& name) {
  TableHandle h(app().DBServer);
  if (!h.valid()) return "";
  if (!h.open(app().DialogDatabasePath, "SELECT * FROM DLLTAB2 WHERE ProfilArtID = " + std::to_string(profileKind),
              true)) {
    return "";
  }
  name = h.text("Profilbezeichnung");
  return name;
}

}  // namespace kav::walllists
