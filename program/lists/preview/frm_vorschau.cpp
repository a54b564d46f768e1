/*
 * Runs the project-data preview in the shared print window. previewSettings fixes its placement
 * and captions. buildDocument fills the document through PrintProjektdaten and keeps the outcome.
 * The free functions either show the window modally, or load it unseen, print only a built
 * document and unload it.
 */
#include "program/lists/preview/frm_vorschau.h"

#include "platform/base/paths.h"
#include "platform/forms/application.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/document_window_settings.h"
#include "program/mainwindow/framework.h"

namespace kav::documents {

namespace {

walllists::PrintWindowSettings previewSettings() {
  walllists::PrintWindowSettings s =
      documentWindow("frmVorschau", 6405, 5100, walllists::Placement::CentredOwnerSize);
  s.designCaption = "Projektdaten - Vorschau";
  s.designLeft = -1;  // where the system places new windows
  s.activationCaption = "Projektdaten - Druckvorschau";
  s.hidesOwnerView = false;
  return s;
}

}  // namespace

frmVorschau::frmVorschau(program::Framework* owner) : PrintWindow(owner, previewSettings()) {}

void frmVorschau::buildDocument() {
  document().setBuildFlags(false);
  forms::setHourglass(true);
  // The hourglass stays on for the whole build. The icon is set only when the edition supplied
  // one.
  build_ = PrintProjektdaten(document());
  if (!build_.icon.empty()) setIcon(resolvePath(nativePath(build_.icon)));
  forms::setHourglass(false);
}

void showProjectPreview(program::Framework* owner) {
  frmVorschau window(owner);
  window.showModal(owner);
}

void printProjectPreview(program::Framework* owner) {
  frmVorschau window(owner);
  window.load();
  // Any outcome other than Built has already been reported, so nothing is printed.
  if (window.build().outcome == PreviewOutcome::Built) window.cmdPrint();
  window.unload();
}

}  // namespace kav::documents
