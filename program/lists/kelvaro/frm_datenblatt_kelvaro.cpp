/*
 * Builds the data sheet of the dialog open in the main window. It shows the owner's child window
 * and loads the sheet's template. For H and K it checks that slot table 20 exists, then fills the
 * sheet under an hourglass and checks the data refusals. An unreadable template is reported
 * instead.
 */
#include "program/lists/kelvaro/frm_datenblatt_kelvaro.h"

#include "platform/controls/panel.h"
#include "platform/controls/status_bar.h"
#include "platform/forms/application.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/document_window_settings.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/kelvaro/sheet_slots.h"
#include "program/lists/frame/template_tables.h"

namespace kav::documents::kelvaro {

namespace {

using program::app;

// Every page of a sheet prints, not the first alone.
walllists::PrintWindowSettings sheetSettings() {
  walllists::PrintWindowSettings s =
      documentWindow("frmDatenblatt_KELVARO", 8445, 5265, walllists::Placement::CentredOwnerSize);
  s.designCaption = "Datenblatt";
  s.designLeft = -1;  // where the system puts new windows
  return s;
}

}  // namespace

frmDatenblatt_KELVARO::frmDatenblatt_KELVARO(program::Framework* owner) : PrintWindow(owner, sheetSettings()) {}

void frmDatenblatt_KELVARO::buildDocument() {
  if (owner() && owner()->wndChild()) owner()->wndChild()->show();
  setCaption("kelvaro - Datenblatt");
  textdoc::Editor& doc = document();
  if (std::optional<Sheet> sheet = sheetOf(app().CurrentDialogID)) {
    const std::string file = app().ManufacturerFolder + "rtf\\" + sheet->templateName;
    Status loaded = loadTemplate(file);
    if (loaded && listsSlots(sheet->filler)) loaded = walllists::holdsListTable(doc, kSlotTable);
    if (loaded) {
      template_ = file;
      forms::HourglassScope hourglass;
      // The fill's result is not checked; the data refusal check runs either way.
      fillSheet(doc, sheet->filler);
      walllists::refuseListOnData(doc);
    } else {
      walllists::refuseUnreadTemplate(doc, file, loaded.message());
    }
  }
  // Build flags are cleared on every path, a dialog without a sheet included.
  doc.setBuildFlags(false);
}

void frmDatenblatt_KELVARO::onClosing() {
  if (!owner() || !owner()->sbStatus()) return;
  // Runs only when the owner and its status bar exist.
  if (controls::StatusPanel* panel = owner()->sbStatus()->panel(1)) panel->setText("Bereit...");
}

}  // namespace kav::documents::kelvaro
