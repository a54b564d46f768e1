/*
 * Puts the dialog builder on the main window's panel and answers for that panel as its
 * `PanelHost`. `attach` must come first: it makes the `DialogPanel` over the frame's `wndChild`
 * and grid, then connects the input handlers. Most other methods return at once while no panel
 * exists, before `attach` or after `detach`. The builds go through the panel, and the panel calls
 * back into the host methods here, which pass its requests on to `Framework`.
 */
#include "program/dialogengine/main_panel_engine.h"

#include <algorithm>

#include "platform/controls/panel.h"
#include "platform/forms/buttons.h"
#include "platform/forms/lists.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "program/dialogengine/value_text.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_defaults.h"
#include "program/startup/dialog_items.h"

namespace kav::program {

MainPanelEngine::MainPanelEngine() = default;
MainPanelEngine::~MainPanelEngine() = default;

void MainPanelEngine::attach(Framework& frame) {
  frame_ = &frame;
  // The engine passes itself as the panel's host, so the builds reach `showPanel`,
  // `setWindowCaption`, `refreshCommands` and the grid methods.
  panel_ = std::make_unique<DialogPanel>(frame, frame.wndChild(), frame.Grid(), *this);
  connectHandlers();
}

void MainPanelEngine::detach() {
  // The input handlers were built over the panel itself (`DialogPanel` cannot be copied), so they
  // go before it.
  input_.reset();
  panel_.reset();
  subDialogReturnProduct_.reset();
  shownRows_.reset();
  rowsShown_ = false;
}

void MainPanelEngine::LoadDialogElements() {
  if (!panel_) return;
  AppState& a = app();
  panel_->pools.load(a.counts);
  // The table gets MaxFrameCount + 1 rows; for example, 4 gives rows 0..4. A negative count leaves
  // only row 0.
  panel_->frameTable.assign(static_cast<size_t>(std::max<int>(a.counts.MaxFrameCount, 0)) + 1, FrameRow{});
  // The windows that the dialogs read from the container without a build
  // name for their pictures and grids.
  a.FirstPictureHandle = pictureHandle(0);
  a.DialogPanelHandle = panel_->pools.panelHandle();
}

void MainPanelEngine::preparePanel() {
  AppState& a = app();
  controls::Panel* wnd = frame_->wndChild();
  // When the panel is shown while a modal dialog is flagged (-1), the main dialog becomes current
  // again if there is one.
  if (a.bWndChildVisible != 0) {
    wnd->show();
    if (a.bDialogIsModal == -1 && a.MainDialogID != 0) a.CurrentDialogID = a.MainDialogID;
  } else {
    wnd->hide();
  }
  wnd->update();
}

void MainPanelEngine::SetDialogFromDatabase() {
  if (!panel_) return;
  preparePanel();
  // The window may close during the build, ending the panel.
  if (!panel_->buildFromTable()) return;
  frame_->fitPanelToWindow();
}

void MainPanelEngine::SetDialogFromMemory() {
  if (!panel_) return;
  frame_->wndChild()->update();
  // The window may close during the build, ending the panel.
  if (!panel_->buildFromContainer()) return;
  frame_->fitPanelToWindow();
}

void MainPanelEngine::SetDefaultValueTreeDialog() { program::SetDefaultValueTreeDialog(); }

void MainPanelEngine::SetAllDialogsNewDefault() {
  if (frame_) program::SetAllDialogsNewDefault(*frame_);
}

void MainPanelEngine::UpdateDialog() {
  if (panel_) panel_->refresh();
}

// Any nonzero `restoreRow`, -1 included, restores the selection.
void MainPanelEngine::UpdateGrid(int16_t restoreRow) { updateGrid(restoreRow != 0); }

void MainPanelEngine::SetControlsUnvisible() {
  if (!panel_) return;
  panel_->restingState();
  // `restingState` clears the pools and `shownDialog` but not `hasGrid`, so it is cleared here.
  panel_->hasGrid = false;
}

bool MainPanelEngine::listVisible() { return panel_ && panel_->pools.List && panel_->pools.List->visible(); }

std::vector<forms::Control*> MainPanelEngine::panelButtons() {
  std::vector<forms::Control*> buttons;
  if (!panel_) return buttons;
  // Empty slots stay in the list, so entry i is always pool button i.
  for (int i = 0; i < app().counts.MaxButtonCount; ++i) buttons.push_back(panel_->pools.Button[i]);
  return buttons;
}

// With no handlers connected nothing is pending: a commit succeeds and nothing cancels.
bool MainPanelEngine::commitPendingInput(bool combo, int index) { return !input_ || input_->commitPending(combo, index); }

bool MainPanelEngine::commitTypedInput(QWidget* actor) { return !input_ || input_->commitTypedInput(actor); }

bool MainPanelEngine::cancels(QWidget* actor) const { return input_ && input_->cancels(actor); }

int64_t MainPanelEngine::pictureHandle(int index) {
  if (!panel_) return 0;
  forms::PictureBox* p = panel_->pools.Pict[index];
  return p ? p->hWnd() : 0;
}

void MainPanelEngine::showPanel(bool visible) {
  controls::Panel* wnd = frame_ ? frame_->wndChild() : nullptr;
  if (!wnd) return;
  wnd->setVisible(visible);
  wnd->update();
}

void MainPanelEngine::setWindowCaption(const std::string& caption) {
  if (frame_) frame_->setModalWindowCaption(caption);
}

void MainPanelEngine::refreshCommands() {
  if (!frame_) return;
  frame_->UpdateButtonBar();
  frame_->UpdateMenuBar();
}


void MainPanelEngine::connectHandlers() {
  input_ = std::make_unique<PanelInput>(*panel_);
  input_->connect();
  // Clicks on the panel's buttons go to the engine's own handler, not to `PanelInput`.
  panel_->pools.Button.onClick = [this](int i) { Button_Click(i); };
  connectGrid();
}

}  // namespace kav::program
