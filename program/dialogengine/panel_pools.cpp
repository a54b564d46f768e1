/*
 * Builds the panel's pools of controls, each with a hidden design control created on the panel,
 * then grows them to the configured counts and puts their members back into a resting state
 * between dialogs. `load` extends every pool to its count and records each loaded picture's handle
 * in the container under the main window dialog. `restingState` walks the same counts, hides each
 * loaded member, drops its remembered focus, clears what it held and reparents it to the panel.
 */
#include "program/dialogengine/panel_pools.h"

#include <QWidget>

#include "platform/controls/flex_grid.h"
#include "platform/forms/buttons.h"
#include "platform/forms/frame.h"
#include "platform/forms/handles.h"
#include "platform/forms/label.h"
#include "platform/forms/lists.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {
namespace {

// Hides the new control before handing it to the pool as its design, so it stays out of sight; it
// returns the control so the caller can set its caption or text.
template <class T>
T* designed(forms::Pool<T>& pool, T* control) {
  control->hide();
  pool.setDesign(control);
  return control;
}

// Hides members 0..count-1; `rest` puts one back into its resting state.
// What a member held goes with the dialog it showed: emptying and hiding it
// (and the focus leaving it) raise none of its input handlers.
template <class T, class Rest>
void rest(forms::Pool<T>& pool, int count, Rest&& restOne) {
  for (int i = 0; i < count; ++i) {
    // A member the pool has not loaded yields null and is skipped, so counts above what `load`
    // reached do no harm.
    if (T* c = pool[i]) {
      c->forgetFocus();
      restOne(*c);
    }
  }
}

}  // namespace

PanelPools::PanelPools(forms::Form& owner, QWidget* panel, controls::FlexGrid* grid)
    : Label(&owner, "Label"),
      Frame(&owner, "Frame"),
      Pict(&owner, "Pict"),
      Edit(&owner, "Edit"),
      Options(&owner, "Options"),
      Button(&owner, "Button"),
      Check(&owner, "Check"),
      Memo(&owner, "Memo"),
      Combo(&owner, "Combo"),
      ComboList(&owner, "ComboList"),
      Grid(grid),
      panel_(panel) {
  designed(Label, new forms::Label(panel))->setCaption("Label");
  designed(Frame, new forms::Frame(panel))->setCaption("aFrame");
  designed(Pict, new forms::PictureBox(panel))->setAutoSize(true);
  designed(Edit, new forms::TextBox(panel))->setTextValue("Edit");
  designed(Options, new forms::OptionButton(panel))->setCaption("Option");
  auto* button = designed(Button, new forms::CommandButton(panel));
  button->setCaption("Button");
  button->setTag("0");
  designed(Check, new forms::CheckBox(panel))->setCaption("CheckBox");
  designed(Memo, new forms::Memo(panel))->setTextValue("Memo");
  designed(Combo, new forms::ComboBox(panel, forms::ComboStyle::DropDownCombo))->setTextValue("Combo");
  designed(ComboList, new forms::ComboBox(panel, forms::ComboStyle::DropDownList));
  // The file list is no pool: it is a single control, hidden and filtered to "*.pdt" files.
  List = new forms::FileListBox(panel);
  List->setPattern("*.pdt");
  List->hide();
}

int32_t PanelPools::panelHandle() const { return forms::handleNumber(panel_); }

void PanelPools::load(const ControlCounts& c) {
  // `loadUpTo` takes the last index, so a count of 5 loads indices up to 4, with index 0 being the
  // design.
  Label.loadUpTo(c.MaxLabelCount - 1);
  Frame.loadUpTo(c.MaxFrameCount - 1);
  // Pictures start at 1 because index 0 is the design; each picture's handle is stored as element
  // i's "Handle".
  for (int i = 1; i < c.MaxPictureCount; ++i) {
    Pict.load(i);
    if (forms::PictureBox* p = Pict[i]) SetContainerValue(0, kMainWindowDialog, i, "Handle", p->handle(), false);
  }
  Edit.loadUpTo(c.MaxEditCount - 1);
  Options.loadUpTo(c.MaxOptionCount - 1);
  Button.loadUpTo(c.MaxButtonCount - 1);
  Check.loadUpTo(c.MaxCheckBoxCount - 1);
  Memo.loadUpTo(c.MaxMemoCount - 1);
  Combo.loadUpTo(c.MaxComboCount - 1);
  ComboList.loadUpTo(c.MaxComboListCount - 1);
}

void PanelPools::restingState() {
  const ControlCounts& c = app().counts;
  QWidget* panel = panel_;
  int32_t panelHandle = forms::handleNumber(panel);
  // Reparents by handle number to the panel's handle, taken once above.
  auto backToPanel = [panelHandle](forms::Control& control) {
    control.widget()->hide();
    forms::setParentByHandle(control.hWnd(), panelHandle);
  };
  // Labels go back through `setContainer` rather than `backToPanel`, and frames and pictures are
  // only hidden, not reparented.
  rest(Label, c.MaxLabelCount, [panel](forms::Label& l) {
    l.hide();
    l.setContainer(panel);
  });
  rest(Frame, c.MaxFrameCount, [](forms::Frame& f) { f.hide(); });
  rest(Pict, c.MaxPictureCount, [](forms::PictureBox& p) {
    p.hide();
    p.clearPicture();
  });
  rest(Edit, c.MaxEditCount, [&](forms::TextBox& e) {
    e.setBackColor(kWhite);
    e.setMaxLength(0);
    backToPanel(e);
  });
  rest(Options, c.MaxOptionCount, backToPanel);
  rest(Button, c.MaxButtonCount, backToPanel);
  rest(Check, c.MaxCheckBoxCount, backToPanel);
  rest(Memo, c.MaxMemoCount, backToPanel);
  // Both kinds of combo box lose their items before returning to the panel.
  auto emptied = [&](forms::ComboBox& box) {
    box.clearItems();
    backToPanel(box);
  };
  rest(Combo, c.MaxComboCount, emptied);
  rest(ComboList, c.MaxComboListCount, emptied);
  // `Grid` comes from the constructor's caller and is checked for null before it is hidden.
  if (Grid) Grid->hide();
  if (List) List->hide();
}

}  // namespace kav::program
