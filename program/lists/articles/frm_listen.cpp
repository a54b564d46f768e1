/*
 * The article list print window. It builds its document through ArticleDocument when the frame
 * asks, and keeps the outcome and the position number for callers. It handles two tags of its own.
 * GAEB90 runs the tender export, turning an automation error into a warning and renewing the
 * writer. PDF asks for a file and writes the current document to it, reporting a failure or a
 * partly written file.
 */
#include "program/lists/articles/frm_listen.h"

#include <utility>

#include "automation/client.h"
#include "platform/base/paths.h"
#include "platform/forms/application.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "platform/ui/host_ui.h"
#include "program/lists/articles/article_gaeb.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/gaeb_writer.h"
#include "program/lists/frame/list_messages.h"

namespace kav::articlelists {

namespace {

using program::app;

walllists::PrintWindowSettings frameSettings() {
  walllists::PrintWindowSettings s;
  s.formName = "frmListen";
  s.tools = walllists::ToolSource::MenuBar;
  s.activationCaption = "Druckvorschau";
  s.storesOrientation = true;
  s.placement = walllists::Placement::CoverOwner;
  return s;
}

}  // namespace

frmListen::frmListen(program::Framework* owner) : PrintWindow(owner, frameSettings()) {}

void frmListen::buildDocument() {
  // Loading runs inside the hourglass scope, which ends before the icon is set.
  ArticleDocument pipeline(document(), buildHost());
  {
    forms::HourglassScope hourglass;
    outcome_ = pipeline.load();
  }
  // After WindowClosed nothing more is done, and Posnummer_ keeps its previous value.
  if (outcome_ == ArticleOutcome::WindowClosed) return;
  Posnummer_ = pipeline.Posnummer();
  // The icon is set only for a built document or one without a template; RU gets ruva.ico, and any
  // other manufacturer code gets ZN.ico.
  if (outcome_ == ArticleOutcome::Built || outcome_ == ArticleOutcome::NoTemplate) {
    const std::string icon = app().ManufacturerCode == "RU" ? "ruva.ico" : "ZN.ico";
    setIcon(resolvePath(nativePath(app().ManufacturerFolder + icon)));
  }
}

// Any other tag returns false, marking it as not handled here; both known tags count as handled
// even when the PDF export is cancelled or fails.
bool frmListen::runOwnCommand(const std::string& tag) {
  if (tag == "GAEB90") {
    cmdGAEB_export();
  } else if (tag == "PDF") {
    cmdPDF_export();
  } else {
    return false;
  }
  return true;
}

// A failing call to the writer or to the container ends the export with the
// error shown; the writer reports its own file errors.
void frmListen::cmdGAEB_export() {
  try {
    articlelists::cmdGAEB_export();
  } catch (const automation::AutomationError& e) {
    walllists::warn("Der Export wurde abgebrochen: " + std::string(e.what()));
    // The exception skips the renewal at the end of the export, so the writer is renewed here to
    // give the next export a fresh one.
    walllists::renewGaebWriter();
  }
}

bool frmListen::cmdPDF_export() {
  ui::FileDialogRequest request;
  request.save = true;
  request.title = "Exportieren";
  request.filter = "PDF- Datei (*.pdf)|*.pdf";
  request.defaultExtension = "pdf";
  request.overwritePrompt = true;
  request.pathMustExist = true;
  request.owner = handle();
  std::optional<std::string> file = ui::chooseFile(request);
  // A cancelled dialog or an empty path returns false without writing and without a warning.
  if (!file || file->empty()) return false;
  Status saved = Status::ok();
  textdoc::LeftOut leftOut;
  {
    forms::HourglassScope hourglass;
    textdoc::PdfSheets sheets;
    sheets.title = caption();
    // std::as_const selects the const document(); the window caption becomes the PDF title.
    saved = textdoc::writePdf(std::as_const(document()).document(), *file, sheets, &leftOut);
  }
  if (!saved) {
    walllists::warn("Die Liste konnte nicht als PDF gespeichert werden: " + saved.message());
    return false;
  }
  // The write succeeded but some parts were left out: the user is warned, and the result is still
  // true.
  if (leftOut.any())
    walllists::warn("Die Liste wurde als PDF gespeichert, aber nicht vollständig: " + textdoc::describeLeftOut(leftOut));
  return true;
}

}  // namespace kav::articlelists
