#include "program/mainwindow/menu_bar.h"

#include "platform/base/paths.h"
#include "platform/controls/bar.h"
#include "program/mainwindow/frame_values.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/project_changes.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

// Which of the window's rows a pass takes: every one, the top-level rows
// (Parent = 0) or the entries (Parent > 0 And Parent < 1000).
enum class Rows { All, TopLevel, Entries };

class Builder {
 public:
  // The window's rows are read once, in the order of their IDs, for all five
  // passes; whether a row is a top-level row or an entry the query itself
  // says, as the query of each pass would have selected it.
  Builder(controls::Bar& bar, const MenuBarRows& rows, TableHandle& h)
      : bar_(bar), rows_(rows), h_(h),
        opened_(h.open(app().DialogDatabasePath,
                       "SELECT *, (Parent = 0) AS kav_TopLevel, (Parent > 0 And Parent < 1000) AS kav_Entry"
                       " FROM MenuBar WHERE Zuordnung = " + numberText(rows.zuordnung) + " ORDER BY ID",
                       true)) {}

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
    bool opened = forEachRow(Rows::TopLevel, [&] {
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
    forEachRow(Rows::Entries, [&] {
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
    forEachRow(Rows::All, [&] {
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
    forEachRow(Rows::All, [&] {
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
    forEachRow(Rows::TopLevel, [&] {
      if (h_.longValue("Visible") == 0 || h_.text("Action") == "KontextMenu") return;
      std::string subBand = h_.text("SubBand");
      opens(subBand);
      append(subBand);
    });
  }

  // Runs `row` for each of the window's rows that `which` takes; false when
  // the rows could not be read.
  template <class F>
  bool forEachRow(Rows which, F row) {
    if (!opened_ || !h_.moveFirst()) return opened_;
    const char* flag = which == Rows::TopLevel ? "kav_TopLevel" : which == Rows::Entries ? "kav_Entry" : nullptr;
    do
      if (!flag || h_.integer(flag) != 0) row();
    while (h_.moveNext());
    return opened_;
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
  const bool opened_;
  controls::BarBand* current_ = nullptr;
};

}  // namespace

// What the bar writes for its window ("KontextMenu", "mnuToolDialogID" and
// what the window keeps of its entries) is the window's set-up, no change of
// the project.
int BuildMenuBar(controls::Bar& bar, const MenuBarRows& rows) {
  const OwnWrites settingUp;
  TableHandle h(app().DBServer);
  if (!h.valid()) return 0;
  int added = Builder(bar, rows, h).build();
  h.close();
  return added;
}

}  // namespace kav::program
