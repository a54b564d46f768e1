#pragma once
// A dialog panel: its control pools and what its builds share (the frame
// table, the option count). The builders, the refresh and the input handlers
// work on it; the window around it says through `PanelHost` what differs
// per window level (showing the panel, refreshing its commands, the grid).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "program/dialogengine/build_state.h"
#include "program/dialogengine/panel_pools.h"
#include "program/startup/dialog_items.h"

class QWidget;

namespace kav::program {

struct DialogElement;

// What a window level changes in the shared builder and refresh. The main
// panel shows the main dialog; a modal level shows one dialog in a window of
// its own, whose caption the dialog gives, lays it out unscaled when its
// window row asks for it, and refreshes visibility and labels too.
enum class PanelLevel { Main, Modal };

class PanelHost {
 public:
  virtual ~PanelHost() = default;
  virtual void showPanel(bool visible) = 0;
  // The caption of the window that shows the dialog.
  virtual void setWindowCaption(const std::string& /*caption*/) {}
  // The window's own commands after the dialog's values may have changed.
  virtual void refreshCommands() = 0;
  // Places a tab-strip element ("aCard"); a level without a strip has none.
  virtual void placeTabStrip(BuildState& /*b*/, const DialogElement& /*e*/) {}
  // Places the tree of a "Tree" element and the panel of an "Info" element;
  // a level without them has none.
  virtual void placeTree(BuildState& /*b*/, const DialogElement& /*e*/) {}
  virtual void placeInfo(BuildState& /*b*/, const DialogElement& /*e*/) {}
  // Shows a "Picture" element whose Action is "Backgrd" as the window's
  // background; false when the level has none (the element is a picture).
  virtual bool placeBackground(BuildState& /*b*/, const DialogElement& /*e*/) { return false; }
  // The single control of a "Grid", "Tree" or "Info" element, for the tab
  // order; nullptr when the level has none.
  virtual QWidget* singleControl(const std::string& /*type*/) { return nullptr; }
  // Lays out and fills the product grid; the file list's files.
  virtual void updateGrid(bool restoreSelection) = 0;
  virtual void updateList() = 0;
  // The grid at the end of a build that placed one.
  virtual void fillBuiltGrid(Builder builder) { updateGrid(builder == Builder::Container); }
  // Fills the tree at the end of a build that placed one.
  virtual void fillTree() {}
  // The action library has been told that the dialog was built (OnInit).
  virtual void dialogInitialised() {}
};

// How a modal level's refresh differs between the windows of that level.
struct RefreshPolicy {
  // Shows or hides the pictures as the container says.
  bool pictureVisibility = true;
  // Lets the pending window events run before the refresh returns.
  bool runPendingEvents = true;
  // Enables or disables the check boxes as the container says.
  bool checkBoxEnabled = false;
};

// How a level's builds differ: which element types take the action
// library's load data, and where a row's window caption is kept.
struct BuildPolicy {
  LoadTypes fromTable = LoadTypes::MainPanel;
  LoadTypes fromContainer = LoadTypes::MainPanel;
  // "ModalWindowCaption" at the row's own element instead of element 0.
  bool windowCaptionAtElement = false;
  // How a modal level reads its rows of table Dialog: a drop-down list
  // keeps its item text in "ComboCaption" (the main panel writes its
  // entries into its "Caption" and "Value" lists), a "Preise" list starts
  // at the current price database, a button keeps its address
  // ("SpaltenName"), and a dialog without rows still stores its one empty
  // element.
  bool modalRows = false;
};

// How a level's input handlers differ. The main panel leaves a text field's
// entry pending for its forward button and checks a field's range whenever
// the field asks for it; the modal levels store an entry when its field is
// left, check ranges only while the program's limits are on, treat combo
// boxes and drop-down lists as below, and their pictures take no click.
//
// Every level tells an entry outside its field's range (above it, below it
// or none) when a gesture commits the field (a button, Enter, a tool by its
// key or its menu, Tab, the forward button) and stops, the field keeping
// the entry as typed, marked, with the focus: no bound is put in for the
// user, which a later accept would store. While the user types, an entry
// above the range is neither changed nor stored (a message shown then would
// take the key typed next, Enter, as its answer, and the entry would be cut
// without a word); a digit past the field's length that makes the entry
// above the range is told at once: the field cannot hold the entry
// otherwise.
struct InputPolicy {
  // Leaving a text field stores its entry (range-checked), runs its action
  // and refreshes.
  bool commitTextOnLeave = false;
  // Ranges are checked only while the program's bCheckLimits is -1.
  bool limitsFollowProgram = false;
  // A combo box's change with bChange stores, runs "ActionChange" + tag and
  // refreshes (else it stores and runs "Action" + tag without a refresh).
  bool changeActionOnComboChange = false;
  // A drop-down list's click also stores the chosen text as "Caption",
  // unless the caption is the list's items.
  bool listClickStoresCaption = false;
  // A picture's click runs its element's action (a modal level's pictures
  // have no click).
  bool pictureActs = true;
  // An option button's click stores the state of every button of the pool,
  // not only of those the dialog placed: a hidden one under the element its
  // tag still names from an earlier dialog, one never placed under element 0.
  bool optionClickStoresWholePool = false;
  // The handlers address the dialog the panel shows, also when a command of
  // the window has made another one current meanwhile (a window closed over
  // the main panel makes the main dialog current, whatever the panel
  // shows). A modal level's dialog stays current while its window is open.
  bool addressShownDialog = true;
  // What picking an item from a combo box's list does.
  enum class ComboPick {
    StoreValueAndCaption,  // "Value" and (unless it is the item list) "Caption"; act; refresh
    CommitWithChange,      // with bChange and a text: "Caption"; act; refresh
    Nothing,               // the entry is stored when the box is left
  } comboPick = ComboPick::StoreValueAndCaption;

  // Modal window of nesting depth 1, 2 or 3.
  static InputPolicy modal(int depth) {
    InputPolicy p;
    p.commitTextOnLeave = p.limitsFollowProgram = p.changeActionOnComboChange = p.listClickStoresCaption = true;
    p.pictureActs = p.addressShownDialog = false;
    p.optionClickStoresWholePool = true;
    p.comboPick = depth == 1 ? ComboPick::CommitWithChange : ComboPick::Nothing;
    return p;
  }
};

// While a modal level builds a dialog whose window row asks for its own
// size, the layout factors count as 1.0; they come back afterwards.
class UnscaledLayout {
 public:
  explicit UnscaledLayout(PanelLevel level);
  ~UnscaledLayout();
  // The factors of the program again (the build ends).
  void restore();
  UnscaledLayout(const UnscaledLayout&) = delete;
  UnscaledLayout& operator=(const UnscaledLayout&) = delete;

 private:
  bool active_ = false;
  float x_ = 1.0f, y_ = 1.0f;
};

class DialogPanel {
 public:
  // The panel lives while `owner` stays loaded, at most: the window ends it
  // when it is unloaded.
  DialogPanel(forms::Form& owner, QWidget* panel, controls::FlexGrid* grid, PanelHost& host,
              PanelLevel level = PanelLevel::Main)
      : pools(owner, panel, grid), host(host), level(level), window_(owner) {}
  DialogPanel(const DialogPanel&) = delete;
  DialogPanel& operator=(const DialogPanel&) = delete;

  // Builds CurrentDialogID from table Dialog (the panel's visibility is the
  // caller's), and from the container's values of the dialog. False when an
  // event that the build let run closed the window and so ended this panel:
  // the caller returns at once and touches nothing of it.
  bool buildFromTable();
  bool buildFromContainer();
  // Brings the shown controls up to date with the container.
  void refresh();
  // Every control back into its resting state: the panel shows no dialog.
  void restingState() {
    pools.restingState();
    shownDialog = 0;
  }

  // Refreshes; false when an event that the refresh let run closed the
  // window and so ended this panel (nothing of it may be touched then).
  bool refreshAndSurvive();
  // Lets the window's pending events run, as the builds, the refresh and the
  // grid fills do; false when one of them closed the window and so ended
  // this panel: the caller returns at once and touches nothing of it.
  bool runPendingEvents();
  // True while the panel's window stays loaded: a handler that lets an
  // action or a refresh run checks it before it touches the panel again.
  std::shared_ptr<const bool> aliveFlag() const;
  // Runs `step`, which may let events run; false when one of them closed
  // the window and so ended this panel.
  template <class Step>
  bool survives(Step&& step) {
    const std::shared_ptr<const bool> loaded = aliveFlag();
    step();
    return *loaded;
  }

  PanelPools pools;
  PanelHost& host;
  const PanelLevel level;
  std::vector<FrameRow> frameTable;
  int16_t UsedOptionCount = 0;
  RefreshPolicy refreshPolicy;
  InputPolicy inputPolicy;
  // Whether the dialog built last placed the grid.
  bool hasGrid = false;
  // The dialog whose controls the panel shows (the one built last); 0 while
  // it shows none.
  int32_t shownDialog = 0;
  // The field whose entry was refused when it was left last (it took the
  // focus back); nullptr once a field stored its entry or the user changed
  // the refused one.
  const forms::Control* refusedField = nullptr;
  BuildPolicy buildPolicy;

 private:
  // The end of a build: the refresh, then the grid's, the list's and the
  // tree's fills that `b` placed. Each lets events run; false when one of
  // them closed the window (the build ends there, no longer loading).
  bool fillAndSurvive(const BuildState& b);

  const forms::Form& window_;
};

}  // namespace kav::program
