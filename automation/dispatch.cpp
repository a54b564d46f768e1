#include "automation/dispatch.h"

#include "platform/base/textcase.h"

namespace kav::automation {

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

void MemberTable::index(const std::string& name, int32_t dispid) { byFoldedName_.emplace(toLower(name), dispid); }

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

HResult MemberTable::idOfName(std::string_view name, int32_t* dispid) const {
  auto it = byFoldedName_.find(toLower(name));
  if (it == byFoldedName_.end()) return DISP_E_UNKNOWNNAME;
  *dispid = it->second;
  return S_OK;
}

HResult MemberTable::invoke(Dispatch& self, int32_t dispid, InvokeKind kind, const std::vector<Variant>& args,
                            Variant* result, ExcepInfo* excep) const {
  // A method may be reached as a property get (a call without parentheses).
  const Member* member = nullptr;
  for (const Member& m : members_) {
    if (m.dispid != dispid) continue;
    bool fits = m.kind == kind || (m.kind == InvokeKind::Method && kind == InvokeKind::PropertyGet) ||
                (m.kind == InvokeKind::PropertyGet && kind == InvokeKind::Method);
    if (fits) {
      member = &m;
      break;
    }
  }
  if (!member) return DISP_E_MEMBERNOTFOUND;
  if (args.size() < member->required || args.size() > member->params.size()) return DISP_E_BADPARAMCOUNT;

  std::vector<Variant> converted(member->params.size());
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].isEmpty() && i >= member->required) continue;  // an optional parameter left out
    HResult hr = args[i].convertTo(member->params[i], &converted[i]);
    if (failed(hr)) return hr;
  }

  Call call(std::move(converted));
  member->handler(self, call);
  if (call.raised()) {
    if (excep) *excep = call.exception();
    return DISP_E_EXCEPTION;
  }
  if (result) {
    if (member->result == VarType::Empty || member->kind == InvokeKind::PropertyPut) {
      *result = Variant();
    } else {
      HResult hr = call.result().convertTo(member->result, result);
      if (failed(hr)) return hr;
    }
  }
  return S_OK;
}

HResult AutoObject::idOfName(std::string_view name, int32_t* dispid) const { return table_.idOfName(name, dispid); }

HResult AutoObject::invoke(int32_t dispid, InvokeKind kind, const std::vector<Variant>& args, Variant* result,
                           ExcepInfo* excep) {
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
