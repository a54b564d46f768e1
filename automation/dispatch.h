#pragma once
// Late-bound calls by member name: the interface every automation object
// offers, and the table through which a server class declares its members.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/variant.h"

namespace kav::automation {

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
  // DISP_E_MEMBERNOTFOUND, or DISP_E_EXCEPTION with `excep` filled.
  virtual HResult invoke(int32_t dispid, InvokeKind kind, const std::vector<Variant>& args, Variant* result,
                         ExcepInfo* excep) = 0;
};

// The arguments of one call, already converted to the declared types.
class Call {
 public:
  explicit Call(std::vector<Variant> args) : args_(std::move(args)) {}

  size_t count() const { return args_.size(); }
  const Variant& arg(size_t i) const { return args_[i]; }
  int16_t i2(size_t i) const { return args_[i].i2(); }
  int32_t i4(size_t i) const { return args_[i].i4(); }
  float r4(size_t i) const { return args_[i].r4(); }
  double r8(size_t i) const { return args_[i].r8(); }
  bool boolean(size_t i) const { return args_[i].boolean(); }
  const std::string& str(size_t i) const { return args_[i].str(); }
  double date(size_t i) const { return args_[i].oleDate(); }
  // Optional parameters the caller left out are Empty.
  bool given(size_t i) const { return i < args_.size() && !args_[i].isEmpty(); }

  void setResult(Variant v) { result_ = std::move(v); }
  const Variant& result() const { return result_; }

  // Ends the call with DISP_E_EXCEPTION carrying `description`; the member
  // should return right after.
  void raise(std::string description, std::string source = "");
  bool raised() const { return raised_; }
  const ExcepInfo& exception() const { return excep_; }

 private:
  std::vector<Variant> args_;
  Variant result_;
  bool raised_ = false;
  ExcepInfo excep_;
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
  };

  // A method; `optional` trailing parameters may be left out.
  MemberTable& method(std::string name, VarType result, std::initializer_list<VarType> params, Handler handler,
                      size_t optional = 0);
  // A property with a getter and (unless `setter` is empty) a setter.
  MemberTable& property(std::string name, VarType type, Handler getter, Handler setter = nullptr);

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
  HResult invoke(Dispatch& self, int32_t dispid, InvokeKind kind, const std::vector<Variant>& args, Variant* result,
                 ExcepInfo* excep) const;

  int32_t size() const { return next_ - 1; }
  const std::vector<Member>& members() const { return members_; }

 private:
  void index(const std::string& name, int32_t dispid);

  std::vector<Member> members_;
  std::unordered_map<std::string, int32_t> byFoldedName_;  // names in lower case
  int32_t next_ = 1;
};

// An automation object whose members are those of a MemberTable.
class AutoObject : public Dispatch {
 public:
  explicit AutoObject(const MemberTable& table) : table_(table) {}
  HResult idOfName(std::string_view name, int32_t* dispid) const override;
  HResult invoke(int32_t dispid, InvokeKind kind, const std::vector<Variant>& args, Variant* result,
                 ExcepInfo* excep) override;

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
