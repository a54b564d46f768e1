#include "program/walllists/frm_listen_ol.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include <cmath>

#include "automation/client.h"
#include "platform/base/paths.h"
#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"
#include "platform/controls/panel.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree.h"
#include "platform/forms/application.h"
#include "platform/textdoc/document_view.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/printing.h"
#include "platform/ui/host_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/walllists/exports.h"
#include "program/walllists/list_messages.h"
#include "program/walllists/list_state.h"
#include "program/walllists/list_toolbar.h"

namespace kav::walllists {

namespace {

using program::app;

constexpr int kRightButton = 2;
constexpr int32_t kPortrait = 1, kLandscape = 2;  // PrinterOrientation

int twipsX(int pixels) { return static_cast<int>(std::lround(pixels * app().TwipsPerPixelX)); }
int twipsY(int pixels) { return static_cast<int>(std::lround(pixels * app().TwipsPerPixelY)); }

}  // namespace

frmListenOL::frmListenOL(program::Framework* owner, const ListEdition& edition)
    : forms::Form(edition.formName), owner_(owner), edition_(edition) {}

frmListenOL::~frmListenOL() { Form::unload(); }

BuildHost frmListenOL::buildHost() {
  BuildHost host;
  // The window repaints while a long document is built; clicks and keys wait
  // until the build is over, so no command sees a half-built document and
  // the window cannot be closed under the build.
  host.processEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  if (owner_ && owner_->ProgressBar1()) {
    controls::ProgressBar* bar = owner_->ProgressBar1();
    host.showProgress = [bar](bool visible) {
      if (visible) {
        bar->setMin(1);
        bar->setMax(100);
      }
      bar->setVisible(visible);
    };
    host.setProgress = [bar](int value) { bar->setBarValue(value); };
  }
  return host;
}

void frmListenOL::onLoad() {
  QWidget* w = window();
  setCaption("Ausgabe- Liste");
  bar_ = new controls::Bar(w);
  bar_->setOnCommand([this](controls::BarTool& tool) { onToolClick(tool); });
  view_ = new textdoc::DocumentView(w);
  view_->onMouseDown([this](int button, int, int) {
    if (!edition_.frame.toolsFromMenuBar) return;
    std::string menu = mainText("KontextMenu");
    if (!menu.empty() && button == kRightButton && bar_) bar_->popUpBand(menu);
  });

  if (edition_.frame.toolsFromMenuBar) {
    ToolbarAufbauen(*bar_);
  } else {
    ownTools(*bar_);
  }
  bar_->show();
  if (owner_ && owner_->rtfText() && owner_->rtfText()->isVisible()) owner_->rtfText()->hide();
  placeOverOwner();

  building_ = true;
  ListDocument pipeline(editor_, buildHost(), edition_);
  forms::setHourglass(true);
  outcome_ = pipeline.load();
  forms::setHourglass(false);
  building_ = false;
  if (!view_) return;
  // A document kind the window knows, in its own edition.
  if (outcome_ == LoadOutcome::Built || outcome_ == LoadOutcome::NoTemplate) {
    setIcon(resolvePath(nativePath(app().ManufacturerFolder + edition_.icon)));
  }
  if (outcome_ == LoadOutcome::Built) setCaption(pipeline.caption());
  view_->setDocument(editor_.document());
  onResize();
}

void frmListenOL::placeOverOwner() {
  if (!owner_ || !owner_->isLoaded()) return;
  program::Framework& f = *owner_;
  if (edition_.coversOwner) {
    if (f.windowState() != forms::WindowState::Minimized) move(f.left(), f.top(), f.width(), f.height());
    return;
  }
  const int status = f.sbStatus() ? twipsY(f.sbStatus()->height()) : 0;
  const int panel = f.wndChild() ? twipsY(f.wndChild()->height()) : 0;
  const int tree = f.trvDialogSS() ? twipsX(f.trvDialogSS()->width()) : 0;
  switch (f.windowState()) {
    case forms::WindowState::Normal: {
      const int h = 2 * status + panel;
      move(f.left(), f.top() + f.height() - h, f.width(), h);
      break;
    }
    case forms::WindowState::Maximized: {
      const int h = status + panel;
      move(f.left() + tree, f.top() + f.height() - h - status, f.width() - tree, h);
      break;
    }
    case forms::WindowState::Minimized: break;
  }
}

void frmListenOL::onResize() {
  if (!view_ || !bar_) return;
  QWidget* w = window();
  const int height = w->height(), width = w->width();
  view_->setGeometry(0, 0, width, height);
  const int barHeight = bar_->barHeight();
  if (height >= barHeight) {
    view_->setGeometry(0, barHeight, width, height - barHeight);
    bar_->setBarWidth(width);
    bar_->setGeometry(0, 0, width, barHeight);
    bar_->recalcLayout();
  }
}

void frmListenOL::onActivate() {
  if (edition_.frame.activationCaption) setCaption(edition_.frame.activationCaption);
}

bool frmListenOL::onQueryClose() {
  setMainText("frmListenOpen", "0");
  return true;
}

void frmListenOL::onUnload() {
  if (bar_) bar_->setOnCommand(nullptr);
  bar_ = nullptr;
  view_ = nullptr;
}

void frmListenOL::onToolClick(controls::BarTool& tool) { runCommand(tool.tag()); }

void frmListenOL::runCommand(const std::string& tag) {
  if (building_) return;
  if (tag == "Export") {
    cmdExport();
  } else if (tag == "Drucken") {
    cmdPrint();
  } else if (tag == "Kopieren") {
    copySelection();
  } else if ((tag == "GAEB90" || tag == "UGL") && edition_.exports) {
    runExport(tag);
  }
}

// A writer that fails reports its own file errors; a failing call to it or
// to the container ends the export with the error shown.
void frmListenOL::runExport(const std::string& tag) {
  try {
    if (tag == "GAEB90") {
      cmdGAEB_export(buildHost());
    } else {
      cmdUGL_export();
    }
  } catch (const automation::AutomationError& e) {
    warn("Der Export wurde abgebrochen: " + std::string(e.what()));
  }
}

void frmListenOL::cmdPrint() {
  textdoc::DocumentLayout layout(editor_.document());
  Status printed = Status::ok();
  if (edition_.frame.storesOrientation) {
    bool landscape = app().PrinterOrientation == kLandscape;
    printed = textdoc::printWithDialog(layout, caption(), handle(), &landscape);
    app().PrinterOrientation = landscape ? kLandscape : kPortrait;
  } else {
    printed = textdoc::printWithDialog(layout, caption(), handle());
  }
  if (!printed) {
    warn("Die Liste konnte nicht gedruckt werden: " + printed.message());
  }
}

bool frmListenOL::cmdExport() {
  ui::FileDialogRequest request;
  request.save = true;
  request.filter = "Textdateien (*.rtf)|*.rtf";
  request.title = "Exportieren in RTF- Dateiformat";
  request.overwritePrompt = true;
  request.owner = handle();
  std::optional<std::string> file = ui::hostUi().fileDialog(request);
  if (!file || file->empty()) return false;
  forms::doEvents();
  Status saved = editor_.saveRtfFile(*file);
  if (saved) return true;
  warn("Die Liste konnte nicht gespeichert werden: " + saved.message());
  return false;
}

void frmListenOL::copySelection() {
  if (!view_) return;
  ui::hostUi().setClipboard(view_->selectedText(), view_->selectedRtf());
}

}  // namespace kav::walllists
