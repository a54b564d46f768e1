// The tab strip of the modal window: made by a dialog's "aCard" element,
// it stays on the window while its tab cards rebuild the panel; tab card 1
// shows the dialog that made the strip, card k >= 2 that dialog + k.
#include <cmath>

#include "platform/controls/tab_strip.h"
#include "program/dialogengine/build_state.h"
#include "program/dialogengine/placement.h"
#include "program/dialogengine/value_text.h"
#include "program/mainwindow/frame_values.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_element.h"
#include "program/startup/dialog_items.h"

namespace kav::program {
namespace {

int pixels(double twips, float perPixel) { return static_cast<int>(std::nearbyint(twips / perPixel)); }

}  // namespace

// The container's entries "TabCardDialogID" and "bTabActive" say what the
// open window's strip is, for the action library; the window itself keeps
// its strip's dialog and state, so that a window over it, or the same
// dialog opened again, has a strip of its own.
void ModalDialog::placeTabStrip(BuildState& b, const DialogElement& e) {
  const AppState& a = app();
  if (!aCard_) return;
  int width = e.Width, height = e.Height;
  if (b.builder == Builder::Table) {
    setMainValue("TabCardDialogID", numberText(a.CurrentDialogID));
    setMainValue("bTabActive", "0");
    width = pixels(e.Width, a.TwipsPerPixelX);
    height = pixels(e.Height, a.TwipsPerPixelY);
    SetDialogItem(e.ID, "Width", numberText(width), e.bList);
    SetDialogItem(e.ID, "Height", numberText(height), e.bList);
  } else if (tabStripInUse_) {
    // The strip of this window is built and its cards are in use.
    return;
  } else {
    setMainValue("TabCardDialogID", numberText(a.CurrentDialogID));
  }
  tabStripDialog_ = a.CurrentDialogID;
  ++b.tabNumber;
  aCard_->setGeometry(2, 2, width, height);
  // Without a number of cards the tabs keep their width.
  if (e.TabCardAnzahl > 0) {
    aCard_->setTabWidth(static_cast<int>(std::nearbyint(static_cast<double>(aCard_->width()) / e.TabCardAnzahl - 10)));
  }
  aCard_->setTag(numberText(e.ID));
  aCard_->setEnabled(e.Active != 0);
  aCard_->show();
  // Empty segments make no tab; tabs the strip already has take the new captions.
  for (const std::string& segment : splitCaption(e.Caption)) {
    if (b.tabNumber <= aCard_->tabCount()) {
      aCard_->setCaption(b.tabNumber, segment);
    } else {
      aCard_->insertTab(b.tabNumber, segment);
    }
    ++b.tabNumber;
  }
  tabStripInUse_ = b.builder == Builder::Container;
  if (tabStripInUse_) setMainValue("bTabActive", "-1");
}

void ModalDialog::aCard_Click() {
  AppState& a = app();
  if (a.bDialogLoading != 0 || !aCard_) return;
  setMainValue("bTabActive", "-1");
  tabStripInUse_ = true;
  int k = aCard_->selectedIndex();
  a.CurrentDialogID = tabStripDialog_ + (k == 1 ? 0 : k);
  ReloadDialog();
}

}  // namespace kav::program
