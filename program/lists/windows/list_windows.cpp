#include "program/lists/windows/list_windows.h"

#include <QObject>

#include "program/lists/articles/frm_listen.h"
#include "program/mainwindow/framework.h"
#include "program/lists/ol/frm_listen_ol.h"
#include "program/lists/velt/frm_listen_velt.h"

namespace kav::walllists {

namespace {

// Keeps an unloaded window until control is back in the event loop, as its
// widgets are kept: the window may still be busy further down (a command of
// it let pending events run, and one of them closed it).
class RetiredWindow : public QObject {
 public:
  explicit RetiredWindow(std::unique_ptr<frmListenOL> window) : window_(std::move(window)) {}

 private:
  std::unique_ptr<frmListenOL> window_;
};

}  // namespace

WallListWindows::WallListWindows() = default;
WallListWindows::~WallListWindows() = default;

void WallListWindows::show(program::ListWindow window, program::Framework& owner, bool modal) {
  if (window == program::ListWindow::ListenVELT) {
    // Modal: it is discarded when it closed.
    frmListenVELT velt(&owner);
    velt.showModal(&owner);
    velt.unload();
    return;
  }
  if (window == program::ListWindow::Listen) {
    articlelists::frmListen articles(&owner);
    articles.showModal(&owner);
    articles.unload();
    return;
  }
  if (window != program::ListWindow::ListenOL) {
    others_.show(window, owner, modal);
    return;
  }
  unloadListenOL();
  listenOL_ = std::make_unique<frmListenOL>(&owner);
  if (modal) {
    listenOL_->showModal(&owner);
  } else {
    listenOL_->show(&owner);
    // Shown, the window has its frame: lay it over the main window again
    // (unless the main window was closed while the list was built).
    if (listenOL_) listenOL_->placeOverOwner();
  }
}

void WallListWindows::unloadListenOL() {
  if (!listenOL_) return;
  listenOL_->unload();
  (new RetiredWindow(std::move(listenOL_)))->deleteLater();
}

forms::Form* WallListWindows::listenOL() { return listenOL_ && listenOL_->isLoaded() ? listenOL_.get() : nullptr; }

}  // namespace kav::walllists
