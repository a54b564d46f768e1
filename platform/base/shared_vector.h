#pragma once
// A vector whose copies share their elements until one of them is changed:
// for a large structure that holds many copies of a few short lists (the
// paragraphs of the cells of a table's rows, inserted by the thousand as
// copies of one empty row), where the elements cost much more than a pointer.
// The vector itself is one pointer; its elements and counts lie in a heap
// block (none while it was never filled).
//
// A copy shares the block only while no one was handed an element to change
// (a non-const element, iterator or data()): a reference handed out stays
// valid and changes only its own vector. The first such access, or any
// change, gives a vector that shares its block elements of its own. Sharing
// is counted atomically, so copies may be read and destroyed on different
// threads, as copies of std::vector may.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kav {

template <class T>
class SharedVector {
  static_assert(std::is_nothrow_move_constructible_v<T>);

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;

  SharedVector() noexcept = default;
  SharedVector(std::initializer_list<T> items) {
    reserve(items.size());
    for (const T& item : items) append(item);
  }
  SharedVector(const SharedVector& other) {
    if (!other.block_ || other.block_->size == 0) return;
    if (other.block_->shareable) {
      other.block_->holders.fetch_add(1, std::memory_order_relaxed);
      block_ = other.block_;
      return;
    }
    block_ = allocate(other.block_->size);
    std::uninitialized_copy(other.begin(), other.end(), items(block_));
    block_->size = other.block_->size;
  }
  SharedVector(SharedVector&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  SharedVector& operator=(SharedVector other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~SharedVector() { drop(block_); }

  size_type size() const noexcept { return block_ ? block_->size : 0; }
  size_type capacity() const noexcept { return block_ ? block_->capacity : 0; }
  bool empty() const noexcept { return size() == 0; }
  // Whether the two share their elements.
  bool sharesWith(const SharedVector& other) const noexcept { return block_ && block_ == other.block_; }

  const T* data() const noexcept { return block_ ? items(block_) : nullptr; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size(); }
  const T& operator[](size_type i) const { return data()[i]; }
  const T& front() const { return data()[0]; }
  const T& back() const { return data()[size() - 1]; }

  T* data() {
    if (!block_) return nullptr;
    own(block_->capacity);
    block_->shareable = false;
    return items(block_);
  }
  iterator begin() { return data(); }
  iterator end() { return data() + size(); }
  T& operator[](size_type i) { return data()[i]; }
  T& front() { return data()[0]; }
  T& back() { return data()[size() - 1]; }

  void reserve(size_type wanted) {
    if (wanted > capacity()) own(wanted);
  }
  void push_back(const T& item) { append(item); }
  void push_back(T&& item) { append(std::move(item)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    append(std::forward<Args>(args)...);
    return back();
  }
  void pop_back() {
    own(block_->capacity);
    --block_->size;
    std::destroy_at(items(block_) + block_->size);
  }
  iterator insert(const_iterator at, T item) {
    const difference_type k = at - std::as_const(*this).begin();
    append(std::move(item));
    std::rotate(begin() + k, end() - 1, end());
    return begin() + k;
  }
  iterator erase(const_iterator at) { return erase(at, at + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    const difference_type from = first - std::as_const(*this).begin();
    const difference_type to = last - std::as_const(*this).begin();
    if (from == to) return begin() + from;
    T* kept = std::move(begin() + to, end(), begin() + from);
    std::destroy(kept, end());
    block_->size = static_cast<uint32_t>(kept - items(block_));
    return begin() + from;
  }
  // Keeps the heap block for what comes next, unless it is shared.
  void clear() noexcept {
    if (!block_) return;
    if (block_->holders.load(std::memory_order_acquire) > 1) {
      drop(std::exchange(block_, nullptr));
      return;
    }
    std::destroy(items(block_), items(block_) + block_->size);
    block_->size = 0;
  }

  friend bool operator==(const SharedVector& a, const SharedVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  struct Header {
    std::atomic<uint32_t> holders{1};
    uint32_t size = 0;
    uint32_t capacity = 0;
    bool shareable = true;  // no one was handed an element to change
  };
  static constexpr std::size_t kItemsAt = (sizeof(Header) + alignof(T) - 1) / alignof(T) * alignof(T);

  static T* items(Header* block) noexcept {
    return std::launder(reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(block) + kItemsAt));
  }
  static Header* allocate(std::size_t capacity) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* place = ::operator new(kItemsAt + capacity * sizeof(T));
    Header* block = ::new (place) Header;
    block->capacity = static_cast<uint32_t>(capacity);
    return block;
  }
  static void drop(Header* block) noexcept {
    if (!block || block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    std::destroy(items(block), items(block) + block->size);
    block->~Header();
    ::operator delete(static_cast<void*>(block));
  }
  // A block of this vector's own, for at least `wanted` elements: the
  // elements are copied out of a shared block, moved out of one too small.
  void own(std::size_t wanted) {
    if (!block_) {
      block_ = allocate(std::max<std::size_t>(wanted, 1));
      return;
    }
    const bool shared = block_->holders.load(std::memory_order_acquire) > 1;
    if (!shared && wanted <= block_->capacity) return;
    Header* fresh = allocate(std::max<std::size_t>(wanted, block_->size));
    T* from = items(block_);
    if (shared) std::uninitialized_copy(from, from + block_->size, items(fresh));
    else std::uninitialized_move(from, from + block_->size, items(fresh));
    fresh->size = block_->size;
    fresh->shareable = shared || block_->shareable;
    drop(std::exchange(block_, fresh));
  }
  template <class... Args>
  void append(Args&&... args) {
    const std::size_t n = size();
    const bool shared = block_ && block_->holders.load(std::memory_order_acquire) > 1;
    if (!block_ || shared || n == block_->capacity) {
      // What the arguments refer to may lie in the elements that move.
      T item(std::forward<Args>(args)...);
      own(n == capacity() ? std::max<std::size_t>(2 * n, 1) : capacity());
      ::new (static_cast<void*>(items(block_) + n)) T(std::move(item));
    } else {
      ::new (static_cast<void*>(items(block_) + n)) T(std::forward<Args>(args)...);
    }
    ++block_->size;
  }

  Header* block_ = nullptr;
};

}  // namespace kav
