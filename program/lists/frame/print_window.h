#pragma once
// The print-window frame that every list and document window shares: a
// window owned by the main window that shows one generated document in the
// text component, with a tool bar to print it, save it as RTF and copy the
// selection. A window derives from it, gives its settings and builds its
// document in buildDocument(); the frame does the rest. A window whose list
// was refused (list_refusal.h) runs none of its tools.

#include <string>

#include "platform/forms/form.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/print_window_settings.h"
#include "program/lists/frame/tender_table.h"

namespace kav::controls {
class Bar;
class BarTool;
}  // namespace kav::controls
namespace kav::textdoc {
class DocumentView;
}
namespace kav::program {
class Framework;
}

namespace kav::walllists {

class PrintWindow : public forms::Form {
 public:
  // `owner` may be null (no placement and no progress bar).
  PrintWindow(program::Framework* owner, PrintWindowSettings settings);
  ~PrintWindow() override;

  const PrintWindowSettings& settings() const { return settings_; }
  textdoc::Editor& document() { return editor_; }
  textdoc::DocumentView* view() const { return view_; }
  controls::Bar* ActiveBar21() const { return bar_; }

  // OnToolClick: the command of a tool's tag ("Drucken", "Export",
  // "Kopieren", then the window's own); nothing while the document is built
  // nor after its list was refused.
  void runCommand(const std::string& tag);
  void cmdPrint();
  // False when nothing was saved (cancelled or failed; a failure is reported).
  bool cmdExport();
  void copySelection();
  // Puts the window where its placement says (also when the main window resizes).
  void placeOverOwner();

 protected:
  // The window's own part of loading: reads its data and fills document().
  virtual void buildDocument() = 0;
  // A tool the frame does not know; true when the window ran it.
  virtual bool runOwnCommand(const std::string& /*tag*/) { return false; }
  // Called when the user closes the window, before it unloads.
  virtual void onClosing() {}

  program::Framework* owner() const { return owner_; }
  // The window's services for a long build: repaints and the progress bar.
  BuildHost buildHost();
  // Loads a template with the frame's table numbering.
  Status loadTemplate(const std::string& file);

  void onLoad() override;
  void onActivate() override;
  void onResize() override;
  bool onQueryClose() override;
  void onUnload() override;

 private:
  void buildTools();
  void disableCommands();
  void onToolClick(controls::BarTool& tool);

  program::Framework* owner_;
  PrintWindowSettings settings_;
  textdoc::Editor editor_;
  controls::Bar* bar_ = nullptr;
  textdoc::DocumentView* view_ = nullptr;
  bool building_ = false;
  bool refused_ = false;
  bool placedShown_ = false;
};

}  // namespace kav::walllists
