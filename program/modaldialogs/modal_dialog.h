#pragma once
// The modal dialog windows: `ModalDialog` over the main window (depth 1),
// `ModalDialog1` over it (depth 2) and `ModalDialog2` over that (depth 3).
// One window, built by the shared dialog builder at the modal level in the
// panel `wndModalChild`; what differs by depth is how it lays itself out,
// where its closing verbs return to and whether it can nest further. Every
// show loads the window afresh; only its closing verbs unload it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSize>

#include "platform/forms/form.h"
#include "program/dialogengine/dialog_panel.h"
#include "program/mainwindow/neighbours.h"
#include "program/startup/app_state.h"
#include "program/startup/project_changes.h"
#include "program/modaldialogs/verb_text.h"

namespace kav::forms {
class ImageBox;
class ScrollCanvas;
class TextBox;
}

namespace kav::controls {
class Bar;
class BarTool;
class FlexGrid;
class ImageList;
class Panel;
class TabStrip;
class Tree;
class TreeNode;
}  // namespace kav::controls

namespace kav::program {

class Framework;
class PanelInput;

class ModalDialog : public forms::Form, public PanelHost {
 public:
  // The deepest nesting a modal window reaches.
  static constexpr int kDeepestLevel = 3;
  // The dialog that edits a row of a window's grid.
  static constexpr int32_t kGridRowEditDialog = 60;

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
  // Moves the panel to the window's dialog area.
  void SetModalDialogView();

  // Rebuilds CurrentDialogID: from the container when it holds the
  // dialog, else from table Dialog.
  void ReloadDialog();
  void SetDialogFromDatabase();
  void SetDialogFromMemory();
  void UpdateModalDialog();
  void SetControlsUnvisible();

  // Before a click in the window acts: a field that keeps the focus (the
  // click took none) is left for it, so that it stores its entry.
  bool commitTypedInput(QWidget* actor) override;
  // The click or pick of `actor` (a pooled button, or the bar while one of
  // its tools is chosen) carries out the cancel verb: nothing typed is
  // stored, by mouse, key, tool or menu alike; the field being typed in
  // keeps the focus.
  bool cancels(QWidget* actor) const override;

  // The click of a pooled button: its verb (modal_verbs.cpp).
  void Button_Click(int index);
  // Carries out a verb text with the action "Action" + `tag`.
  void runVerb(const std::string& text, const std::string& tag, bool fromButton, forms::Control* focusTarget);

  // The action bar from the window's MenuBar rows (levels 1 and 2) and its
  // tools' verbs; the context menu of the current dialog on a right click
  // in the grid or the tree (modal_bar.cpp).
  void SetMenuBar();
  void ActiveBar21_Command(controls::BarTool& tool);
  void showContextMenu(int button);
  // "DIALO" opens the dialog of the node chosen in this window's tree: its
  // tools and the dialog's buttons are greyed while the window shows no
  // tree or no such node is chosen, as they cannot act then.
  void updateTreeNodeTools();

  // The tree and the Info panel (modal_tree.cpp).
  void SetTreeItems();
  void trvModalDialogSS_NodeSelect(controls::TreeNode& node);
  void trvModalDialogSS_DblClick();
  void trvModalDialogSS_GotFocus();
  void SetModalDialogInfo();
  void SetTreeDialogID();
  void SetTreeDialog();

  // The grid (modal_grid.cpp): filled from the grid element's rows, or for
  // the product grid from the price database (modal_prices.cpp).
  void Grid_Click();
  void Grid_EditRow();
  // Whether the grid is the product grid: dialog 40 at the second level.
  // Every fill of that grid lists the price database, never the grid
  // element's rows, which the dialog does not have.
  bool showsProductGrid() const;
  void UpdateProductGrid();
  // Writes the times and price boxes into the chosen article's row; false
  // when nothing could be written (the boxes keep their text).
  bool UpdatePreisdatenbank();
  // Whether the grid shows a row of its element chosen (an empty list shows
  // none).
  bool showsChosenRow() const;
  // The article number of the product row the grid shows chosen ("" when
  // it shows none).
  std::string chosenArticle() const;
  // Empties the times and price boxes (values and text), as for a row just
  // chosen; false when the change handling closed the window.
  bool clearPriceEntries();
  // On closing the product grid's window: tells the user when its boxes
  // hold entries that were neither written nor refused by a write.
  void tellUnwrittenPriceEntries();

  // PanelHost.
  void showPanel(bool visible) override;
  void setWindowCaption(const std::string& caption) override { setCaption(caption); }
  // The refresh gives the buttons the state their elements say; those that
  // cannot act stay greyed.
  void refreshCommands() override { updateTreeNodeTools(); }
  // A modal grid never chooses again the row chosen before (the main
  // window's flag): every fill is refillGrid(), also the build's.
  void updateGrid(bool /*restoreSelection*/) override { refillGrid(); }
  // Fills the grid from the grid element's rows, chooses the first row and
  // clicks it, so that the action library learns the row chosen.
  void refillGrid() { fillGrid(true); }
  // Shows the grid element's rows again, with the row the element holds as
  // chosen highlighted, and tells the action library nothing: what a window
  // over this one added shows at once.
  void showGridRows() { fillGrid(false); }
  void updateList() override {}
  void placeTabStrip(BuildState& b, const DialogElement& e) override;
  void placeTree(BuildState& b, const DialogElement& e) override;
  void placeInfo(BuildState& b, const DialogElement& e) override;
  bool placeBackground(BuildState& b, const DialogElement& e) override;
  void fillTree() override { SetTreeItems(); }
  void dialogInitialised() override;
  QWidget* singleControl(const std::string& type) override;

  // The click of the tab strip: the dialog of the chosen tab card.
  void aCard_Click();
  // The strip closes the window's tab order: the Tab key reaches it after
  // the card's last control, Umschalt+Tab from the first. The focus that a
  // window gives its first control when it comes up stays there.
  void putTabStripLast();

  // The panel and its controls while the window is loaded (else nullptr).
  controls::Panel* wndModalChild() const { return wndModalChild_; }
  controls::FlexGrid* Grid() const { return grid_; }
  controls::TabStrip* aCard() const { return aCard_; }
  controls::Bar* ActiveBar21() const { return bar_; }
  controls::Tree* trvModalDialogSS() const { return tree_; }
  controls::Panel* Info() const { return info_; }
  forms::ImageBox* ImageBackgrd() const { return background_; }
  DialogPanel* dialogPanel() const { return panel_.get(); }
  Framework* owner() const { return owner_; }
  // The copy of the option count the option handlers walk.
  int16_t ModalDialogOptionCount = 0;
  // Shows the next level's window modally over this one for CurrentDialogID
  // (by default a window one level deeper; none below the deepest level).
  // Without it the verbs that nest say that it is not available.
  std::function<void(ModalDialog& owner)> showNextLevel;
  // Shows the next level over this window; where there is none, makes this
  // window's own dialog current again, as the next level's closing verbs would.
  void openNextLevel();

 protected:
  void onLoad() override;
  void onUnload() override;
  void onActivate() override;
  void onResize() override;
  bool onQueryClose() override { return false; }

 private:
  void design();
  void connectTreeAndGrid();
  // The bar, when it has bands, above the panel; the window grows by its height.
  void makeRoomForBar();
  // The bar across the window's top, the content below it.
  void placeContent();
  void LoadDialogElements();
  void keepButtonsInSight();
  // The grid's fill; `choose`: the first row is chosen and clicked.
  void fillGrid(bool choose);
  // The verbs of a nested window: its closing verbs return to the window
  // below it, not to the main window (nested_verbs.cpp).
  void runNestedVerb(Verb verb, const std::string& text, const std::string& tag, bool fromButton,
                     forms::Control* focusTarget);
  // "GOSUB", "DIALO" and "TREE ": the next level over this window.
  void openNextLevel(Verb verb, const std::string& text, const std::string& tag, bool fromButton);
  // Moves the focus to `control` and lets the pending events run, so that
  // a text field that loses it stores its entry; false when a field refused
  // its entry (and took the focus back) or the window closed meanwhile.
  bool commitPendingInput(forms::Control* focusTarget);

  const int depth_;
  Framework* owner_ = nullptr;
  ModalDialog* parent_ = nullptr;
  controls::Panel* wndModalChild_ = nullptr;
  controls::FlexGrid* grid_ = nullptr;
  controls::TabStrip* aCard_ = nullptr;
  controls::Bar* bar_ = nullptr;
  // The tools with "DIALO" that their rows enable.
  std::vector<controls::BarTool*> treeNodeTools_;
  controls::Tree* tree_ = nullptr;
  std::unique_ptr<controls::ImageList> images_;
  controls::Panel* info_ = nullptr;
  forms::ImageBox* background_ = nullptr;
  std::unique_ptr<DialogPanel> panel_;
  std::unique_ptr<PanelInput> input_;
  // The panel and the tab strip lie on the content, a canvas that scrolls
  // where the screen cannot show the window's fixed size.
  forms::ScrollCanvas* view_ = nullptr;
  QWidget* content_ = nullptr;
  // The window's own layout: its inner size (of which the window may show
  // less) and the panel's area.
  QSize innerSize_;
  AppState::Area16 dialogArea_;
  // The window's own tab strip: the dialog whose "aCard" element made it
  // (its cards count from that dialog), and whether its cards are in use,
  // so that the builds from the container leave it as it is. Every window
  // starts without one, whatever the windows below it show.
  int32_t tabStripDialog_ = 0;
  bool tabStripInUse_ = false;
  // Whether the project counted as changed when the first level opened, and
  // the project as its window found it, with what its builds wrote.
  int16_t projectModifiedWhenOpened_ = 0;
  std::unique_ptr<FoundProject> projectFound_;
  // Whether the project differs from what the window found.
  bool projectChanged() const;
  // The product grid dialog's times and price boxes (Edit 0 to 2).
  std::array<forms::TextBox*, 3> priceBoxes() const;
  // The boxes' texts at the last write of them, which told the user what
  // became of them; empty after the boxes were emptied.
  std::array<std::string, 3> priceEntriesTried_;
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
