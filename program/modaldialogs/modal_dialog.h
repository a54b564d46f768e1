#pragma once
// The first-level modal dialog window `ModalDialog`: one dialog over the
// main window, built by the shared dialog builder at the modal level in the
// panel `wndModalChild`. Every show loads the window afresh; only its
// closing verbs unload it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QSize>

#include "platform/forms/form.h"
#include "program/dialogengine/dialog_panel.h"
#include "program/mainwindow/neighbours.h"
#include "program/modaldialogs/verb_text.h"

namespace kav::controls {
class FlexGrid;
class Panel;
class TabStrip;
}  // namespace kav::controls

namespace kav::program {

class Framework;
class PanelInput;

class ModalDialog : public forms::Form, public PanelHost {
 public:
  ModalDialog();
  ~ModalDialog() override;

  // Shows the window modally over `owner` for CurrentDialogID; returns
  // when a closing verb has unloaded it.
  void open(Framework& owner);

  // Rebuilds CurrentDialogID: from the container when it holds the
  // dialog, else from table Dialog.
  void ReloadDialog();
  void SetDialogFromDatabase();
  void SetDialogFromMemory();
  void UpdateModalDialog();
  void SetControlsUnvisible();

  // The click of a pooled button: its verb (modal_verbs.cpp).
  void Button_Click(int index);
  // Carries out a verb text with the action "Action" + `tag`.
  void runVerb(const std::string& text, const std::string& tag, bool fromButton, forms::Control* focusTarget);

  // PanelHost.
  void showPanel(bool visible) override;
  void setWindowCaption(const std::string& caption) override { setCaption(caption); }
  void refreshCommands() override {}
  void updateGrid(bool restoreSelection) override;
  void updateList() override {}
  void placeTabStrip(BuildState& b, const DialogElement& e) override;

  // The click of the tab strip: the dialog of the chosen tab card.
  void aCard_Click();

  // The panel and its controls while the window is loaded (else nullptr).
  controls::Panel* wndModalChild() const { return wndModalChild_; }
  controls::FlexGrid* Grid() const { return grid_; }
  controls::TabStrip* aCard() const { return aCard_; }
  DialogPanel* dialogPanel() const { return panel_.get(); }
  Framework* owner() const { return owner_; }
  // The copy of the option count the option handlers walk.
  int16_t ModalDialogOptionCount = 0;
  // Shows the second-level window modally over this one for CurrentDialogID.
  // Without it the verbs that nest say that it is not available.
  std::function<void(ModalDialog& owner)> showNextLevel;

 protected:
  void onLoad() override;
  void onUnload() override;
  void onActivate() override;
  void onResize() override;
  bool onQueryClose() override { return false; }

 private:
  void design();
  void LoadDialogElements();
  // "GOSUB", "DIALO" and "TREE ": the next level over this window.
  void openNextLevel(Verb verb, const std::string& text, const std::string& tag);
  // Moves the focus to `control` and lets the pending events run, so that
  // a text field that loses it stores its entry.
  void commitPendingInput(forms::Control* focusTarget);

  Framework* owner_ = nullptr;
  controls::Panel* wndModalChild_ = nullptr;
  controls::FlexGrid* grid_ = nullptr;
  controls::TabStrip* aCard_ = nullptr;
  std::unique_ptr<DialogPanel> panel_;
  std::unique_ptr<PanelInput> input_;
  QSize innerSize_;
};

// The window as the main window sees it.
class FirstLevelModalWindow : public ModalDialogWindow {
 public:
  void showModal(Framework& owner) override { window_.open(owner); }
  void unload() override { window_.unload(); }
  forms::Form* form() override { return &window_; }
  QWidget* panel() override;
  ModalDialog& window() { return window_; }

 private:
  ModalDialog window_;
};

}  // namespace kav::program
