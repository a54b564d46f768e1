// Frames, labels, text fields, memos and pictures.
#include <QCursor>

#include "platform/base/paths.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "program/dialogengine/build_state.h"
#include "program/dialogengine/dialog_panel.h"
#include "program/dialogengine/panel_pools.h"
#include "program/dialogengine/placement.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_element.h"
#include "program/startup/dialog_items.h"

namespace kav::program {
namespace {

void moveTo(forms::Control& c, const DialogElement& e) { c.moveTo(e.Left, e.Top, e.Width, e.Height); }

bool validBorder(int16_t style) { return style == 0 || style == 1; }

constexpr int kLongestMemo = 65535;

// The label's caption and mouse pointer by its action.
void labelCaption(BuildState& b, forms::Label& l, const DialogElement& e) {
  if (b.builder == Builder::Table && isLookupAction(e.Action)) {
    // The row with the lowest ID, also when its entry is empty.
    std::vector<std::string> rows = lookupColumn(e.Action, e.SpaltenName);
    std::string caption = rows.empty() ? std::string() : rows.front();
    l.setCaption(caption);
    SetDialogItem(e.ID, "Caption", caption, e.bList);
  } else if (e.Action == "Internet" || e.Action == "Email") {
    l.setCaption(e.Caption);
    l.setMousePointer(forms::kPointerCustom);
    l.setMouseIcon(QCursor(Qt::PointingHandCursor));
  } else if (e.Action == "Version") {
    l.setCaption(GetContainerValue(0, kMainWindowDialog, 0, "Version", 0));
    l.setMousePointer(forms::kPointerDefault);
  } else {
    // A pool label that showed a link before is an ordinary label now.
    l.setCaption(e.Caption);
    l.setMousePointer(forms::kPointerDefault);
  }
}

}  // namespace

void PlaceFrame(BuildState& b, const DialogElement& e) {
  int16_t k = b.count.frames++;
  forms::Frame* f = b.pools.Frame[k];
  if (!f) return;
  moveTo(*f, e);
  f->setCaption(e.Caption);
  f->setTag(numberText(e.ID));
  f->setEnabled(e.Active != 0);
  if (validBorder(e.FrameVisible)) f->setBorderStyle(e.FrameVisible);
  f->show();
  f->setBold(e.FontBold);
  f->zOrder(e.ZOrder);
  f->setToolTipText(e.TooltipText);
  if (static_cast<size_t>(k) >= b.frameTable.size()) b.frameTable.resize(static_cast<size_t>(k) + 1);
  b.frameTable[static_cast<size_t>(k)] = FrameRow{e.ID, f->hWnd(), k};
  b.enterTabOrder(e.TabIndex, "aFrame", k);
  if ((b.builder == Builder::Table || b.modal) && e.BackColor != 0) f->setBackColor(e.BackColor);
}

void PlaceLabel(BuildState& b, const DialogElement& e) {
  int16_t k = b.count.labels++;
  forms::Label* l = b.pools.Label[k];
  if (!l) return;
  b.putIntoFrame(*l, e.ContainerID, false);
  moveTo(*l, e);
  labelCaption(b, *l, e);
  l->setTag(numberText(e.ID));
  if (validBorder(e.FrameVisible)) l->setBorderStyle(e.FrameVisible);
  l->setEnabled(e.Active != 0);
  l->show();
  l->setBold(e.FontBold);
  l->zOrder(e.ZOrder);
  l->setToolTipText(e.ButtonToolTip);
  b.enterTabOrder(e.TabIndex, "Label", k);
}

void PlaceEdit(BuildState& b, const DialogElement& e) {
  int16_t k = b.count.edits++;
  forms::TextBox* t = b.pools.Edit[k];
  if (!t) return;
  b.putIntoFrame(*t, e.ContainerID, true);
  moveTo(*t, e);
  // The container builder leaves the room field's text to the refresh.
  if (b.builder == Builder::Table || e.SpaltenName != "RaumID") t->setTextValue(e.Caption);
  t->setTag(numberText(e.ID));
  t->setEnabled(e.Active != 0);
  if (validBorder(e.FrameVisible)) t->setBorderStyle(e.FrameVisible);
  t->setToolTipText(e.TooltipText);
  t->show();
  t->setMaxLength(e.MaxLength > 0 ? e.MaxLength : 0);
  if (e.BackColor != 0) t->setBackColor(e.BackColor);
  // In a modal window a field at tab position 0 is left out of the Tab key's
  // round; a pool field used so before takes part again at another position.
  if (b.modal) t->setTabStop(e.TabIndex != 0);
  if (!b.modal || e.TabIndex != 0) b.enterTabOrder(e.TabIndex, "Edit", k);
  if (b.builder == Builder::Table && e.GotFocus) SetDialogItem(e.ID, "bGotFocus", "-1", e.bList);
}

void PlaceMemo(BuildState& b, const DialogElement& e) {
  int16_t k = b.count.memos++;
  forms::Memo* m = b.pools.Memo[k];
  if (!m) return;
  b.putIntoFrame(*m, e.ContainerID, true);
  moveTo(*m, e);
  m->setTextValue(e.Caption);
  // A memo has no length of its own (its row's MaxLength is a text field's):
  // it takes what a memo column holds.
  m->setMaxLength(kLongestMemo);
  m->setTag(numberText(e.ID));
  m->setEnabled(e.Active != 0);
  if (validBorder(e.FrameVisible)) m->setBorderStyle(e.FrameVisible);
  m->setToolTipText(e.TooltipText);
  m->show();
  b.enterTabOrder(e.TabIndex, "Memo", k);
}

void PlacePicture(BuildState& b, const DialogElement& e) {
  // The window's background takes no pool picture.
  if (e.Action == "Backgrd" && b.host && b.host->placeBackground(b, e)) return;
  int16_t k = b.count.pictures++;
  forms::PictureBox* p = b.pools.Pict[k];
  if (!p) return;
  // A picture stays on the panel whatever its ContainerID.
  p->setAutoSize(false);
  moveTo(*p, e);
  p->setTag(numberText(e.ID));
  p->setEnabled(e.Active != 0);
  if (validBorder(e.FrameVisible)) p->setBorderStyle(e.FrameVisible);
  if (e.Value != 0) {
    std::string path = resolvePath(nativePath(app().ManufacturerFolder + "pic\\" + e.Caption + ".bmp"));
    if (p->loadPicture(path)) p->setAutoSize(true);
  }
  p->setToolTipText(e.TooltipText);
  p->show();
  // The action library draws on the box that shows the picture now: a build
  // from the container tells it the box as a build from the table does, or
  // it would draw on the box of the window that built the dialog first.
  if (b.builder == Builder::Container) SetDialogItem(e.ID, "hWnd", numberText(p->hWnd()), false);
  b.enterTabOrder(e.TabIndex, "Picture", k);
}

}  // namespace kav::program
