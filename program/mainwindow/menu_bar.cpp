#include "program/mainwindow/menu_bar.h"

#include "platform/base/paths.h"
#include "platform/controls/bar.h"
#include "program/mainwindow/frame_values.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

// Runs `row` for every row of `query`; false when the query cannot be opened.
template <class F>
bool forEachRow(TableHandle& h, const std::string& query, F row) {
  bool opened = h.open(app().DialogDatabasePath, query, true);
  if (!opened || !h.moveFirst()) return opened;
  do row(); while (h.moveNext());
  return opened;
}

class Builder {
 public:
  Builder(controls::Bar& bar, const MenuBarRows& rows, TableHandle& h)
      : bar_(bar), rows_(rows), h_(h), own_(" AND Zuordnung = " + numberText(rows.zuordnung)) {}

  int build() {
    int before = bar_.toolCount();
    topLevelTools();
    entries();
    cascades();
    dropDowns();
    if (!rows_.toolBands) menuBar();
    bar_.recalcLayout();
    bar_.update();
    return bar_.toolCount() - before;
  }

 private:
  // Pass 1: the menu titles and the context-menu declarations.
  void topLevelTools() {
    bool opened = forEachRow(h_, "SELECT * FROM MenuBar WHERE Parent = 0" + own_ + " ORDER BY ID", [&] {
      std::string subBand = h_.text("SubBand");
      if (h_.text("Action") == "KontextMenu") setMainValue("KontextMenu", subBand, h_.integer("DialogID"));
      if (h_.longValue("Visible") == 0) return;
      controls::BarTool* tool = bar_.addTool(h_.longValue("ID"), subBand);
      tool->setCaption(h_.text("Caption"));
      tool->setSubBand(subBand);
      tool->setCategory(h_.text("Category"));
    });
    if (!opened) ShowMessage(2);
  }

  // Pass 2: the entries inside the menus and bands.
  void entries() {
    const AppState& a = app();
    forEachRow(h_, "SELECT * FROM MenuBar WHERE Parent > 0 And Parent < 1000" + own_ + " ORDER BY ID", [&] {
      int32_t id = h_.longValue("ID");
      std::string caption = h_.text("Caption");
      controls::BarTool* tool = bar_.addTool(id, h_.text("SubBand"));
      if (caption == "Separator") {
        tool->setKind(controls::ToolKind::Separator);
        tool->setCaption("");
      } else {
        tool->setKind(controls::ToolKind::Button);
        if (!caption.empty()) caption = rows_.blankBehind ? caption + " " : " " + caption;
        tool->setCaption(caption);
        tool->setEnabled(h_.longValue("Enabled") != 0);
        tool->setVisible(h_.longValue("Visible") != 0);
        tool->setChecked(h_.integer("Checked") != 0);
        tool->setSupplement(h_.text("Befehls_Zusatz"));
      }
      std::string action = h_.text("Action");
      tool->setTag(action);
      tool->setCommandKey(action);
      tool->setCategory(h_.text("Category"));
      setMainValue("mnuToolDialogID", numberText(h_.integer("DialogID")), id);
      if (std::string s = h_.text("ShortCut"); !s.empty()) tool->setShortcut(s);
      if (std::string bmp = h_.text("BMPFilename"); !bmp.empty()) {
        tool->setPicture(resolvePath(joinPath(nativePath(a.ManufacturerFolder), "bmp\\" + bmp + ".bmp")));
      }
      if (rows_.entry) rows_.entry(h_, *tool);
    });
  }

  // Pass 3: the sub-menu bands, one for each run of rows with the same SubBand2.
  void cascades() {
    std::string previous;
    bool first = true;
    forEachRow(h_, "SELECT * FROM MenuBar WHERE Zuordnung = " + numberText(rows_.zuordnung) + " ORDER BY ID", [&] {
      std::string subBand = h_.text("SubBand"), subBand2 = h_.text("SubBand2");
      if (subBand2.empty()) return;
      if (first || subBand2 != previous) {
        current_ = bar_.addBand(subBand2, controls::BandKind::PopUp);
        previous = subBand2;
      }
      // The first row always opens its band from the tool of that name.
      opens(!first && h_.text("ControlType") == "PopUpButton" ? subBand : subBand2);
      append(subBand);
      first = false;
    });
  }

  // Pass 4: the band of every top-level row with the entries that follow it.
  // Entries before the first top-level row go into the band that pass 3
  // added last.
  void dropDowns() {
    forEachRow(h_, "SELECT * FROM MenuBar WHERE Zuordnung = " + numberText(rows_.zuordnung) + " ORDER BY ID", [&] {
      if (h_.longValue("Parent") == 0) {
        if (!rows_.toolBands) {
          current_ = bar_.addBand(h_.text("SubBand"), controls::BandKind::PopUp);
        } else if (int32_t type = h_.integer("ToolbarType"); type == 0 || type == 1) {
          current_ = bar_.addBand(h_.text("SubBand"), type == 0 ? controls::BandKind::ToolBar
                                                                  : controls::BandKind::PopUp);
        }
      } else if (h_.text("SubBand2").empty() && h_.text("SubBand3").empty()) {
        append(h_.text("SubBand"));
      }
    });
  }

  // Pass 5: the menu bar.
  void menuBar() {
    current_ = bar_.addBand("mnuMain", controls::BandKind::MenuBar);
    forEachRow(h_, "SELECT * FROM MenuBar WHERE Parent = 0" + own_ + " ORDER BY ID", [&] {
      if (h_.longValue("Visible") == 0 || h_.text("Action") == "KontextMenu") return;
      std::string subBand = h_.text("SubBand");
      opens(subBand);
      append(subBand);
    });
  }

  void append(const std::string& toolName) {
    if (controls::BarTool* t = bar_.tool(toolName); t && current_) current_->appendTool(t);
  }
  void opens(const std::string& toolName) {
    if (controls::BarTool* t = bar_.tool(toolName)) t->setSubBand(toolName);
  }

  controls::Bar& bar_;
  const MenuBarRows& rows_;
  TableHandle& h_;
  const std::string own_;
  controls::BarBand* current_ = nullptr;
};

}  // namespace

int BuildMenuBar(controls::Bar& bar, const MenuBarRows& rows) {
  TableHandle h(app().DBServer);
  if (!h.valid()) return 0;
  int added = Builder(bar, rows, h).build();
  h.close();
  return added;
}

}  // namespace kav::program
