/*
 * Keeps the tab-order table of one dialog build and puts placed controls into frames. Rows entered
 * by enterTabOrder are turned into pool controls only when applyTabOrder runs, so the table must
 * be started and filled before that.
 */
#include "program/dialogengine/build_state.h"

#include <QWidget>

#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/frame.h"
#include "platform/forms/handles.h"
#include "platform/forms/label.h"
#include "platform/forms/lists.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "program/dialogengine/dialog_panel.h"
#include "program/dialogengine/panel_pools.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {

void BuildState::startTabOrder(int32_t lastRow) {
  // A negative lastRow gives an empty table, in which every enterTabOrder call is ignored.
  tabOrder.assign(lastRow >= 0 ? static_cast<size_t>(lastRow) + 1 : 0, TabOrderRow{});
}

void BuildState::enterTabOrder(int tabIndex, const std::string& type, int16_t poolIndex) {
  if (tabIndex < 0 || tabIndex >= static_cast<int>(tabOrder.size())) return;
  tabOrder[static_cast<size_t>(tabIndex)] = TabOrderRow{type, poolIndex};
}

namespace {

// The type text picks the pool; an unknown type gives null, and applyTabOrder then asks the host
// for its single control of that type.
forms::Control* tabControl(PanelPools& p, const TabOrderRow& row) {
  const std::string& t = row.ControlType;
  int i = row.PoolIndex;
  if (t == "aFrame") return p.Frame[i];
  if (t == "Label") return p.Label[i];
  if (t == "Edit") return p.Edit[i];
  if (t == "Picture") return p.Pict[i];
  if (t == "Memo") return p.Memo[i];
  if (t == "Option") return p.Options[i];
  if (t == "CheckBox") return p.Check[i];
  if (t == "Button") return p.Button[i];
  if (t == "Combo") return p.Combo[i];
  if (t == "ComboList") return p.ComboList[i];
  return nullptr;
}

}  // namespace

void BuildState::applyTabOrder() {
  // The last row is not applied.
  for (size_t t = 0; t + 1 < tabOrder.size(); ++t) {
    const TabOrderRow& row = tabOrder[t];
    forms::Control* c = tabControl(pools, row);
    if (!c && host) c = forms::tabPlaceOf(host->singleControl(row.ControlType));
    // The row number is the tab index, so a row whose control is not found leaves a gap in the
    // positions.
    if (c) c->setTabIndex(static_cast<int>(t));
  }
}

void BuildState::putIntoFrame(forms::Control& child, int32_t containerId, bool windowed) {
  if (containerId == 0) return;
  int frames = app().counts.MaxFrameCount;
  // The Table builder matches rows by element ID and goes on, so every matching row is applied;
  // the Container builder matches a frame by its tag and stops at the first match.
  for (int m = 0; m < frames && m < static_cast<int>(frameTable.size()); ++m) {
    const FrameRow* row = nullptr;
    if (builder == Builder::Table) {
      if (frameTable[static_cast<size_t>(m)].ElementID == containerId) row = &frameTable[static_cast<size_t>(m)];
    } else {
      forms::Frame* f = pools.Frame[m];
      if (f && f->tag() == numberText(containerId)) row = &frameTable[static_cast<size_t>(m)];
    }
    if (!row) continue;
    // Windowed children move under the row's window handle; others get the row's pool frame as
    // their container.
    if (windowed) {
      forms::setParentByHandle(child.hWnd(), row->FrameHandle);
    } else if (forms::Frame* f = pools.Frame[row->PoolIndex]) {
      child.setContainer(f);
    }
    if (builder == Builder::Container) return;
  }
}

}  // namespace kav::program
