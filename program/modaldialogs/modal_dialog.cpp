#include "program/modaldialogs/modal_dialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QTimer>
#include <QWidget>

#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/image_list.h"
#include "platform/controls/panel.h"
#include "platform/controls/tab_strip.h"
#include "platform/controls/tree.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/on_screen.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_canvas.h"
#include "platform/forms/text_box.h"
#include "program/dialogengine/panel_input.h"
#include "program/dialogengine/value_text.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_items.h"

namespace kav::program {
namespace {

// The window's size before its dialog's row lays it out, in twips, by level.
struct DesignSize {
  int width, height;
};
constexpr DesignSize kDesignSizes[ModalDialog::kDeepestLevel] = {{9945, 7335}, {10725, 6585}, {11475, 6975}};

int16_t clamp16(long v) {
  return static_cast<int16_t>(std::clamp<long>(v, std::numeric_limits<int16_t>::min(),
                                               std::numeric_limits<int16_t>::max()));
}

const char* formName(int depth) {
  switch (depth) {
    case 1: return "ModalDialog";
    case 2: return "ModalDialog1";
    default: return "ModalDialog2";
  }
}

}  // namespace

ModalDialog::ModalDialog(int depth)
    : forms::Form(formName(depth)), depth_(std::clamp(depth, 1, kDeepestLevel)) {
  if (depth_ < kDeepestLevel) {
    showNextLevel = [](ModalDialog& over) {
      ModalDialog next(over.depth() + 1);
      next.open(over);
    };
  }
}

int32_t& ModalDialog::returnDialogID() {
  AppState& a = app();
  return depth_ == 3 ? a.ReturnDialogID3 : a.ReturnDialogID2;
}

int32_t& ModalDialog::nextLevelReturnDialogID() {
  AppState& a = app();
  return depth_ == 1 ? a.ReturnDialogID2 : a.ReturnDialogID3;
}

void ModalDialog::openNextLevel() {
  if (showNextLevel) {
    showNextLevel(*this);
  } else {
    app().CurrentDialogID = nextLevelReturnDialogID();
  }
}

ModalDialog::~ModalDialog() {
  input_.reset();
  panel_.reset();
}

QWidget* FirstLevelModalWindow::panel() { return window_.wndModalChild(); }

void ModalDialog::open(Framework& owner) {
  owner_ = &owner;
  parent_ = nullptr;
  showModal(&owner);
}

void ModalDialog::open(ModalDialog& parent) {
  owner_ = nullptr;
  parent_ = &parent;
  showModal(&parent);
}

void ModalDialog::design() {
  forms::WindowStyle style;
  style.resizable = false;
  style.controlBox = false;
  style.minButton = false;
  style.maxButton = false;
  style.showInTaskbar = false;
  setStyle(style);
  const DesignSize& size = kDesignSizes[depth_ - 1];
  move(left(), top(), size.width, size.height);
  QWidget* w = window();
  // The action bar lies on the window above everything else; the panel and
  // the tab strip below it.
  bar_ = new controls::Bar(w);
  bar_->hide();
  bar_->setOnCommand([this](controls::BarTool& tool) { ActiveBar21_Command(tool); });
  view_ = new forms::ScrollCanvas(w);
  content_ = view_->canvas();
  wndModalChild_ = new controls::Panel(content_);
  forms::setContainerUnits(wndModalChild_, forms::Units::Twips);
  // The background lies behind every control of the panel; it shows once a
  // dialog gives it a picture.
  background_ = new forms::ImageBox(wndModalChild_);
  background_->setStretch(true);
  background_->hide();
  background_->lower();
  grid_ = new controls::FlexGrid(wndModalChild_);
  grid_->hide();
  tree_ = new controls::Tree(wndModalChild_);
  tree_->hide();
  images_ = std::make_unique<controls::ImageList>();
  info_ = new controls::Panel(wndModalChild_);
  info_->hide();
  // The tab strip lies on the window itself, outside the panel.
  aCard_ = new controls::TabStrip(content_);
  aCard_->hide();
  aCard_->setOnClick([this] { aCard_Click(); });
  connectTreeAndGrid();
  panel_ = std::make_unique<DialogPanel>(*this, wndModalChild_, grid_, *this, PanelLevel::Modal);
  panel_->inputPolicy = InputPolicy::modal(depth_);
  if (depth_ == 1) {
    panel_->buildPolicy.fromTable = LoadTypes::None;
  } else {
    panel_->buildPolicy.fromTable = LoadTypes::NestedTable;
  }
  panel_->buildPolicy.fromContainer = LoadTypes::ModalContainer;
  panel_->buildPolicy.modalRows = true;
  if (depth_ == 2) {
    // The second level leaves its pictures' visibility and its check boxes'
    // state to its build.
    panel_->refreshPolicy.pictureVisibility = false;
  }
  if (depth_ >= 2) panel_->refreshPolicy.runPendingEvents = false;
  if (depth_ == 3) {
    panel_->refreshPolicy.checkBoxEnabled = true;
    panel_->buildPolicy.windowCaptionAtElement = true;
  }
  input_ = std::make_unique<PanelInput>(*panel_);
  input_->connect();
  panel_->pools.Button.onClick = [this](int i) { Button_Click(i); };
}

void ModalDialog::onLoad() {
  AppState& a = app();
  tabStripDialog_ = 0;
  tabStripInUse_ = false;
  design();
  projectFound_.reset();
  if (depth_ == 1) {
    projectModifiedWhenOpened_ = a.bProjectModified;
    if (owner_) owner_->SetModalFramework();
    dialogArea_ = a.ModalDialogArea;
  } else {
    wndModalChild_->setGeometry(window()->rect());
    SetModalFramework();
  }
  CountDialogControls();
  ModalDialogOptionCount = a.counts.MaxOptionCount;
  LoadDialogElements();
  if (depth_ < kDeepestLevel) SetMenuBar();
  makeRoomForBar();
  innerSize_ = window()->size();
  if (depth_ == 1 && owner_) owner_->ShowTreeInfo();
  // The first level notes the project as its window found it: what its
  // builds write (the first one's grid row chosen too) counts as found.
  if (depth_ == 1) projectFound_ = std::make_unique<FoundProject>();
  ReloadDialog();
}

void ModalDialog::dialogInitialised() { putTabStripLast(); }

bool ModalDialog::projectChanged() const { return projectFound_ && projectFound_->changed(); }

void ModalDialog::makeRoomForBar() {
  QWidget* w = window();
  int barHeight = 0;
  // A level whose rows put nothing on the menu bar shows no bar (its context
  // menus still pop up).
  const controls::BarBand* menus = bar_->band("mnuMain");
  if (menus && menus->toolCount() > 0) {
    bar_->setBarWidth(w->width());
    bar_->recalcLayout();
    bar_->setGeometry(0, 0, w->width(), bar_->barHeight());
    bar_->show();
    barHeight = bar_->barHeight();
    // The dialog area keeps its size below the bar.
    if (w->minimumSize() == w->maximumSize()) {
      w->setFixedSize(w->width(), w->height() + barHeight);
    } else {
      w->resize(w->width(), w->height() + barHeight);
    }
  }
  view_->setSmallestSize(QSize(w->width(), w->height() - barHeight));
  placeContent();
}

void ModalDialog::placeContent() {
  QWidget* w = window();
  const bool withBar = bar_ && !bar_->isHidden();
  if (withBar) bar_->setGeometry(0, 0, w->width(), bar_->barHeight());
  const int top = withBar ? bar_->barHeight() : 0;
  if (view_) view_->place(QRect(0, top, w->width(), w->height() - top));
}

void ModalDialog::onUnload() {
  projectFound_.reset();
  input_.reset();
  panel_.reset();
  wndModalChild_ = nullptr;
  grid_ = nullptr;
  aCard_ = nullptr;
  bar_ = nullptr;
  treeNodeTools_.clear();
  tree_ = nullptr;
  info_ = nullptr;
  background_ = nullptr;
  view_ = nullptr;
  content_ = nullptr;
  images_.reset();
}

void ModalDialog::LoadDialogElements() {
  if (!panel_) return;
  panel_->pools.load(app().counts);
  panel_->frameTable.assign(static_cast<size_t>(std::max<int>(app().counts.MaxFrameCount, 0)) + 1, FrameRow{});
}

void ModalDialog::ReloadDialog() {
  const AppState& a = app();
  if (isLoadAvailable(a.CurrentProductIndex, a.CurrentDialogID)) {
    SetDialogFromMemory();
  } else {
    SetDialogFromDatabase();
  }
}

void ModalDialog::SetDialogFromDatabase() {
  if (!panel_) return;
  showPanel(false);
  if (view_) view_->releaseKeptInSight();
  // The window may close during the build, ending the panel.
  if (!panel_->buildFromTable()) return;
  keepButtonsInSight();
  updateTreeNodeTools();
}

void ModalDialog::SetDialogFromMemory() {
  if (!panel_) return;
  showPanel(false);
  if (view_) view_->releaseKeptInSight();
  // The window may close during the build, ending the panel.
  if (!panel_->buildFromContainer()) return;
  keepButtonsInSight();
  updateTreeNodeTools();
}

// The dialog's buttons, as it lays them out (by rows), stay in sight when
// the window is too small for the dialog and its content scrolls.
void ModalDialog::keepButtonsInSight() {
  if (!panel_ || !view_) return;
  std::vector<QWidget*> buttons;
  for (int i = 0; i <= panel_->pools.Button.count(); ++i) {
    if (forms::CommandButton* b = panel_->pools.Button[i]) buttons.push_back(b);
  }
  auto place = [this](const QWidget* b) { return b->mapTo(content_, QPoint(0, 0)); };
  std::stable_sort(buttons.begin(), buttons.end(), [&](const QWidget* a, const QWidget* b) {
    const QPoint p = place(a), q = place(b);
    return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
  });
  view_->keepInSight(buttons);
  placeContent();
}

void ModalDialog::UpdateModalDialog() {
  if (panel_) panel_->refresh();
}

void ModalDialog::SetControlsUnvisible() {
  if (panel_) panel_->restingState();
}

void ModalDialog::showPanel(bool visible) {
  if (!wndModalChild_) return;
  wndModalChild_->setVisible(visible);
  wndModalChild_->update();
}

void ModalDialog::onActivate() {
  const AppState& a = app();
  if (!panel_) return;
  // Back from the window's own message (a refusal the user closed with OK)
  // or from another application, the focus stays where the user left it:
  // in the refused field too, whose entry the user corrects.
  if (activation() == forms::Activation::Again || panel_->refusedField) return;
  const bool comesBack = activation() == forms::Activation::AfterProgramWindow;
  for (int i = 0; i < a.counts.MaxEditCount; ++i) {
    forms::TextBox* edit = panel_->pools.Edit[i];
    // A hidden or disabled field cannot take the focus.
    if (!edit || !edit->isVisibleTo(wndModalChild_) || !edit->isEnabled()) continue;
    if (longOf(GetDialogItem(longOf(edit->tag()), "bGotFocus", 0)) == 0) continue;
    // The content stays where the user scrolled it: a marked field out of
    // sight there would take what the user types unseen, so the focus
    // stays where the user left it.
    if (comesBack && !forms::ScrollCanvas::shownWhole(edit)) continue;
    forms::ScrollCanvas::focusBack(edit);
  }
}

void ModalDialog::SetModalDialogView() {
  if (wndModalChild_) {
    wndModalChild_->setGeometry(dialogArea_.Left, dialogArea_.Top, dialogArea_.Width, dialogArea_.Height);
  }
}

// The change is measured on the inner area: the border that the window
// system adds when the window first appears is no change of the dialog.
// Each window keeps its own layout: the window over it does not change it.
// A window made smaller to fit the screen keeps its layout too: its content
// scrolls.
void ModalDialog::onResize() {
  AppState& a = app();
  if (windowState() == forms::WindowState::Minimized) return;
  QWidget* w = window();
  placeContent();
  if (a.bResizeComponents != 0) {
    // Taken back once the window system has finished this change (to what
    // the screen leaves of it).
    QTimer::singleShot(0, w, [w, size = innerSize_] {
      const QSize kept = forms::sizeOnScreen(w, size);
      if (w->size() == kept) return;
      if (w->minimumSize() == w->maximumSize()) {
        w->setFixedSize(kept);
      } else {
        w->resize(kept);
      }
    });
    return;
  }
  const int top = bar_ && !bar_->isHidden() ? bar_->barHeight() : 0;
  const QSize laidOut(content_->width(), content_->height() + top);
  int dx = laidOut.width() - innerSize_.width();
  int dy = laidOut.height() - innerSize_.height();
  innerSize_ = laidOut;
  if (dx == 0 && dy == 0) return;
  dialogArea_.Width = clamp16(dialogArea_.Width + dx);
  dialogArea_.Height = clamp16(dialogArea_.Height + dy);
  a.ModalDialogArea = dialogArea_;
  a.ModalWindowSize.Width = clamp16(width());
  a.ModalWindowSize.Height = clamp16(height());
  if (depth_ == 1 && owner_) owner_->SetModalDialogView();
  SetModalDialogView();
}

}  // namespace kav::program
