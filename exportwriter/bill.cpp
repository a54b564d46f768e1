/*
 * Fills a Bill step by step. addLos appends a Los and returns its 1-based number. beginPosition
 * and beginSubPosition append a node under the open position (or under a Los) and make that node
 * the open one, and end climbs back up through the parent pointers. Each node is owned by a
 * unique_ptr in its parent's vector, so open_ and the parent pointers stay valid while those
 * vectors grow.
 */
#include "exportwriter/bill.h"

namespace kav::exportwriter {

int BillCollector::addLos(std::string name) {
  bill_.lose.push_back(LVLos{std::move(name), {}});
  return static_cast<int>(bill_.lose.size());
}

bool BillCollector::beginPosition(int los, std::string name) {
  auto position = std::make_unique<LVPosition>();
  position->name = std::move(name);
  position->parent = open_;
  LVPosition* added = position.get();
  if (open_) {
    open_->positions.push_back(std::move(position));
  } else {
    // The Los number is checked only for a top-level position.
    if (los < 1 || los > static_cast<int>(bill_.lose.size())) return false;
    bill_.lose[los - 1].positions.push_back(std::move(position));
  }
  open_ = added;
  return true;
}

bool BillCollector::beginSubPosition() {
  if (!open_) return false;
  auto sub = std::make_unique<LVPosition>();
  sub->parent = open_;
  LVPosition* added = sub.get();
  open_->subPositions.push_back(std::move(sub));
  open_ = added;
  return true;
}

bool BillCollector::end() {
  if (!open_) return false;
  open_ = open_->parent;
  return true;
}

}  // namespace kav::exportwriter
