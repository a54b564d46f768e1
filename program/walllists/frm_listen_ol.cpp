#include "program/walllists/frm_listen_ol.h"

#include "automation/client.h"
#include "platform/base/paths.h"
#include "platform/forms/application.h"
#include "program/startup/app_state.h"
#include "program/walllists/exports.h"
#include "program/walllists/list_messages.h"

namespace kav::walllists {

using program::app;

frmListenOL::frmListenOL(program::Framework* owner, const ListEdition& edition)
    : PrintWindow(owner, edition.frame), edition_(edition) {}

void frmListenOL::buildDocument() {
  ListDocument pipeline(document(), buildHost(), edition_);
  forms::setHourglass(true);
  outcome_ = pipeline.load();
  forms::setHourglass(false);
  // A document kind the window knows, in its own edition.
  if (outcome_ == LoadOutcome::Built || outcome_ == LoadOutcome::NoTemplate) {
    setIcon(resolvePath(nativePath(app().ManufacturerFolder + edition_.icon)));
  }
  if (outcome_ == LoadOutcome::Built) setCaption(pipeline.caption());
}

// A writer that fails reports its own file errors; a failing call to it or
// to the container ends the export with the error shown.
bool frmListenOL::runOwnCommand(const std::string& tag) {
  if ((tag != "GAEB90" && tag != "UGL") || !edition_.exports) return false;
  try {
    if (tag == "GAEB90") {
      cmdGAEB_export(buildHost());
    } else {
      cmdUGL_export();
    }
  } catch (const automation::AutomationError& e) {
    warn("Der Export wurde abgebrochen: " + std::string(e.what()));
  }
  return true;
}

}  // namespace kav::walllists
