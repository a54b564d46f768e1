#pragma once
// A case that needs an ordinary user's rights: the system refuses such a
// user a read-only folder, where it lets root write. The case runs in a
// child process; when the tests run as root, the child takes the identity
// of the user "nobody" after handing `folder` and what is in it to that
// user. The case reports its failures as any test does (EXPECT, ASSERT).

#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/child_process.h"

namespace kav::tableserver::testing {

inline void asOrdinaryUser(const std::string& folder, const std::function<void()>& body) {
  constexpr uid_t kNobody = 65534;
  testfiles::inChildProcess(
      [&] {
        if (::geteuid() == 0) {
          bool handed = ::chown(folder.c_str(), kNobody, kNobody) == 0;
          for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            handed = handed && ::chown(entry.path().c_str(), kNobody, kNobody) == 0;
          ASSERT_TRUE(handed && ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0)
              << "the case cannot take an ordinary user's identity";
        }
        body();
      },
      "the case as an ordinary user");
}

}  // namespace kav::tableserver::testing
