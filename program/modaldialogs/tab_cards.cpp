// The tab strip of the modal window: made by a dialog's "aCard" element,
// it stays on the window while its tab cards rebuild the panel; tab card 1
// shows the dialog that made the strip, card k >= 2 that dialog + k.
#include <cmath>
#include <limits>

#include "platform/controls/tab_strip.h"
#include "platform/forms/control.h"
#include "program/dialogengine/build_state.h"
#include "program/dialogengine/placement.h"
#include "program/dialogengine/value_text.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_element.h"
#include "program/startup/dialog_items.h"
#include "program/startup/tab_strip_entries.h"

namespace kav::program {
namespace {

int pixels(double twips, float perPixel) { return static_cast<int>(std::nearbyint(twips / perPixel)); }

}  // namespace

// The container's entries "TabCardDialogID" and "bTabActive" say what the
// open window's strip is; the action library may set them. Each window also
// keeps its own strip's dialog and state: an entry that a window over it or
// start-up left behind (the program wrote it last) leaves the window with
// its own strip, so that a window over another, or the same dialog opened
// again, has a strip of its own.
void ModalDialog::placeTabStrip(BuildState& b, const DialogElement& e) {
  const AppState& a = app();
  if (!aCard_) return;
  int width = e.Width, height = e.Height;
  if (b.builder == Builder::Table) {
    writeTabStripEntry("TabCardDialogID", numberText(a.CurrentDialogID));
    writeTabStripEntry("bTabActive", "0");
    width = pixels(e.Width, a.TwipsPerPixelX);
    height = pixels(e.Height, a.TwipsPerPixelY);
    SetDialogItem(e.ID, "Width", numberText(width), e.bList);
    SetDialogItem(e.ID, "Height", numberText(height), e.bList);
  } else {
    // The strip is built and its cards are in use: it is left as it is.
    const TabStripEntry active = readTabStripEntry("bTabActive");
    if (active.setByLibrary ? longOf(active.value) == -1 : tabStripInUse_) return;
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
  if (tabStripInUse_) writeTabStripEntry("bTabActive", "-1");
}

void ModalDialog::aCard_Click() {
  AppState& a = app();
  if (a.bDialogLoading != 0 || !aCard_) return;
  writeTabStripEntry("bTabActive", "-1");
  tabStripInUse_ = true;
  int k = aCard_->selectedIndex();
  // The cards count from the dialog the entry names when the action library
  // set it, else from the dialog that made this window's strip.
  const TabStripEntry card = readTabStripEntry("TabCardDialogID");
  const int32_t first = card.setByLibrary ? longOf(card.value) : tabStripDialog_;
  a.CurrentDialogID = first + (k == 1 ? 0 : k);
  ReloadDialog();
}

void ModalDialog::putTabStripLast() {
  if (aCard_) forms::tabPlaceOf(aCard_)->setTabIndex(std::numeric_limits<int>::max());
}

}  // namespace kav::program
