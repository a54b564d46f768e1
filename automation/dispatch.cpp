#include "automation/dispatch.h"

#include <cstring>
#include <memory>

#include "platform/base/textcase.h"

namespace kav::automation {

// Letters fold in the hash only where they are ASCII; the bytes of longer
// UTF-8 sequences are left out, so names equal without regard to case hash
// alike.
size_t MemberTable::FoldedHash::operator()(std::string_view name) const {
  size_t h = 14695981039346656037ull;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) continue;
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    h = (h ^ c) * 1099511628211ull;
  }
  return h;
}

bool MemberTable::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
  return equalsIgnoringCase(a, b);
}

void Call::raise(std::string description, std::string source) {
  raised_ = true;
  excep_.code = DISP_E_EXCEPTION;
  excep_.description = std::move(description);
  excep_.source = std::move(source);
}

MemberTable& MemberTable::method(std::string name, VarType result, std::initializer_list<VarType> params,
                                 Handler handler, size_t optional) {
  Member m;
  m.name = std::move(name);
  m.dispid = next_++;
  m.kind = InvokeKind::Method;
  m.params = params;
  m.required = m.params.size() >= optional ? m.params.size() - optional : 0;
  m.result = result;
  m.handler = std::move(handler);
  index(m.name, m.dispid);
  members_.push_back(std::move(m));
  return *this;
}

void MemberTable::index(const std::string& name, int32_t dispid) {
  byName_.emplace(name, dispid);
  if (firstOfId_.size() <= static_cast<size_t>(dispid)) firstOfId_.resize(static_cast<size_t>(dispid) + 1);
  firstOfId_[static_cast<size_t>(dispid)] = static_cast<uint32_t>(members_.size());
}

MemberTable& MemberTable::property(std::string name, VarType type, Handler getter, Handler setter) {
  int32_t id = next_++;
  Member get;
  get.name = name;
  get.dispid = id;
  get.kind = InvokeKind::PropertyGet;
  get.result = type;
  get.handler = std::move(getter);
  index(get.name, id);
  members_.push_back(get);
  if (setter) {
    Member put;
    put.name = std::move(name);
    put.dispid = id;
    put.kind = InvokeKind::PropertyPut;
    put.params = {type};
    put.required = 1;
    put.handler = std::move(setter);
    members_.push_back(std::move(put));
  }
  return *this;
}

namespace {

// The member numbers found last, by class and by where the caller's name
// lies: a caller that asks again with the same text (most pass the same
// literal each time) is answered once the member's own name proves equal,
// without hashing the name.
struct NameHit {
  const void* table = nullptr;
  const char* data = nullptr;
  size_t size = 0;
  int32_t dispid = 0;
};
constexpr size_t kNameHits = 64;
thread_local NameHit nameHits[kNameHits];

NameHit& hitFor(const void* table, std::string_view name) {
  auto key = reinterpret_cast<uintptr_t>(name.data()) ^ (reinterpret_cast<uintptr_t>(table) >> 4) ^ name.size();
  key ^= key >> 7;
  return nameHits[key % kNameHits];
}

// Runs the member on arguments of its declared types.
HResult finish(const MemberTable::Member& member, Dispatch& self, Call& call, Variant* result, ExcepInfo* excep) {
  member.handler(self, call);
  if (call.raised()) {
    if (excep) *excep = call.exception();
    return DISP_E_EXCEPTION;
  }
  if (result) {
    if (member.result == VarType::Empty || member.kind == InvokeKind::PropertyPut) {
      *result = Variant();
    } else if (call.result().type() == member.result) {
      // The call is done with its result: hand it over as it is.
      *result = std::move(const_cast<Variant&>(call.result()));
    } else {
      HResult hr = call.result().convertTo(member.result, result);
      if (failed(hr)) return hr;
    }
  }
  return S_OK;
}

}  // namespace

HResult MemberTable::idOfName(std::string_view name, int32_t* dispid) const {
  NameHit& hit = hitFor(this, name);
  if (hit.table == this && hit.data == name.data() && hit.size == name.size() && hit.dispid > 0 &&
      static_cast<size_t>(hit.dispid) < firstOfId_.size()) {
    const std::string& own = members_[firstOfId_[static_cast<size_t>(hit.dispid)]].name;
    if (FoldedEqual()(own, name)) {
      *dispid = hit.dispid;
      return S_OK;
    }
  }
  auto it = byName_.find(name);
  if (it == byName_.end()) return DISP_E_UNKNOWNNAME;
  *dispid = it->second;
  hit = NameHit{this, name.data(), name.size(), it->second};
  return S_OK;
}

HResult MemberTable::invoke(Dispatch& self, int32_t dispid, InvokeKind kind, Args args, Variant* result,
                            ExcepInfo* excep) const {
  // A method may be reached as a property get (a call without parentheses).
  // A property's get and put stand side by side under one id.
  const Member* member = nullptr;
  if (dispid > 0 && static_cast<size_t>(dispid) < firstOfId_.size()) {
    for (size_t i = firstOfId_[static_cast<size_t>(dispid)]; i < members_.size(); ++i) {
      const Member& m = members_[i];
      if (m.dispid != dispid) break;
      bool fits = m.kind == kind || (m.kind == InvokeKind::Method && kind == InvokeKind::PropertyGet) ||
                  (m.kind == InvokeKind::PropertyGet && kind == InvokeKind::Method);
      if (fits) {
        member = &m;
        break;
      }
    }
  }
  if (!member) return DISP_E_MEMBERNOTFOUND;
  if (args.size() < member->required || args.size() > member->params.size()) return DISP_E_BADPARAMCOUNT;

  const size_t count = member->params.size();
  // Arguments of the declared types are handed to the member as they are;
  // the others are converted into values on the stack (for the usual few
  // parameters).
  bool exact = args.size() == count;
  for (size_t i = 0; exact && i < count; ++i)
    exact = member->params[i] == VarType::Any || args[i].type() == member->params[i];
  if (exact) {
    // The member only reads its arguments.
    Call call(const_cast<Variant*>(args.begin()), count);
    return finish(*member, self, call, result, excep);
  }
  constexpr size_t kOnStack = 8;
  Variant onStack[kOnStack];
  std::unique_ptr<Variant[]> onHeap;
  Variant* converted = onStack;
  if (count > kOnStack) {
    onHeap.reset(new Variant[count]);
    converted = onHeap.get();
  }
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].isEmpty() && i >= member->required) continue;  // an optional parameter left out
    HResult hr = args[i].convertTo(member->params[i], &converted[i]);
    if (failed(hr)) return hr;
  }
  Call call(converted, count);
  return finish(*member, self, call, result, excep);
}

HResult AutoObject::idOfName(std::string_view name, int32_t* dispid) const { return table_.idOfName(name, dispid); }

HResult AutoObject::invoke(int32_t dispid, InvokeKind kind, Args args, Variant* result, ExcepInfo* excep) {
  // Keep the object alive through the call even if the member releases it.
  Ref<AutoObject> keep(this);
  return table_.invoke(*this, dispid, kind, args, result, excep);
}

void AutoObject::attachLifetimeCounter(int* counter) {
  lifetimeCounter_ = counter;
  if (counter) ++*counter;
}

AutoObject::~AutoObject() {
  if (lifetimeCounter_) --*lifetimeCounter_;
}

}  // namespace kav::automation
