// The menu and tool bar from table MenuBar (rows of the main window,
// Zuordnung 0), and the command state the action library decides: tools,
// bar buttons, frame buttons and check buttons enabled or checked from the
// container. A row that names a tool or band that does not exist is passed
// over; a tool picture that cannot be loaded leaves the tool without one.

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/controls/bar.h"
#include "platform/forms/buttons.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"

namespace kav::program {

namespace {

constexpr const char* kTopLevelQuery = "SELECT * FROM MenuBar WHERE Parent = 0 AND Zuordnung = 0 ORDER BY ID";
constexpr const char* kInnerQuery = "SELECT * FROM MenuBar WHERE Parent > 0 And Parent < 1000 ORDER BY ID";
constexpr const char* kAllQuery = "SELECT * FROM MenuBar WHERE Zuordnung = 0 ORDER BY ID";

// Runs `row` for every row of `query`; false when the query cannot be opened.
template <class F>
bool forEachRow(TableHandle& h, const char* query, F row) {
  bool opened = h.open(app().DialogDatabasePath, query, true);
  if (!h.moveFirst()) return opened;
  h.recordCount(false);
  do row(); while (h.moveNext());
  return opened;
}

// An enabled state from the container: empty leaves it, else Val <> 0.
void applyEnabled(QWidget* e, const std::string& value) {
  if (e && !value.empty()) e->setEnabled(Val(value) != 0);
}

}  // namespace

void Framework::SetMenuBar() {
  AppState& a = app();
  a.MenuToolCount = 0;
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  controls::Bar& bar = *bar_;

  // Pass 1: the menus of the menu bar and the context-menu declarations.
  bool opened = forEachRow(h, kTopLevelQuery, [&] {
    int32_t id = h.longValue("ID");
    std::string caption = h.text("Caption"), subBand = h.text("SubBand"), category = h.text("Category");
    int32_t visible = h.longValue("Visible");
    std::string action = h.text("Action");
    int32_t dialog = h.integer("DialogID");
    if (action == "KontextMenu") setMainValue("KontextMenu", subBand, dialog);
    if (visible != 0) {
      controls::BarTool* tool = bar.addTool(id, subBand);
      ++a.MenuToolCount;
      tool->setCaption(caption);
      tool->setSubBand(subBand);
      tool->setCategory(category);
    }
  });
  if (!opened) ShowMessage(2);

  // Pass 2: the entries inside the menus.
  forEachRow(h, kInnerQuery, [&] {
    if (h.text("Zuordnung") != "0") return;
    int32_t id = h.longValue("ID");
    std::string caption = h.text("Caption");
    int32_t enabled = h.longValue("Enabled"), visible = h.longValue("Visible");
    if (caption != "Separator") caption = " " + caption;
    std::string category = h.text("Category"), subBand = h.text("SubBand"), shortcut = h.text("ShortCut");
    std::string supplement = h.text("Befehls_Zusatz"), bitmap = h.text("BMPFilename"), action = h.text("Action");
    int32_t dialog = h.integer("DialogID"), treeNode = h.integer("TreeNode"), checked = h.integer("Checked");
    std::string errorMsg = h.text("ErrorMsg"), statusText = h.text("StatusbarText");

    controls::BarTool* tool = bar.addTool(id, subBand);
    ++a.MenuToolCount;
    if (caption == "Separator") {
      tool->setKind(controls::ToolKind::Separator);
      tool->setCaption("");
    } else {
      tool->setKind(controls::ToolKind::Button);
      tool->setCaption(caption);
      tool->setEnabled(enabled != 0);
      tool->setVisible(visible != 0);
      tool->setChecked(checked != 0);
      tool->setSupplement(supplement);
    }
    tool->setCommandKey(action);
    tool->setCategory(category);
    setMainValue("mnuToolDialogID", numberText(dialog), id);
    setMainValue("ErrorMsgMenubar", errorMsg, id);
    if (!shortcut.empty()) tool->setShortcut(shortcut);
    setMainValue("trvNodeID", numberText(treeNode), id);
    if (!bitmap.empty()) {
      tool->setPicture(resolvePath(joinPath(nativePath(a.ManufacturerFolder), "bmp\\" + bitmap + ".bmp")));
    }
    if (!statusText.empty()) setMainValue("ButtonToolBarStatusbarText", statusText, id);
  });

  // Pass 3: sub-menu bands, one for each run of rows with the same SubBand2.
  controls::BarBand* current = nullptr;
  auto append = [&](const std::string& toolName) {
    if (controls::BarTool* t = bar.tool(toolName); t && current) current->appendTool(t);
  };
  auto opens = [&](const std::string& toolName, const std::string& band) {
    if (controls::BarTool* t = bar.tool(toolName)) t->setSubBand(band);
  };
  int n = 0;
  std::string previous;
  forEachRow(h, kAllQuery, [&] {
    std::string subBand = h.text("SubBand"), subBand2 = h.text("SubBand2"), controlType = h.text("ControlType");
    if (subBand2.empty()) return;
    ++n;
    if (n == 1) {
      current = bar.addBand(subBand2, controls::BandKind::PopUp);
      opens(subBand2, subBand2);
      append(subBand);
      previous = subBand2;
      return;
    }
    if (subBand2 != previous) {
      current = bar.addBand(subBand2, controls::BandKind::PopUp);
      previous = subBand2;
    }
    if (controlType == "PopUpButton") {
      opens(subBand, subBand);
    } else {
      opens(subBand2, subBand2);
    }
    append(subBand);
  });

  // Pass 4: the drop-down menus; an inner row joins the menu of the nearest
  // top-level row before it.
  forEachRow(h, kAllQuery, [&] {
    int32_t parent = h.longValue("Parent");
    std::string subBand = h.text("SubBand"), subBand2 = h.text("SubBand2"), subBand3 = h.text("SubBand3");
    if (parent == 0) {
      current = bar.addBand(subBand, controls::BandKind::PopUp);
    } else if (subBand2.empty()) {
      append(subBand3.empty() ? subBand : subBand2);
    }
  });

  // Pass 5: the menu bar.
  current = bar.addBand("mnuMain", controls::BandKind::MenuBar);
  forEachRow(h, kTopLevelQuery, [&] {
    std::string subBand = h.text("SubBand"), action = h.text("Action");
    if (h.longValue("Visible") != 0 && action != "KontextMenu") {
      opens(subBand, subBand);
      append(subBand);
    }
  });
  bar.recalcLayout();
  bar.update();
  h.close();
}

void Framework::UpdateMenuBar() {
  const AppState& a = app();
  for (int i = 0; i < a.MenuToolCount; ++i) {
    std::string value = mainValue("MenubarToolEnabled", i);
    if (value.empty()) continue;
    if (controls::BarTool* tool = bar_->toolAt(i)) tool->setEnabled(Val(value) != 0);
  }
}

void Framework::UpdateButtonBar() {
  AppState& a = app();
  const ControlCounts& c = a.counts;
  for (int i = 0; i <= c.ButtonBarCount; ++i) {
    auto* e = cmdButtonBar_[i];
    if (e && e->visible()) applyEnabled(e, mainValue("cmdButtonBarButtonEnabled", i));
  }
  a.bButtonCheckBusy = -1;
  for (int i = 0; i <= c.ButtonCheckCount; ++i) {
    auto* e = cmdButtonCheck_[i];
    if (!e || !e->visible()) continue;
    std::string value = mainValue("cmdButtonCheckButtonValue", i);
    if (!value.empty()) e->setValue(value == "0" ? 0 : 1);
    applyEnabled(e, mainValue("cmdButtonCheckButtonEnabled", i));
  }
  for (int i = 0; i <= c.ButtonCount; ++i) {
    auto* e = cmdButton_[i];
    if (e && e->visible()) applyEnabled(e, mainValue("cmdButton_ButtonEnabled", i));
  }
  a.bButtonCheckBusy = 0;
}

}  // namespace kav::program
