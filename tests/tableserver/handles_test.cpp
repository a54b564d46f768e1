// Handle numbering of a freshly loaded server library. These cases run in
// their own process, in order, since the numbers are process-wide.

#include <gtest/gtest.h>

#include "tests/tableserver/fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;

// Freed numbers are given out again, the most recently freed first, before a new number one past
// the highest yet given. Freeing 1 and then 3 yields 3 and then 1.
TEST(HandleNumbers, FollowTheNumberingRules) {
  automation::AutoRef server = createServer();
  auto anounce = [&] { return server.call("Anounce").toInt(); };
  auto deleteHandle = [&](int h) { return server.call("DeleteHandle", {h}).toBool(); };

  EXPECT_EQ(anounce(), 1);
  EXPECT_EQ(anounce(), 2);
  EXPECT_EQ(anounce(), 3);
  EXPECT_TRUE(deleteHandle(2));
  EXPECT_EQ(anounce(), 2);
  EXPECT_EQ(anounce(), 4);
  EXPECT_FALSE(deleteHandle(5)) << "never given out";
  EXPECT_EQ(anounce(), 5) << "an unknown number does not change the next one";
  EXPECT_TRUE(deleteHandle(1));
  EXPECT_TRUE(deleteHandle(3));
  EXPECT_FALSE(deleteHandle(3)) << "the second time";
  EXPECT_EQ(anounce(), 3);
  EXPECT_EQ(anounce(), 1);
}

TEST(HandleNumbers, AreSharedByObjectsAndDestroyedWithTheLastReference) {
  automation::AutoRef first = createServer();
  automation::AutoRef second = createServer();
  int h = first.call("Anounce").toInt();
  // The handle came from the first object, yet the second object can use it, so handles are not
  // tied to the object that announced them.
  EXPECT_EQ(second.call("GetTupelCount", {h}).toInt(), 0) << "the second object sees the handle";
  EXPECT_TRUE(second.call("Close", {h}).toBool());
  // Releasing both objects drops the last reference, so the third object starts with no handles
  // and h is unknown to it.
  second.reset();
  first.reset();
  automation::AutoRef third = createServer();
  EXPECT_FALSE(third.call("DeleteHandle", {h}).toBool()) << "the final release destroyed every handle";
}

}  // namespace
}  // namespace kav::tableserver::testing
