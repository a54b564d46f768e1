#pragma once
// Reference-counted objects. The last release runs finalRelease() (where a
// server does its clean-up work) and then destroys the object.

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav::automation {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  void addRef() { ++references_; }
  void release() {
    if (--references_ == 0) {
      finalRelease();
      delete this;
    }
  }
  int references() const { return references_; }

 protected:
  virtual ~Object() = default;
  // Runs once, when the last reference goes, before the destructor.
  virtual void finalRelease() {}

 private:
  int references_ = 0;
};

// A counted reference, like a client's object variable.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : p_(p) { if (p_) p_->addRef(); }  // NOLINT: implicit on purpose
  Ref(const Ref& o) : p_(o.p_) { if (p_) p_->addRef(); }
  Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  template <typename U>
  Ref(const Ref<U>& o) : p_(o.get()) { if (p_) p_->addRef(); }  // NOLINT
  ~Ref() { reset(); }
  Ref& operator=(Ref o) noexcept {
    T* old = p_;
    p_ = o.p_;
    o.p_ = old;
    return *this;
  }
  void reset() {
    T* p = p_;
    p_ = nullptr;
    if (p) p->release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const Ref& o) const { return p_ == o.p_; }

 private:
  T* p_ = nullptr;
};

}  // namespace kav::automation
KAV_EXPORTS_END
