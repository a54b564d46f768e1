/*
 * Keeps a numbered array of controls made from one design control. Index 0 is the design, and load
 * makes each other member as a clone placed in the design's parent. bind ties a member to the pool
 * and sets its events to call the pool's handlers with its index. forget and clear undo that
 * binding. The pool registers with its owning form for its lifetime.
 */
#include "platform/forms/pool.h"

#include <QWidget>

#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace kav::forms {

ControlPool::ControlPool(Form* owner, std::string name) : owner_(owner), name_(std::move(name)) {
  if (owner_) owner_->registerPool(this);
}

ControlPool::~ControlPool() {
  clear();
  if (owner_) owner_->unregisterPool(this);
}

void ControlPool::setDesign(Control* design) {
  clear();
  if (!design) return;
  members_.push_back(design);
  bind(design, 0);
}

bool ControlPool::load(int index) {
  // The design at 0 cannot be loaded, and an index already holding a member is refused.
  if (index < 1 || members_.empty() || !members_[0]) return false;
  if (index < static_cast<int>(members_.size()) && members_[index]) return false;
  Control* design = members_[0];
  Control* copy = design->cloneDesign(design->widget()->parentWidget());
  if (!copy) return false;
  // Gaps stay null: loading 5 into a pool of size 2 gives size 6 with 2 to 4 empty, which count()
  // skips.
  if (static_cast<int>(members_.size()) <= index) members_.resize(index + 1, nullptr);
  members_[index] = copy;
  bind(copy, index);
  return true;
}

void ControlPool::loadUpTo(int lastIndex) {
  for (int i = 1; i <= lastIndex; ++i) {
    // Failed loads are ignored here.
    if (i >= static_cast<int>(members_.size()) || !members_[i]) load(i);
  }
}

bool ControlPool::unload(int index) {
  if (index < 1 || index >= static_cast<int>(members_.size()) || !members_[index]) return false;
  Control* member = members_[index];
  // Unbinding first stops the member's events from reaching the pool. deleteLater leaves the
  // widget to the event loop to delete.
  forget(member);
  member->widget()->hide();
  member->widget()->deleteLater();
  return true;
}

void ControlPool::clear() {
  for (Control* member : members_) {
    if (!member) continue;
    // Members keep their widgets, the design included; only their binding to the pool is undone.
    member->pool_ = nullptr;
    member->index_ = -1;
    member->events_ = ControlEvents();
  }
  members_.clear();
}

int ControlPool::count() const {
  int n = 0;
  for (Control* member : members_) n += member ? 1 : 0;
  return n;
}

int ControlPool::ubound() const {
  for (int i = static_cast<int>(members_.size()) - 1; i >= 0; --i) {
    if (members_[i]) return i;
  }
  return -1;
}

Control* ControlPool::at(int index) {
  // Reaching a member loads the owning form first.
  if (owner_ && !owner_->isLoaded()) owner_->load();
  if (index < 0 || index >= static_cast<int>(members_.size())) return nullptr;
  return members_[index];
}

void ControlPool::bind(Control* member, int index) {
  member->pool_ = this;
  member->index_ = index;
  ControlEvents& e = member->events_;
  // Each event passes the member's index to the pool's handler and does nothing when that handler
  // is unset. beyondLength then gives false.
  e.change = [this, index] { if (onChange) onChange(index); };
  e.click = [this, index] { if (onClick) onClick(index); };
  e.dblClick = [this, index] { if (onDblClick) onDblClick(index); };
  e.gotFocus = [this, index] { if (onGotFocus) onGotFocus(index); };
  e.lostFocus = [this, index] { if (onLostFocus) onLostFocus(index); };
  e.keyPress = [this, index](int& key) { if (onKeyPress) onKeyPress(index, key); };
  e.keyDown = [this, index](int& key, int shift) { if (onKeyDown) onKeyDown(index, key, shift); };
  e.keyUp = [this, index](int& key, int shift) { if (onKeyUp) onKeyUp(index, key, shift); };
  e.beyondLength = [this, index](const std::string& whole, int cursor) {
    return onBeyondLength && onBeyondLength(index, whole, cursor);
  };
}

void ControlPool::forget(Control* member) {
  for (Control*& m : members_) {
    if (m == member) m = nullptr;
  }
  while (!members_.empty() && !members_.back()) members_.pop_back();
  member->pool_ = nullptr;
  member->index_ = -1;
  member->events_ = ControlEvents();
}

}  // namespace kav::forms
