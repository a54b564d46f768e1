// Refreshing the shown dialog from the container: the properties actions
// change, found by walking the element list in build order and counting
// per type as the builders counted.
#include "platform/forms/buttons.h"
#include "platform/forms/lists.h"
#include "platform/forms/text_box.h"
#include "program/dialogengine/dialog_panel.h"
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

void refreshComboList(forms::ComboBox& c, int32_t id) {
  c.setEnabled(flagOf(item(id, "Active")));
  c.setBackColor(colourOrWhite(id));
  c.clearItems();
  for (const std::string& entry : GetDialogItems(id, "Caption")) {
    if (!entry.empty()) c.addItem(entry);
  }
  int32_t value = longOf(item(id, "Value"));
  if (value < c.listCount()) c.setListIndex(value);
}

}  // namespace

void DialogPanel::refresh() {
  AppState& a = app();
  if (a.CurrentDialogID == 0) return;
  a.bDialogLoading = -1;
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
