#pragma once
// A case that needs an ordinary user's rights: the system refuses such a
// user a read-only folder, where it lets root write. The case runs in a
// child process; when the tests run as root, the child takes the identity
// of the user "nobody" after handing `folder` and what is in it to that
// user. The case reports its failures as any test does (EXPECT, ASSERT).

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace kav::tableserver::testing {

inline void asOrdinaryUser(const std::string& folder, const std::function<void()>& body) {
  constexpr uid_t kNobody = 65534;
  std::fflush(stdout);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0) {
      bool handed = ::chown(folder.c_str(), kNobody, kNobody) == 0;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        handed = handed && ::chown(entry.path().c_str(), kNobody, kNobody) == 0;
      if (!handed || ::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    }
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result.total_part_count();
    body();
    bool failed = false;
    for (int i = before; i < result.total_part_count(); ++i) failed = failed || result.GetTestPartResult(i).failed();
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(failed ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the case as an ordinary user failed (status " << status << ")";
}

}  // namespace kav::tableserver::testing
