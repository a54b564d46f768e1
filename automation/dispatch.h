#pragma once
// Late-bound calls by member name: the interface every automation object
// offers, and the table through which a server class declares its members.

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/variant.h"
#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav::automation {

// The arguments of a call as the caller wrote them: a view of values that
// live as long as the call, usually the braced list at the call itself
// (`call("Open", {h, path})`), so that passing them allocates nothing.
class Args {
 public:
  Args() = default;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winit-list-lifetime"  // the view lives no longer than the call it is passed to
#endif
  Args(std::initializer_list<Variant> list) : data_(list.begin()), size_(list.size()) {}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  Args(const std::vector<Variant>& values) : data_(values.data()), size_(values.size()) {}  // NOLINT
  Args(const Variant* data, size_t size) : data_(data), size_(size) {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Variant& operator[](size_t i) const { return data_[i]; }
  const Variant* begin() const { return data_; }
  const Variant* end() const { return data_ + size_; }

 private:
  const Variant* data_ = nullptr;
  size_t size_ = 0;
};

enum class InvokeKind : uint8_t { Method, PropertyGet, PropertyPut };

// What a failed member reports: the code (DISP_E_EXCEPTION's own code),
// where it came from and a description for the user.
struct ExcepInfo {
  HResult code = S_OK;
  std::string source;
  std::string description;
};

class Dispatch : public Object {
 public:
  // The member's dispatch id for a name, ignoring letter case;
  // DISP_E_UNKNOWNNAME when there is none.
  virtual HResult idOfName(std::string_view name, int32_t* dispid) const = 0;
  // Runs a member. `args` are in the order the caller wrote them; a put
  // passes the new value last. Failures come back as codes, never as C++
  // exceptions: DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW,
  // DISP_E_MEMBERNOTFOUND, or DISP_E_EXCEPTION with `excep` filled; `result`
  // (may be null) is then Empty.
  virtual HResult invoke(int32_t dispid, InvokeKind kind, Args args, Variant* result, ExcepInfo* excep) = 0;
  // What the object's dispatch ids depend on: objects that answer the same
  // (not null) have the same ids for the same names, for the life of the
  // process. Null: ask each object.
  virtual const void* memberIdentity() const { return nullptr; }
  // An interface of the object's own beside its members, for the program
  // built with it, which knows it by name: a late-bound caller never sees
  // it among the members. Null when the object has none of that name.
  virtual void* internalInterface(std::string_view name) { return nullptr; }
};

// The arguments of one call, already converted to the declared types, and
// where its result and a raised exception go: straight into the caller's
// values, so that a call copies neither.
class Call {
 public:
  // `args` outlive the call: one value for each declared parameter.
  // `result` receives the result; `excep` (may be null) a raised exception.
  Call(Variant* args, size_t count, Variant* result, ExcepInfo* excep)
      : args_(args), count_(count), result_(result), excep_(excep) {}

  size_t count() const { return count_; }
  const Variant& arg(size_t i) const { return args_[i]; }
  int16_t i2(size_t i) const { return args_[i].i2(); }
  int32_t i4(size_t i) const { return args_[i].i4(); }
  float r4(size_t i) const { return args_[i].r4(); }
  double r8(size_t i) const { return args_[i].r8(); }
  bool boolean(size_t i) const { return args_[i].boolean(); }
  const std::string& str(size_t i) const { return args_[i].str(); }
  double date(size_t i) const { return args_[i].oleDate(); }
  // Optional parameters the caller left out are Empty.
  bool given(size_t i) const { return i < count_ && !args_[i].isEmpty(); }

  void setResult(Variant v) { *result_ = std::move(v); }
  // A number or truth value goes in place, without a Variant between.
  template <VariantScalar T>
  void setResult(T v) {
    result_->assign(v);
  }
  const Variant& result() const { return *result_; }
  // A text result written in place: the result becomes an empty text, in
  // the room a result the caller keeps had, and the member fills it.
  std::string& textResult() { return result_->emptyText(); }

  // Ends the call with DISP_E_EXCEPTION carrying `description`; the member
  // should return right after.
  void raise(std::string description, std::string source = "");
  bool raised() const { return raised_; }

 private:
  Variant* args_;
  size_t count_;
  Variant* result_;
  ExcepInfo* excep_;
  bool raised_ = false;
};

// A class's member list. Dispatch ids are positions counted from 1 in the
// order of declaration; a property's get and put share one id.
class MemberTable {
 public:
  using Handler = std::function<void(Dispatch& self, Call& call)>;

  struct Member {
    std::string name;
    int32_t dispid = 0;
    InvokeKind kind = InvokeKind::Method;
    std::vector<VarType> params;
    size_t required = 0;  // leading parameters that must be given
    VarType result = VarType::Empty;  // Empty: no result
    Handler handler;
    // Whether a call holds a reference to the object while the member runs,
    // for a member that may release the object's last one itself (through a
    // message box's events, say); see cannotRelease().
    bool keepsObject = true;
  };

  // A method; `optional` trailing parameters may be left out.
  MemberTable& method(std::string name, VarType result, std::initializer_list<VarType> params, Handler handler,
                      size_t optional = 0);
  // A property with a getter and (unless `setter` is empty) a setter.
  MemberTable& property(std::string name, VarType type, Handler getter, Handler setter = nullptr);
  // The member declared last (a property's get and put) cannot release its
  // object: it calls nothing that could, so its calls take no reference.
  MemberTable& cannotRelease();

  // Typed forms: the handler receives the concrete class.
  template <typename T, typename F>
  MemberTable& method(std::string name, VarType result, std::initializer_list<VarType> params, F f,
                      size_t optional = 0) {
    return method(std::move(name), result, params,
                  Handler([f](Dispatch& self, Call& c) { f(static_cast<T&>(self), c); }), optional);
  }
  template <typename T, typename G, typename S>
  MemberTable& property(std::string name, VarType type, G getter, S setter) {
    return property(std::move(name), type, Handler([getter](Dispatch& self, Call& c) { getter(static_cast<T&>(self), c); }),
                    Handler([setter](Dispatch& self, Call& c) { setter(static_cast<T&>(self), c); }));
  }

  HResult idOfName(std::string_view name, int32_t* dispid) const;
  HResult invoke(Dispatch& self, int32_t dispid, InvokeKind kind, Args args, Variant* result, ExcepInfo* excep) const;

  int32_t size() const { return next_ - 1; }
  const std::vector<Member>& members() const { return members_; }

 private:
  static HResult invokeConverting(const Member& member, Dispatch& self, Args args, Variant* result,
                                  ExcepInfo* excep);
  void index(const std::string& name, int32_t dispid);
  // Notes which calls reach the member about to be added as members_.size().
  void noteReach(int32_t dispid, InvokeKind kind);
  // The member a call of `kind` on `dispid` reaches; null for none.
  const Member* reached(int32_t dispid, InvokeKind kind) const {
    const size_t slot = static_cast<size_t>(dispid) * 3 + static_cast<size_t>(kind);
    if (dispid <= 0 || static_cast<size_t>(kind) > 2 || slot >= reached_.size() || reached_[slot] == kNone)
      return nullptr;
    return &members_[reached_[slot]];
  }

  // Names hashed and compared without regard to case, looked up by any
  // spelling without making a folded copy.
  struct FoldedHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const;
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  // Whether `name` is the name of member `dispid`, ignoring case.
  bool isNameOf(int32_t dispid, std::string_view name) const;

  std::vector<Member> members_;
  std::vector<std::string> nameOfId_;  // dispid -> the member's name as declared
  // dispid * 3 + InvokeKind -> the member that call reaches (kNone: none).
  static constexpr uint32_t kNone = UINT32_MAX;
  std::vector<uint32_t> reached_;
  std::unordered_map<std::string, int32_t, FoldedHash, FoldedEqual> byName_;
  int32_t next_ = 1;
  // The member numbers found last, by where the callers' names lie; see idOfName().
  static constexpr size_t kHints = 64;
  std::unique_ptr<std::atomic<int32_t>[]> hints_{new std::atomic<int32_t>[kHints]()};
};

// An automation object whose members are those of a MemberTable.
class AutoObject : public Dispatch {
 public:
  explicit AutoObject(const MemberTable& table) : table_(table) {}
  HResult idOfName(std::string_view name, int32_t* dispid) const override;
  HResult invoke(int32_t dispid, InvokeKind kind, Args args, Variant* result, ExcepInfo* excep) override;
  // A class's member table lives as long as its library, which stays
  // loaded for the life of the process.
  const void* memberIdentity() const override { return &table_; }

  // Set by the class factory: the library's object count, kept while this
  // object lives (so the library reports it cannot unload).
  void attachLifetimeCounter(int* counter);

 protected:
  ~AutoObject() override;

 private:
  const MemberTable& table_;
  int* lifetimeCounter_ = nullptr;
};

}  // namespace kav::automation
KAV_EXPORTS_END
