/*
 * Opens four document windows as modal forms owned by the main window. Each form lives only until
 * its modal run returns. Every other list window, and the OL list window's unloading and lookup,
 * are passed on to the wrapped ListWindows.
 */
#include "program/lists/windows/document_windows.h"

#include "program/lists/heat/heat_windows.h"
#include "program/lists/kelvaro/frm_ausschreibung_kelvaro.h"
#include "program/lists/kelvaro/frm_datenblatt_kelvaro.h"
#include "program/mainwindow/framework.h"

namespace kav::documents {

DocumentWindows::DocumentWindows(std::shared_ptr<program::ListWindows> others) : others_(std::move(others)) {}

void DocumentWindows::show(program::ListWindow window, program::Framework& owner, bool modal) {
  // These four windows are always modal, whatever `modal` says. The flag only matters for windows
  // passed on.
  switch (window) {
    case program::ListWindow::Datenblatt: {
      frmDatenblatt sheet(&owner);
      sheet.showModal(&owner);
      return;
    }
    case program::ListWindow::Druck: {
      frmDruck offer(&owner);
      offer.showModal(&owner);
      return;
    }
    case program::ListWindow::AusschreibungKELVARO: {
      kelvaro::frmAusschreibung_KELVARO tender(&owner);
      tender.showModal(&owner);
      return;
    }
    case program::ListWindow::DatenblattKELVARO: {
      kelvaro::frmDatenblatt_KELVARO sheet(&owner);
      sheet.showModal(&owner);
      return;
    }
    default:
      // Gets the same window, owner and modal flag, so the wrapped windows decide for every other
      // kind.
      others_->show(window, owner, modal);
  }
}

}  // namespace kav::documents
