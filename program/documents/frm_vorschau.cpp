/*
 * Configures a print window as the project data preview, whose document is filled by
 * PrintProjektdaten under an hourglass and takes the build's icon when it names one. The preview
 * is either shown modally, or loaded, printed when its build succeeded and unloaded.
 */
#include "program/documents/frm_vorschau.h"

#include "platform/base/paths.h"
#include "platform/forms/application.h"
#include "platform/textdoc/editor.h"
#include "program/mainwindow/framework.h"

namespace kav::documents {

namespace {

walllists::PrintWindowSettings previewSettings() {
  walllists::PrintWindowSettings s;
  s.formName = "frmVorschau";
  s.designCaption = "Projektdaten - Vorschau";
  s.designLeft = -1;  // where the system places new windows
  s.designWidth = 6405;
  s.designHeight = 5100;
  s.tools = walllists::ToolSource::Frame;
  s.activationCaption = "Projektdaten - Druckvorschau";
  s.printRange = walllists::PrintRange::AllPages;
  s.marksOpen = false;
  s.keepsTableCount = false;
  s.placement = walllists::Placement::CentredOwnerSize;
  s.hidesOwnerView = false;
  return s;
}

}  // namespace

frmVorschau::frmVorschau(program::Framework* owner) : PrintWindow(owner, previewSettings()) {}

void frmVorschau::buildDocument() {
  document().setBuildFlags(false);
  forms::setHourglass(true);
  build_ = PrintProjektdaten(document());
  // The icon path is converted to the native form and resolved before it is set.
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
  // Printing follows only an outcome of Built; the window is unloaded in every case.
  if (window.build().outcome == PreviewOutcome::Built) window.cmdPrint();
  window.unload();
}

}  // namespace kav::documents
