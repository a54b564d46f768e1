// The main window's design, its load sequence, F1, the terminate step and
// the services start-up asks of it.

#include "program/mainwindow/framework.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/base/paths.h"
#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/image_list.h"
#include "platform/controls/panel.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/handles.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_canvas.h"
#include "platform/ui/host_ui.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/start_folder.h"
#include "program/startup/app_state.h"

namespace kav::program {

namespace {

constexpr int kKeyF1 = 112;

class NullDialogEngine : public DialogEngine {};

// Reports the release of a mouse button on a widget: 1 left, 2 right, 4 middle.
class MouseUpWatcher : public QObject {
 public:
  MouseUpWatcher(QObject* parent, std::function<void(int)> handler) : QObject(parent), handler_(std::move(handler)) {}
  void forget() { handler_ = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(event);
      int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
      if (m->buttons() != Qt::NoButton) button = 0;  // two buttons at once
      if (handler_) handler_(button);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(int)> handler_;
};

void watchMouse(QWidget* widget, std::function<void(int)> handler) {
  widget->installEventFilter(new MouseUpWatcher(widget, std::move(handler)));
}

}  // namespace

Framework::Framework(Neighbours neighbours)
    : forms::Form("Framework"),
      n_(std::move(neighbours)),
      cmdButtonBar_(this, "cmdButtonBar"),
      cmdButtonCheck_(this, "cmdButtonCheck"),
      cmdButton_(this, "cmdButton"),
      frmBitmapCorpID_(this, "frmBitmapCorpID"),
      frmBitmap_(this, "frmBitmap"),
      pnlText_(this, "pnlText") {
  if (!n_.engine) n_.engine = std::make_shared<NullDialogEngine>();
  if (!n_.modal) n_.modal = std::make_shared<NullModalDialogWindow>();
  if (!n_.lists) n_.lists = std::make_shared<NullListWindows>();
  if (!n_.rtfView) n_.rtfView = makeDocumentRtfView;
}

Framework::~Framework() { Form::unload(); }

// The controls of the window's design. Element 0 of each pool is the hidden
// template; the window's scale is pixels, the panel's children are in twips.
// The controls lie on a canvas that scrolls where the window is smaller than
// they need; the menu bar and the tools above the dialog area stay at the
// window's top and the status bar at its foot.
void Framework::design() {
  QWidget* frame = window();
  setKeyPreview(true);
  view_ = new forms::ScrollCanvas(frame);
  QWidget* w = view_->canvas();

  tree_ = new controls::Tree(w);
  images_ = std::make_unique<controls::ImageList>();
  // Keys can reach the tree of a window the user no longer sees (the window
  // system passes them to the window that had the focus while the windows
  // go): such a choice opens nothing.
  tree_->setOnNodeSelect([this](controls::TreeNode& node) {
    if (isUsable()) trvDialogSS_NodeSelect(node);
  });
  tree_->setOnDblClick([this] {
    if (isUsable()) trvDialogSS_DblClick();
  });
  // The tree keeps one chosen node in sight: a branch closed over it
  // chooses the branch's node.
  tree_->setCollapseChoosesBranch(true);
  tree_->setOnLostFocus([this] { tree_->refresh(); });

  wndChild_ = new controls::Panel(w);
  forms::setContainerUnits(wndChild_, forms::Units::Twips);
  grid_ = new controls::FlexGrid(wndChild_);
  grid_->hide();
  rtf_ = n_.rtfView(wndChild_);
  if (rtf_) rtf_->widget()->hide();

  separator_ = new forms::ImageBox(w);
  line_ = new forms::Line(w);
  line_->setPoints(0, 0, 0, 0);
  // The menu bar never scrolls; the controls above the dialog area scroll
  // only sideways with the canvas (see onLoad).
  bar_ = new controls::Bar(view_->fixedTop());
  bar_->setOnCommand([this](controls::BarTool& tool) { ActiveBar21_Command(tool); });
  status_ = new controls::StatusBar(frame);
  status_->addPanel();
  progress_ = new controls::ProgressBar(w);
  progress_->hide();
  version_ = new forms::Label(w);
  version_->hide();

  auto* buttonBar = new forms::CommandButton(w);
  buttonBar->hide();
  cmdButtonBar_.setDesign(buttonBar);
  cmdButtonBar_.onClick = [this](int i) { cmdButtonBar_Click(i); };
  auto* check = new forms::CheckBox(w);
  check->setGraphical(true);
  check->hide();
  cmdButtonCheck_.setDesign(check);
  cmdButtonCheck_.onClick = [this](int i) { cmdButtonCheck_Click(i); };
  auto* button = new forms::CommandButton(w);
  button->hide();
  cmdButton_.setDesign(button);
  cmdButton_.onClick = [this](int i) { cmdButton_Click(i); };
  auto* corp = new forms::ImageBox(w);
  corp->setStretch(true);
  corp->hide();
  frmBitmapCorpID_.setDesign(corp);
  auto* bitmap = new forms::ImageBox(w);
  bitmap->setStretch(true);
  bitmap->hide();
  frmBitmap_.setDesign(bitmap);
  auto* text = new forms::Label(w);
  text->setTransparent(false);
  text->hide();
  pnlText_.setDesign(text);
}

void Framework::LoadDialogElementsFramework() {
  const ControlCounts& c = app().counts;
  cmdButtonBar_.loadUpTo(c.ButtonBarCount);
  cmdButtonCheck_.loadUpTo(c.ButtonCheckCount);
  cmdButton_.loadUpTo(c.ButtonCount);
  frmBitmapCorpID_.loadUpTo(c.BitmapCorpIDCount);
  frmBitmap_.loadUpTo(c.BitmapCount);
  pnlText_.loadUpTo(c.TextboxCount);
  for (int i = 1; i < c.StatusbarTextCount; ++i) status_->addPanel();
  textAlignment_.assign(static_cast<size_t>(c.TextboxCount) + 1, -1);
  textPanelWidths_.clear();
  for (int i = 1; i <= c.BitmapCount; ++i) {
    if (auto* e = frmBitmap_[i]) watchMouse(e, [this, i](int button) { image_MouseUp(ImageArray::Bitmap, i, button); });
  }
  for (int i = 1; i <= c.BitmapCorpIDCount; ++i) {
    if (auto* e = frmBitmapCorpID_[i]) {
      watchMouse(e, [this, i](int button) { image_MouseUp(ImageArray::BitmapCorpID, i, button); });
    }
  }
}

void Framework::onLoad() {
  AppState& a = app();
  ending_ = false;
  shown_ = false;
  design();
  LoadDialogElementsFramework();
  SetFramework();
  view_->setTopRows(std::max<int>(0, a.DialogArea.Top));
  view_->liftTopControls();
  // With no rows above the dialog area the bar lies on the canvas.
  if (view_->topRows() == 0) {
    const bool shown = !bar_->isHidden();
    bar_->setParent(view_->canvas());
    bar_->setVisible(shown);
  }
  placeCanvas();
  SetTreeItems();
  if (a.bActiveBarVisible == -1) SetMenuBar();
  n_.engine->attach(*this);
  n_.engine->LoadDialogElements();
  if (a.MainDialogID != 0 && a.bWndChildVisible == -1) {
    if (a.bWndChildStartDialog == -1) {
      a.bDialogIsModal = -1;
      n_.engine->SetDialogFromDatabase();
    } else {
      a.CurrentDialogID = a.MainDialogID;
      n_.engine->SetDialogFromDatabase();
      wndChild_->hide();
    }
  }
  a.PendingEditIndex = -1;
  a.PendingComboIndex = -1;
  setSmallestSize();
  ui::setFileDialogStartFolder([] { return fileDialogStartFolder(mainValue("DateiName")); });
  loadingDone_ = true;
}

void Framework::onUnload() {
  ui::setFileDialogStartFolder(nullptr);
  n_.engine->detach();
  // The widgets are deleted later; until then none of them may call back.
  if (tree_) {
    tree_->setOnNodeSelect(nullptr);
    tree_->setOnDblClick(nullptr);
    tree_->setOnLostFocus(nullptr);
  }
  if (bar_) bar_->setOnCommand(nullptr);
  if (QWidget* w = window()) {
    for (QObject* child : w->findChildren<QObject*>()) {
      if (auto* watcher = dynamic_cast<MouseUpWatcher*>(child)) watcher->forget();
    }
  }
  if (releaseServers_) releaseServers();
  n_.modal->unload();
  n_.lists->unloadListenOL();
  view_ = nullptr;
  tree_ = nullptr;
  wndChild_ = nullptr;
  grid_ = nullptr;
  rtf_.reset();
  bar_ = nullptr;
  status_ = nullptr;
  progress_ = nullptr;
  line_ = nullptr;
  separator_ = nullptr;
  version_ = nullptr;
  loadingDone_ = false;
}

void Framework::onKeyUp(int& keyCode, int /*shift*/) {
  if (keyCode != kKeyF1) return;
  std::string name = mainValue("HelpFileName");
  if (name.empty()) return;
  shellOpen(name, app().ManufacturerFolder);
}

bool Framework::onQueryClose() { return QueryUnload(); }

// What the user chooses in the window (a tree node, a button) runs only while
// the window is loaded, not going, and shown: a modal window opened from a
// window the user cannot see would run its loop with nothing on screen.
// Before the window is first shown, start-up may open a dialog (the clerk's
// data).
bool Framework::isUsable() { return isLoaded() && !ending_ && (visible() || !shown_); }

QWidget* Framework::rtfText() const { return rtf_ ? rtf_->widget() : nullptr; }

int Framework::textPanelAlignment(int index) const {
  if (index < 0 || index >= static_cast<int>(textAlignment_.size())) return -1;
  return textAlignment_[static_cast<size_t>(index)];
}

// An RTF document fills the panel in place of the dialog.
void Framework::showRtfInPanel(const std::string& path) {
  n_.engine->SetControlsUnvisible();
  wndChild_->show();
  if (!rtf_) return;
  QWidget* view = rtf_->widget();
  view->setGeometry(0, 0, wndChild_->width(), wndChild_->height());
  rtf_->loadFile(resolvePath(path));
  view->show();
  view->raise();
}

// Every file, address or program named by data goes through the host's
// shell service, which opens documents only from the manufacturer folder.
// A failure is reported only for the manufacturer's programs; for documents
// and addresses the shell's answer is not examined.
void Framework::shellOpen(const std::string& target, const std::string& folder, bool reportFailure) {
  ui::ShellRequest r;
  // A file name names a file in the working folder.
  bool address = target.find(':') != std::string::npos || target.rfind("www.", 0) == 0 ||
                 target.find('@') != std::string::npos;
  r.target = address || folder.empty() ? target : joinPath(nativePath(folder), target);
  r.workingFolder = resolvePath(nativePath(folder));
  r.trustedFolder = resolvePath(nativePath(app().ManufacturerFolder));
  ui::ShellResult result = ui::hostUi().shellOpen(r);
  if (!result.ok && reportFailure && !result.message.empty()) {
    ui::hostUi().message(result.message, app().MessageBoxTitle, ui::Icon::Information);
  }
}

// MainWindowHost.

void Framework::load() { Form::load(); }

void Framework::releaseServers() {
  app().DBServer.reset();
  app().DialogContainer.reset();
}

void Framework::terminate() {
  Form::unload();
  releaseServers();
}

void Framework::show(bool modal) {
  load();
  shown_ = true;
  if (modal) {
    showModal(nullptr);
  } else {
    Form::show(nullptr);
  }
}

void Framework::showDialogPanel() {
  if (wndChild_) wndChild_->show();
}

void Framework::focusTreeIfEnabled() {
  if (tree_ && tree_->isEnabled()) tree_->setFocus();
}

std::string Framework::gridText(int row, int col) { return grid_ ? grid_->textMatrix(row, col) : std::string(); }

int Framework::gridRows() { return grid_ ? grid_->rows() : 0; }

int64_t Framework::windowHandle() { return hWnd(); }

void Framework::hideDialogPanel() {
  if (wndChild_) wndChild_->hide();
  n_.engine->SetControlsUnvisible();
}

int64_t Framework::pictureHandle(int poolIndex) { return n_.engine->pictureHandle(poolIndex); }

}  // namespace kav::program
