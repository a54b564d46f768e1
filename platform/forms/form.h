#pragma once
// The base class of the program's windows. A window is loaded hidden: its
// load procedure (onLoad) builds and configures it; touching a property of
// a window that is not loaded loads it first. It is shown modally with an
// owner (the call returns when the window is unloaded) or modeless, and
// unloaded, which destroys its controls; loading it again runs onLoad anew.
//
// Geometry of the window itself is in twips; the controls placed directly
// on it are in pixels (see Control).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kav::forms {

class Control;
class ControlPool;
class FormWindow;

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// Why a window has become the active one (see Form::activation).
enum class Activation {
  // For the first time since it was loaded.
  First,
  // Again, after another of the program's windows was the active one (a
  // window opened over it, which has closed).
  AfterProgramWindow,
  // Again, after a window that is none of the program's windows (its own
  // message box, a file dialog) or another application was active.
  Again,
};

// Border and title-bar buttons of a window.
struct WindowStyle {
  bool resizable = true;
  bool controlBox = true;    // system menu and close box
  bool minButton = true;
  bool maxButton = true;
  bool showInTaskbar = true;
};

class Form {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }

  // Life cycle.
  void load();
  bool isLoaded() const { return state_ != State::Unloaded; }
  bool isShownModally() const { return modalDepth_ > 0; }
  // The window's present load: the token reads true until the window is
  // unloaded, and stays false when it is loaded again (a new load has a
  // token of its own). Taken before pending events run, it tells whether
  // one of them closed the window (see doEventsWithin).
  std::shared_ptr<const bool> loadToken() const { return loaded_; }
  // A modal window whose owner is not loaded is not shown: it is unloaded
  // at once (the owner is not loaded again for it).
  void show(Form* owner = nullptr);       // modeless
  void showModal(Form* owner = nullptr);  // returns when unloaded
  void hide();
  // Brings the window to the front of the window order; the windows it owns
  // stay in front of it, as owned windows do.
  void bringToFront();
  void unload();
  // The windows that are loaded, in load order.
  static std::vector<Form*> loadedForms();
  // Once on, unloading the last loaded window ends the window system's
  // loop: a program ends with its windows.
  static void setEndLoopWithLastWindow(bool on);

  // The window's widget (loads the window first). Controls placed directly
  // on the window are its children.
  QWidget* window();

  // Properties; each loads the window first.
  std::string caption();
  void setCaption(const std::string& text);
  int32_t backColor();
  void setBackColor(int32_t color);
  bool setIcon(const std::string& path);  // false when no picture could be read
  WindowState windowState();
  void setWindowState(WindowState state);
  void setStyle(const WindowStyle& style);
  bool visible();
  int32_t hWnd();
  std::string handle();  // hWnd as decimal text
  // The outer rectangle in twips; a negative width or height keeps it.
  int left();
  int top();
  int width();
  int height();
  void move(int left, int top, int width = -1, int height = -1);
  // The inner area in pixels.
  int scaleWidth();
  int scaleHeight();
  void setMousePointer(int pointer);

  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on) { keyPreview_ = on; }
  // Escape, when no cancel button takes it, closes the window as its close
  // box does (with the window's questions before it unloads).
  void setEscapeCloses(bool on) { escapeCloses_ = on; }

  // Default (Enter) and cancel (Esc) button; at most one of each. Clearing
  // the role on a control that does not hold it changes nothing.
  void setDefaultButton(Control* button, bool on);
  void setCancelButton(Control* button, bool on);
  Control* defaultButton() const;
  Control* cancelButton() const;
  // The button that Enter (or Escape, `enter` false) clicks now: the
  // focused button for Enter, else the default (cancel) button when it can
  // be clicked; nullptr for none.
  Control* keyButton(bool enter) const;

  // The controls of the window in tab order.
  std::vector<Control*> tabSequence();

  // Called by the window and its controls.
  void previewKeyDown(int& keyCode, int shift) { if (keyPreview_) onKeyDown(keyCode, shift); }
  void previewKeyUp(int& keyCode, int shift) { if (keyPreview_) onKeyUp(keyCode, shift); }
  void previewKeyPress(int& keyAscii) { if (keyPreview_) onKeyPress(keyAscii); }
  void registerPool(ControlPool* pool);
  void unregisterPool(ControlPool* pool);

  // Before a click or pick of `actor` (a control of this window, or its
  // bar) acts, once the pending focus handlers have run: stores what the
  // user typed into a field of the window that no handler has stored yet.
  // False when the click must not act (the entry was refused).
  virtual bool commitTypedInput(QWidget* /*actor*/) { return true; }
  // Whether the click or pick of `actor` (a control of this window, or its
  // bar while one of its tools is chosen) cancels: it stores nothing typed
  // (commitTypedInput is not asked), and the mouse press on such a control
  // leaves the focus in the field being typed in, which is not told that
  // it was left.
  virtual bool cancels(QWidget* /*actor*/) const { return false; }

 protected:
  // The window's procedures. onLoad configures the loaded, hidden window.
  virtual void onLoad() {}
  virtual void onUnload() {}
  virtual void onActivate() {}
  // Why the window became active, while onActivate runs.
  Activation activation() const { return activation_; }
  virtual void onResize() {}
  // The user asked to close the window (close box); true unloads it.
  virtual bool onQueryClose() { return true; }
  virtual void onKeyDown(int& keyCode, int shift) {}
  virtual void onKeyPress(int& keyAscii) {}
  virtual void onKeyUp(int& keyCode, int shift) {}

 private:
  friend class FormWindow;
  enum class State { Unloaded, Loading, Loaded };
  void windowDestroyed();
  void finishUnload();

  std::string name_;
  State state_ = State::Unloaded;
  std::shared_ptr<bool> loaded_ = std::make_shared<bool>(false);
  FormWindow* window_ = nullptr;
  bool keyPreview_ = false;
  bool escapeCloses_ = false;
  int modalDepth_ = 0;
  Activation activation_ = Activation::First;
  void* modalLoop_ = nullptr;  // the QEventLoop of showModal
  WindowStyle style_;
  std::vector<ControlPool*> pools_;
  struct Buttons;
  Buttons* buttons_;
};

}  // namespace kav::forms
