#pragma once
// The client side: create an object by ProgID and call its members by name,
// as a late-bound caller does. `AutoRef` turns failures into AutomationError
// (thrown in the caller's own code); `tryCall` returns them as values.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "automation/dispatch.h"
#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav::automation {

class AutomationError : public std::runtime_error {
 public:
  AutomationError(HResult code, std::string description);
  HResult code() const { return code_; }
  const std::string& description() const { return description_; }

 private:
  HResult code_;
  std::string description_;
};

struct CallResult {
  HResult code = S_OK;
  Variant value;
  std::string description;  // the member's or the layer's explanation on failure
  bool ok() const { return succeeded(code); }
};

// A member that a caller calls by the same name again and again: its
// dispatch id is looked up at the first call and kept for the objects with
// the same members (Dispatch::memberIdentity()), so that further calls skip
// the lookup. A caller's own (it changes on a call): not for several threads.
class MemberName {
 public:
  explicit constexpr MemberName(std::string_view name) : name_(name) {}
  std::string_view name() const { return name_; }

 private:
  friend class AutoRef;
  std::string_view name_;
  mutable const void* identity_ = nullptr;
  mutable int32_t dispid_ = 0;
};

class AutoRef {
 public:
  AutoRef() = default;
  explicit AutoRef(Ref<Dispatch> object) : object_(std::move(object)) {}

  bool isNothing() const { return !object_; }
  Dispatch* get() const { return object_.get(); }
  const Ref<Dispatch>& ref() const { return object_; }
  void reset() { object_.reset(); }

  // Throw AutomationError on failure (also when the reference is Nothing).
  Variant call(std::string_view member, Args args = {}) const;
  Variant get(std::string_view property, Args args = {}) const;
  void put(std::string_view property, Variant value) const;

  CallResult tryCall(std::string_view member, Args args = {}, InvokeKind kind = InvokeKind::Method) const;

  // The same by a member whose id the caller keeps.
  Variant call(const MemberName& member, Args args = {}) const;
  CallResult tryCall(const MemberName& member, Args args = {}, InvokeKind kind = InvokeKind::Method) const;

  // The leanest call, for a caller that calls a member again and again:
  // the arguments may be an array the caller keeps from call to call (made
  // once, changed in place), the result goes into a value the caller keeps
  // (Empty on failure), and the explanation of a failure only where
  // `description` is given. Returns the call's code; never throws.
  HResult invoke(const MemberName& member, Args args, Variant* result, std::string* description = nullptr) const {
    // A member whose id is known for this object goes straight to it.
    if (!description && object_ && member.identity_ && member.identity_ == object_->memberIdentity())
      return object_->invoke(member.dispid_, InvokeKind::Method, args, result, nullptr);
    return invokeExplained(member, args, result, description);
  }

 private:
  // The call, its result written into `value`; on failure the explanation
  // goes to `description`.
  HResult invokeByName(std::string_view member, Args args, InvokeKind kind, Variant* value,
                       std::string* description) const;
  HResult invokeMember(const MemberName& member, Args args, InvokeKind kind, Variant* value,
                       std::string* description) const;
  HResult invokeById(int32_t dispid, std::string_view member, Args args, InvokeKind kind, Variant* value,
                     std::string* description) const;
  // invoke() where the id is not known yet or the failure is explained.
  HResult invokeExplained(const MemberName& member, Args args, Variant* result, std::string* description) const;

  Ref<Dispatch> object_;
};

struct CreateResult {
  HResult code = S_OK;
  AutoRef object;
  std::string description;
  bool ok() const { return succeeded(code); }
};

// Looks the ProgID up in the registration file (Registry::defaultPath()),
// loads the library once per process and asks its class factory for an object.
CreateResult createObject(std::string_view progId);
// The same, throwing AutomationError.
AutoRef CreateObject(std::string_view progId);

// The text a user sees for a failed creation or call.
std::string describeFailure(HResult code, const std::string& detail);

}  // namespace kav::automation
KAV_EXPORTS_END
