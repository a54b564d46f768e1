/*
 * Implements the server side of the in-process entry points. getClassObject hands out a Factory
 * bound to one ClassInfo, and each object that Factory creates reports into the module's
 * live-object count. lockServer moves a separate lock count, and canUnloadNow gives S_OK only when
 * both counts are zero. registerServer and unregisterServer write or remove the module's classes
 * in the file at Registry::defaultPath().
 */
#include "automation/server.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

#include "automation/registry.h"
#include "platform/base/textcase.h"

namespace kav::automation {

class ServerModule::Factory : public ClassFactory {
 public:
  Factory(ServerModule& module, const ClassInfo& info) : module_(module), info_(info) {}
  HResult createInstance(Ref<Dispatch>* out) override {
    Ref<AutoObject> object = info_.create();
    if (!object) return E_FAIL;
    // Gives the object the module's objects_ counter, which canUnloadNow() reads.
    object->attachLifetimeCounter(&module_.objects_);
    *out = object;
    return S_OK;
  }
  void lockServer(bool lock) override { module_.locks_ += lock ? 1 : -1; }

 private:
  ServerModule& module_;
  const ClassInfo& info_;
};

ServerModule::ServerModule(std::vector<ClassInfo> classes) : classes_(std::move(classes)) {}
ServerModule::~ServerModule() = default;

HResult ServerModule::getClassObject(const char* clsid, ClassFactory** factory) {
  if (!factory || !clsid) return E_POINTER;
  *factory = nullptr;
  for (const ClassInfo& info : classes_) {
    if (equalsIgnoringCase(info.clsid, clsid)) {
      auto* f = new Factory(*this, info);
      // The factory starts with the single reference the caller receives and must release.
      f->addRef();
      *factory = f;
      return S_OK;
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HResult ServerModule::canUnloadNow() const { return objects_ == 0 && locks_ == 0 ? S_OK : S_FALSE; }

HResult ServerModule::registerServer(const void* anyAddressInLibrary) {
  Dl_info info{};
  if (!dladdr(anyAddressInLibrary, &info) || !info.dli_fname) return SELFREG_E_CLASS;
  char resolved[PATH_MAX];
  // realpath gives an absolute, link-free path, so Registry::add can store a bare name when the
  // library sits beside the registration file; if realpath fails, dladdr's name is used.
  std::string library = realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
  std::string path = Registry::defaultPath();
  for (const ClassInfo& c : classes_) {
    if (!Registry::add(path, {{c.progId, c.clsid}}, {c.clsid, library})) return SELFREG_E_CLASS;
  }
  return S_OK;
}

HResult ServerModule::unregisterServer() {
  std::vector<std::string> clsids;
  for (const ClassInfo& c : classes_) clsids.push_back(c.clsid);
  return Registry::removeClsids(Registry::defaultPath(), clsids) ? S_OK : SELFREG_E_CLASS;
}

}  // namespace kav::automation
