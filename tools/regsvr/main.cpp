// kavregsvr: registers (or unregisters) automation server libraries in a
// registration file, as an installer does.

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "automation/registry.h"
#include "automation/server.h"

using namespace kav::automation;

// Exits with 2 when no library is named, with 1 when any library cannot be loaded, lacks the entry
// point or returns a failed HResult, and with 0 otherwise; one library's failure does not stop the
// remaining ones from being tried.
int main(int argc, char** argv) {
  std::string registry;
  bool unregister = false;
  std::vector<std::string> libraries;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // "--registry" takes the next argument only when there is one; a trailing "--registry" falls
    // through every test and is queued as a library name.
    if (a == "--registry" && i + 1 < argc) registry = argv[++i];
    else if (a == "-u" || a == "/u" || a == "--unregister") unregister = true;
    else if (a == "-h" || a == "--help") {
      std::printf("usage: kavregsvr [--registry FILE] [--unregister] LIBRARY...\n"
                  "Registers each server library's classes (ProgID, CLSID, library path) in FILE\n"
                  "(default: $KAV_REGISTRY, else kav-servers.reg beside this program).\n");
      return 0;
    } else libraries.push_back(a);
  }
  if (libraries.empty()) {
    std::fprintf(stderr, "kavregsvr: no library given (see --help)\n");
    return 2;
  }
  // Set before any library is loaded or its entry point called.
  if (!registry.empty()) Registry::setDefaultPath(registry);
  int failures = 0;
  for (const std::string& library : libraries) {
    // RTLD_NOW resolves every symbol at load time, so a library with unresolved references fails
    // here rather than inside its entry point; RTLD_LOCAL keeps its symbols from resolving those
    // of later libraries.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      std::fprintf(stderr, "kavregsvr: cannot load %s: %s\n", library.c_str(), dlerror());
      ++failures;
      continue;
    }
    // Both entry points share one signature, so unregistering only changes the symbol name looked
    // up.
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto fn = reinterpret_cast<DllRegisterServerFn>(dlsym(handle, entry));
    if (!fn) {
      std::fprintf(stderr, "kavregsvr: %s has no %s\n", library.c_str(), entry);
      ++failures;
      continue;
    }
    HResult hr = fn();
    if (failed(hr)) {
      std::fprintf(stderr, "kavregsvr: %s of %s failed: %s\n", entry, library.c_str(), hresultName(hr).c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
