/*
 * Carries a late-bound call from a caller to an object: a member name is resolved through
 * idOfName, run through invoke, and a failing code is either returned with an explanation or
 * thrown as AutomationError. The MemberName overloads store the dispatch id with the object's
 * memberIdentity(), so a later call on an object of the same non-null identity skips the name
 * lookup. createObject turns a ProgID into a class id and a library through the registration file,
 * opens that library once into a process-wide map, and asks its DllGetClassObject entry for a
 * factory and then an object.
 */
#include "automation/client.h"

#include <dlfcn.h>

#include <cerrno>
#include <map>

#include "automation/registry.h"
#include "automation/server.h"
#include "platform/base/read_file.h"

namespace kav::automation {
namespace {

// Libraries stay loaded for the life of the process, as in-process servers do.
std::map<std::string, void*>& loadedLibraries() {
  // Built on first use; an entry is erased only when its load fails, so a loaded handle is reused
  // by every later createObject for that library.
  static std::map<std::string, void*> libraries;
  return libraries;
}

}  // namespace

AutomationError::AutomationError(HResult code, std::string description)
    : std::runtime_error(describeFailure(code, description)), code_(code), description_(std::move(description)) {}

std::string describeFailure(HResult code, const std::string& detail) {
  std::string text = hresultName(code) + " (" + hresultHex(code) + ")";
  // Example: E_POINTER with "object variable not set" gives "E_POINTER (0x80004003): object
  // variable not set"; an empty detail leaves off the colon part.
  return detail.empty() ? text : text + ": " + detail;
}

HResult AutoRef::invokeByName(std::string_view member, Args args, InvokeKind kind, Variant* value,
                              std::string* description) const {
  if (!object_) {
    *description = "object variable not set";
    return E_POINTER;
  }
  int32_t dispid = 0;
  // A failed lookup keeps the object's own code but replaces the description with the "unknown
  // member" text.
  HResult code = object_->idOfName(member, &dispid);
  if (failed(code)) {
    *description = "unknown member '" + std::string(member) + "'";
    return code;
  }
  return invokeById(dispid, member, args, kind, value, description);
}

HResult AutoRef::invokeMember(const MemberName& member, Args args, InvokeKind kind, Variant* value,
                              std::string* description) const {
  const void* identity = object_ ? object_->memberIdentity() : nullptr;
  // The kept id is used only when the object reports a non-null identity equal to the stored one;
  // a null identity means each object must be asked, so nothing is stored.
  if (!identity || identity != member.identity_) {
    if (!object_) return invokeByName(member.name(), args, kind, value, description);
    int32_t dispid = 0;
    // A failed lookup is redone by name so that the failure gets its "unknown member" description;
    // the stored id is left untouched.
    if (failed(object_->idOfName(member.name(), &dispid)))
      return invokeByName(member.name(), args, kind, value, description);
    member.identity_ = identity;
    member.dispid_ = dispid;
  }
  // object_ is non-null here, since a null object returned through invokeByName above.
  return invokeById(member.dispid_, member.name(), args, kind, value, description);
}

HResult AutoRef::invokeById(int32_t dispid, std::string_view member, Args args, InvokeKind kind, Variant* value,
                            std::string* description) const {
  ExcepInfo excep;
  const HResult code = object_->invoke(dispid, kind, args, value, &excep);
  // A raised exception supplies its own description; any other failure is described by the member
  // name alone, and on success `description` is not written.
  if (code == DISP_E_EXCEPTION) *description = std::move(excep.description);
  else if (failed(code)) *description = std::string(member);
  return code;
}

CallResult AutoRef::tryCall(std::string_view member, Args args, InvokeKind kind) const {
  CallResult r;
  r.code = invokeByName(member, args, kind, &r.value, &r.description);
  return r;
}

Variant AutoRef::call(std::string_view member, Args args) const {
  Variant value;
  std::string description;
  HResult code = invokeByName(member, args, InvokeKind::Method, &value, &description);
  if (failed(code)) throw AutomationError(code, description);
  return value;
}

HResult AutoRef::invokeExplained(const MemberName& member, Args args, Variant* result,
                                 std::string* description) const {
  std::string ignored;
  // Cleared first so that the result is Empty even when the lookup fails before any member runs; a
  // missing `description` gets a local sink so that the callees can always write one.
  result->clear();
  return invokeMember(member, args, InvokeKind::Method, result, description ? description : &ignored);
}

CallResult AutoRef::tryCall(const MemberName& member, Args args, InvokeKind kind) const {
  CallResult r;
  r.code = invokeMember(member, args, kind, &r.value, &r.description);
  return r;
}

Variant AutoRef::call(const MemberName& member, Args args) const {
  Variant value;
  // A member whose id is known for this object goes straight to it.
  if (object_ && member.identity_ && member.identity_ == object_->memberIdentity()) {
    ExcepInfo excep;
    // Skips invokeMember but builds the same descriptions invokeById would.
    const HResult code = object_->invoke(member.dispid_, InvokeKind::Method, args, &value, &excep);
    if (succeeded(code)) return value;
    throw AutomationError(code, code == DISP_E_EXCEPTION ? std::move(excep.description) : std::string(member.name()));
  }
  std::string description;
  HResult code = invokeMember(member, args, InvokeKind::Method, &value, &description);
  if (failed(code)) throw AutomationError(code, description);
  return value;
}

Variant AutoRef::get(std::string_view property, Args args) const {
  Variant value;
  std::string description;
  HResult code = invokeByName(property, args, InvokeKind::PropertyGet, &value, &description);
  if (failed(code)) throw AutomationError(code, description);
  return value;
}

void AutoRef::put(std::string_view property, Variant value) const {
  Variant ignored;
  std::string description;
  // The new value travels as a one-element argument list; the put's result is discarded.
  HResult code = invokeByName(property, Args(&value, 1), InvokeKind::PropertyPut, &ignored, &description);
  if (failed(code)) throw AutomationError(code, description);
}

CreateResult createObject(std::string_view progId) {
  CreateResult r;
  Status status;
  Registry registry = Registry::load(Registry::defaultPath(), &status);
  auto clsid = registry.clsidOf(progId);
  if (!clsid) {
    r.code = CO_E_CLASSSTRING;
    r.description = "'" + std::string(progId) + "' is not registered";
    return r;
  }
  auto library = registry.libraryOf(*clsid);
  if (!library) {
    r.code = REGDB_E_CLASSNOTREG;
    r.description = "class " + *clsid + " has no library";
    return r;
  }
  // operator[] inserts a null handle for a library not yet seen; the failure paths below erase it
  // again so that the map holds only loaded libraries.
  void*& handle = loadedLibraries()[*library];
  if (!handle) {
    // Only a regular file is loaded: the loader's open of a pipe would wait
    // for a writer.
    if (library->find('/') != std::string::npos && !isRegularFile(*library)) {
      r.code = CO_E_DLLNOTFOUND;
      r.description = "cannot load " + *library + ": " + readErrorText(errno);
      loadedLibraries().erase(*library);
      return r;
    }
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here; RTLD_LOCAL keeps
    // the library's symbols from resolving references in libraries loaded later.
    handle = dlopen(library->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      r.code = CO_E_DLLNOTFOUND;
      // dlerror() may return null, so a generic text stands in.
      r.description = error ? error : ("cannot load " + *library);
      loadedLibraries().erase(*library);
      return r;
    }
  }
  auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
  if (!getClassObject) {
    r.code = CO_E_ERRORINDLL;
    r.description = *library + " is not an automation server";
    return r;
  }
  ClassFactory* factory = nullptr;
  r.code = getClassObject(clsid->c_str(), &factory);
  if (failed(r.code) || !factory) {
    // A success code with a null factory becomes E_FAIL, so that ok() is never true without a
    // factory; the object check below does the same.
    if (succeeded(r.code)) r.code = E_FAIL;
    r.description = "no class factory for " + *clsid;
    return r;
  }
  Ref<ClassFactory> keep(factory);
  factory->release();  // the factory came with one reference; `keep` holds it now
  Ref<Dispatch> object;
  r.code = factory->createInstance(&object);
  if (failed(r.code) || !object) {
    if (succeeded(r.code)) r.code = E_FAIL;
    r.description = "the class factory of " + std::string(progId) + " created no object";
    return r;
  }
  r.object = AutoRef(object);
  return r;
}

AutoRef CreateObject(std::string_view progId) {
  CreateResult r = createObject(progId);
  // Only the object survives; the code and description go into the exception.
  if (!r.ok()) throw AutomationError(r.code, r.description);
  return r.object;
}

}  // namespace kav::automation
