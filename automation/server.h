#pragma once
// What an in-process server library needs: its class factories, the object
// count behind DllCanUnloadNow, self-registration, and the exported entry
// points. A server defines one ServerModule and names it in
// KAV_AUTOMATION_SERVER_EXPORTS:
//
//   static kav::automation::ServerModule g_module({
//       {"{D5EA40C9-...}", "KavNXDBSERVER", [] { return kav::automation::Ref<AutoObject>(new Target); }}});
//   KAV_AUTOMATION_SERVER_EXPORTS(g_module)
//
// Process-wide state of a server lives in its own library (static objects of
// the library), shared by every object the process creates from it; static
// constructors and destructors of the library are its load and unload hooks.

#include <functional>
#include <string>
#include <vector>

#include "automation/dispatch.h"
#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav::automation {

class ClassFactory : public Object {
 public:
  virtual HResult createInstance(Ref<Dispatch>* out) = 0;
  virtual void lockServer(bool lock) = 0;
};

struct ClassInfo {
  std::string clsid;
  std::string progId;
  std::function<Ref<AutoObject>()> create;
};

class ServerModule {
 public:
  explicit ServerModule(std::vector<ClassInfo> classes);
  ~ServerModule();

  HResult getClassObject(const char* clsid, ClassFactory** factory);
  HResult canUnloadNow() const;
  // `anyAddressInLibrary` locates the library file (through dladdr).
  HResult registerServer(const void* anyAddressInLibrary);
  HResult unregisterServer();

  int liveObjects() const { return objects_; }
  const std::vector<ClassInfo>& classes() const { return classes_; }

 private:
  class Factory;
  std::vector<ClassInfo> classes_;
  int objects_ = 0;
  int locks_ = 0;
};

// The C entry points that the loader and the registration tool look for.
extern "C" {
using DllGetClassObjectFn = HResult (*)(const char* clsid, ClassFactory** factory);
using DllCanUnloadNowFn = HResult (*)();
using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();
}

}  // namespace kav::automation
KAV_EXPORTS_END

#define KAV_AUTOMATION_EXPORT extern "C" __attribute__((visibility("default")))

#define KAV_AUTOMATION_SERVER_EXPORTS(module)                                                          \
  KAV_AUTOMATION_EXPORT ::kav::automation::HResult DllGetClassObject(                                   \
      const char* clsid, ::kav::automation::ClassFactory** factory) {                                   \
    return (module).getClassObject(clsid, factory);                                                     \
  }                                                                                                     \
  KAV_AUTOMATION_EXPORT ::kav::automation::HResult DllCanUnloadNow() { return (module).canUnloadNow(); } \
  KAV_AUTOMATION_EXPORT ::kav::automation::HResult DllRegisterServer() {                                \
    return (module).registerServer(reinterpret_cast<const void*>(&DllCanUnloadNow));                    \
  }

// Servers that can also remove their registration add this.
#define KAV_AUTOMATION_UNREGISTER_EXPORT(module) \
  KAV_AUTOMATION_EXPORT ::kav::automation::HResult DllUnregisterServer() { return (module).unregisterServer(); }
