#pragma once
// The modal dialog windows: `ModalDialog` over the main window (depth 1),
// `ModalDialog1` over it (depth 2) and `ModalDialog2` over that (depth 3).
// One window, built by the shared dialog builder at the modal level in the
// panel `wndModalChild`; what differs by depth is how it lays itself out,
// where its closing verbs return to and whether it can nest further. Every
// show loads the window afresh; only its closing verbs unload it.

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
  // The deepest nesting a modal window reaches.
  static constexpr int kDeepestLevel = 3;

  explicit ModalDialog(int depth = 1);
  ~ModalDialog() override;

  // Shows the window modally over `owner` for CurrentDialogID; returns
  // when a closing verb has unloaded it.
  void open(Framework& owner);
  // The same one level deeper, over the modal window `parent`.
  void open(ModalDialog& parent);

  // 1 over the main window, 2 and 3 nested over another modal window.
  int depth() const { return depth_; }
  // The dialog that a nested window's closing verbs make current again.
  int32_t& returnDialogID();
  // Where this window keeps its own dialog while the next level is open.
  int32_t& nextLevelReturnDialogID();
  // Lays out a nested window and its panel from its dialog's ModalFramework
  // row (the first level asks the main window).
  void SetModalFramework();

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
  // Shows the next level's window modally over this one for CurrentDialogID
  // (by default a window one level deeper; none below the deepest level).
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
  // The verbs of a nested window: its closing verbs return to the window
  // below it, not to the main window (nested_verbs.cpp).
  void runNestedVerb(Verb verb, const std::string& text, const std::string& tag, bool fromButton,
                     forms::Control* focusTarget);
  // "GOSUB", "DIALO" and "TREE ": the next level over this window.
  void openNextLevel(Verb verb, const std::string& text, const std::string& tag, bool fromButton);
  // Moves the focus to `control` and lets the pending events run, so that
  // a text field that loses it stores its entry.
  void commitPendingInput(forms::Control* focusTarget);

  const int depth_;
  Framework* owner_ = nullptr;
  ModalDialog* parent_ = nullptr;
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

// The second- and third-level windows by their own names.
class ModalDialog1 : public ModalDialog {
 public:
  ModalDialog1() : ModalDialog(2) {}
};

class ModalDialog2 : public ModalDialog {
 public:
  ModalDialog2() : ModalDialog(3) {}
};

}  // namespace kav::program
