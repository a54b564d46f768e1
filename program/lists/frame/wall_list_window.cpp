#include "program/lists/frame/wall_list_window.h"

#include "automation/client.h"
#include "platform/base/paths.h"
#include "platform/forms/application.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/list_messages.h"

namespace kav::walllists {

using program::app;

WallListWindow::WallListWindow(program::Framework* owner, const ListEdition& edition)
    : PrintWindow(owner, edition.frame), edition_(edition) {}

void WallListWindow::buildDocument() {
  ListDocument pipeline(document(), buildHost(), edition_);
  forms::setHourglass(true);
  outcome_ = pipeline.load();
  forms::setHourglass(false);
  if (outcome_ == LoadOutcome::WindowClosed) return;
  // A document kind the window knows, in its own edition.
  if (outcome_ == LoadOutcome::Built || outcome_ == LoadOutcome::NoTemplate) {
    setIcon(resolvePath(nativePath(app().ManufacturerFolder + edition_.icon)));
  }
  if (outcome_ == LoadOutcome::Built) setCaption(pipeline.caption());
}

// A writer that fails reports its own file errors; a failing call to it or
// to the container ends the export with the error shown.
bool WallListWindow::runOwnCommand(const std::string& tag) {
  if ((tag != "GAEB90" && tag != "UGL") || !edition_.exports) return false;
  try {
    if (tag == "GAEB90") {
      edition_.exports.gaeb(buildHost());
    } else {
      edition_.exports.ugl();
    }
  } catch (const automation::AutomationError& e) {
    warn("Der Export wurde abgebrochen: " + std::string(e.what()));
  }
  return true;
}

}  // namespace kav::walllists
