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
  if (!excep_) return;
  excep_->code = DISP_E_EXCEPTION;
  excep_->description = std::move(description);
  excep_->source = std::move(source);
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
  noteReach(m.dispid, InvokeKind::Method);
  members_.push_back(std::move(m));
  return *this;
}

// A method may be reached as a property get (a call without parentheses),
// a property get as a method; the member of the kind itself comes first.
void MemberTable::noteReach(int32_t dispid, InvokeKind kind) {
  const auto id = static_cast<size_t>(dispid);
  if (reached_.size() < (id + 1) * 3) reached_.resize((id + 1) * 3, kNone);
  const auto member = static_cast<uint32_t>(members_.size());
  auto note = [&](InvokeKind k) {
    uint32_t& slot = reached_[id * 3 + static_cast<size_t>(k)];
    if (slot == kNone) slot = member;
  };
  note(kind);
  if (kind == InvokeKind::Method) note(InvokeKind::PropertyGet);
  if (kind == InvokeKind::PropertyGet) note(InvokeKind::Method);
}

void MemberTable::index(const std::string& name, int32_t dispid) {
  byName_.emplace(name, dispid);
  if (nameOfId_.size() <= static_cast<size_t>(dispid)) nameOfId_.resize(static_cast<size_t>(dispid) + 1);
  nameOfId_[static_cast<size_t>(dispid)] = name;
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
  noteReach(id, InvokeKind::PropertyGet);
  members_.push_back(get);
  if (setter) {
    Member put;
    put.name = std::move(name);
    put.dispid = id;
    put.kind = InvokeKind::PropertyPut;
    put.params = {type};
    put.required = 1;
    put.handler = std::move(setter);
    noteReach(id, InvokeKind::PropertyPut);
    members_.push_back(std::move(put));
  }
  return *this;
}

MemberTable& MemberTable::cannotRelease() {
  const int32_t last = next_ - 1;
  for (auto m = members_.rbegin(); m != members_.rend() && m->dispid == last; ++m) m->keepsObject = false;
  return *this;
}

namespace {

// Runs the member on arguments of its declared types; the result goes
// straight into `result`.
[[gnu::always_inline]] inline HResult finish(const MemberTable::Member& member, Dispatch& self, Call& call,
                                           Variant* result) {
  if (member.keepsObject) {
    // Keep the object alive through the call even if the member releases it.
    Ref<Dispatch> keep(&self);
    member.handler(self, call);
  } else {
    member.handler(self, call);
  }
  if (call.raised()) [[unlikely]] {
    result->clear();
    return DISP_E_EXCEPTION;
  }
  if (member.result == VarType::Empty || member.kind == InvokeKind::PropertyPut) {
    result->clear();
  } else if (result->type() != member.result && member.result != VarType::Any) [[unlikely]] {
    Variant given = std::move(*result);
    HResult hr = given.convertTo(member.result, result);
    if (failed(hr)) {
      result->clear();
      return hr;
    }
  }
  return S_OK;
}

}  // namespace

bool MemberTable::isNameOf(int32_t dispid, std::string_view name) const {
  if (dispid <= 0 || static_cast<size_t>(dispid) >= nameOfId_.size()) return false;
  const std::string& own = nameOfId_[static_cast<size_t>(dispid)];
  return sameBytes(own, name) || (own.size() == name.size() && equalsIgnoringCase(own, name));
}

// Most callers pass the same text at the same place each time (a literal):
// the member number found for it last is kept in a slot chosen by where the
// name lies, and is taken once the member's own name proves equal. Any
// thread may read and replace a slot; a number read from it is only used
// once confirmed.
HResult MemberTable::idOfName(std::string_view name, int32_t* dispid) const {
  auto key = reinterpret_cast<uintptr_t>(name.data()) ^ name.size();
  std::atomic<int32_t>& hint = hints_[(key ^ (key >> 6)) % kHints];
  const int32_t hinted = hint.load(std::memory_order_relaxed);
  if (isNameOf(hinted, name)) {
    *dispid = hinted;
    return S_OK;
  }
  auto it = byName_.find(name);
  if (it == byName_.end()) return DISP_E_UNKNOWNNAME;
  *dispid = it->second;
  hint.store(it->second, std::memory_order_relaxed);
  return S_OK;
}

HResult MemberTable::invoke(Dispatch& self, int32_t dispid, InvokeKind kind, Args args, Variant* result,
                            ExcepInfo* excep) const {
  if (!result) {
    Variant discarded;
    return invoke(self, dispid, kind, args, &discarded, excep);
  }
  // A result the caller keeps from call to call starts Empty, and stays so
  // on failure.
  result->clear();
  const Member* member = reached(dispid, kind);
  if (!member) return DISP_E_MEMBERNOTFOUND;
  const size_t count = member->params.size();
  if (args.size() < member->required || args.size() > count) return DISP_E_BADPARAMCOUNT;
  // Arguments of the declared types are handed to the member as they are.
  if (args.size() != count) return invokeConverting(*member, self, args, result, excep);
  const VarType* declared = member->params.data();
  for (size_t i = 0; i < count; ++i)
    if (declared[i] != args[i].type() && declared[i] != VarType::Any)
      return invokeConverting(*member, self, args, result, excep);
  // The member only reads its arguments.
  Call call(const_cast<Variant*>(args.begin()), count, result, excep);
  return finish(*member, self, call, result);
}

// The arguments converted into values on the stack (for the usual few
// parameters) before the member runs; apart, so that the call of exact
// arguments above stays short.
[[gnu::noinline]] HResult MemberTable::invokeConverting(const Member& member, Dispatch& self, Args args,
                                                         Variant* result, ExcepInfo* excep) {
  const size_t count = member.params.size();
  constexpr size_t kOnStack = 8;
  Variant onStack[kOnStack];
  std::unique_ptr<Variant[]> onHeap;
  Variant* converted = onStack;
  if (count > kOnStack) {
    onHeap.reset(new Variant[count]);
    converted = onHeap.get();
  }
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].isEmpty() && i >= member.required) continue;  // an optional parameter left out
    HResult hr = args[i].convertTo(member.params[i], &converted[i]);
    if (failed(hr)) return hr;
  }
  Call call(converted, count, result, excep);
  return finish(member, self, call, result);
}

HResult AutoObject::idOfName(std::string_view name, int32_t* dispid) const { return table_.idOfName(name, dispid); }

HResult AutoObject::invoke(int32_t dispid, InvokeKind kind, Args args, Variant* result, ExcepInfo* excep) {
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
