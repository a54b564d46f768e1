#pragma once
// The process-wide table of numbered handles. Numbers start at 1; a number
// freed by remove() is the next one given out, otherwise the smallest number
// not in use follows.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "tableserver/table_handle.h"

namespace kav::tableserver {

class HandleTable {
 public:
  // Creates a handle and returns its number.
  int32_t add();
  // The handle with that number, or nullptr. The one found last is tried
  // first: calls mostly go to the same handle one after the other.
  TableHandle* find(int32_t number) const {
    TableHandle* last = last_.load(std::memory_order_relaxed);
    if (last && last->number() == number) return last;
    return findAmongAll(number);
  }
  // Destroys the handle; false when the number is not in use.
  bool remove(int32_t number);
  // Destroys every handle; the next number stays.
  void removeAll();

  int32_t nextNumber() const { return next_; }

  template <typename F>
  void forEach(F f) const {
    for (const auto& h : handles_) f(*h);
  }

 private:
  bool inUse(int32_t number) const;
  TableHandle* findAmongAll(int32_t number) const;

  // Guards add() against callers on other threads.
  std::mutex busy_;
  std::vector<std::unique_ptr<TableHandle>> handles_;  // in creation order
  mutable std::atomic<TableHandle*> last_{nullptr};  // the handle find() found last
  int32_t next_ = 1;
};

// The table of this library, shared by every object of the process (every
// call on a handle asks for it: kept in line).
inline HandleTable& handles() {
  static HandleTable table;
  return table;
}

}  // namespace kav::tableserver
