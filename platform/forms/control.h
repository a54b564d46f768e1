#pragma once
// What every control of a window has in common, whatever Qt widget shows it:
// Tag, pool index, handle, geometry in the units of its container, z-order,
// tab position, visibility, enabled state, tool tip, bold font, background
// colour, border, mouse pointer, and its events.
//
// A control is a Qt widget that also derives from Control; visibility,
// enabled state and focus are the widget's own (setVisible, setEnabled,
// setFocus). Its geometry is read and written in the units of the widget it
// sits in: pixels directly on a window, twips inside frames and panels (each
// container says which, see setContainerUnits).

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QCursor;
class QDropEvent;
class QObject;
class QWidget;

namespace kav::forms {

class Form;
class ControlPool;

enum class Units { Pixels, Twips };

// The units in which the children of `container` are placed. A window's own
// area is in pixels; frames and panels mark themselves as twips.
void setContainerUnits(QWidget* container, Units units);
Units containerUnits(const QWidget* container);

// Shift state of key events: 1 Shift, 2 Ctrl, 4 Alt.
enum ShiftState { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// Mouse pointers by the numbers the program's data uses.
enum MousePointer { kPointerDefault = 0, kPointerArrow = 1, kPointerIBeam = 3, kPointerHourglass = 11,
                    kPointerHand = 14, kPointerCustom = 99 };

// The handlers of one control. Each may be empty. A key handler may change
// its key code, or set it to 0 to cancel the key.
struct ControlEvents {
  std::function<void()> change, click, dblClick, gotFocus, lostFocus;
  std::function<void(int& keyAscii)> keyPress;
  std::function<void(int& keyCode, int shift)> keyDown, keyUp;
  // A text box: what the user typed or pasted would make its entry
  // `whole`, longer than its maximum length, with the cursor at `cursor`.
  // True when the handler took it (showed it whole, told the user); else
  // the box refuses it with a beep.
  std::function<bool(const std::string& whole, int cursor)> beyondLength;
};

class Control {
 public:
  explicit Control(QWidget* self);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The control a widget (or, for inner parts such as a combo's edit field,
  // its nearest enclosing control) is; nullptr for none.
  static Control* of(QWidget* widget);

  QWidget* widget() const { return self_; }
  Form* form() const;  // the window it belongs to, nullptr when outside one

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int index() const { return index_; }  // pool index, -1 outside a pool
  ControlPool* pool() const { return pool_; }
  int32_t hWnd() const;
  std::string handle() const;  // hWnd as decimal text

  // Geometry in the units of the current container. A negative width or
  // height keeps the present one.
  void moveTo(int left, int top, int width = -1, int height = -1);
  int left() const;
  int top() const;
  int widthInUnits() const;
  int heightInUnits() const;
  // Puts the control into another container; its position values stay the
  // same numbers, now measured in the new container's units.
  void setContainer(QWidget* container);
  QWidget* container() const;
  void zOrder(int position);  // 0 to the front, 1 to the back

  // Tab position among the controls of the window: setting t moves the
  // control to place t and shifts the controls behind it.
  int tabIndex() const;
  void setTabIndex(int position);
  bool tabStop() const { return tabStop_; }
  void setTabStop(bool on);

  bool visible() const;  // its own flag, whatever its container shows
  bool enabled() const;  // its own flag
  std::string toolTipText() const;
  void setToolTipText(const std::string& text);
  bool bold() const;
  void setBold(bool on);
  int32_t backColor() const;
  virtual void setBackColor(int32_t color);
  int borderStyle() const { return borderStyle_; }
  virtual void setBorderStyle(int style);  // 0 none, 1 single line
  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int pointer);
  void setMouseIcon(const QCursor& cursor);  // the pointer 99 shows

  ControlEvents& events() { return events_; }
  // The `count` characters from `start` of `text`, which the user pasted or
  // dropped rather than typed, each as the KeyPress handler lets it through
  // when typed (it may replace one); false when the handler cancels one.
  bool passKeyPress(QString& text, int start, int count) const;
  // The program takes the control back to fill it anew (it empties or
  // hides it for the next content): what it holds is no longer the user's
  // input, so its focus handlers that have not run yet are dropped and the
  // focus it loses now raises no LostFocus. Once it has the focus again,
  // its handlers run as before.
  void forgetFocus();

  // A hidden copy of this control's design in `parent` (for pools).
  virtual Control* cloneDesign(QWidget* parent) const = 0;
  // Enter/Esc reached this control as the window's default/cancel button.
  virtual void keyClick() {}
  // Enter on the focused control clicks it (buttons) instead of the default button.
  virtual bool clicksOnEnter() const { return false; }

  // For the window's tab order.
  double tabRank() const { return tabRank_; }
  void setTabRank(double rank) { tabRank_ = rank; }

 protected:
  // Copies what every control's design holds (geometry, font, colours,
  // border, tool tip, enabled, tab stop, pointer) onto `copy`, hidden.
  void copyDesignTo(Control& copy) const;
  // The characters the user typed or pasted for the ones the KeyPress
  // handler last let through in their place (the comma key that enters the
  // decimal point), or an empty text when it replaced none; taken once.
  QString takeReplacedOriginal() { return std::exchange(replacedOriginal_, QString()); }
  // Lets a geometry request be adjusted (a combo keeps its own height).
  virtual void applyGeometry(int x, int y, int w, int h);
  // Runs a handler unless the control's window was unloaded meanwhile.
  bool canFire() const;
  void fire(const std::function<void()>& handler) const;
  void fireChange() const { fire(events_.change); }
  void fireClick() const { fire(events_.click); }
  // Watches `target` (the control itself or an inner part) for keys, focus
  // and, when `mouseClicks` is set, mouse clicks.
  void watch(QWidget* target, bool mouseClicks);

 private:
  friend class ControlPool;
  friend class ControlWatcher;
  QWidget* self_;
  std::string tag_;
  int index_ = -1;
  ControlPool* pool_ = nullptr;
  bool tabStop_ = true;
  int32_t backColor_ = -1;
  int borderStyle_ = 0;
  int mousePointer_ = 0;
  double tabRank_;
  ControlEvents events_;
  std::vector<QObject*> watchers_;
  mutable QString replacedOriginal_;
};

// After a drop on a control has been handled: a drop that changed nothing
// the control shows (it refused what was dragged) is answered as not taken,
// so that the source keeps what was dragged (a move takes it away only
// when the drop was taken).
void answerDrop(QDropEvent& event, bool taken);

// The keys that reach `target`, a part of a window that is no control of its
// own (the inner view of a tree or a grid, a menu bar or one of its menus),
// go through the key preview of the window that `owner` is in, as a
// control's keys do.
void joinKeyPreview(QWidget* target, QWidget* owner);

// Called by a control (or a tool of a bar) before the user's click or pick
// acts: the GotFocus and LostFocus handlers of the focus changes that have
// not run yet run first, so the field that the click took the focus from
// has stored its entry however quickly the mouse came up, and then the
// window's own Form::commitTypedInput, unless the click cancels
// (Form::cancels). False when the click must not act: the field being left
// took the focus back (it refused its entry), the window refused, or
// `actor` went away meanwhile.
bool settleInputBeforeClick(QWidget* actor);

// A press of the left mouse button under way on `holder` (a grid's rows),
// whose handlers hear of what it chose when the button is let go. A click or
// command that comes before that (a key, a menu's command, a tool) ends the
// press first through `end` (from settleInputBeforeClick, and only while
// `holder` lives), so that it acts on what the press shows chosen. One press
// is under way at a time: a new one takes the place of the one before.
void holdPress(QWidget* holder, std::function<void()> end);
// The press of `holder` is over (its button let go, or ended).
void letGoPress(const QWidget* holder);

// The place in its window's tab order of a widget that is no control of its
// own (a grid, a tree, a panel), made on first use and living as long as
// the widget; the widget itself when it is a control; nullptr for nullptr.
// The Tab key reaches it when the widget takes the keyboard focus.
Control* tabPlaceOf(QWidget* widget);

}  // namespace kav::forms
