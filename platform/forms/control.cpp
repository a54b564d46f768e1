#include "platform/forms/control.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include <cstddef>
#include <deque>
#include <utility>

#include "platform/forms/colors.h"
#include "platform/forms/form.h"
#include "platform/forms/form_window.h"
#include "platform/forms/handles.h"
#include "platform/forms/keys.h"
#include "platform/forms/pool.h"
#include "platform/forms/units.h"
#include "platform/ui/host_ui.h"

namespace kav::forms {
namespace {

constexpr const char* kUnitsProperty = "kavUnits";

// Every control by its widget (a control is its own widget): events of all
// controls and their inner widgets look it up, so a hash rather than a
// property found by name.
QHash<const QWidget*, Control*>& controlsByWidget() {
  static QHash<const QWidget*, Control*> controls;
  return controls;
}

// Controls are ranked for the tab order in creation order until a tab index
// is given; given positions are small numbers and come first.
double g_nextRank = 1e9;

// The control whose GotFocus ran last: LostFocus runs only for it.
QPointer<QWidget>& focusOwner() {
  static QPointer<QWidget> owner;
  return owner;
}

bool hasFocusWithin(QWidget* w) {
  QWidget* focus = QApplication::focusWidget();
  return focus && (focus == w || w->isAncestorOf(focus));
}

// The control has the focus as far as its window is concerned: also while a
// drop-down list or menu that opened over the window holds it (the window's
// own focus is still the control's).
bool holdsFocus(QWidget* w) {
  if (hasFocusWithin(w)) return true;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window()->windowType() != Qt::Popup) return false;
  QWidget* own = w->window()->focusWidget();
  return own && (own == w || w->isAncestorOf(own));
}

struct FocusNote {
  QPointer<QWidget> widget;
  Control* control;
  bool got;
};

std::deque<FocusNote>& focusNotes() {
  static std::deque<FocusNote> notes;
  return notes;
}

bool g_dispatchingFocus = false;

void postFocusNote(Control* control, bool got);

// The last focus change a mouse press made from a control: the widget that
// had the focus, the one that took it, and how many focus notes were queued
// before it. A press on a control whose click cancels undoes it.
struct MouseFocusStep {
  QPointer<QWidget> from, to;
  size_t notes = 0;
};

MouseFocusStep& mouseFocusStep() {
  static MouseFocusStep step;
  return step;
}

}  // namespace

// Translates a control's Qt events into its handlers' terms.
class ControlWatcher : public QObject {
 public:
  ControlWatcher(Control* control, QObject* parent, bool mouseClicks)
      : QObject(parent), control_(control), mouseClicks_(mouseClicks) {}

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        return !forwarding_ && keyPress(target, static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease:
        return keyRelease(static_cast<QKeyEvent*>(event));
      case QEvent::FocusIn:
        focusIn(static_cast<QFocusEvent*>(event));
        return false;
      case QEvent::FocusOut:
        focusOut(static_cast<QWidget*>(target), static_cast<QFocusEvent*>(event));
        return false;
      case QEvent::MouseButtonPress:
        keepFocusForCancel(static_cast<QMouseEvent*>(event));
        return false;
      case QEvent::MouseButtonRelease:
        if (mouseClicks_) mouseRelease(static_cast<QMouseEvent*>(event));
        return false;
      case QEvent::MouseButtonDblClick:
        if (mouseClicks_ && control_->canFire()) control_->fire(control_->events_.dblClick);
        return false;
      default:
        return false;
    }
  }

 private:
  bool keyPress(QObject* target, QKeyEvent* event) {
    if (!control_->canFire()) return false;
    Form* form = control_->form();
    // Enter and Escape that click a button of the window are that button's:
    // the control sees neither KeyDown nor KeyPress of them.
    if (form && isWindowKey(event) && form->keyButton(event->key() != Qt::Key_Escape)) return false;
    int shift = shiftFromQt(static_cast<int>(event->modifiers()));
    int code = keyCodeFromQt(event->key());
    if (code != 0) {
      int before = code;
      if (form) form->previewKeyDown(code, shift);
      if (code != 0 && control_->events_.keyDown && control_->canFire()) { auto h = control_->events_.keyDown; h(code, shift); }
      if (code == 0 && before != 0) return true;
    }
    QString text = event->text();
    if (text.isEmpty() || text.at(0) == QLatin1Char('\t') || !control_->canFire()) return false;
    // The Delete key types no character, though the X11 keyboard gives it
    // one (DEL): no KeyPress handler sees it, so that no filter cancels it.
    if (event->key() == Qt::Key_Delete || text.at(0) == QChar(0x7F)) return false;
    // Ctrl+A selects all the control holds; it types nothing (the X11
    // keyboard gives it the character 1), and no filter cancels it.
    if (event->matches(QKeySequence::SelectAll)) return false;
    int ascii = text.at(0).unicode();
    int original = ascii;
    control_->replacedOriginal_.clear();
    if (form) form->previewKeyPress(ascii);
    if (ascii != 0 && control_->events_.keyPress && control_->canFire()) { auto h = control_->events_.keyPress; h(ascii); }
    // A character the handlers refuse is refused audibly (a control key,
    // Enter or Escape, silently).
    if (ascii == 0 && original >= 0x20) ui::hostUi().beep();
    if (ascii == 0) return true;
    if (ascii == original) return false;
    // The handler replaced the character: the control receives the new one.
    QString replaced(QChar(static_cast<char16_t>(ascii)));
    int key = Qt::Key_unknown;
    if (ascii >= 0x20 && ascii < 0x7F) key = QChar(ascii).toUpper().unicode();
    QKeyEvent substitute(QEvent::KeyPress, key, event->modifiers(), replaced);
    control_->replacedOriginal_ = text.left(1);
    forwarding_ = true;
    QCoreApplication::sendEvent(target, &substitute);
    forwarding_ = false;
    return true;
  }

  bool keyRelease(QKeyEvent* event) {
    if (!control_->canFire()) return false;
    int code = keyCodeFromQt(event->key());
    if (code == 0) return false;
    int shift = shiftFromQt(static_cast<int>(event->modifiers()));
    if (Form* form = control_->form()) form->previewKeyUp(code, shift);
    if (code != 0 && control_->events_.keyUp && control_->canFire()) { auto h = control_->events_.keyUp; h(code, shift); }
    return code == 0;
  }

  static bool isWindowKey(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
  }

  // The menu bar takes the focus while the user chooses from it by keys
  // (Alt and a menu's key): the control keeps it as far as its window is
  // concerned, and the command chosen decides what becomes of the entry.
  static bool countsForFocus(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
  }

  // Focus handlers run after the focus change is complete, in the order the
  // changes happened, so a LostFocus handler may show a message box or put
  // the focus back (see dispatchFocusNotes).
  void focusIn(QFocusEvent* event) {
    // Coming back from another window counts: the control whose GotFocus
    // ran last is not told twice.
    if (event->reason() == Qt::PopupFocusReason) return;
    postFocusNote(control_, true);
  }

  void focusOut(QWidget* target, QFocusEvent* event) {
    if (!countsForFocus(event->reason())) return;
    // A drop-down list or menu that opens takes the focus for the time it
    // is open: the control keeps it as far as its window is concerned.
    QWidget* to = QApplication::focusWidget();
    if (to && to->window()->windowType() == Qt::Popup) return;
    if (hasFocusWithin(control_->widget())) return;  // moved between inner parts
    if (event->reason() == Qt::MouseFocusReason) mouseFocusStep() = {target, to, focusNotes().size()};
    postFocusNote(control_, false);
  }

  // A press on a control whose click cancels leaves the focus where the
  // press found it: the field being typed in keeps it and is not told that
  // it was left, so that the cancel finds its entry neither stored nor
  // checked, as a cancel by key or menu does. The focus changes the press
  // made are undone before any handler hears of them.
  void keepFocusForCancel(QMouseEvent* event) {
    const MouseFocusStep step = std::exchange(mouseFocusStep(), MouseFocusStep{});
    if (event->button() != Qt::LeftButton) return;
    QWidget* self = control_->widget();
    // The step is this press's: the focus went to this control and stayed.
    QWidget* keeper = step.from;
    if (!keeper || !step.to || step.to != QApplication::focusWidget() || !hasFocusWithin(self) ||
        keeper->window() != self->window()) {
      return;
    }
    Form* form = control_->form();
    if (!form || !form->cancels(self)) return;
    keeper->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != keeper) return;
    std::deque<FocusNote>& notes = focusNotes();
    if (step.notes <= notes.size()) notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(step.notes), notes.end());
  }

  void mouseRelease(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QWidget* self = control_->widget();
    if (!self->rect().contains(self->mapFromGlobal(event->globalPosition().toPoint()))) return;
    if (!control_->canFire() || !control_->events_.click) return;
    QPointer<QWidget> alive = self;
    if (settleInputBeforeClick(self) && alive && control_->canFire()) control_->fire(control_->events_.click);
  }

  Control* control_;
  bool mouseClicks_;
  bool forwarding_ = false;

 public:
  static void fireFocus(Control* control, bool got) {
    control->fire(got ? control->events_.gotFocus : control->events_.lostFocus);
  }
};

namespace {

// Runs the pending focus handlers in order. A handler that runs an event
// loop (a message box) does not let the notes behind it run meanwhile; they
// run after it, judged by where the focus is then: a GotFocus whose control
// no longer has the focus, and a LostFocus of a control whose GotFocus did
// not run, are dropped.
void dispatchFocusNotes() {
  if (g_dispatchingFocus) return;
  g_dispatchingFocus = true;
  struct Reset {
    ~Reset() { g_dispatchingFocus = false; }
  } reset;
  while (!focusNotes().empty()) {
    FocusNote note = focusNotes().front();
    focusNotes().pop_front();
    QWidget* self = note.widget.data();
    if (!self || Control::of(self) != note.control) continue;
    if (note.got) {
      if (!holdsFocus(self) || focusOwner() == self) continue;
      // The control of the same window whose GotFocus ran last lost the
      // focus without a LostFocus of its own (the menu bar held it for the
      // control, which then went to this one): it is left now.
      if (QWidget* left = focusOwner(); left && left->window() == self->window() && !holdsFocus(left)) {
        focusOwner() = nullptr;
        if (Control* c = Control::of(left); c && c->widget() == left) ControlWatcher::fireFocus(c, false);
        if (!note.widget || !holdsFocus(self) || focusOwner()) continue;
      }
      focusOwner() = self;
      ControlWatcher::fireFocus(note.control, true);
    } else {
      if (focusOwner() != self) continue;
      focusOwner() = nullptr;
      ControlWatcher::fireFocus(note.control, false);
    }
  }
}

void postFocusNote(Control* control, bool got) {
  focusNotes().push_back({control->widget(), control, got});
  QTimer::singleShot(0, qApp, [] { dispatchFocusNotes(); });
}

struct HeldPress {
  QPointer<QWidget> holder;
  std::function<void()> end;
};

HeldPress& heldPress() {
  static HeldPress press;
  return press;
}

// Ends the press under way, if any: its handlers hear of what it chose.
void endHeldPress() {
  HeldPress held = std::exchange(heldPress(), HeldPress{});
  if (held.holder && held.end) held.end();
}

}  // namespace

void holdPress(QWidget* holder, std::function<void()> end) { heldPress() = {holder, std::move(end)}; }

void letGoPress(const QWidget* holder) {
  if (heldPress().holder == holder) heldPress() = HeldPress{};
}

bool settleInputBeforeClick(QWidget* actor) {
  if (!actor) return false;
  QPointer<QWidget> guard = actor;
  // What a press still held shows chosen is chosen before anything acts.
  endHeldPress();
  if (!guard) return false;
  // The control that the click took the focus from, while its LostFocus has
  // not run yet.
  QPointer<QWidget> leaving = focusOwner();
  if (leaving && (leaving == actor || leaving->isAncestorOf(actor) || holdsFocus(leaving))) leaving = nullptr;
  dispatchFocusNotes();
  if (!guard) return false;
  QWidget* window = actor->window();
  if (leaving && leaving->window() == window) {
    // The window's own focus, which a message box shown meanwhile leaves in
    // place while its own window is active.
    QWidget* focus = window->focusWidget();
    if (focus && (focus == leaving || leaving->isAncestorOf(focus))) return false;
  }
  auto* formWindow = dynamic_cast<FormWindow*>(window);
  Form* form = formWindow ? formWindow->form() : nullptr;
  if (form && !form->cancels(actor) && !form->commitTypedInput(actor)) return false;
  return guard != nullptr;
}

void setContainerUnits(QWidget* container, Units units) {
  if (container) container->setProperty(kUnitsProperty, units == Units::Twips ? 1 : 0);
}

Units containerUnits(const QWidget* container) {
  if (!container || container->isWindow()) return Units::Pixels;
  return container->property(kUnitsProperty).toInt() == 1 ? Units::Twips : Units::Pixels;
}

namespace {
int toPixels(const QWidget* container, int value) {
  return containerUnits(container) == Units::Twips ? twipsToPixels(value) : value;
}
int fromPixels(const QWidget* container, int value) {
  return containerUnits(container) == Units::Twips ? pixelsToTwips(value) : value;
}
}  // namespace

Control::Control(QWidget* self) : self_(self), tabRank_(g_nextRank++) {
  controlsByWidget().insert(self_, this);
  // A control keeps its own weight: a bold frame caption does not make the
  // controls inside the frame bold.
  QFont font = self_->font();
  font.setBold(false);
  self_->setFont(font);
}

Control::~Control() {
  for (QObject* watcher : watchers_) delete watcher;
  if (pool_) pool_->forget(this);
  if (self_) controlsByWidget().remove(self_);
}

Control* Control::of(QWidget* widget) {
  const QHash<const QWidget*, Control*>& controls = controlsByWidget();
  for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    auto it = controls.constFind(w);
    if (it != controls.constEnd()) return it.value();
  }
  return nullptr;
}

Form* Control::form() const {
  auto* window = dynamic_cast<FormWindow*>(self_->window());
  return window ? window->form() : nullptr;
}

int32_t Control::hWnd() const { return handleNumber(self_); }
std::string Control::handle() const { return handleText(self_); }

void Control::moveTo(int left, int top, int width, int height) {
  const QWidget* c = self_->parentWidget();
  int w = width >= 0 ? toPixels(c, width) : self_->width();
  int h = height >= 0 ? toPixels(c, height) : self_->height();
  applyGeometry(toPixels(c, left), toPixels(c, top), w, h);
}

void Control::applyGeometry(int x, int y, int w, int h) { self_->setGeometry(x, y, w, h); }

int Control::left() const { return fromPixels(self_->parentWidget(), self_->x()); }
int Control::top() const { return fromPixels(self_->parentWidget(), self_->y()); }
int Control::widthInUnits() const { return fromPixels(self_->parentWidget(), self_->width()); }
int Control::heightInUnits() const { return fromPixels(self_->parentWidget(), self_->height()); }

void Control::setContainer(QWidget* container) {
  if (!container || container == self_->parentWidget() || self_->isAncestorOf(container)) return;
  int l = left(), t = top(), w = widthInUnits(), h = heightInUnits();
  bool hidden = self_->isHidden();
  self_->setParent(container);
  moveTo(l, t, w, h);
  self_->setVisible(!hidden);
}

QWidget* Control::container() const { return self_->parentWidget(); }

void Control::zOrder(int position) {
  if (position == 0) self_->raise();
  else self_->lower();
}

int Control::tabIndex() const {
  Form* f = form();
  if (!f) return 0;
  auto sequence = f->tabSequence();
  for (size_t i = 0; i < sequence.size(); ++i) {
    if (sequence[i] == this) return static_cast<int>(i);
  }
  return 0;
}

void Control::setTabIndex(int position) {
  Form* f = form();
  if (!f) return;
  auto sequence = f->tabSequence();
  std::erase(sequence, this);
  if (position < 0) position = 0;
  if (position > static_cast<int>(sequence.size())) position = static_cast<int>(sequence.size());
  sequence.insert(sequence.begin() + position, this);
  for (size_t i = 0; i < sequence.size(); ++i) sequence[i]->setTabRank(static_cast<double>(i));
}

void Control::setTabStop(bool on) { tabStop_ = on; }

bool Control::visible() const { return !self_->isHidden(); }
bool Control::enabled() const { return !self_->testAttribute(Qt::WA_ForceDisabled); }
std::string Control::toolTipText() const { return self_->toolTip().toStdString(); }
void Control::setToolTipText(const std::string& text) { self_->setToolTip(QString::fromStdString(text)); }
bool Control::bold() const { return self_->font().bold(); }

void Control::setBold(bool on) {
  QFont font = self_->font();
  font.setBold(on);
  self_->setFont(font);
}

int32_t Control::backColor() const {
  if (backColor_ >= 0 || backColor_ < -1) return backColor_;
  return longFromColor(self_->palette().color(self_->backgroundRole()));
}

void Control::setBackColor(int32_t color) {
  const QColor wanted = colorFromLong(color);
  // Filled in that colour already (a pool resets its controls' colour each
  // time a dialog is built): a palette set again costs a style lookup.
  if (backColor_ == color && self_->autoFillBackground() && self_->palette().color(self_->backgroundRole()) == wanted)
    return;
  backColor_ = color;
  QPalette palette = self_->palette();
  palette.setColor(self_->backgroundRole(), wanted);
  self_->setPalette(palette);
  self_->setAutoFillBackground(true);
}

void Control::setBorderStyle(int style) { borderStyle_ = style; }

void Control::setMousePointer(int pointer) {
  mousePointer_ = pointer;
  switch (pointer) {
    case kPointerDefault: self_->unsetCursor(); break;
    case kPointerArrow: self_->setCursor(Qt::ArrowCursor); break;
    case kPointerIBeam: self_->setCursor(Qt::IBeamCursor); break;
    case kPointerHourglass: self_->setCursor(Qt::WaitCursor); break;
    case kPointerHand: self_->setCursor(Qt::PointingHandCursor); break;
    case kPointerCustom: {
      QVariant icon = self_->property("kavMouseIcon");
      self_->setCursor(icon.isValid() ? icon.value<QCursor>() : QCursor(Qt::PointingHandCursor));
      break;
    }
    default: self_->unsetCursor(); break;
  }
}

void Control::setMouseIcon(const QCursor& cursor) {
  self_->setProperty("kavMouseIcon", QVariant::fromValue(cursor));
  if (mousePointer_ == kPointerCustom) self_->setCursor(cursor);
}

void Control::copyDesignTo(Control& copy) const {
  QWidget* w = copy.widget();
  w->hide();
  w->setGeometry(self_->geometry());
  w->setFont(self_->font());
  w->setEnabled(enabled());
  w->setToolTip(self_->toolTip());
  w->setFocusPolicy(self_->focusPolicy());
  if (backColor_ != -1) copy.setBackColor(backColor_);
  copy.setBorderStyle(borderStyle_);
  QVariant icon = self_->property("kavMouseIcon");
  if (icon.isValid()) w->setProperty("kavMouseIcon", icon);
  copy.setMousePointer(mousePointer_);
  copy.tabStop_ = tabStop_;
  copy.tag_ = tag_;
}

void Control::forgetFocus() {
  std::erase_if(focusNotes(), [this](const FocusNote& note) { return note.control == this; });
  if (focusOwner() == self_) focusOwner() = nullptr;
}

bool Control::canFire() const {
  auto* window = dynamic_cast<FormWindow*>(self_->window());
  if (!window) return true;  // a control outside the program's windows
  return window->form() && window->form()->isLoaded();
}

bool Control::passKeyPress(QString& text, int start, int count) const {
  replacedOriginal_.clear();
  if (!events_.keyPress || !canFire()) return true;
  const QString original = text.mid(start, count);
  for (int i = start; i < start + count && i < text.size(); ++i) {
    int ascii = text[i].unicode();
    auto handler = events_.keyPress;  // the handler may rebind the control's events
    handler(ascii);
    if (ascii == 0) return false;
    text[i] = QChar(static_cast<char16_t>(ascii));
  }
  if (text.mid(start, count) != original) replacedOriginal_ = original;
  return true;
}

void Control::fire(const std::function<void()>& handler) const {
  if (!handler || !canFire()) return;
  auto copy = handler;  // the handler may rebind the control's events
  copy();
}

namespace {

// Owned by its widget as a child object: deleted with it.
class TabPlace : public QObject, public Control {
 public:
  explicit TabPlace(QWidget* widget) : QObject(widget), Control(widget) {}
  Control* cloneDesign(QWidget* /*parent*/) const override { return nullptr; }
};

}  // namespace

Control* tabPlaceOf(QWidget* widget) {
  if (!widget) return nullptr;
  if (Control* c = Control::of(widget); c && c->widget() == widget) return c;
  return new TabPlace(widget);
}

namespace {

// Passes the keys of a part of a window that is no control (the inner view
// of a tree or grid, a menu bar and its menus) through the window's key
// preview.
class KeyPreviewWatcher : public QObject {
 public:
  KeyPreviewWatcher(QObject* parent, QWidget* owner) : QObject(parent), owner_(owner) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* window = owner_ ? dynamic_cast<FormWindow*>(owner_->window()) : nullptr;
    Form* form = window ? window->form() : nullptr;
    if (!form) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int code = keyCodeFromQt(key->key());
    if (code == 0) return false;
    int shift = shiftFromQt(static_cast<int>(key->modifiers()));
    if (event->type() == QEvent::KeyPress) {
      form->previewKeyDown(code, shift);
    } else {
      form->previewKeyUp(code, shift);
    }
    return code == 0;
  }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace

void joinKeyPreview(QWidget* target, QWidget* owner) {
  if (target) target->installEventFilter(new KeyPreviewWatcher(target, owner));
}

void Control::watch(QWidget* target, bool mouseClicks) {
  auto* watcher = new ControlWatcher(this, target, mouseClicks);
  target->installEventFilter(watcher);
  watchers_.push_back(watcher);
}

void answerDrop(QDropEvent& event, bool taken) {
  if (taken) return;
  event.setDropAction(Qt::IgnoreAction);
  event.ignore();
}

}  // namespace kav::forms
