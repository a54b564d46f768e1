// The small vector keeps its elements and their order as a std::vector does,
// in itself and past it on the heap, through copies and moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/small_vector.h"

namespace kav {
namespace {

using Small = SmallVector<std::string, 1>;

// Texts long enough to live on the heap themselves: a lost or doubled one
// shows under the sanitizers.
std::string item(int n) { return "element number " + std::to_string(n) + " of the list, long enough"; }

std::vector<std::string> contents(const Small& v) { return {v.begin(), v.end()}; }

TEST(SmallVectorTest, EditsKeepWhatAVectorKeeps) {
  struct Case {
    const char* name;
    int start;  // elements before the edit
    std::function<void(Small&)> small;
    std::function<void(std::vector<std::string>&)> vector;
  };
  const Case cases[] = {
      {"push past the room in itself", 1, [](Small& v) { v.push_back(item(9)); },
       [](auto& v) { v.push_back(item(9)); }},
      {"push its own element", 1, [](Small& v) { v.push_back(v.front()); }, [](auto& v) { v.push_back(v.front()); }},
      {"insert in front", 3, [](Small& v) { v.insert(v.begin(), item(9)); },
       [](auto& v) { v.insert(v.begin(), item(9)); }},
      {"insert in the middle", 3, [](Small& v) { v.insert(v.begin() + 1, item(9)); },
       [](auto& v) { v.insert(v.begin() + 1, item(9)); }},
      {"insert a range", 2,
       [](Small& v) {
         const std::vector<std::string> more{item(7), item(8), item(9)};
         v.insert(v.begin() + 1, more.begin(), more.end());
       },
       [](auto& v) {
         const std::vector<std::string> more{item(7), item(8), item(9)};
         v.insert(v.begin() + 1, more.begin(), more.end());
       }},
      {"erase the first", 3, [](Small& v) { v.erase(v.begin()); }, [](auto& v) { v.erase(v.begin()); }},
      {"erase a range", 4, [](Small& v) { v.erase(v.begin() + 1, v.begin() + 3); },
       [](auto& v) { v.erase(v.begin() + 1, v.begin() + 3); }},
      {"erase down to one", 2, [](Small& v) { v.erase(v.begin() + 1, v.end()); },
       [](auto& v) { v.erase(v.begin() + 1, v.end()); }},
      {"clear and push", 3,
       [](Small& v) {
         v.clear();
         v.push_back(item(9));
       },
       [](auto& v) {
         v.clear();
         v.push_back(item(9));
       }},
      {"resize", 2, [](Small& v) { v.resize(4); }, [](auto& v) { v.resize(4); }},
      {"pop", 2, [](Small& v) { v.pop_back(); }, [](auto& v) { v.pop_back(); }},
  };
  for (const Case& c : cases) {
    Small small;
    std::vector<std::string> vector;
    for (int n = 0; n < c.start; ++n) {
      small.push_back(item(n));
      vector.push_back(item(n));
    }
    c.small(small);
    c.vector(vector);
    EXPECT_EQ(contents(small), vector) << c.name;
    EXPECT_EQ(small.size(), vector.size()) << c.name;
    EXPECT_GE(small.capacity(), small.size()) << c.name;
  }
}

TEST(SmallVectorTest, CopiesAndMovesHoldTheElementsInItselfOrOnTheHeap) {
  for (int count : {0, 1, 2, 5}) {
    Small original;
    for (int n = 0; n < count; ++n) original.push_back(item(n));
    const std::vector<std::string> expected = contents(original);
    Small copy(original);
    EXPECT_EQ(contents(copy), expected) << count;
    Small assigned{item(99), item(98), item(97)};
    assigned = copy;
    EXPECT_EQ(contents(assigned), expected) << count;
    assigned = assigned;  // NOLINT: self-assignment keeps the elements
    EXPECT_EQ(contents(assigned), expected) << count;
    Small moved(std::move(copy));
    EXPECT_EQ(contents(moved), expected) << count;
    EXPECT_TRUE(copy.empty()) << count;  // NOLINT: a moved-from vector is empty
    Small target{item(99)};
    target = std::move(moved);
    EXPECT_EQ(contents(target), expected) << count;
    // A moved-from vector takes elements again.
    moved.push_back(item(50));
    moved.push_back(item(51));
    EXPECT_EQ(contents(moved), (std::vector<std::string>{item(50), item(51)})) << count;
    EXPECT_EQ(contents(original), expected) << count;
  }
  // One element stays in the vector itself: no heap block for it.
  EXPECT_EQ(Small{item(1)}.capacity(), 1u);
  EXPECT_LE(sizeof(Small), sizeof(std::string) + 8);
}

}  // namespace
}  // namespace kav
