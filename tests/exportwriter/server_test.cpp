// The server library registers itself: both classes under their ProgIDs and
// CLSIDs, with no way to remove the registration.

#include <dlfcn.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "automation/registry.h"
#include "automation/server.h"

namespace kav::automation {
namespace {

TEST(ServerTest, RegistersBothClassesAndHasNoUnregistration) {
  std::string library = std::string(std::getenv("KAV_PROGRAM_DIR")) + "/libkav_gaeb90.so";
  // The registry file is named with the process id so that concurrent test processes do not share
  // one. It is removed first in case an earlier run left it behind.
  std::string registry =
      (std::filesystem::temp_directory_path() / ("kav-gaeb90-" + std::to_string(getpid()) + ".reg")).string();
  std::filesystem::remove(registry);
  Registry::setDefaultPath(registry);

  void* handle = dlopen(library.c_str(), RTLD_NOW);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto registerServer = reinterpret_cast<DllRegisterServerFn>(dlsym(handle, "DllRegisterServer"));
  ASSERT_NE(registerServer, nullptr);
  EXPECT_EQ(registerServer(), S_OK);
  // Only DllRegisterServer is looked up and called. DllUnregisterServer not being exported is
  // itself part of the expectation.
  EXPECT_EQ(dlsym(handle, "DllUnregisterServer"), nullptr);

  Registry r = Registry::load(registry);
  EXPECT_EQ(r.clsidOf("IGaeb90"), "{8E4EA2D1-36E2-4B4C-B779-372B86752606}");
  EXPECT_EQ(r.clsidOf("kavugl"), "{E65EB9E5-FFCF-4DCE-B85D-CA161B1D1A10}");
  EXPECT_EQ(r.libraryOf("{8E4EA2D1-36E2-4B4C-B779-372B86752606}"), library);
  EXPECT_EQ(r.libraryOf("{E65EB9E5-FFCF-4DCE-B85D-CA161B1D1A10}"), library);

  // Resets the default path and removes the registry and its lock file, so that later tests see
  // neither.
  Registry::setDefaultPath("");
  std::filesystem::remove(registry);
  std::filesystem::remove(registry + ".lock");
}

}  // namespace
}  // namespace kav::automation
