#pragma once
// Room for what a layout keeps of its paragraphs for painting, taken a large
// block at a time and given back all at once with the layout: the many small
// pieces kept cost no allocation of their own, nor leave the heap full of
// holes between the paragraphs that pagination lays out and lets go.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace kav::textdoc {

class GlyphStore {
 public:
  // A copy of the `count` objects at `from` in room of its own.
  template <class T>
  T* copy(const T* from, size_t count) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    T* to = reinterpret_cast<T*>(room(sizeof(T) * count, alignof(T)));
    std::uninitialized_copy_n(from, count, to);
    return to;
  }
  // The room that a copy of `count` objects of T may take at most.
  template <class T>
  static size_t roomFor(size_t count) {
    return sizeof(T) * count + alignof(T);
  }
  // The bytes of the blocks taken.
  long long bytes() const { return bytes_; }

 private:
  static constexpr size_t kBlock = size_t{1} << 20;
  std::byte* room(size_t bytes, size_t align) {
    size_t at = (used_ + align - 1) / align * align;
    if (blocks_.empty() || at + bytes > blocks_.back().second) {
      const size_t size = std::max(kBlock, bytes);
      blocks_.emplace_back(std::unique_ptr<std::byte[]>(new std::byte[size]), size);
      bytes_ += static_cast<long long>(size);
      at = 0;
    }
    used_ = at + bytes;
    return blocks_.back().first.get() + at;
  }

  std::vector<std::pair<std::unique_ptr<std::byte[]>, size_t>> blocks_;
  size_t used_ = 0;  // of the last block
  long long bytes_ = 0;
};

}  // namespace kav::textdoc
