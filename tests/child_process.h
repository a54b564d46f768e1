#pragma once
// A test case that runs in a child process (one that changes what the
// whole process may do: its mounts, its user). The child's failures
// (EXPECT, ASSERT) fail the test as the parent's would; so does a child that
// ends otherwise.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace kav::testfiles {

// `what` names the case in the failure of a child that did not end well.
inline void inChildProcess(const std::function<void()>& body, const std::string& what) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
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
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << " failed (status " << status << ")";
}

}  // namespace kav::testfiles
