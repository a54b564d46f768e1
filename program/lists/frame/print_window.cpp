#include "program/lists/frame/print_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/forms/on_screen.h"
#include "platform/base/paths.h"
#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"
#include "platform/controls/panel.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree.h"
#include "platform/forms/application.h"
#include "platform/forms/buttons.h"
#include "platform/forms/label.h"
#include "platform/textdoc/document_view.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_counter.h"
#include "platform/textdoc/printing.h"
#include "platform/ui/host_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_toolbar.h"
#include "program/lists/frame/template_tables.h"

namespace kav::walllists {

namespace {

using program::app;

constexpr int kRightButton = 2;
constexpr int kPortrait = 1, kLandscape = 2;
constexpr int kNoSelectionNoFile = 0x100004;

int twipsX(int pixels) { return static_cast<int>(std::lround(pixels * app().TwipsPerPixelX)); }
int twipsY(int pixels) { return static_cast<int>(std::lround(pixels * app().TwipsPerPixelY)); }
int heightOf(const QWidget* w) { return w ? w->height() : 0; }

}  // namespace

PrintWindow::PrintWindow(program::Framework* owner, PrintWindowSettings settings)
    : forms::Form(settings.formName), owner_(owner), settings_(std::move(settings)) {}

PrintWindow::~PrintWindow() { Form::unload(); }

BuildHost PrintWindow::buildHost() {
  BuildHost host;
  // The window repaints while a long document is built; clicks and keys wait
  // until the build is over, so no command sees a half-built document. A
  // close that comes all the same (a window's close box, which the window
  // system reports as no input) stops the build.
  host.processEvents = [loaded = loadToken()] {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return *loaded;
  };
  if (owner_ && owner_->ProgressBar1()) {
    // The main window's bar goes with that window.
    QPointer<controls::ProgressBar> bar = owner_->ProgressBar1();
    host.showProgress = [bar](bool visible) {
      if (!bar) return;
      if (visible) {
        bar->setMin(1);
        bar->setMax(100);
        bar->raise();  // over the controls it is placed on
      }
      bar->setVisible(visible);
    };
    host.setProgress = [bar](int value) {
      if (bar) bar->setBarValue(value);
    };
  }
  return host;
}

Status PrintWindow::loadTemplate(const std::string& file) {
  return walllists::loadTemplate(editor_, file, settings_.keepsTableCount);
}

void PrintWindow::onLoad() {
  QWidget* w = window();
  setCaption(settings_.designCaption);
  // The window has no closing button of its own: Escape is its close box.
  setEscapeCloses(true);
  if (settings_.designLeft >= 0) {
    move(settings_.designLeft, settings_.designTop, settings_.designWidth, settings_.designHeight);
  } else {
    move(left(), top(), settings_.designWidth, settings_.designHeight);
  }
  bar_ = new controls::Bar(w);
  bar_->setOnCommand([this](controls::BarTool& tool) { onToolClick(tool); });
  // The window has no menu: its tools are reached with the Tab key.
  bar_->setToolsInTabChain(true);
  view_ = new textdoc::DocumentView(w);
  buildTools();
  bar_->show();
  if (settings_.hidesOwnerView && owner_ && owner_->rtfText() && owner_->rtfText()->isVisible()) {
    owner_->rtfText()->hide();
  }
  placeOverOwner();

  // The pages counted while the document is built are those shown and
  // printed.
  textdoc::keepPagesForPainting(editor_);
  building_ = true;
  clearRefusal();
  buildDocument();
  building_ = false;
  refused_ = listRefused();
  // Closed while it was built: the main window shows no progress for it.
  if (!isLoaded()) {
    if (owner_ && owner_->isLoaded() && owner_->ProgressBar1()) owner_->ProgressBar1()->setVisible(false);
    return;
  }
  if (!view_) return;
  if (refused_) disableCommands();
  view_->showEditor(editor_);
  onResize();
}

// A refused list has nothing to print, save, export or copy: every tool that
// runs a command is disabled, in the tool bar and in the context menu.
void PrintWindow::disableCommands() {
  for (int i = 0; i < bar_->toolCount(); ++i) {
    controls::BarTool* tool = bar_->toolAt(i);
    if (!tool->tag().empty()) tool->setEnabled(false);
  }
}

void PrintWindow::buildTools() {
  if (settings_.tools == ToolSource::MenuBar) {
    ToolbarAufbauen(*bar_);
    view_->onMouseDown([this](int button, int, int) {
      std::string menu = mainText("KontextMenu");
      if (!menu.empty() && button == kRightButton && bar_) bar_->popUpBand(menu);
    });
    return;
  }
  ownTools(*bar_);
}

void PrintWindow::placeOverOwner() {
  if (!owner_ || !owner_->isLoaded()) return;
  program::Framework& f = *owner_;
  const forms::WindowState state = f.windowState();
  if (state == forms::WindowState::Minimized || settings_.placement == Placement::Design) return;
  if (settings_.placement == Placement::CentredOwnerSize) {
    move((forms::screenWidth() - f.width()) / 2, (forms::screenHeight() - f.height()) / 2, f.width(), f.height());
    return;
  }
  if (settings_.placement == Placement::OwnerRectangle) {
    move(f.left(), f.top(), f.width(), f.height());
    return;
  }
  const int status = twipsY(heightOf(f.sbStatus()));
  const int panel = twipsY(heightOf(f.wndChild()));
  if (settings_.placement == Placement::CoverOwner) {
    if (state == forms::WindowState::Normal) {
      move(f.left(), f.top(), f.width(), f.height());
      return;
    }
    QWidget* button = f.cmdButtonBar()[1] ? f.cmdButtonBar()[1]->widget() : nullptr;
    QWidget* text = f.pnlText()[1] ? f.pnlText()[1]->widget() : nullptr;
    const int panelWidth = f.wndChild() ? twipsX(f.wndChild()->width()) : f.width();
    const int panelLeft = f.wndChild() ? twipsX(f.wndChild()->x()) : f.left();
    const int top = f.top() + f.height() - panel + twipsY(heightOf(button)) - twipsY(heightOf(text)) - 2 * status;
    move(panelLeft, top, panelWidth, panel);
    return;
  }
  const int tree = f.trvDialogSS() ? twipsX(f.trvDialogSS()->width()) : 0;
  // The status bar of the main window stays in sight below the list.
  if (state == forms::WindowState::Normal) {
    const int h = 2 * status + panel;
    const int top = f.top() + f.height() - h;
    move(f.left(), top, f.width(), std::min(h, f.statusBarTop() - top));
  } else {
    const int h = status + panel;
    const int top = f.top() + f.height() - h - status;
    move(f.left() + tree, top, f.width() - tree, std::min(h, f.statusBarTop() - top));
  }
}

void PrintWindow::onActivate() {
  // Shown, the window has its frame: lay it over the main window again.
  if (!placedShown_) {
    placedShown_ = true;
    placeOverOwner();
    // A window larger than the screen starts at its edge.
    forms::keepInsideAvailableArea(window());
  }
  if (!settings_.activationCaption.empty()) setCaption(settings_.activationCaption);
}

void PrintWindow::onResize() {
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

bool PrintWindow::onQueryClose() {
  if (settings_.marksOpen) setMainText("frmListenOpen", "0");
  onClosing();
  return true;
}

void PrintWindow::onUnload() {
  placedShown_ = false;
  if (bar_) bar_->setOnCommand(nullptr);
  bar_ = nullptr;
  view_ = nullptr;
}

void PrintWindow::onToolClick(controls::BarTool& tool) { runCommand(tool.tag()); }

void PrintWindow::runCommand(const std::string& tag) {
  if (building_ || refused_) return;
  if (tag == "Export") {
    cmdExport();
  } else if (tag == "Drucken") {
    cmdPrint();
  } else if (tag == "Kopieren") {
    copySelection();
  } else {
    runOwnCommand(tag);
  }
}

// The printer dialog offers the window's range with one copy; a cancelled
// dialog prints nothing. A window that keeps the orientation stores the
// dialog's choice in PrinterOrientation.
void PrintWindow::cmdPrint() {
  // The pages the list counted and shows.
  const textdoc::PageSetup page = textdoc::usablePage(std::as_const(editor_).document().page);
  const int last = settings_.printRange == PrintRange::FirstPage ? 1 : std::max(1, textdoc::pageCount(editor_));
  ui::PrinterRequest request;
  request.copies = 1;
  request.fromPage = 1;
  request.toPage = last;
  request.minPage = 1;
  request.maxPage = last;
  request.flags = kNoSelectionNoFile;
  request.landscape = settings_.storesOrientation ? app().PrinterOrientation == kLandscape
                                                  : page.width > page.height;
  request.owner = handle();
  std::optional<ui::PrinterChoice> choice = ui::hostUi().printerDialog(request);
  if (!choice) return;
  if (settings_.storesOrientation) app().PrinterOrientation = choice->landscape ? kLandscape : kPortrait;

  textdoc::PrintJob job;
  job.documentName = caption();
  job.toPage = last;
  if (choice->pageRange) {
    job.fromPage = std::max(1, choice->fromPage);
    job.toPage = std::min(last, choice->toPage);
  }
  job.copies = choice->copies;
  job.landscape = choice->landscape;
  job.printerName = choice->printerName;
  job.outputFile = choice->outputFile;
  textdoc::LeftOut leftOut;
  Status printed = textdoc::print(textdoc::pageLayout(editor_), job, &leftOut);
  if (!printed) warn("Die Liste konnte nicht gedruckt werden: " + printed.message());
  else if (leftOut.any()) warn("Die Liste wurde gedruckt, aber nicht vollständig: " + textdoc::describeLeftOut(leftOut));
}

bool PrintWindow::cmdExport() {
  ui::FileDialogRequest request;
  request.save = true;
  request.filter = "Textdateien (*.rtf)|*.rtf";
  request.title = "Exportieren in RTF- Dateiformat";
  request.overwritePrompt = true;
  request.owner = handle();
  std::optional<std::string> file = ui::chooseFile(request);
  if (!file || file->empty()) return false;
  // The window repaints where the file dialog was. A close among the
  // pending events ends the export: the window, maybe even this object, is
  // gone.
  if (!forms::doEventsWithin(*this)) return false;
  Status saved = editor_.saveRtfFile(*file);
  if (saved) return true;
  warn("Die Liste konnte nicht gespeichert werden: " + saved.message());
  return false;
}

void PrintWindow::copySelection() {
  if (!view_) return;
  ui::hostUi().setClipboard(view_->selectedText(), view_->selectedRtf());
}

}  // namespace kav::walllists
