#pragma once
// What the main window calls in windows that are built elsewhere: the
// dialog engine of its panel, the first-level modal dialog window, the list
// and document windows, and the read-only view of RTF documents. Each comes
// as a small interface; the stand-ins below are used until the real window is
// plugged in. A stand-in for a window the user asked for says so in a message
// instead of doing nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kav::forms {
class Control;
class Form;
}  // namespace kav::forms

namespace kav::program {

class Framework;

// The main window's dialog engine: builds dialogs in the panel `wndChild`.
class DialogEngine {
 public:
  virtual ~DialogEngine() = default;
  virtual void attach(Framework& /*frame*/) {}
  // The window is unloaded: its panel and controls are gone, and nothing
  // more is built until it is loaded (and attached) again.
  virtual void detach() {}
  virtual void LoadDialogElements() {}
  virtual void SetDialogFromDatabase() {}
  virtual void SetDialogFromMemory() {}
  virtual void SetDefaultValueTreeDialog() {}
  virtual void SetAllDialogsNewDefault() {}
  virtual void UpdateDialog() {}
  virtual void UpdateGrid(int16_t /*restoreRow*/) {}
  virtual void SetControlsUnvisible() {}
  virtual void Grid_EditRow() {}
  // Before a command for the product grid's chosen rows (edit, delete):
  // when the action library holds no row of the grid as chosen, whatever
  // the panel shows, the user is told so and true is returned; the command
  // then runs no step and sends nothing.
  virtual bool refuseWithoutChosenRow() { return false; }
  // A dialog that a command of the window shows in the panel: it takes the
  // panel's place as a sub-dialog (the window's commands and tree wait until
  // it is left), with product 1 current, and its closing buttons ("RETOK",
  // "RETDB", "RETCA") bring back the dialog and the product current now.
  // False, and nothing shown, while a sub-dialog is open: they do not nest.
  virtual bool ShowSubDialog(int32_t /*dialog*/) { return false; }
  // A tree node, a menu or a button-bar command chosen while the panel
  // shows such a dialog: what was typed there is stored and the panel's
  // dialog and product are the ones before it again, as its "Übernehmen"
  // leaves it. False when the panel shows no dialog of a command (a
  // sub-dialog of its own buttons waits to be ended); true also when the
  // entry was refused and the dialog stays (the user has been told).
  virtual bool leaveCommandDialog() { return false; }
  // The Click handling of the panel's file list `List`.
  virtual void List_Click() {}
  virtual bool listVisible() { return false; }
  // The `Button` pool of the panel, indices 0 to MaxButtonCount - 1
  // (nullptr for a member that is not loaded).
  virtual std::vector<forms::Control*> panelButtons() { return {}; }
  // The forward button's commit of the pending text field `Edit`(index) or
  // combo box `Combo`(index): "Caption" := the text, the field's action,
  // `UpdateDialog`; the pending index becomes -1. False when the entry is
  // no number or lies outside the range of a field that checks it, none
  // too (the user is told, the field keeps it with the focus; no bound is
  // put in), or the window closed: the button goes no further.
  virtual bool commitPendingInput(bool /*combo*/, int /*index*/) { return true; }
  // Before a click or pick of `actor` in the main window acts: a pending
  // field holding an entry that is not stored yet is committed as the
  // forward button commits it. False when the click must not act.
  virtual bool commitTypedInput(QWidget* /*actor*/) { return true; }
  // Whether the click of `actor` is the panel's cancel (a button whose
  // command is "RETCA"): it commits nothing typed.
  virtual bool cancels(QWidget* /*actor*/) const { return false; }
  // Handle of the picture box `Pict`(index), 0 when there is none.
  virtual int64_t pictureHandle(int /*index*/) { return 0; }
};

// The first-level modal dialog window `ModalDialog`.
class ModalDialogWindow {
 public:
  virtual ~ModalDialogWindow() = default;
  // Shows the window modally for CurrentDialogID; returns when it closed.
  virtual void showModal(Framework& owner) = 0;
  virtual void unload() {}
  // The window and its panel `wndModalChild`, nullptr while there is none.
  virtual forms::Form* form() { return nullptr; }
  virtual QWidget* panel() { return nullptr; }
};

// The list and document windows the frame's commands open.
enum class ListWindow { ListenOL, ListenVELT, Listen, AusschreibungKELVARO, DatenblattKELVARO, Druck, Datenblatt };
const char* listWindowName(ListWindow window);

class ListWindows {
 public:
  virtual ~ListWindows() = default;
  // Shows the window with the main window as owner; a modal show returns
  // when it closed.
  virtual void show(ListWindow window, Framework& owner, bool modal) = 0;
  // Unloads `frmListenOL` when it is loaded.
  virtual void unloadListenOL() {}
  // The docked `frmListenOL` while it is loaded, else nullptr.
  virtual forms::Form* listenOL() { return nullptr; }
};

// A read-only view of an RTF document, placed inside the panel.
class RtfView {
 public:
  virtual ~RtfView() = default;
  virtual QWidget* widget() = 0;
  // Shows the file; false (and an empty view) when it cannot be read.
  virtual bool loadFile(const std::string& path) = 0;
};
using RtfViewFactory = std::function<std::unique_ptr<RtfView>(QWidget* parent)>;

// The stand-ins.
class NullModalDialogWindow : public ModalDialogWindow {
 public:
  void showModal(Framework& owner) override;
};

class NullListWindows : public ListWindows {
 public:
  void show(ListWindow window, Framework& owner, bool modal) override;
};

// The text component's read-only page view of an RTF file.
std::unique_ptr<RtfView> makeDocumentRtfView(QWidget* parent);

struct Neighbours {
  std::shared_ptr<DialogEngine> engine;
  std::shared_ptr<ModalDialogWindow> modal;
  std::shared_ptr<ListWindows> lists;
  RtfViewFactory rtfView;
};

}  // namespace kav::program
