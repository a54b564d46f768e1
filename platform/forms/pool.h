#pragma once
// A pool of controls (a control array): member 0 is designed by the window's
// load procedure, members 1..n are loaded later as hidden copies of member
// 0's design, in member 0's container. Every event of a member reaches the
// pool's handler with the member's index. A pool belongs to a window; when
// the window is unloaded the pool forgets its members, and the next load
// procedure designs member 0 again.

#include <functional>
#include <string>
#include <vector>

namespace kav::forms {

class Control;
class Form;

class ControlPool {
 public:
  ControlPool(Form* owner, std::string name);
  ~ControlPool();
  ControlPool(const ControlPool&) = delete;
  ControlPool& operator=(const ControlPool&) = delete;

  const std::string& name() const { return name_; }

  // Makes `design` member 0 (the pool takes no ownership: the widget tree does).
  void setDesign(Control* design);
  // Loads member `index` as a copy of member 0; false when there is no
  // member 0, the index is below 1 or already loaded.
  bool load(int index);
  // Loads members 1..lastIndex that are not loaded yet.
  void loadUpTo(int lastIndex);
  // Unloads member `index` (not 0).
  bool unload(int index);
  // Forgets every member (the window is unloaded).
  void clear();

  int count() const;   // loaded members
  int ubound() const;  // highest loaded index, -1 for none
  // Member `index`, nullptr when not loaded. Loads the owning window first.
  Control* at(int index);

  // The handlers, each with the index of the member that fired.
  std::function<void(int)> onChange, onClick, onDblClick, onGotFocus, onLostFocus;
  std::function<void(int, int& keyAscii)> onKeyPress;
  std::function<void(int, int& keyCode, int shift)> onKeyDown, onKeyUp;
  std::function<bool(int, const std::string& whole, int cursor)> onBeyondLength;

 private:
  friend class Control;
  void bind(Control* member, int index);
  void forget(Control* member);

  Form* owner_;
  std::string name_;
  std::vector<Control*> members_;
};

// Typed access for a pool of one control class.
template <class T>
class Pool : public ControlPool {
 public:
  using ControlPool::ControlPool;
  T* operator[](int index) { return static_cast<T*>(at(index)); }
};

}  // namespace kav::forms
