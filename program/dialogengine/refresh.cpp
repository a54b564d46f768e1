// Refreshing the shown dialog from the container: the properties actions
// change, found by walking the element list in build order and counting
// per type as the builders counted.
#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/lists.h"
#include "platform/forms/text_box.h"
#include "program/dialogengine/dialog_panel.h"
#include "program/dialogengine/placement.h"
#include "program/dialogengine/value_text.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {
namespace {

std::string item(int32_t id, const char* name) { return GetDialogItem(id, name, 0); }

int32_t colourOrWhite(int32_t id) {
  int32_t c = longOf(item(id, "BackColor"));
  return c == 0 ? kWhite : c;
}

void refreshEdit(forms::TextBox& t, int32_t id) {
  t.setTextValue(item(id, "Caption"));
  t.setEnabled(flagOf(item(id, "Active")));
  int32_t length = longOf(item(id, "MaxLength"));
  t.setMaxLength(length > 0 ? length : 0);
  t.setBackColor(colourOrWhite(id));
}

void refreshCombo(forms::ComboBox& c, int32_t id) {
  c.setTextValue(item(id, "Caption"));
  c.setVisible(flagOf(item(id, "IsVisible")));
  if (c.listIndex() == -1) return;
  int32_t value = longOf(item(id, "Value"));
  if (value < c.listCount()) c.setListIndex(value);
}

// The items of a drop-down list from its "Caption" list. A list of its own
// items gets them appended by each of its writers (the definition its whole
// item text "a|b", each build and each new project its pieces again): each
// item shows once, as the modal levels show the item text, in the order of
// its first appearance. A lookup table's entries are written afresh and
// show as they are.
std::vector<std::string> listItems(int32_t id) {
  const bool ownItems = !isLookupAction(item(id, "Action"));
  std::vector<std::string> items;
  for (const std::string& entry : GetDialogItems(id, "Caption")) {
    for (const std::string& piece : ownItems ? splitCaption(entry) : std::vector<std::string>{entry}) {
      if (piece.empty()) continue;
      if (ownItems && std::find(items.begin(), items.end(), piece) != items.end()) continue;
      items.push_back(piece);
    }
  }
  return items;
}

void refreshComboList(forms::ComboBox& c, int32_t id) {
  c.setEnabled(flagOf(item(id, "Active")));
  c.setBackColor(colourOrWhite(id));
  c.clearItems();
  for (const std::string& entry : listItems(id)) c.addItem(entry);
  int32_t value = longOf(item(id, "Value"));
  if (value < c.listCount()) c.setListIndex(value);
}

// A modal window shows the element's visibility and the captions the user
// may edit, and never refills or recolours its drop-down lists' items.
void refreshModalEdit(forms::TextBox& t, int32_t id) {
  t.setTextValue(item(id, "Caption"));
  t.setEnabled(flagOf(item(id, "Active")));
  int32_t length = longOf(item(id, "MaxLength"));
  t.setMaxLength(length > 0 ? length : 0);
  t.setVisible(flagOf(item(id, "IsVisible")));
}

void refreshModalComboList(forms::ComboBox& c, int32_t id) {
  c.setEnabled(flagOf(item(id, "Active")));
  c.setBackColor(colourOrWhite(id));
  c.setVisible(flagOf(item(id, "IsVisible")));
  if (c.listIndex() == -1) return;
  // -1 clears the selection; a list cannot show an index below that.
  int32_t value = longOf(item(id, "Value"));
  if (value >= -1 && value < c.listCount()) c.setListIndex(value);
}

void refreshModal(PanelPools& pools, int32_t count, const RefreshPolicy& policy) {
  PoolCounters n;
  int16_t options = 0;
  for (int32_t k = 1; k <= count; ++k) {
    int32_t id = longOf(GetDialogItem(0, numberText(k), 0));
    std::string type = item(id, "ControlType");
    if (type == "Edit") {
      if (auto* t = pools.Edit[n.edits++]) refreshModalEdit(*t, id);
    } else if (type == "Memo") {
      if (auto* m = pools.Memo[n.memos++]) m->setTextValue(item(id, "Caption"));
    } else if (type == "Option") {
      if (auto* o = pools.Options[options++]) {
        o->setEnabled(flagOf(item(id, "Active")));
        o->setValue(flagOf(item(id, "Value")));
      }
    } else if (type == "CheckBox") {
      if (auto* c = pools.Check[n.checks++]) {
        c->setValue(intOf(item(id, "Value")));
        if (policy.checkBoxEnabled) c->setEnabled(flagOf(item(id, "Active")));
      }
    } else if (type == "Combo") {
      if (auto* c = pools.Combo[n.combos++]) {
        c->setEnabled(flagOf(item(id, "Active")));
        c->setTextValue(item(id, "Caption"));
        c->setVisible(flagOf(item(id, "IsVisible")));
      }
    } else if (type == "ComboList") {
      if (auto* c = pools.ComboList[n.comboLists++]) refreshModalComboList(*c, id);
    } else if (type == "Picture") {
      // The window's background takes no pool picture.
      if (item(id, "Action") == "Backgrd") continue;
      auto* p = pools.Pict[n.pictures++];
      if (p && policy.pictureVisibility) p->setVisible(flagOf(item(id, "IsVisible")));
    } else if (type == "Button") {
      if (auto* b = pools.Button[n.buttons++]) b->setEnabled(flagOf(item(id, "Active")));
    } else if (type == "aFrame") {
      forms::Frame* f = pools.Frame[n.frames++];
      if (f && flagOf(item(id, "IsEdit"))) f->setCaption(item(id, "Caption"));
    } else if (type == "Label") {
      forms::Label* l = pools.Label[n.labels++];
      if (l && flagOf(item(id, "IsEdit"))) l->setCaption(item(id, "Caption"));
    }
  }
}

}  // namespace

bool DialogPanel::runPendingEvents() { return forms::doEventsWithin(window_); }

std::shared_ptr<const bool> DialogPanel::aliveFlag() const { return window_.loadToken(); }

bool DialogPanel::refreshAndSurvive() {
  return survives([this] { refresh(); });
}

bool DialogPanel::fillAndSurvive(const BuildState& b) {
  PanelHost& h = host;
  const Builder builder = b.builder;
  const bool filled = refreshAndSurvive() && (!b.gridPlaced || survives([&] { h.fillBuiltGrid(builder); })) &&
                      (!b.listPlaced || survives([&] { h.updateList(); })) &&
                      (!b.treePlaced || survives([&] { h.fillTree(); }));
  if (!filled) app().bDialogLoading = 0;
  return filled;
}

void DialogPanel::refresh() {
  AppState& a = app();
  if (a.CurrentDialogID == 0) return;
  a.bDialogLoading = -1;
  if (level == PanelLevel::Modal) {
    refreshModal(pools, longOf(GetDialogItem(0, "ItemAnzahl", 0)) - 1, refreshPolicy);
    a.bDialogLoading = 0;
    if (!refreshPolicy.runPendingEvents) {
      host.refreshCommands();
      return;
    }
    // Pending input may close the window and end this panel meanwhile.
    if (runPendingEvents()) host.refreshCommands();
    return;
  }
  PoolCounters n;
  int16_t options = 0;
  int32_t count = longOf(GetDialogItem(0, "ItemAnzahl", 0)) - 1;
  for (int32_t k = 1; k <= count; ++k) {
    int32_t id = longOf(GetDialogItem(0, numberText(k), 0));
    std::string type = item(id, "ControlType");
    if (type == "Edit") {
      if (auto* t = pools.Edit[n.edits++]) refreshEdit(*t, id);
    } else if (type == "Memo") {
      if (auto* m = pools.Memo[n.memos++]) m->setTextValue(item(id, "Caption"));
    } else if (type == "Option") {
      if (auto* o = pools.Options[options++]) o->setValue(flagOf(item(id, "Value")));
    } else if (type == "CheckBox") {
      if (auto* c = pools.Check[n.checks++]) c->setValue(intOf(item(id, "Value")));
    } else if (type == "Combo") {
      if (auto* c = pools.Combo[n.combos++]) refreshCombo(*c, id);
    } else if (type == "ComboList") {
      if (auto* c = pools.ComboList[n.comboLists++]) refreshComboList(*c, id);
    } else if (type == "Button") {
      if (auto* b = pools.Button[n.buttons++]) b->setEnabled(flagOf(item(id, "Active")));
    }
  }
  a.bDialogLoading = 0;
  host.refreshCommands();
}

}  // namespace kav::program
