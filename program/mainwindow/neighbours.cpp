/*
 * Implements the message-showing versions of the modal dialog window and the list windows, the
 * window names of ListWindow, and the read-only RTF view. Both show methods only tell the user, in
 * an information box titled with MessageBoxTitle, that the window is not available yet. showModal
 * also resets bInSubDialog. makeDocumentRtfView wraps a textdoc::DocumentView whose widget belongs
 * to the given Qt parent.
 */
#include "program/mainwindow/neighbours.h"



#include "platform/textdoc/document.h"
#include "platform/textdoc/document_view.h"
#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"

namespace kav::program {

namespace {

void notAvailable(const std::string& what) {
  ui::hostUi().message(what + " ist in dieser Programmversion noch nicht verfügbar.", app().MessageBoxTitle,
                       ui::Icon::Information);
}

// The text component's page view, read-only.
class DocumentRtfView : public RtfView {
 public:
  explicit DocumentRtfView(QWidget* parent) : view_(new textdoc::DocumentView(parent)) {}
  QWidget* widget() override { return view_; }
  bool loadFile(const std::string& path) override {
    // On a failed load an empty document replaces whatever was shown, so the view is blank, as
    // RtfView::loadFile promises.
    if (view_->loadRtfFile(path).isOk()) return true;
    view_->setDocument(textdoc::Document());
    return false;
  }

 private:
  textdoc::DocumentView* view_;
};

}  // namespace

const char* listWindowName(ListWindow window) {
  switch (window) {
    case ListWindow::ListenOL: return "frmListenOL";
    case ListWindow::ListenVELT: return "frmListenVELT";
    case ListWindow::Listen: return "frmListen";
    case ListWindow::AusschreibungKELVARO: return "frmAusschreibung_KELVARO";
    case ListWindow::DatenblattKELVARO: return "frmDatenblatt_KELVARO";
    case ListWindow::Druck: return "frmDruck";
    case ListWindow::Datenblatt: return "frmDatenblatt";
  }
  // Reached only for a value outside the enumerators, for example an integer cast to ListWindow.
  return "";
}

void NullModalDialogWindow::showModal(Framework& /*owner*/) {
  notAvailable("Das Dialogfenster");
  // Nothing is open, so the main window takes input again.
  app().bInSubDialog = 0;
}

void NullListWindows::show(ListWindow window, Framework& /*owner*/, bool /*modal*/) {
  notAvailable(std::string("Das Fenster ") + listWindowName(window));
}

std::unique_ptr<RtfView> makeDocumentRtfView(QWidget* parent) { return std::make_unique<DocumentRtfView>(parent); }

}  // namespace kav::program
