#pragma once
// The dialog engine of the main window's panel `wndChild`: the main-panel
// level of the dialog builder, plugged into `Framework` as its
// `DialogEngine`. Keep it only inside the window's neighbours: its pools
// belong to the window and must not outlive it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program/dialogengine/dialog_panel.h"
#include "program/dialogengine/panel_input.h"
#include "program/dialogengine/picture_canvas.h"
#include "program/mainwindow/neighbours.h"

namespace kav::program {

class MainPanelEngine : public DialogEngine, public PanelHost {
 public:
  MainPanelEngine();
  ~MainPanelEngine() override;

  // DialogEngine.
  void attach(Framework& frame) override;
  void detach() override;
  void LoadDialogElements() override;
  void SetDialogFromDatabase() override;
  void SetDialogFromMemory() override;
  void SetDefaultValueTreeDialog() override;
  void SetAllDialogsNewDefault() override;
  void UpdateDialog() override;
  void UpdateGrid(int16_t restoreRow) override;
  // Fills the grid for CurrentDialogID as UpdateGrid does, but runs no click
  // and no refresh: with `restoreRow` the element's own "Value" row is
  // selected and the grid takes the focus.
  void UpdateGridProjekt(int16_t restoreRow);
  void SetControlsUnvisible() override;
  void Grid_EditRow() override;
  bool refuseWithoutChosenRow() override;
  bool ShowSubDialog(int32_t dialog) override;
  bool leaveCommandDialog() override;
  void List_Click() override;
  bool listVisible() override;
  std::vector<forms::Control*> panelButtons() override;
  bool commitPendingInput(bool combo, int index) override;
  bool commitTypedInput(QWidget* actor) override;
  bool cancels(QWidget* actor) const override;
  int64_t pictureHandle(int index) override;

  // PanelHost.
  void showPanel(bool visible) override;
  // A row's window caption goes to the first-level modal window.
  void setWindowCaption(const std::string& caption) override;
  void refreshCommands() override;
  QWidget* singleControl(const std::string& type) override;
  void updateGrid(bool restoreSelection) override;
  void updateList() override;

  // The click of a panel button (also the grid's Delete key, index 1).
  void Button_Click(int index);
  // The product grid's events. A click tells whether the library heard of
  // the row (the first after the start only arms the clicks).
  bool Grid_Click();
  void Grid_KeyDown(int keyCode, int shift);
  void Grid_ContextMenu(int button);
  void Grid_SelChange();

  // The panel, for the window's handlers and tests (nullptr before attach).
  DialogPanel* panel() { return panel_.get(); }
  PanelInput* input() { return input_.get(); }

 private:
  void connectHandlers();
  // The main panel shows the main dialog while a modal window shows the chosen one.
  void preparePanel();

  void connectGrid();
  void goSub(const std::string& action);
  // The sub-dialog state (the calling dialog, its tree key, the navigation
  // buttons off), then `dialog` shown.
  void enterSubDialog(int32_t dialog);
  void returnFromSubDialog(bool keep);
  // "RETDB" of a sub-dialog: its entries also become the dialog's defaults.
  void acceptSubDialog(const std::string& action, const std::string& tag);
  void newProductRow(bool fromProductZero, const std::string& tag);

  // The action library draws on the panel's picture boxes while the engine lives.
  PictureBoxCanvasProvider canvases_;
  container::ScopedCanvasProvider canvasScope_{canvases_};
  Framework* frame_ = nullptr;
  std::unique_ptr<DialogPanel> panel_;
  std::unique_ptr<PanelInput> input_;
  std::string savedTreeNodeKey_;
  // The product current before a command showed its dialog as the
  // sub-dialog; it is current again when the sub-dialog is left.
  std::optional<int32_t> subDialogReturnProduct_;
  // The first click after the start, and the one after a selection of
  // several rows, is not handled.
  bool bGridClickArmed_ = false;
  // The rows the product grid was last filled with: its dialog, element and
  // entries.
  struct GridRows {
    int32_t dialog = 0, element = 0;
    std::vector<std::string> captions;
    bool operator==(const GridRows&) const = default;
  };
  std::optional<GridRows> shownRows_;
  // Whether the grid has shown rows since the window was loaded.
  bool rowsShown_ = false;
};

}  // namespace kav::program
