// The shared vector keeps its elements and their order as a std::vector
// does, through copies and moves; copies share their elements until one of
// them is changed, and a change, or an element handed out to change, reaches
// only the vector it was made on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/shared_vector.h"

namespace kav {
namespace {

using Shared = SharedVector<std::string>;

// Texts long enough to live on the heap themselves: a lost or doubled one
// shows under the sanitizers.
std::string item(int n) { return "element number " + std::to_string(n) + " of the list, long enough"; }

std::vector<std::string> contents(const Shared& v) { return {v.begin(), v.end()}; }

Shared filled(int count) {
  Shared v;
  for (int n = 0; n < count; ++n) v.push_back(item(n));
  return v;
}

TEST(SharedVectorTest, EditsKeepWhatAVectorKeepsAndLeaveItsCopiesAsTheyWere) {
  struct Case {
    const char* name;
    int start;  // elements before the edit
    std::function<void(Shared&)> shared;
    std::function<void(std::vector<std::string>&)> vector;
  };
  const Case cases[] = {
      {"push past its room", 1, [](Shared& v) { v.push_back(item(9)); }, [](auto& v) { v.push_back(item(9)); }},
      {"push onto none", 0, [](Shared& v) { v.push_back(item(9)); }, [](auto& v) { v.push_back(item(9)); }},
      {"push its own element", 2, [](Shared& v) { v.push_back(std::as_const(v).front()); },
       [](auto& v) { v.push_back(v.front()); }},
      {"emplace", 1, [](Shared& v) { v.emplace_back(3, 'x'); }, [](auto& v) { v.emplace_back(3, 'x'); }},
      {"insert in front", 3, [](Shared& v) { v.insert(v.begin(), item(9)); },
       [](auto& v) { v.insert(v.begin(), item(9)); }},
      {"insert in the middle", 3, [](Shared& v) { v.insert(v.begin() + 1, item(9)); },
       [](auto& v) { v.insert(v.begin() + 1, item(9)); }},
      {"erase the first", 3, [](Shared& v) { v.erase(v.begin()); }, [](auto& v) { v.erase(v.begin()); }},
      {"erase nothing", 0, [](Shared& v) { v.erase(v.begin(), v.end()); }, [](auto& v) { v.erase(v.begin(), v.end()); }},
      {"erase a range", 4, [](Shared& v) { v.erase(v.begin() + 1, v.begin() + 3); },
       [](auto& v) { v.erase(v.begin() + 1, v.begin() + 3); }},
      {"clear and push", 3,
       [](Shared& v) {
         v.clear();
         v.push_back(item(9));
       },
       [](auto& v) {
         v.clear();
         v.push_back(item(9));
       }},
      {"pop", 2, [](Shared& v) { v.pop_back(); }, [](auto& v) { v.pop_back(); }},
      {"reserve", 2, [](Shared& v) { v.reserve(8); }, [](auto& v) { v.reserve(8); }},
      {"write an element", 2, [](Shared& v) { v[1] = item(9); }, [](auto& v) { v[1] = item(9); }},
      {"write the last", 2, [](Shared& v) { v.back() += "!"; }, [](auto& v) { v.back() += "!"; }},
      {"write through the iterators", 3,
       [](Shared& v) {
         for (std::string& s : v) s += "?";
       },
       [](auto& v) {
         for (std::string& s : v) s += "?";
       }},
  };
  for (const Case& c : cases) {
    for (bool copied : {false, true}) {
      Shared shared = filled(c.start);
      std::vector<std::string> vector = contents(shared);
      const std::vector<std::string> before = vector;
      // The copy shares the elements (when there are any) until the edit.
      const Shared copy = copied ? shared : Shared();
      EXPECT_EQ(copy.sharesWith(shared), copied && c.start > 0) << c.name;
      c.shared(shared);
      c.vector(vector);
      EXPECT_EQ(contents(shared), vector) << c.name << (copied ? ", copied" : "");
      EXPECT_EQ(shared.size(), vector.size()) << c.name;
      EXPECT_GE(shared.capacity(), shared.size()) << c.name;
      EXPECT_EQ(contents(copy), copied ? before : std::vector<std::string>()) << c.name;
    }
  }
}

// A copy made after an element was handed out to change gets elements of
// its own: a change through the element reaches only its vector.
TEST(SharedVectorTest, AnElementHandedOutIsChangedInItsVectorAlone) {
  struct Case {
    const char* name;
    std::function<std::string&(Shared&)> handOut;
  };
  const Case cases[] = {
      {"element", [](Shared& v) -> std::string& { return v[0]; }},
      {"front", [](Shared& v) -> std::string& { return v.front(); }},
      {"back", [](Shared& v) -> std::string& { return v.back(); }},
      {"iterator", [](Shared& v) -> std::string& { return *v.begin(); }},
      {"data", [](Shared& v) -> std::string& { return *v.data(); }},
      {"emplaced", [](Shared& v) -> std::string& { return v.emplace_back(item(0)); }},
  };
  for (const Case& c : cases) {
    Shared original = filled(1);
    const Shared before = original;  // shares until the element is handed out
    std::string& held = c.handOut(original);
    EXPECT_FALSE(before.sharesWith(original)) << c.name;
    const Shared copy = original;
    EXPECT_FALSE(copy.sharesWith(original)) << c.name;
    held = "changed";
    EXPECT_EQ(contents(before).back(), item(0)) << c.name;
    EXPECT_EQ(contents(copy).back(), item(0)) << c.name;
    EXPECT_EQ(contents(original).back(), "changed") << c.name;
  }
}

TEST(SharedVectorTest, CopiesShareUntilChangedAndMovesTakeTheElements) {
  for (int count : {0, 1, 2, 5}) {
    Shared original = filled(count);
    const std::vector<std::string> expected = contents(original);
    Shared copy(original);
    EXPECT_EQ(copy.sharesWith(original), count > 0) << count;
    EXPECT_EQ(contents(copy), expected) << count;
    Shared assigned{item(99), item(98), item(97)};
    assigned = copy;
    EXPECT_EQ(contents(assigned), expected) << count;
    assigned = assigned;  // NOLINT: self-assignment keeps the elements
    EXPECT_EQ(contents(assigned), expected) << count;
    Shared moved(std::move(copy));
    EXPECT_EQ(contents(moved), expected) << count;
    EXPECT_TRUE(copy.empty()) << count;  // NOLINT: a moved-from vector is empty
    Shared target{item(99)};
    target = std::move(moved);
    EXPECT_EQ(contents(target), expected) << count;
    // A moved-from vector takes elements again.
    moved.push_back(item(50));
    moved.push_back(item(51));
    EXPECT_EQ(contents(moved), (std::vector<std::string>{item(50), item(51)})) << count;
    EXPECT_EQ(contents(original), expected) << count;
    // The last of the sharing copies frees the elements (the sanitizers tell).
    assigned = Shared();
    target = Shared();
    EXPECT_EQ(contents(original), expected) << count;
  }
  // The vector itself is one pointer.
  EXPECT_EQ(sizeof(Shared), sizeof(void*));
}

}  // namespace
}  // namespace kav
