#pragma once
// Storage for many small texts that live as long as their owner: texts are
// copied into blocks and never move, so views of them stay valid. The first
// block is small and each further one twice the last, up to a large size:
// most recordsets hold a few texts, and a large block for each of them costs
// the allocator fresh pages at every open.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace kav::dao {

class TextArena {
 public:
  std::string_view keep(std::string_view text) {
    if (text.empty()) return {};
    if (blocks_.empty() || used_ + text.size() > capacity_) {
      capacity_ = std::max(blocks_.empty() ? kFirstBlockSize : std::min(2 * capacity_, kBlockSize), text.size());
      blocks_.push_back(std::unique_ptr<char[]>(new char[capacity_]));
      used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    return {at, text.size()};
  }

 private:
  static constexpr size_t kFirstBlockSize = 1024;
  static constexpr size_t kBlockSize = 256 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = 0;
  size_t capacity_ = 0;
};

}  // namespace kav::dao
