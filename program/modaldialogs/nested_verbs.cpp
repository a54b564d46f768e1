// The verbs of the nested windows. Their closing verbs make the dialog of
// the window below current again and close; they neither guard on nor clear
// the first level's nesting flag. The deepest window nests no further and
// leaves texts without a verb alone.
//
// "RETDB" writes the dialog back into table Dialog and closes: it runs no
// action, and the window below goes on as the user left it (its dialog is
// not initialised again, which would let the action library set it up
// afresh over what the user entered there).
#include "platform/ui/host_ui.h"
#include "program/dialogengine/value_text.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/modaldialogs/verb_steps.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/dialog_writeback.h"

namespace kav::program {

void ModalDialog::runNestedVerb(Verb verb, const std::string& text, const std::string& tag, bool fromButton,
                                forms::Control* focusTarget) {
  AppState& a = app();
  const bool deepest = depth_ >= kDeepestLevel;
  auto closeToParent = [&] {
    a.CurrentDialogID = returnDialogID();
    unload();
  };
  // The second level sends its closing actions for the first level's
  // dialog, the one it returns to; the third sends them for its own.
  auto closingAction = [&] {
    if (depth_ == 2) a.CurrentDialogID = returnDialogID();
    runVerbAction(tag);
  };
  switch (verb) {
    case Verb::ReturnWriteBack:
      if (!commitPendingInput(fromButton ? focusTarget : nullptr)) return;
      tellUnwrittenPriceEntries();
      SaveDialogDefaults(text.size() > 6 ? verbArgument(text) : 0);
      closeToParent();
      return;
    case Verb::ReturnOk:
      if (!commitPendingInput(fromButton ? focusTarget : nullptr)) return;
      tellUnwrittenPriceEntries();
      clearTabFlag();
      closingAction();
      closeToParent();
      return;
    case Verb::ReturnCancel:
      tellUnwrittenPriceEntries();
      clearTabFlag();
      closingAction();
      closeToParent();
      return;
    case Verb::WriteBackPrices:
      UpdatePreisdatenbank();
      return;
    case Verb::RefreshGrid:
      runVerbAction(tag);
      if (deepest) {
        UpdateModalDialog();
      } else {
        refillGrid();
      }
      return;
    case Verb::DeleteAndRefresh:
      runVerbAction(tag);
      refillGrid();
      return;
    case Verb::Internet:
    case Verb::Email: {
      ui::ShellRequest r;
      r.target = fromButton ? GetDialogItem(longOf(tag), "SpaltenName", 0) : tag;
      r.trustedFolder = a.ManufacturerFolder;
      ui::hostUi().shellOpen(r);
      return;
    }
    case Verb::SubDialog:
    case Verb::TreeSubDialog:
    case Verb::Tree:
      if (deepest) return;
      openNextLevel(verb, text, tag, fromButton);
      return;
    default:
      break;
  }
  if (deepest) return;
  runVerbAction(tag);
  // What the action changed shows at once.
  UpdateModalDialog();
}

}  // namespace kav::program
