// Buttons, check boxes, option buttons, combo boxes, drop-down lists, the
// grid and the file list; the lookup lists they share.
#include <QColor>
#include <QWidget>

#include <algorithm>
#include <filesystem>

#include "platform/base/paths.h"
#include "platform/controls/flex_grid.h"
#include "platform/forms/buttons.h"
#include "platform/forms/colors.h"
#include "platform/forms/lists.h"
#include "platform/forms/units.h"
#include "program/dialogengine/build_state.h"
#include "program/dialogengine/dialog_panel.h"
#include "program/dialogengine/panel_pools.h"
#include "program/dialogengine/placement.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_element.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/sql_text.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

void moveTo(forms::Control& c, const DialogElement& e) { c.moveTo(e.Left, e.Top, e.Width, e.Height); }

// Widgets that are no forms controls sit on the panel in twips.
void placeOnPanel(QWidget* w, const DialogElement& e) {
  w->setGeometry(forms::twipsToPixels(e.Left), forms::twipsToPixels(e.Top), forms::twipsToPixels(e.Width),
                 forms::twipsToPixels(e.Height));
}

// The first entry that is not empty, else the first; -1 selects none.
void selectEntry(forms::ComboBox& box, int added, int32_t value) {
  if (added == 0) return;
  box.setListIndex(value > added - 1 ? 0 : value);
}

// The current price database first, then the other databases of the
// price-database folder by their names.
std::vector<std::string> priceDatabaseNames() {
  const AppState& a = app();
  std::vector<std::string> names;
  if (!a.PriceDatabaseName.empty()) names.push_back(a.PriceDatabaseName);
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& f : std::filesystem::directory_iterator(resolvePath(nativePath(a.PriceDatabaseFolder)), ec)) {
    std::string name = f.path().filename().string();
    if (!f.is_regular_file(ec) || name.size() < 5) continue;
    // The extension in any letter case: the name opens the database again.
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".mdb") continue;
    files.push_back(name.substr(0, name.size() - 4));
  }
  std::sort(files.begin(), files.end());
  for (const std::string& name : files) {
    if (name != a.PriceDatabaseName) names.push_back(name);
  }
  return names;
}

int fillEntries(forms::ComboBox& box, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) box.addItem(entry);
  return static_cast<int>(entries.size());
}

}  // namespace

bool isLookupAction(const std::string& action) { return action.rfind("DLLTAB", 0) == 0; }

std::vector<std::string> splitCaption(const std::string& caption) {
  std::vector<std::string> entries;
  size_t start = 0;
  while (start <= caption.size()) {
    size_t bar = caption.find('|', start);
    std::string entry = caption.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (!entry.empty()) entries.push_back(entry);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return entries;
}

std::vector<std::string> lookupEntries(const std::string& table, const std::string& column) {
  std::vector<std::string> entries = lookupColumn(table, column);
  std::erase(entries, std::string());
  return entries;
}

std::vector<std::string> lookupColumn(const std::string& table, const std::string& column) {
  std::vector<std::string> entries;
  // The table name comes from the data: only a plain name reaches the SQL.
  if (!isLookupAction(table) || !isSqlIdentifier(table)) return entries;
  const AppState& a = app();
  TableHandle h(a.DBServer);
  if (!h.valid()) {
    ShowMessage(2);
    return entries;
  }
  h.open(a.DialogDatabasePath, "SELECT * FROM " + table + " ORDER BY ID");
  int32_t n = h.recordCount(false);
  h.moveFirst();
  for (int32_t r = 0; r < n; ++r) {
    entries.push_back(h.text(column));
    h.moveNext();
  }
  h.close();
  return entries;
}

void PlaceButton(BuildState& b, const DialogElement& e) {
  int16_t k = b.count.buttons++;
  forms::CommandButton* c = b.pools.Button[k];
  if (!c) return;
  b.putIntoFrame(*c, e.ContainerID, true);
  moveTo(*c, e);
  c->setCaption(e.Caption);
  c->setTag(numberText(e.ID));
  c->setEnabled(e.Active != 0);
  c->show();
  c->setDefault(e.ButtonDefault);
  c->setCancel(e.ButtonCancel);
  if (e.ButtonBmp.empty()) {
    c->setPicture("");
  } else {
    c->setPicture(resolvePath(nativePath(app().ManufacturerFolder + "bmp\\" + e.ButtonBmp + ".bmp")));
  }
  c->setToolTipText(e.ButtonToolTip);
  c->setBold(e.FontBold);
  b.enterTabOrder(e.TabIndex, "Button", k);
}

void PlaceCheckBox(BuildState& b, const DialogElement& e) {
  int16_t k = b.count.checks++;
  forms::CheckBox* c = b.pools.Check[k];
  if (!c) return;
  b.putIntoFrame(*c, e.ContainerID, true);
  moveTo(*c, e);
  c->setCaption(e.Caption);
  c->setTag(numberText(e.ID));
  c->setEnabled(e.Active != 0);
  c->setValue(e.Value);
  c->show();
  c->setToolTipText(e.TooltipText);
  b.enterTabOrder(e.TabIndex, "CheckBox", k);
  if ((b.builder == Builder::Table || b.modal) && e.BackColor != 0) c->setBackColor(e.BackColor);
}

void PlaceOption(BuildState& b, const DialogElement& e) {
  int16_t k = b.UsedOptionCount++;
  forms::OptionButton* o = b.pools.Options[k];
  if (!o) return;
  b.putIntoFrame(*o, e.ContainerID, true);
  moveTo(*o, e);
  o->setCaption(e.Caption);
  o->setTag(numberText(e.ID));
  o->setEnabled(e.Active != 0);
  o->setValue(e.Value != 0);
  o->show();
  o->setToolTipText(e.TooltipText);
  b.enterTabOrder(e.TabIndex, "Option", k);
  if ((b.builder == Builder::Table || b.modal) && e.BackColor != 0) o->setBackColor(e.BackColor);
}

namespace {

// Combo boxes and drop-down lists; `combo` tells which.
void placeChoiceList(BuildState& b, const DialogElement& e, bool combo) {
  int16_t k = combo ? b.count.combos++ : b.count.comboLists++;
  forms::ComboBox* c = combo ? b.pools.Combo[k] : b.pools.ComboList[k];
  if (!c) return;
  b.putIntoFrame(*c, e.ContainerID, true);
  c->moveTo(e.Left, e.Top, e.Width);
  c->setTag(numberText(e.ID));
  c->setEnabled(e.Active != 0);
  c->show();
  int added = 0;
  if (!combo && b.modal && e.Action.rfind("Preise", 0) == 0) {
    added = fillEntries(*c, priceDatabaseNames());
  } else if (isLookupAction(e.Action)) {
    if (!combo && b.builder == Builder::Container && !b.modal) {
      std::vector<std::string> entries;
      for (const std::string& v : GetDialogItems(e.ID, "Caption")) {
        if (!v.empty()) entries.push_back(v);
      }
      added = fillEntries(*c, entries);
    } else {
      added = fillEntries(*c, lookupEntries(e.Action, e.SpaltenName));
    }
  } else {
    // A drop-down list keeps its entries in "ComboCaption" (the table build
    // has written them into "Caption" one by one and kept the last).
    const std::string& source = b.builder == Builder::Table && combo ? e.Caption : e.ComboCaption;
    std::vector<std::string> entries = splitCaption(source);
    added = fillEntries(*c, entries);
    if (combo && !entries.empty()) {
      if (b.builder == Builder::Table) {
        SetDialogItem(e.ID, "Caption", entries.front(), e.bList);
      } else if (e.Caption.empty() || e.Caption == source) {
        // A definition read again into the values (a dialog accepted as
        // the default of another, the price database, the clerk data)
        // leaves the whole item text as the caption: the box shows and
        // keeps its first item, as after a build from the table. Any other
        // caption is the user's entry and stays.
        SetDialogItem(e.ID, "Caption", entries.front(), false);
      }
    }
  }
  selectEntry(*c, added, e.Value);
  c->setToolTipText(e.TooltipText);
  b.enterTabOrder(e.TabIndex, e.ControlType, k);
}

}  // namespace

void PlaceCombo(BuildState& b, const DialogElement& e) { placeChoiceList(b, e, true); }
void PlaceComboList(BuildState& b, const DialogElement& e) { placeChoiceList(b, e, false); }

void PlaceGrid(BuildState& b, const DialogElement& e) {
  controls::FlexGrid* g = b.pools.Grid;
  b.gridPlaced = true;
  if (!g) return;
  placeOnPanel(g, e);
  g->setTag(numberText(e.ID));
  g->setEnabled(e.Active != 0);
  if (e.FrameVisible == 0 || e.FrameVisible == 1) g->setBorderStyle(e.FrameVisible);
  g->setToolTipText(e.TooltipText);
  g->show();
  if ((b.builder == Builder::Table || b.modal) && e.BackColor != 0) {
    g->setBackColor(forms::colorFromLong(e.BackColor));
    g->setBackColorBkg(forms::colorFromLong(e.BackColor));
  }
  b.enterTabOrder(e.TabIndex, "Grid", 0);
}

void PlaceList(BuildState& b, const DialogElement& e) {
  forms::FileListBox* l = b.pools.List;
  b.listPlaced = true;
  if (!l) return;
  moveTo(*l, e);
  l->setTag(numberText(e.ID));
  l->setEnabled(e.Active != 0);
  l->setToolTipText(e.TooltipText);
  l->show();
}

bool PlaceElement(BuildState& b, const DialogElement& e) {
  // The tab strip, the tree and the Info panel are the window's own.
  if (b.host && (e.ControlType == "aCard" || e.ControlType == "Tree" || e.ControlType == "Info")) {
    if (e.ControlType == "aCard") b.host->placeTabStrip(b, e);
    if (e.ControlType == "Tree") {
      b.treePlaced = true;
      b.host->placeTree(b, e);
    }
    if (e.ControlType == "Info") b.host->placeInfo(b, e);
    return true;
  }
  using Step = void (*)(BuildState&, const DialogElement&);
  static const std::pair<const char*, Step> steps[] = {
      {"aFrame", PlaceFrame},       {"Label", PlaceLabel},   {"Edit", PlaceEdit},         {"Memo", PlaceMemo},
      {"Picture", PlacePicture},    {"Button", PlaceButton}, {"CheckBox", PlaceCheckBox}, {"Option", PlaceOption},
      {"Combo", PlaceCombo},        {"ComboList", PlaceComboList}, {"Grid", PlaceGrid}, {"List", PlaceList}};
  for (const auto& [type, step] : steps) {
    if (e.ControlType == type) {
      step(b, e);
      return true;
    }
  }
  return false;
}

}  // namespace kav::program
