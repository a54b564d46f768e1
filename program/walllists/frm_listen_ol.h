#pragma once
// The wall-list window: a top-level window owned by the main window and laid
// over it, with the tool bar from MenuBar and a read-only view of the document
// that the pipeline builds from a template. The OL edition's window; other
// editions construct it with their own settings.

#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "platform/textdoc/editor.h"
#include "program/walllists/list_document.h"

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

class frmListenOL : public forms::Form {
 public:
  // `owner` may be null (no placement and no progress bar).
  explicit frmListenOL(program::Framework* owner, const ListEdition& edition = olEdition());
  ~frmListenOL() override;

  textdoc::Editor& document() { return editor_; }
  textdoc::DocumentView* view() const { return view_; }
  controls::Bar* ActiveBar21() const { return bar_; }
  LoadOutcome outcome() const { return outcome_; }

  // The tool bar's commands by tag ("Drucken", "Export", "Kopieren", ...).
  void runCommand(const std::string& tag);
  void cmdPrint();
  // False when nothing was saved (cancelled or failed; a failure is reported).
  bool cmdExport();
  void copySelection();
  // Lays the window over the main window (also when the main window resizes).
  void placeOverOwner();

 protected:
  void onLoad() override;
  void onActivate() override;
  void onResize() override;
  bool onQueryClose() override;
  void onUnload() override;

 private:
  BuildHost buildHost();
  void onToolClick(controls::BarTool& tool);
  void runExport(const std::string& tag);

  program::Framework* owner_;
  const ListEdition& edition_;
  textdoc::Editor editor_;
  controls::Bar* bar_ = nullptr;
  textdoc::DocumentView* view_ = nullptr;
  LoadOutcome outcome_ = LoadOutcome::NoHandle;
  bool building_ = false;
};

}  // namespace kav::walllists
