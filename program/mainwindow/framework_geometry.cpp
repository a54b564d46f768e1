// The main window's layout: tree, splitter, panel, line and bar from
// DialogArea; the Resize event (the window keeps its size unless resizing
// is allowed, else the frame elements, images, the panel's grid and buttons
// and a docked list window follow); the canvas the controls lie on, which
// scrolls where the window is smaller than they need; the first-level modal
// window's frame from table ModalFramework.

#include <algorithm>
#include <cmath>

#include <QWidget>

#include "platform/base/numbers.h"
#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/panel.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree.h"
#include "platform/forms/application.h"
#include "platform/forms/buttons.h"
#include "platform/forms/colors.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_canvas.h"
#include "platform/forms/units.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"

namespace kav::program {

namespace {

constexpr int kSplitterWidth = 5;

int16_t to16(double value) {
  auto v = forms::toField16(value);
  if (v) return *v;
  return value < 0 ? -32768 : 32767;
}

bool isMinusOne(const std::string& value) { return valInt(value) == -1; }

}  // namespace

void Framework::SetDialogView() {
  const AppState& a = app();
  const auto& area = a.DialogArea;
  const int16_t t = to16(area.PartOfTree / 100.0f * static_cast<float>(area.Width));
  const bool maximized = windowState() == forms::WindowState::Maximized;

  if (QWidget* view = rtfText(); view && !view->isHidden()) view->hide();

  if (maximized) {
    tree_->resize(tree_->width(), area.Height);
    int w = tree_->width();
    wndChild_->setGeometry(w + area.Left + kSplitterWidth, area.Top, area.Width - (w + area.Left + kSplitterWidth),
                           area.Height);
    separator_->moveTo(separator_->left(), separator_->top(), separator_->widthInUnits(), area.Height);
  } else if (area.Height >= 0) {
    tree_->setGeometry(area.Left, area.Top, t, area.Height);
    wndChild_->setGeometry(t + area.Left + kSplitterWidth, area.Top, area.Width - t - area.Left - kSplitterWidth,
                           area.Height);
    // The splitter fills the gap between tree and panel.
    separator_->moveTo(area.Left + t, area.Top, kSplitterWidth, area.Height);
  }

  // The line runs above the dialog area to the panel's right edge.
  int lineY = std::max(0, area.Top - 3);
  line_->moveTo(0, lineY, wndChild_->width() + t + kSplitterWidth + area.Left + 1, 2);
  line_->setPoints(0, 0, wndChild_->width() + t + kSplitterWidth + area.Left, 0);

  barWidth_ = t + kSplitterWidth + wndChild_->width();
  bar_->setBarWidth(barWidth_);
  bar_->recalcLayout();
  bar_->move(tree_->x(), 0);
  placeBar();
  if (grid_ && grid_->isHidden()) grid_->setGeometry(0, 0, wndChild_->width(), wndChild_->height());
}

void Framework::onResize() {
  if (windowState() == forms::WindowState::Minimized) return;
  if (status_) {
    int h = status_->sizeHint().height();
    status_->setGeometry(0, scaleHeight() - h, scaleWidth(), h);
  }
  placeCanvas();
  if (!loadingDone_) return;
  resizeFrame();
}

void Framework::placeCanvas() {
  if (!view_) return;
  const int foot = status_ && !status_->isHidden() ? status_->sizeHint().height() : 0;
  view_->place(QRect(0, 0, scaleWidth(), std::max(0, scaleHeight() - foot)));
  placeBar();
}

// The menu bar reaches as far as the panel, but not past the window's edge
// (its menus that find no room there drop down from its last entry).
void Framework::placeBar() {
  if (!bar_ || !view_) return;
  if (bar_->parentWidget() != view_->fixedTop()) return;
  const int room = view_->fixedTop()->width() - bar_->x();
  bar_->resize(std::max(0, std::min(barWidth_, room)), bar_->barHeight());
}

// The canvas differs from the area over it by what scrolls and by the
// room its scroll bars take.
int Framework::layoutWidth() {
  const QWidget* w = window();
  const int more = view_ ? view_->canvas()->width() - view_->width() : 0;
  return forms::pixelsToTwips(w->frameGeometry().width() + more);
}

int Framework::layoutHeight() {
  const QWidget* w = window();
  const int more = view_ ? view_->canvas()->height() - view_->height() : 0;
  return forms::pixelsToTwips(w->frameGeometry().height() + more);
}

void Framework::resizeFrame() {
  AppState& a = app();
  const bool maximized = windowState() == forms::WindowState::Maximized;
  if (a.bResizeComponents == 0) {
    if (!maximized) move(left(), top(), a.WindowSize.Width, a.WindowSize.Height);
    return;
  }
  const int16_t dx = to16((layoutWidth() - a.WindowSize.Width) / a.TwipsPerPixelX);
  const int16_t dy = to16((layoutHeight() - a.WindowSize.Height) / a.TwipsPerPixelY);
  // A restore reaches the window as a change of state before its change of
  // size; the maximised growth is taken back when the size comes.
  if (!maximized && a.bWasMaximized == -1 && dx == 0 && dy == 0) return;

  const ControlCounts& c = a.counts;
  for (int i = 1; i <= c.ButtonCount; ++i) {
    if (auto* e = cmdButton_[i]) e->moveTo(e->left() + dx, e->top() + dy);
  }
  for (int i = 1; i <= c.TextboxCount; ++i) {
    if (auto* e = pnlText_[i]) e->moveTo(e->left(), e->top() + dy);
  }
  keepTextPanelsClearOfButtons();
  // A logo in the window's foot follows its bottom edge; one above the
  // dialog area (beside the bar) keeps its place, where moving up would
  // take it over the bar and out of the window.
  for (int i = 1; i <= c.BitmapCorpIDCount; ++i) {
    auto* e = frmBitmapCorpID_[i];
    if (e && e->top() >= a.DialogArea.Top) e->moveTo(e->left(), e->top() + dy);
  }
  // The progress bar in the foot lies over the controls there (the info
  // line) and follows the bottom edge with them; left where it was, it would
  // lie over the dialog area or out of sight.
  if (progress_ && progress_->y() >= a.DialogArea.Top + a.DialogArea.Height) {
    progress_->move(progress_->x(), progress_->y() + dy);
  }
  a.DialogArea.Height = to16(a.DialogArea.Height + dy);
  a.DialogArea.Width = to16(a.DialogArea.Width + dx);
  SetDialogView();
  if (auto w = forms::toField16(layoutWidth())) a.WindowSize.Width = *w;
  if (auto h = forms::toField16(layoutHeight())) a.WindowSize.Height = *h;

  layoutBitmapsAndPanel(dx, dy, maximized);
  dockListWindow();
}

void Framework::layoutBitmapsAndPanel(int16_t dx, int16_t dy, bool maximized) {
  AppState& a = app();
  const ControlCounts& c = a.counts;
  const float ty = a.TwipsPerPixelY;
  for (int i = 1; i <= c.BitmapCount; ++i) {
    if (auto* e = frmBitmap_[i]) e->hide();
  }
  // Shows or hides image i as its "frmBitmapVisible" says, and records it.
  auto showAsRecorded = [&](forms::ImageBox* e, int i) {
    bool show = isMinusOne(mainValue("frmBitmapVisible", i));
    e->setVisible(show);
    setMainValue("frmBitmapVisible", show ? "-1" : "0", i);
  };
  std::vector<forms::Control*> buttons = n_.engine->panelButtons();
  auto buttonMoves = [&](forms::Control* b) {
    return valInt(GetContainerValue(a.CurrentProductIndex, a.CurrentDialogID, valInt(b->tag()), "ButtonMove")) != 0;
  };

  if (maximized) {
    a.bWasMaximized = -1;
    for (int i = 1; i <= c.BitmapCount; ++i) {
      auto* e = frmBitmap_[i];
      if (!e) continue;
      if (isMinusOne(mainValue("frmBitmapResize", i))) {
        e->moveTo(e->left(), e->top(), e->widthInUnits() + dx, e->heightInUnits() + dy);
        showAsRecorded(e, i);
      } else {
        e->moveTo(e->left() + dx, e->top() + dy);
        // Moved images come back after the restore when they fit.
        setMainValue("frmBitmapVisible", "-1", i);
      }
    }
    if (a.counts.MaxPictureCount > 0 && n_.engine->listVisible()) n_.engine->List_Click();
    int g = grid_->x();
    grid_->resize(wndChild_->width() - 2 * g, grid_->height() + dy);
    for (forms::Control* b : buttons) {
      if (b && buttonMoves(b)) b->moveTo(b->left(), b->top() + static_cast<int>(std::lround(dy * ty)));
    }
    return;
  }

  for (int i = 1; i <= c.BitmapCount; ++i) {
    auto* e = frmBitmap_[i];
    if (!e) continue;
    if (isMinusOne(mainValue("frmBitmapResize", i))) {
      if (a.bWasMaximized == -1) e->moveTo(e->left(), e->top(), e->widthInUnits() + dx, e->heightInUnits() + dy);
      showAsRecorded(e, i);
    } else if (!isMinusOne(mainValue("frmBitmapVisible", i))) {
      setMainValue("frmBitmapVisible", "0", i);
    } else {
      e->moveTo(e->left() + dx, e->top() + dy);
      setMainValue("frmBitmapVisible", "-1", i);
    }
  }
  if (a.counts.MaxPictureCount > 0 && n_.engine->listVisible()) n_.engine->List_Click();
  a.bWasMaximized = 0;
  for (int i = 1; i <= c.BitmapCount; ++i) {
    auto* e = frmBitmap_[i];
    if (!e) continue;
    if (wndChild_->height() < e->heightInUnits()) {
      e->hide();
    } else {
      e->setVisible(isMinusOne(mainValue("frmBitmapVisible", i)));
    }
  }

  fitPanelControls(dy);
}

// Buttons that follow the panel's bottom edge move by dy; the grid ends
// above the last of them. Inside the panel everything is measured in twips.
void Framework::fitPanelControls(int16_t dy) {
  AppState& a = app();
  const float tx = a.TwipsPerPixelX, ty = a.TwipsPerPixelY;
  std::vector<forms::Control*> buttons = n_.engine->panelButtons();
  auto buttonMoves = [&](forms::Control* b) {
    return valInt(GetContainerValue(a.CurrentProductIndex, a.CurrentDialogID, valInt(b->tag()), "ButtonMove")) != 0;
  };
  int visibleButtons = 0;
  for (forms::Control* b : buttons) {
    if (b && b->visible()) ++visibleButtons;
  }
  int l = 0, hgt = 0;
  for (int i = 0; i < visibleButtons && i < static_cast<int>(buttons.size()); ++i) {
    forms::Control* b = buttons[static_cast<size_t>(i)];
    if (b && buttonMoves(b)) {
      b->moveTo(b->left(), b->top() + static_cast<int>(std::lround(dy * ty)));
      l = b->top();
      hgt = b->heightInUnits();
    } else {
      l = hgt = 0;
    }
  }
  if (!grid_->isHidden()) {
    QRect r = wndChild_->childRectTwips(grid_);
    auto fit = [&](int m) {
      int H = to16(wndChild_->height() * ty - r.top() - m * ty);
      if (r.top() < l) H = to16(H - hgt - m * ty);
      if (H > 0) {
        int W = static_cast<int>(std::lround(wndChild_->width() * tx - 2 * m * tx));
        wndChild_->placeChild(grid_, r.left(), r.top(), W, H);
      }
    };
    int m = to16(r.left() / tx);
    fit(m);
    if (a.ScaleX > 1) fit(to16(m * a.ScaleX));
  }
}

// A dialog built while the window has another height than configured is
// placed as designed; its moving buttons and grid then take the panel's
// present height, as a resize to that height would have placed them.
void Framework::fitPanelToWindow() {
  if (!loadingDone_ || app().bResizeComponents == 0) return;
  if (windowState() == forms::WindowState::Maximized) return;
  fitPanelControls(to16(app().DialogArea.Height - configuredAreaHeight_));
}

// The frame buttons keep their distance to the bottom right corner and the
// text panels their left edge: in a window narrower than configured the
// buttons would come to lie on a text panel of their row. Such a panel ends
// before the buttons, with the room it had beside them; in a wider window
// it takes its configured width again.
void Framework::keepTextPanelsClearOfButtons() {
  const ControlCounts& c = app().counts;
  if (textPanelWidths_.empty()) {
    textPanelWidths_.assign(static_cast<size_t>(c.TextboxCount) + 1, -1);
    for (int i = 1; i <= c.TextboxCount; ++i) {
      if (auto* e = pnlText_[i]) textPanelWidths_[static_cast<size_t>(i)] = e->widthInUnits();
    }
  }
  constexpr int kGap = 6;
  for (int i = 1; i <= c.TextboxCount && i < static_cast<int>(textPanelWidths_.size()); ++i) {
    auto* e = pnlText_[i];
    const int configured = textPanelWidths_[static_cast<size_t>(i)];
    if (!e || configured < 0) continue;
    int width = configured;
    const QRect row(e->left(), e->top(), configured, e->heightInUnits());
    for (int b = 1; b <= c.ButtonCount; ++b) {
      auto* button = cmdButton_[b];
      if (!button || button->widget()->isHidden()) continue;
      const QRect r(button->left(), button->top(), button->widthInUnits(), button->heightInUnits());
      if (r.bottom() < row.top() || r.top() > row.bottom() || r.left() < row.left()) continue;
      width = std::min(width, r.left() - kGap - row.left());
    }
    if (width != e->widthInUnits()) e->moveTo(e->left(), e->top(), std::max(0, width));
  }
}

// The window has no smallest size of its own: the user (or a screen too
// small for it) may make it as small as the window system allows. Its
// controls follow its size down to what they allow: as wide as configured
// (the panel's dialogs are laid out for that width) and as high as
// configured less half of the panel's grid, which gives up the room (the
// buttons below it follow the panel's bottom edge); below that the canvas
// keeps its size and scrolls. A window that keeps its size keeps its layout
// as configured and scrolls it on a smaller screen.
void Framework::setSmallestSize() {
  QWidget* w = window();
  if (!w || !view_) return;
  placeCanvas();
  w->setMinimumSize(0, 0);
  if (app().bResizeComponents == 0) {
    view_->setSmallestSize(view_->size());
    return;
  }
  const int give = grid_ && !grid_->isHidden() ? grid_->height() / 2 : 0;
  view_->setSmallestSize(QSize(view_->width(), std::max(0, view_->height() - give)));
}

void Framework::dockListWindow() {
  if (valInt(mainValue("frmListenOpen")) == 0) return;
  forms::Form* list = n_.lists->listenOL();
  if (!list || list->windowState() != forms::WindowState::Normal) return;
  const AppState& a = app();
  int statusTwips = static_cast<int>(std::lround(status_->height() * a.TwipsPerPixelY));
  int panelH = static_cast<int>(std::lround(wndChild_->height() * a.TwipsPerPixelY));
  // The list ends above the status bar, which stays in sight.
  if (windowState() == forms::WindowState::Normal) {
    int h = 2 * statusTwips + panelH;
    const int listTop = top() + height() - h;
    list->move(left(), listTop, width(), std::min(h, statusBarTop() - listTop));
  } else if (windowState() == forms::WindowState::Maximized) {
    int h = statusTwips + panelH;
    const int listTop = top() + height() - h - statusTwips;
    list->move(static_cast<int>(std::lround(wndChild_->x() * a.TwipsPerPixelX)), listTop,
               static_cast<int>(std::lround(wndChild_->width() * a.TwipsPerPixelX)), std::min(h, statusBarTop() - listTop));
  }
}

int Framework::statusBarTop() {
  if (!status_ || status_->isHidden()) return top() + height();
  return forms::pixelsToTwips(status_->mapToGlobal(QPoint(0, 0)).y());
}

void Framework::SetModalFramework() {
  AppState& a = app();
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  if (!h.open(a.DialogDatabasePath, "ModalFramework", false)) ShowMessage(2);
  forms::Form* modal = n_.modal->form();
  QWidget* panel = n_.modal->panel();
  float savedX = a.ScaleX, savedY = a.ScaleY;
  bool factorsSet = false;
  if (h.moveFirst()) {
    do {
      if (h.integer("DialogID") != a.CurrentDialogID) continue;
      a.bResizeDialog = h.integer("ResizeDialog") != 0 ? -1 : 0;
      if (a.bResizeDialog == -1) {
        if (!factorsSet) savedX = a.ScaleX, savedY = a.ScaleY;
        factorsSet = true;
        a.ScaleX = a.ScaleY = 1.0f;
      }
      if (h.integer("Systemfarben") != -1) {
        if (modal) modal->setBackColor(h.integer("WindowBackColor"));
        if (panel) {
          panel->setAutoFillBackground(true);
          QPalette p = panel->palette();
          p.setColor(QPalette::Window, forms::colorFromLong(h.integer("DialogBackColor")));
          panel->setPalette(p);
        }
      }
      if (auto v = forms::toField16(static_cast<float>(h.integer("WindowHeight")) * (a.ScaleY * a.TwipsPerPixelY))) {
        a.ModalWindowSize.Height = *v;
      }
      if (auto v = forms::toField16(static_cast<float>(h.integer("WindowWidth")) * (a.ScaleX * a.TwipsPerPixelX))) {
        a.ModalWindowSize.Width = *v;
      }
      if (modal) {
        modal->move(static_cast<int>(std::lround(h.integer("WindowLeft") * a.TwipsPerPixelX)),
                    static_cast<int>(std::lround(h.integer("WindowTop") * a.TwipsPerPixelY)), a.ModalWindowSize.Width,
                    a.ModalWindowSize.Height);
        if (h.integer("CenterWindow") != 0) {
          modal->move((forms::screenWidth() - modal->width()) / 2, (forms::screenHeight() - modal->height()) / 2);
        }
      }
      auto& area = a.ModalDialogArea;
      if (auto v = forms::toField16(h.integer("DialogLeft") * a.ScaleX)) area.Left = *v;
      if (auto v = forms::toField16(h.integer("DialogTop") * a.ScaleY)) area.Top = *v;
      if (auto v = forms::toField16(h.integer("DialogHeight") * a.ScaleY)) area.Height = *v;
      if (auto v = forms::toField16(h.integer("DialogWidth") * a.ScaleX)) area.Width = *v;
    } while (h.moveNext());
  }
  h.close();
  if (factorsSet) a.ScaleX = savedX, a.ScaleY = savedY;
  SetModalDialogView();
}

// Places the first-level window's panel. The main window's panel keeps
// what it shows: a document the tree names stays shown while a window opened
// over it (from the menu) comes and goes.
void Framework::SetModalDialogView() {
  const auto& area = app().ModalDialogArea;
  if (QWidget* panel = n_.modal->panel()) panel->setGeometry(area.Left, area.Top, area.Width, area.Height);
}

void Framework::setModalWindowCaption(const std::string& caption) {
  forms::Form* modal = n_.modal->form();
  if (modal && modal->isLoaded()) modal->setCaption(caption);
}

}  // namespace kav::program
