/*
 * Builds the list window's command bar from the MenuBar rows of the dialog database that have
 * Zuordnung 4. It makes four passes, each reopening one table handle with its own query. The
 * top-level rows become tools and record the context menus, and the inner rows become buttons or
 * separators with their actions. The rows with a SubBand2 then fill pop-up bands, and the
 * top-level rows make the toolbars and pop-ups that the plain tools are appended to. ownTools
 * instead adds a fixed band of three buttons.
 */
#include "program/walllists/list_toolbar.h"

#include "platform/base/paths.h"
#include "platform/controls/bar.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"
#include "program/walllists/list_state.h"
#include "program/walllists/list_text.h"

namespace kav::walllists {

namespace {

using program::app;
using program::TableHandle;

constexpr const char* kTopLevel = "SELECT * FROM MenuBar WHERE Parent = 0 AND Zuordnung = 4 ORDER BY ID";
constexpr const char* kInner = "SELECT * FROM MenuBar WHERE Parent > 0 And Parent < 1000 AND Zuordnung = 4 ORDER BY ID";
constexpr const char* kAll = "SELECT * FROM MenuBar WHERE Zuordnung = 4 ORDER BY ID";

// The result tells whether the query opened, not whether it had rows. An open query with no rows
// runs `row` zero times and still returns true. The do-while handles the first row before moveNext
// is called.
template <class F>
bool forEachRow(TableHandle& h, const char* query, F row) {
  bool opened = h.open(app().DialogDatabasePath, query, true);
  if (!opened || !h.moveFirst()) return opened;
  do row(); while (h.moveNext());
  return opened;
}

}  // namespace

void ToolbarAufbauen(controls::Bar& bar) {
  TableHandle h(app().DBServer);
  // Without a valid server handle the bar gets nothing, and its layout is not recalculated.
  if (!h.valid()) return;
  const std::string kind = mainText("frmListenDatei");

  bool opened = forEachRow(h, kTopLevel, [&] {
    std::string subBand = h.text("SubBand");
    if (h.text("Action") == "KontextMenu") setMainText("KontextMenu", subBand, integerOf(h.text("DialogID")));
    if (h.longValue("Visible") != 0) {
      controls::BarTool* tool = bar.addTool(h.longValue("ID"), subBand);
      tool->setCaption(h.text("Caption"));
      tool->setSubBand(subBand);
      tool->setCategory(h.text("Category"));
    }
  });
  // Only the first pass reports an unopened query, with message 2. The later passes skip it
  // silently.
  if (!opened) program::ShowMessage(2);

  forEachRow(h, kInner, [&] {
    // The query already filters on Zuordnung 4, but the row's text is checked again here.
    if (h.text("Zuordnung") != "4") return;
    std::string caption = h.text("Caption");
    const bool separator = caption == "Separator";
    // Real captions get a leading space, so "Drucken" becomes " Drucken", like the ownTools
    // captions. Empty captions and separators stay as they are.
    if (!caption.empty() && !separator) caption = " " + caption;
    const int32_t id = h.longValue("ID");
    controls::BarTool* tool = bar.addTool(id, h.text("SubBand"));
    if (separator) {
      tool->setKind(controls::ToolKind::Separator);
      tool->setCaption("");
    } else {
      tool->setKind(controls::ToolKind::Button);
      tool->setCaption(caption);
      tool->setEnabled(h.longValue("Enabled") != 0);
      tool->setVisible(h.longValue("Visible") != 0);
      tool->setChecked(h.integer("Checked") != 0);
    }
    const std::string action = h.text("Action");
    tool->setTag(action);
    tool->setCommandKey(action);
    tool->setCategory(h.text("Category"));
    // The row's DialogID is stored as text under the tool's id.
    setMainText("mnuToolDialogID", program::numberText(h.integer("DialogID")), id);
    if (std::string s = h.text("ShortCut"); !s.empty()) tool->setShortcut(s);
    if (std::string s = h.text("TooltipText"); !s.empty()) tool->setToolTip(s);
    // The list kind from frmListenDatei overrides the Enabled column. GAEB90 stays enabled only
    // for Ausschreibung, and UGL only for Material.
    if (action == "GAEB90" && kind != "Ausschreibung") tool->setEnabled(false);
    if (action == "UGL" && kind != "Material") tool->setEnabled(false);
    if (std::string bmp = h.text("BMPFilename"); !bmp.empty()) {
      // The picture is "bmp\<BMPFilename>.bmp" under the manufacturer folder.
      tool->setPicture(resolvePath(joinPath(nativePath(app().ManufacturerFolder), "bmp\\" + bmp + ".bmp")));
    }
  });

  // `current` is the band being filled. `append` does nothing before the first band exists or when
  // no tool has that name.
  controls::BarBand* current = nullptr;
  auto append = [&](const std::string& name) {
    if (controls::BarTool* t = bar.tool(name); t && current) current->appendTool(t);
  };
  auto opens = [&](const std::string& name) {
    if (controls::BarTool* t = bar.tool(name)) t->setSubBand(name);
  };
  std::string previous;
  forEachRow(h, kAll, [&] {
    std::string subBand = h.text("SubBand"), subBand2 = h.text("SubBand2");
    if (subBand2.empty()) return;
    // A new pop-up band starts at the first row with a SubBand2 and whenever SubBand2 differs from
    // the previous row's. Rows come in ID order, so a SubBand2 that returns after another gets a
    // second band of the same name. For the very first band, the ControlType check is skipped.
    if (!current || subBand2 != previous) {
      const bool first = !current;
      current = bar.addBand(subBand2, controls::BandKind::PopUp);
      previous = subBand2;
      if (first) {
        opens(subBand2);
        append(subBand);
        return;
      }
    }
    // A PopUpButton row makes its own SubBand tool open a sub band of its own name. Any other row
    // does this for the tool named SubBand2.
    opens(h.text("ControlType") == "PopUpButton" ? subBand : subBand2);
    append(subBand);
  });

  // Bands of the top-level rows with their tools; a tool before any band has
  // nowhere to go and is left out.
  current = nullptr;
  forEachRow(h, kAll, [&] {
    // A top-level row whose ToolbarType is neither 0 nor 1 keeps the current band, so the tools
    // that follow go to the band before it.
    if (h.longValue("Parent") == 0) {
      const int32_t type = h.integer("ToolbarType");
      if (type == 0) current = bar.addBand(h.text("SubBand"), controls::BandKind::ToolBar);
      if (type == 1) current = bar.addBand(h.text("SubBand"), controls::BandKind::PopUp);
    } else if (h.text("SubBand2").empty() && h.text("SubBand3").empty()) {
      append(h.text("SubBand"));
    }
  });
  bar.recalcLayout();
}

// The three tools get ids 1, 2 and 3 in this order, and each uses its tag as its command key.
void ownTools(controls::Bar& bar) {
  controls::BarBand* band = bar.addBand("bndListe", controls::BandKind::ToolBar);
  struct Own {
    const char* name;
    const char* caption;
    const char* tag;
    const char* tip;
  };
  int id = 1;
  for (const Own& own : {Own{"tlDrucken", " Drucken", "Drucken", "Dokument drucken ..."},
                         Own{"tlExport", " Exportieren", "Export", "Dokument im RTF- Dateiformat speichern ..."},
                         Own{"tlKopieren", " Kopieren", "Kopieren", "Markierten Text in die Zwischenablage kopieren"}}) {
    controls::BarTool* tool = bar.addTool(id++, own.name);
    tool->setKind(controls::ToolKind::Button);
    tool->setCaption(own.caption);
    tool->setTag(own.tag);
    tool->setCommandKey(own.tag);
    tool->setToolTip(own.tip);
    band->appendTool(tool);
  }
  bar.recalcLayout();
}

}  // namespace kav::walllists
