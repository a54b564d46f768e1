/*
 * Holds the handles in creation order; find() caches its last hit in last_, which is cleared
 * before the handle it points at is destroyed.
 */
#include "tableserver/handle_table.h"

namespace kav::tableserver {

int32_t HandleTable::add() {
  std::lock_guard<std::mutex> lock(busy_);
  const int32_t number = next_;
  // Smallest number from 1 up that is neither the one given out nor in use: with 1 to 3 in use and
  // 2 removed, add() returns 2 and next_ becomes 4.
  int32_t next = 1;
  while (next == number || inUse(next)) ++next;
  auto handle = std::make_unique<TableHandle>(number);
  handles_.push_back(std::move(handle));
  next_ = next;
  return number;
}

bool HandleTable::inUse(int32_t number) const { return find(number) != nullptr; }

TableHandle* HandleTable::findAmongAll(int32_t number) const {
  for (const auto& h : handles_)
    if (h->number() == number) {
      last_.store(h.get(), std::memory_order_relaxed);
      return h.get();
    }
  return nullptr;
}

bool HandleTable::remove(int32_t number) {
  for (auto it = handles_.begin(); it != handles_.end(); ++it) {
    if ((*it)->number() != number) continue;
    next_ = number;
    if (last_.load(std::memory_order_relaxed) == it->get()) last_.store(nullptr, std::memory_order_relaxed);
    std::unique_ptr<TableHandle> doomed = std::move(*it);
    handles_.erase(it);
    return true;
  }
  return false;
}

void HandleTable::removeAll() {
  last_.store(nullptr, std::memory_order_relaxed);
  handles_.clear();
}

}  // namespace kav::tableserver
