#include "program/lists/frame/list_toolbar.h"

#include "platform/controls/bar.h"
#include "program/mainwindow/menu_bar.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/list_state.h"

namespace kav::walllists {

void ToolbarAufbauen(controls::Bar& bar) {
  const std::string kind = mainText("frmListenDatei");
  program::MenuBarRows rows;
  rows.zuordnung = 4;
  rows.toolBands = true;
  rows.entry = [&kind](program::TableHandle& h, controls::BarTool& tool) {
    if (std::string s = h.text("TooltipText"); !s.empty()) tool.setToolTip(s);
    if (tool.tag() == "GAEB90" && kind != "Ausschreibung") tool.setEnabled(false);
    if (tool.tag() == "UGL" && kind != "Material") tool.setEnabled(false);
  };
  program::BuildMenuBar(bar, rows);
}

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
