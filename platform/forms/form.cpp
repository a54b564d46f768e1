#include "platform/forms/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

#include "platform/forms/buttons.h"
#include "platform/forms/colors.h"
#include "platform/forms/control.h"
#include "platform/forms/form_window.h"
#include "platform/forms/handles.h"
#include "platform/forms/on_screen.h"
#include "platform/forms/picture_files.h"
#include "platform/forms/pool.h"
#include "platform/forms/units.h"

namespace kav::forms {
namespace {

std::vector<Form*>& loadedList() {
  static std::vector<Form*> list;
  return list;
}

bool& endLoopWithLastWindow() {
  static bool on = false;
  return on;
}

// A window opens with its fields showing the start of their texts (a field
// keeps its place in the text from the last time the window was open).
void showFieldStarts(QWidget* window) {
  for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
    if (!field->hasFocus() && !field->hasSelectedText()) field->setCursorPosition(0);
  }
}

bool usable(Control* c) {
  return c && c->widget()->isEnabled() && c->widget()->isVisible();
}

}  // namespace

struct Form::Buttons {
  QPointer<QWidget> defaultButton;
  QPointer<QWidget> cancelButton;
};

// ---- FormWindow ----

FormWindow::FormWindow(Form* form) : QWidget(nullptr, Qt::Window), form_(form) {
  setAttribute(Qt::WA_DeleteOnClose, false);
}

FormWindow::~FormWindow() {
  if (form_) form_->windowDestroyed();
}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && form_ && form_->state_ == Form::State::Loaded) {
    // The program's window that was active last: a message box or a file
    // dialog over this window, or another application, is none of them.
    static QPointer<FormWindow> lastActive;
    form_->activation_ = !beenActive_       ? Activation::First
                         : lastActive != this ? Activation::AfterProgramWindow
                                              : Activation::Again;
    beenActive_ = true;
    lastActive = this;
    form_->onActivate();
    // A window that comes up with no control focused gives the focus to its
    // first tab stop before Qt picks the first focusable widget it created;
    // as after the Tab key, the control shows that it has the focus and a
    // text field's text is selected, so that typing replaces it.
    QWidget* focused = focusWidget();
    if (!focused || !focused->isVisible()) {
      std::vector<Control*> stops = tabStops();
      if (!stops.empty()) {
        stops.front()->widget()->setFocus(Qt::TabFocusReason);
        // Qt marks the window for focus frames only on a real Tab key.
        setAttribute(Qt::WA_KeyboardFocusChange);
      }
    }
  }
  return QWidget::event(event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape that no control used: the focused button, else the
  // window's default or cancel button.
  if (form_ && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter || event->key() == Qt::Key_Escape) {
      if (Control* target = form_->keyButton(enter)) {
        target->keyClick();
        return;
      }
      if (!enter && form_->escapeCloses_) {
        close();
        return;
      }
    }
  }
  QWidget::keyPressEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (!form_) return;
  if (!form_->onQueryClose()) {
    event->ignore();
    return;
  }
  form_->unload();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (form_ && form_->state_ == Form::State::Loaded) form_->onResize();
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && form_ && form_->state_ == Form::State::Loaded) {
    form_->onResize();
  }
}

// The controls the Tab key visits, in tab order. Of an option group only the
// chosen option is one (or the option that has the focus): the arrow keys
// move the choice within the group, as in a dialog.
std::vector<Control*> FormWindow::tabStops() const {
  std::vector<Control*> stops;
  if (!form_) return stops;
  QWidget* focused = QApplication::focusWidget();
  for (Control* c : form_->tabSequence()) {
    QWidget* w = c->widget();
    if (!c->tabStop() || !w->isEnabled() || !w->isVisibleTo(this) || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (auto* option = dynamic_cast<OptionButton*>(c); option && w != focused && option->otherChosen()) continue;
    stops.push_back(c);
  }
  return stops;
}

bool FormWindow::focusNextPrevChild(bool next) {
  if (!form_) return QWidget::focusNextPrevChild(next);
  std::vector<Control*> stops = tabStops();
  if (stops.empty()) return QWidget::focusNextPrevChild(next);
  Control* current = Control::of(QApplication::focusWidget());
  auto it = std::find(stops.begin(), stops.end(), current);
  size_t n = stops.size();
  size_t target;
  if (it == stops.end()) target = next ? 0 : n - 1;
  else {
    size_t pos = static_cast<size_t>(it - stops.begin());
    target = next ? (pos + 1) % n : (pos + n - 1) % n;
  }
  stops[target]->widget()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

// ---- Form ----

Form::Form(std::string name) : name_(std::move(name)), buttons_(new Buttons) {}

Form::~Form() {
  for (ControlPool* pool : pools_) pool->clear();
  if (window_) {
    FormWindow* w = window_;
    window_ = nullptr;
    w->detach();
    delete w;
  }
  std::erase(loadedList(), this);
  delete buttons_;
}

void Form::load() {
  if (state_ != State::Unloaded) return;
  state_ = State::Loading;
  loaded_ = std::make_shared<bool>(true);
  window_ = new FormWindow(this);
  window_->setWindowTitle(QString::fromStdString(name_));
  loadedList().push_back(this);
  setStyle(style_);
  onLoad();
  if (state_ == State::Loading) state_ = State::Loaded;
}

std::vector<Form*> Form::loadedForms() { return loadedList(); }

void Form::setEndLoopWithLastWindow(bool on) { endLoopWithLastWindow() = on; }

QWidget* Form::window() {
  load();
  return window_;
}

void Form::show(Form* owner) {
  QWidget* w = window();
  if (!w) return;
  if (owner && owner != this && owner->window() && w->parentWidget() != owner->window()) {
    w->setParent(owner->window(), w->windowFlags());
  }
  keepInsideAvailableArea(w);
  showFieldStarts(w);
  w->show();
  keepInsideAvailableArea(w);  // now with the window's frame
  w->raise();
  w->activateWindow();
}

void Form::showModal(Form* owner) {
  // A window whose owner has been unloaded has nothing to return to: it is
  // not shown (loading the owner again would leave a hidden window that
  // keeps the program alive) and goes at once.
  if (owner && owner != this && !owner->isLoaded()) {
    unload();
    return;
  }
  QWidget* w = window();
  if (!w || modalDepth_ > 0) return;
  if (w->isVisible()) w->hide();
  if (owner && owner != this && owner->window_ && w->parentWidget() != owner->window_) {
    w->setParent(owner->window_, w->windowFlags());
  }
  w->setWindowModality(Qt::ApplicationModal);
  keepInsideAvailableArea(w);
  showFieldStarts(w);
  w->show();
  keepInsideAvailableArea(w);  // now with the window's frame
  w->raise();
  w->activateWindow();
  QEventLoop loop;
  modalLoop_ = &loop;
  ++modalDepth_;
  if (isLoaded()) loop.exec(QEventLoop::DialogExec);
  --modalDepth_;
  modalLoop_ = nullptr;
  // The keys go back to the window below, whatever the window system does.
  if (owner && owner != this && owner->isLoaded() && owner->window_->isVisible()) owner->window_->activateWindow();
}

void Form::bringToFront() {
  QWidget* w = window_;
  if (!w) return;
  w->raise();
  for (Form* owned : loadedForms()) {
    QWidget* ow = owned->window_;
    if (owned != this && ow && ow->isVisible() && ow->parentWidget() == w) owned->bringToFront();
  }
}

void Form::hide() {
  if (window_) window_->hide();
}

void Form::unload() {
  if (state_ == State::Unloaded) return;
  onUnload();
  if (state_ == State::Unloaded) return;
  FormWindow* w = window_;
  window_ = nullptr;
  finishUnload();
  if (w) {
    // The keys go back to the window that owns this one: without a window
    // manager to pass it on, no window would have the focus.
    QWidget* owner = w->parentWidget();
    const bool active = w->isActiveWindow();
    w->detach();
    w->hide();
    w->deleteLater();
    if (active && owner && owner->isVisible()) owner->activateWindow();
  }
}

void Form::windowDestroyed() {
  // The window went with its owner (or the application).
  window_ = nullptr;
  finishUnload();
}

void Form::finishUnload() {
  state_ = State::Unloaded;
  *loaded_ = false;
  std::erase(loadedList(), this);
  for (ControlPool* pool : pools_) pool->clear();
  buttons_->defaultButton = nullptr;
  buttons_->cancelButton = nullptr;
  if (modalLoop_) static_cast<QEventLoop*>(modalLoop_)->quit();
  if (loadedList().empty() && endLoopWithLastWindow()) QCoreApplication::exit(0);
}

std::string Form::caption() {
  QWidget* w = window();
  return w ? w->windowTitle().toStdString() : std::string();
}

void Form::setCaption(const std::string& text) {
  if (QWidget* w = window()) w->setWindowTitle(QString::fromStdString(text));
}

int32_t Form::backColor() {
  QWidget* w = window();
  return w ? longFromColor(w->palette().color(QPalette::Window)) : 0;
}

void Form::setBackColor(int32_t color) {
  QWidget* w = window();
  if (!w) return;
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, colorFromLong(color));
  w->setPalette(palette);
  w->setAutoFillBackground(true);
}

bool Form::setIcon(const std::string& path) {
  QWidget* w = window();
  if (!w) return false;
  QImage image = readPictureFile(path);
  if (image.isNull()) return false;
  w->setWindowIcon(QIcon(QPixmap::fromImage(image)));
  return true;
}

WindowState Form::windowState() {
  QWidget* w = window();
  if (!w) return WindowState::Normal;
  if (w->windowState() & Qt::WindowMinimized) return WindowState::Minimized;
  if (w->windowState() & Qt::WindowMaximized) return WindowState::Maximized;
  return WindowState::Normal;
}

void Form::setWindowState(WindowState state) {
  QWidget* w = window();
  if (!w) return;
  switch (state) {
    case WindowState::Normal: w->setWindowState(Qt::WindowNoState); break;
    case WindowState::Minimized: w->setWindowState(Qt::WindowMinimized); break;
    case WindowState::Maximized: w->setWindowState(Qt::WindowMaximized); break;
  }
}

void Form::setStyle(const WindowStyle& style) {
  style_ = style;
  QWidget* w = window_;
  if (!w) {
    window();
    return;
  }
  Qt::WindowFlags flags = (style.showInTaskbar ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint;
  if (style.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style.minButton) flags |= Qt::WindowMinimizeButtonHint;
  if (style.maxButton) flags |= Qt::WindowMaximizeButtonHint;
  bool shown = w->isVisible();
  w->setWindowFlags(flags);
  if (!style.resizable) w->setFixedSize(w->size());
  else w->setMinimumSize(0, 0), w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (shown) w->show();
}

bool Form::visible() { return window_ && window_->isVisible(); }

int32_t Form::hWnd() { return handleNumber(window()); }
std::string Form::handle() { return handleText(window()); }

int Form::left() { QWidget* w = window(); return w ? pixelsToTwips(w->frameGeometry().x()) : 0; }
int Form::top() { QWidget* w = window(); return w ? pixelsToTwips(w->frameGeometry().y()) : 0; }
int Form::width() { QWidget* w = window(); return w ? pixelsToTwips(w->frameGeometry().width()) : 0; }
int Form::height() { QWidget* w = window(); return w ? pixelsToTwips(w->frameGeometry().height()) : 0; }

void Form::move(int left, int top, int width, int height) {
  QWidget* w = window();
  if (!w) return;
  QRect frame = w->frameGeometry();
  QRect inner = w->geometry();
  int extraW = frame.width() - inner.width();
  int extraH = frame.height() - inner.height();
  w->move(twipsToPixels(left), twipsToPixels(top));
  if (width < 0 && height < 0) return;
  int outerW = width >= 0 ? twipsToPixels(width) : frame.width();
  int outerH = height >= 0 ? twipsToPixels(height) : frame.height();
  QSize size(std::max(0, outerW - extraW), std::max(0, outerH - extraH));
  if (!style_.resizable) w->setFixedSize(size);
  else w->resize(size);
}

int Form::scaleWidth() { QWidget* w = window(); return w ? w->width() : 0; }
int Form::scaleHeight() { QWidget* w = window(); return w ? w->height() : 0; }

void Form::setMousePointer(int pointer) {
  QWidget* w = window();
  if (!w) return;
  if (pointer == kPointerHourglass) w->setCursor(Qt::WaitCursor);
  else w->unsetCursor();
}

void Form::setDefaultButton(Control* button, bool on) {
  // The default button is drawn marked: both the old and the new one change.
  if (QWidget* old = buttons_->defaultButton.data()) old->update();
  if (on) buttons_->defaultButton = button ? button->widget() : nullptr;
  else if (button && buttons_->defaultButton == button->widget()) buttons_->defaultButton = nullptr;
  if (button) button->widget()->update();
}

void Form::setCancelButton(Control* button, bool on) {
  if (on) buttons_->cancelButton = button ? button->widget() : nullptr;
  else if (button && buttons_->cancelButton == button->widget()) buttons_->cancelButton = nullptr;
}

Control* Form::defaultButton() const { return Control::of(buttons_->defaultButton.data()); }
Control* Form::cancelButton() const { return Control::of(buttons_->cancelButton.data()); }

Control* Form::keyButton(bool enter) const {
  Control* focused = Control::of(QApplication::focusWidget());
  Control* target = nullptr;
  if (enter && focused && focused->clicksOnEnter() && focused->form() == this) target = focused;
  else target = enter ? defaultButton() : cancelButton();
  return usable(target) ? target : nullptr;
}

std::vector<Control*> Form::tabSequence() {
  std::vector<Control*> controls;
  if (!window_) return controls;
  for (QWidget* w : window_->findChildren<QWidget*>()) {
    Control* c = Control::of(w);
    if (c && c->widget() == w) controls.push_back(c);
  }
  std::stable_sort(controls.begin(), controls.end(),
                   [](Control* a, Control* b) { return a->tabRank() < b->tabRank(); });
  return controls;
}

void Form::registerPool(ControlPool* pool) { pools_.push_back(pool); }
void Form::unregisterPool(ControlPool* pool) { std::erase(pools_, pool); }

}  // namespace kav::forms
