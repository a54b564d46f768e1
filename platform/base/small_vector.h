#pragma once
// A vector that holds its first N elements in itself and takes heap memory
// only beyond them: for the many short lists of a large structure (the
// paragraphs of a table cell, nearly always one), where a heap block per list
// costs more than the element it holds. Elements must be movable without
// throwing; the order of the elements is kept by every operation.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kav {

template <class T, std::size_t N>
class SmallVector {
  static_assert(N > 0, "a small vector holds at least one element in itself");
  static_assert(std::is_nothrow_move_constructible_v<T>);

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;

  SmallVector() noexcept {}
  SmallVector(std::initializer_list<T> items) { insert(end(), items.begin(), items.end()); }
  SmallVector(const SmallVector& other) { insert(end(), other.begin(), other.end()); }
  SmallVector(SmallVector&& other) noexcept { take(other); }
  ~SmallVector() {
    clear();
    release();
  }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) {
      clear();
      insert(end(), other.begin(), other.end());
    }
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) {
      clear();
      release();
      take(other);
    }
    return *this;
  }

  T* data() noexcept { return capacity_ > N ? heap_ : std::launder(reinterpret_cast<T*>(place_)); }
  const T* data() const noexcept {
    return capacity_ > N ? heap_ : std::launder(reinterpret_cast<const T*>(place_));
  }
  size_type size() const noexcept { return size_; }
  size_type capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return size_ == 0; }
  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + size_; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size_; }
  T& operator[](size_type i) { return data()[i]; }
  const T& operator[](size_type i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }

  void reserve(size_type wanted) {
    if (wanted <= capacity_) return;
    T* fresh = static_cast<T*>(::operator new(wanted * sizeof(T)));
    T* old = data();
    std::uninitialized_move(old, old + size_, fresh);
    std::destroy(old, old + size_);
    release();
    heap_ = fresh;
    capacity_ = static_cast<uint32_t>(wanted);
  }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) {
      // What the arguments refer to may lie in the elements that move.
      T item(std::forward<Args>(args)...);
      reserve(2 * capacity_);
      return *::new (static_cast<void*>(data() + size_++)) T(std::move(item));
    }
    return *::new (static_cast<void*>(data() + size_++)) T(std::forward<Args>(args)...);
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }
  void pop_back() {
    --size_;
    std::destroy_at(data() + size_);
  }

  iterator insert(const_iterator at, T item) {
    const difference_type k = at - begin();
    emplace_back(std::move(item));
    std::rotate(begin() + k, end() - 1, end());
    return begin() + k;
  }
  template <class It>
  iterator insert(const_iterator at, It first, It last) {
    const difference_type k = at - begin();
    const size_type before = size_;
    if constexpr (std::is_base_of_v<std::forward_iterator_tag, typename std::iterator_traits<It>::iterator_category>) {
      const size_type more = static_cast<size_type>(std::distance(first, last));
      if (size_ + more > capacity_) reserve(std::max<size_type>(size_ + more, 2 * capacity_));
    }
    for (; first != last; ++first) emplace_back(*first);
    std::rotate(begin() + k, begin() + static_cast<difference_type>(before), end());
    return begin() + k;
  }

  iterator erase(const_iterator at) { return erase(at, at + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    T* from = begin() + (first - begin());
    T* to = begin() + (last - begin());
    T* kept = std::move(to, end(), from);
    std::destroy(kept, end());
    size_ = static_cast<uint32_t>(kept - begin());
    return from;
  }
  void clear() noexcept {
    std::destroy(begin(), end());
    size_ = 0;
  }
  void resize(size_type n) {
    if (n < size_) erase(begin() + n, end());
    while (size_ < n) emplace_back();
  }

  friend bool operator==(const SmallVector& a, const SmallVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // Frees the heap block, if any (its elements are gone): the vector holds
  // its elements in itself again.
  void release() noexcept {
    if (capacity_ > N) ::operator delete(heap_);
    capacity_ = N;
  }
  // Takes `other`'s elements into this empty vector, leaving it empty.
  void take(SmallVector& other) noexcept {
    const uint32_t count = other.size_;
    if (other.capacity_ > N) {
      heap_ = other.heap_;
      capacity_ = other.capacity_;
      other.size_ = 0;
      other.capacity_ = N;
    } else {
      std::uninitialized_move(other.begin(), other.end(), data());
      other.clear();
    }
    size_ = count;
  }

  union {
    T* heap_;
    alignas(T) unsigned char place_[N * sizeof(T)];
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = N;
};

}  // namespace kav
