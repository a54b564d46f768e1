/*
 * Tests the automation layer end to end against the test server found through a registry file.
 * Objects are created by ProgID. Members are reached by name, by kept MemberName values or
 * straight through the Dispatch interface, and each call's value, HResult and description is
 * checked. The fixture points the default registry at the test binary directory and selects German
 * regional settings before each test, so reals read and print with a decimal comma. The server's
 * state is shared by the whole process, so tests compare a count before and after rather than
 * expecting fixed values. Separate tests cover Variant coercion and formatting, and the script
 * runner's trace and exit codes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <atomic>
#include <cctype>
#include <vector>

#include "automation/client.h"
#include "automation/registry.h"
#include "platform/base/regional.h"
#include "tools/script/script_runner.h"

namespace kav::automation {
namespace {

// KAV_TEST_BIN_DIR must be set by the test run; the registry of test servers is expected in that
// directory.
std::string testRegistry() { return std::string(std::getenv("KAV_TEST_BIN_DIR")) + "/test-servers.reg"; }

class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Registry::setDefaultPath(testRegistry());
    // German settings make "12,5" parse as 12.5 and make reals print as "12,5", which many
    // expectations below depend on.
    RegionalSettings::setCurrent(RegionalSettings::germany());
  }
  // Leaves no default registry chosen after a test, including the per-process one that
  // CreationFailuresAreVisible switches to.
  void TearDown() override { Registry::setDefaultPath(""); }
};

TEST_F(AutomationTest, CreatesByProgIdInAnyCaseAndCallsMembersInAnyCase) {
  // The ProgID is registered as "IKavTest"; "ikavTest" still finds it because ProgIDs match
  // without regard to case.
  AutoRef o = CreateObject("ikavTest");
  EXPECT_EQ(o.call("aDD", {2, 3}).i4(), 5);
  EXPECT_EQ(o.call("concat", {"a", "b"}).str(), "ab");
  o.put("NAME", "Planora");
  EXPECT_EQ(o.get("name").str(), "Planora");
  // A method reached without parentheses, as a property get.
  EXPECT_EQ(o.get("Calls").type(), VarType::I4);
}

TEST_F(AutomationTest, RefusedCallsRunNothing) {
  AutoRef o = CreateObject("IKavTest");
  // Every server method bumps the shared call count and the Calls property does not, so an
  // unchanged count proves no member body ran.
  int before = o.get("Calls").i4();
  // 32768 is one past the largest I2, so ShortValue's conversion overflows. A Null does not
  // convert to I4, and "abc" is not a number.
  struct Case { const char* member; std::vector<Variant> args; HResult expected; } cases[] = {
      {"NoSuchMember", {}, DISP_E_UNKNOWNNAME},
      {"Add", {1}, DISP_E_BADPARAMCOUNT},
      {"Add", {1, 2, 3}, DISP_E_BADPARAMCOUNT},
      {"Add", {"abc", 1}, DISP_E_TYPEMISMATCH},
      {"ShortValue", {32768}, DISP_E_OVERFLOW},
      {"Add", {Variant::null(), 1}, DISP_E_TYPEMISMATCH},
  };
  for (auto& c : cases) {
    CallResult r = o.tryCall(c.member, c.args);
    EXPECT_EQ(r.code, c.expected) << c.member;
  }
  EXPECT_EQ(o.get("Calls").i4(), before);
  // call reports the same refusal that tryCall returns as a code by throwing AutomationError.
  EXPECT_THROW(o.call("Add", {1}), AutomationError);
}

// Which member a call reaches by its kind: a method also as a property get,
// a property's get also as a method; a put only a property with a setter.
TEST_F(AutomationTest, EachKindOfCallReachesItsMember) {
  AutoRef o = CreateObject("IKavTest");
  o.put("Name", "vorher");
  o.put("Counter", 7);
  // Rows run in order on one object: the Name put in the sixth row is what the last row reads
  // back. Failed rows leave an Empty value whose text is "".
  struct Case {
    const char* member;
    InvokeKind kind;
    std::vector<Variant> args;
    HResult code;
    std::string result;
  } cases[] = {
      {"Add", InvokeKind::PropertyGet, {1, 2}, S_OK, "3"},
      {"Name", InvokeKind::Method, {}, S_OK, "vorher"},
      {"Counter", InvokeKind::Method, {}, S_OK, "7"},
      {"Add", InvokeKind::PropertyPut, {1, 2}, DISP_E_MEMBERNOTFOUND, ""},
      {"Calls", InvokeKind::PropertyPut, {5}, DISP_E_MEMBERNOTFOUND, ""},
      {"Name", InvokeKind::PropertyPut, {"nachher"}, S_OK, ""},
      {"Name", InvokeKind::PropertyGet, {}, S_OK, "nachher"},
  };
  for (const Case& c : cases) {
    CallResult r = o.tryCall(c.member, c.args, c.kind);
    EXPECT_EQ(r.code, c.code) << c.member << " " << static_cast<int>(c.kind);
    EXPECT_EQ(r.value.toString(), c.result) << c.member << " " << static_cast<int>(c.kind);
  }
}

TEST_F(AutomationTest, ArgumentsAreConvertedToTheDeclaredTypes) {
  AutoRef o = CreateObject("IKavTest");
  EXPECT_EQ(o.call("Add", {"12", int16_t{3}}).i4(), 15);
  EXPECT_EQ(o.call("ShortValue", {2.5}).i2(), 2);
  EXPECT_EQ(o.call("ShortValue", {3.5}).i2(), 4);
  EXPECT_DOUBLE_EQ(o.call("Half", {"12,5"}).r8(), 6.25);  // regional decimal comma
  // A nonzero number converts to Bool true, which reads back as the integer -1.
  Variant t = o.call("IsTrue", {5});
  EXPECT_EQ(t.type(), VarType::Bool);
  EXPECT_EQ(t.toInt(), -1);
  EXPECT_EQ(o.call("IsTrue", {"False"}).toInt(), 0);
  // Optional may be called with one argument fewer; with only 1 given, the server sees its second
  // argument as absent and returns -1.
  EXPECT_EQ(o.call("Optional", {1}).i4(), -1);
  EXPECT_EQ(o.call("Optional", {1, 7}).i4(), 7);
  EXPECT_TRUE(o.call("Nothing").isEmpty());
  // Echo declares Any, so the string argument comes back unconverted as a String.
  EXPECT_EQ(o.call("Echo", {"x"}).type(), VarType::String);
}

TEST_F(AutomationTest, MemberExceptionsReachTheCallerWithTheirDescription) {
  AutoRef o = CreateObject("IKavTest");
  // The server raises with the given text; the call fails with DISP_E_EXCEPTION and carries that
  // text as its description.
  CallResult r = o.tryCall("Fail", {"Datenbank gesperrt"});
  EXPECT_EQ(r.code, DISP_E_EXCEPTION);
  EXPECT_EQ(r.description, "Datenbank gesperrt");
  try {
    // Lower-case "fail" still reaches Fail, and the thrown error carries the same code and
    // description as tryCall.
    o.call("fail", {"kaputt"});
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.code(), DISP_E_EXCEPTION);
    EXPECT_EQ(e.description(), "kaputt");
  }
}

TEST_F(AutomationTest, NamesAskedAgainAtTheSamePlaceFindTheirOwnMember) {
  AutoRef o = CreateObject("IKavTest");
  // One buffer holds every name in turn, as a caller's reused text would.
  std::string name;
  // All names below are shorter than 32 characters, so assign never reallocates and every name
  // occupies the same storage; each lookup must go by the current text, not where it sits.
  name.reserve(32);
  const std::vector<Variant> pair = {20, 2}, one = {20.0};
  struct Case {
    const char* name;
    const std::vector<Variant>& args;
    HResult code;
    int32_t result;
  } cases[] = {
      {"Add", pair, S_OK, 22},  {"Add", pair, S_OK, 22},   {"aDD", pair, S_OK, 22},
      {"Half", one, S_OK, 10},  {"HALF", one, S_OK, 10},   {"Adx", pair, DISP_E_UNKNOWNNAME, 0},
      {"Add", pair, S_OK, 22},  {"HalfAsWhole", one, S_OK, 10},
  };
  for (const Case& c : cases) {
    name.assign(c.name);
    CallResult r = o.tryCall(name, c.args);
    EXPECT_EQ(r.code, c.code) << c.name;
    // Only successful rows have a value to compare.
    if (r.ok()) { EXPECT_EQ(r.value.toInt(), c.result) << c.name; }
  }
}

// A class of its own whose "Concat" has another dispatch id than the test
// server's, and which upper-cases what it joins.
class OtherObject : public AutoObject {
 public:
  OtherObject() : AutoObject(table()) {}
  // The member table is built once, on first use, as a function-local static that every
  // OtherObject shares.
  static const MemberTable& table() {
    static const MemberTable t = [] {
      MemberTable m;
      m.method<OtherObject>("Concat", VarType::String, {VarType::String, VarType::String}, [](OtherObject&, Call& c) {
        std::string joined = c.str(0) + c.str(1);
        // Each char goes through unsigned char because toupper's argument must be representable as
        // unsigned char or be EOF.
        for (char& ch : joined) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        c.setResult(joined);
      });
      return m;
    }();
    return t;
  }
};

// A member whose id the caller keeps reaches the same member as a call by
// name, on objects of every class it meets in turn, and fails as a call by
// name does.
TEST_F(AutomationTest, KeptMemberIdsReachTheMemberOfEachObjectsClass) {
  AutoRef test = CreateObject("IKavTest");
  // Built directly and wrapped, so this object needs no registry entry.
  AutoRef other(Ref<Dispatch>(new OtherObject));
  // The same MemberName values are used in two rounds and on two classes; the second round checks
  // that what a name learned in the first still reaches the right member of each class.
  const MemberName concat("concat"), missing("NoSuchMember"), add("Add");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(test.call(concat, {"a", "b"}).str(), "ab");
    EXPECT_EQ(other.call(concat, {"a", "b"}).str(), "AB");
    EXPECT_EQ(test.tryCall(add, {20, 2}).value.toInt(), 22);
    // OtherObject has no Add, so the kept Add name fails on it as a call by name would.
    EXPECT_EQ(other.tryCall(add, {20, 2}).code, DISP_E_UNKNOWNNAME);
    EXPECT_EQ(test.tryCall(missing).code, DISP_E_UNKNOWNNAME);
    EXPECT_EQ(test.tryCall(add, {1}).code, DISP_E_BADPARAMCOUNT);
  }
  EXPECT_THROW(test.call(missing), AutomationError);
  // A default AutoRef holds no object, so even a call by a known name throws.
  EXPECT_THROW(AutoRef().call(concat, {"a", "b"}), AutomationError);
}

TEST_F(AutomationTest, ResultsComeBackAsDeclaredAndEmptyWhenTheMemberRaises) {
  AutoRef o = CreateObject("IKavTest");
  // 5.0 / 2 is 2.5; the declared I4 result rounds half to even to 2.
  Variant whole = o.call("HalfAsWhole", {5.0});
  EXPECT_EQ(whole.type(), VarType::I4);
  EXPECT_EQ(whole.i4(), 2) << "2.5 rounded half to even";
  // The member sets no result, yet the caller gets the declared String type holding "".
  Variant none = o.call("NoResultSet");
  EXPECT_EQ(none.type(), VarType::String);
  EXPECT_EQ(none.str(), "");

  // FailAfterResult sets 7 before raising; the 7 is dropped and the value comes back Empty.
  CallResult r = o.tryCall("FailAfterResult", {"abgelehnt"});
  EXPECT_EQ(r.code, DISP_E_EXCEPTION);
  EXPECT_TRUE(r.value.isEmpty());
  EXPECT_EQ(r.description, "abgelehnt");

  // Straight through the interface: a value held before is replaced, and
  // result and exception may be left out.
  int32_t id = 0;
  // idOfName writes the dispatch id for the name into id.
  ASSERT_EQ(o.get()->idOfName("Add", &id), S_OK);
  Variant held("vorher");
  // The String held before the call is overwritten by the I4 result 3.
  EXPECT_EQ(o.get()->invoke(id, InvokeKind::Method, {1, 2}, &held, nullptr), S_OK);
  EXPECT_EQ(held.type(), VarType::I4);
  EXPECT_EQ(held.i4(), 3);
  ASSERT_EQ(o.get()->idOfName("FailAfterResult", &id), S_OK);
  // Both the result and the exception pointer may be null; the failure code still comes back.
  EXPECT_EQ(o.get()->invoke(id, InvokeKind::Method, {"x"}, nullptr, nullptr), DISP_E_EXCEPTION);
  held = Variant("vorher");
  // On failure a held value is cleared to Empty, not left holding its old contents.
  EXPECT_EQ(o.get()->invoke(id, InvokeKind::Method, {"x"}, &held, nullptr), DISP_E_EXCEPTION);
  EXPECT_TRUE(held.isEmpty());
}

// A caller that calls again and again keeps its arguments and its result:
// each call reads the arguments as they are now and leaves its own result,
// or an Empty one when it fails.
TEST_F(AutomationTest, KeptArgumentsAndResultsServeCallAfterCall) {
  AutoRef o = CreateObject("IKavTest");
  const MemberName twice("Twice"), add("Add"), missing("NoSuchMember");
  Variant text[] = {"ab"};
  Variant numbers[] = {20, 22};
  Variant result;
  for (int round = 0; round < 3; ++round) {
    // The same argument array and result are reused. Round 0 doubles "ab" to "abab", and text is
    // then changed to "xyz", so later rounds must yield "xyzxyz".
    ASSERT_EQ(o.invoke(twice, Args(text, 1), &result), S_OK);
    EXPECT_EQ(result.str(), round ? "xyzxyz" : "abab");
    text[0] = "xyz";
  }
  // 20 + 22 = 42, and the I4 replaces the String left by Twice.
  ASSERT_EQ(o.invoke(add, Args(numbers, 2), &result), S_OK);
  EXPECT_EQ(result.type(), VarType::I4);
  EXPECT_EQ(result.i4(), 42);
  // Only the first element, 20, is passed; Twice converts it to "20" and returns "2020".
  ASSERT_EQ(o.invoke(twice, Args(numbers, 1), &result), S_OK);  // converted as any argument
  EXPECT_EQ(result.str(), "2020");
  std::string description;
  struct Case {
    const MemberName& member;
    Args args;
    HResult expected;
  } cases[] = {{add, Args(numbers, 1), DISP_E_BADPARAMCOUNT},
               {add, Args(text, 1), DISP_E_BADPARAMCOUNT},
               {missing, Args(), DISP_E_UNKNOWNNAME}};
  for (const Case& c : cases) {
    // Each call starts with a held String, so isEmpty shows that the failed call cleared it.
    result = Variant("vorher");
    EXPECT_EQ(o.invoke(c.member, c.args, &result), c.expected);
    EXPECT_TRUE(result.isEmpty());
    // Passing a description string asks for the failure's text, which must not be empty for any of
    // these refusals.
    EXPECT_EQ(o.invoke(c.member, c.args, &result, &description), c.expected);
    EXPECT_FALSE(description.empty());
  }
  result = Variant("vorher");
  // Invoking on an empty AutoRef returns E_POINTER and still empties the result.
  EXPECT_EQ(AutoRef().invoke(add, Args(numbers, 2), &result), E_POINTER);
  EXPECT_TRUE(result.isEmpty());
}

// A member that may release its object runs with a reference of the call's
// own; one that cannot runs without.
TEST_F(AutomationTest, OnlyMembersThatMayReleaseTheirObjectKeepIt) {
  AutoRef o = CreateObject("IKavTest");
  const int held = o.get()->references();
  // References is not marked cannotRelease, so it runs with one extra reference; ReferencesUnkept
  // is, and sees only the references the test holds.
  EXPECT_EQ(o.call("References").i4(), held + 1);
  EXPECT_EQ(o.call("ReferencesUnkept").i4(), held);
  // The call's extra reference has been dropped again once the call returns.
  EXPECT_EQ(o.get()->references(), held);
}

TEST_F(AutomationTest, CallsByNameFromSeveralThreadsFindTheirMembers) {
  // Each thread has its own object, so only name lookup and the server's shared call count are
  // exercised concurrently.
  constexpr int kThreads = 4, kCalls = 2000;
  std::vector<AutoRef> objects;
  for (int t = 0; t < kThreads; ++t) objects.push_back(CreateObject("IKavTest"));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread passes its names from places of its own and from shared literals.
      std::string add = t % 2 ? "ADD" : "Add", concat = "Concat";
      for (int i = 0; i < kCalls; ++i) {
        if (objects[t].call(add, {i, t}).i4() != i + t) ++wrong;
        // 2.0 * i halved gives exactly i in a double for these values, so an exact comparison is
        // valid.
        if (objects[t].call("Half", {2.0 * i}).r8() != i) ++wrong;
        if (objects[t].call(concat, {"a", "b"}).str() != "ab") ++wrong;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  // Mismatches are counted in an atomic because all threads increment it.
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(AutomationTest, FinalReleaseRunsOnceAndObjectsShareTheLibraryState) {
  AutoRef probe = CreateObject("IKavTest");
  // Reading the count first keeps this test independent of objects released by earlier tests;
  // probe stays alive to read it at the end.
  int releases = probe.get("FinalReleases").i4();
  {
    AutoRef a = CreateObject("IKavTest");
    AutoRef copy = a;
    AutoRef b = CreateObject("IKavTest");
    a.put("Counter", 41);
    // Counter is process-wide state in the server, so b sees what a stored.
    EXPECT_EQ(b.get("Counter").i4(), 41);
    a.reset();
    // Resetting a is not a final release, since copy still refers to the same object.
    EXPECT_EQ(probe.get("FinalReleases").i4(), releases);  // `copy` still holds it
  }
  // Leaving the scope releases the last reference to each of a and b, so the count rises by
  // exactly two.
  EXPECT_EQ(probe.get("FinalReleases").i4(), releases + 2);
}

TEST_F(AutomationTest, CreationFailuresAreVisible) {
  namespace fs = std::filesystem;
  // Of this process: the suite runs under two locales at the same time.
  std::string dir = std::string(std::getenv("KAV_TEST_BIN_DIR")) + "/automation-fixture-" + std::to_string(::getpid());
  fs::create_directories(dir);
  std::string reg = dir + "/servers.reg";
  // A text file named like a library: loading it fails like a missing file, with CO_E_DLLNOTFOUND.
  std::ofstream(dir + "/notalibrary.so") << "this is text";
  // Removing the file first makes every run start from a registry holding only these three
  // entries.
  fs::remove(reg);
  ASSERT_TRUE(Registry::add(reg, {{"Broken.Text", "{00000000-0000-0000-0000-000000000001}"}},
                            {"{00000000-0000-0000-0000-000000000001}", dir + "/notalibrary.so"}));
  ASSERT_TRUE(Registry::add(reg, {{"Broken.Missing", "{00000000-0000-0000-0000-000000000002}"}},
                            {"{00000000-0000-0000-0000-000000000002}", dir + "/missing.so"}));
  // The program's base library is expected to load yet fail as a server, giving CO_E_ERRORINDLL
  // rather than a not-found code.
  ASSERT_TRUE(Registry::add(reg, {{"Broken.NoServer", "{00000000-0000-0000-0000-000000000003}"}},
                            {"{00000000-0000-0000-0000-000000000003}", std::string(std::getenv("KAV_PROGRAM_DIR")) + "/libkavbase.so"}));
  Registry::setDefaultPath(reg);
  // An unregistered ProgID gives CO_E_CLASSSTRING. createObject reports codes, and CreateObject
  // throws them.
  EXPECT_EQ(createObject("No.Such.Server").code, CO_E_CLASSSTRING);
  EXPECT_EQ(createObject("Broken.Text").code, CO_E_DLLNOTFOUND);
  EXPECT_EQ(createObject("broken.missing").code, CO_E_DLLNOTFOUND);
  EXPECT_EQ(createObject("Broken.NoServer").code, CO_E_ERRORINDLL);
  EXPECT_THROW(CreateObject("No.Such.Server"), AutomationError);
  // Removing a registration forgets the ProgID; the library entry is relative to the file.
  Registry loaded = Registry::load(reg);
  // The stored library path reads back as the full path under the fixture directory.
  EXPECT_EQ(loaded.libraryOf("{00000000-0000-0000-0000-000000000001}"), dir + "/notalibrary.so");
  ASSERT_TRUE(Registry::removeClsids(reg, {"{00000000-0000-0000-0000-000000000001}"}));
  // After the CLSID is removed, its ProgID no longer resolves, while the other entries remain and
  // are still found in any case.
  EXPECT_FALSE(Registry::load(reg).clsidOf("broken.text").has_value());
  EXPECT_TRUE(Registry::load(reg).clsidOf("BROKEN.MISSING").has_value());
}

TEST(Variant, CoercionTable) {
  RegionalSettings::setCurrent(RegionalSettings::germany());
  // 40000 exceeds the largest I2, and 1e10 exceeds I4. Bool true converts to -1, and 7 converts to
  // True. An empty string is a type mismatch for I4, but Empty gives 0 and "". Null does not
  // become a String. Date text may be padded with spaces, and trailing characters make it a
  // mismatch.
  struct Case { Variant from; VarType to; HResult hr; std::string text; } cases[] = {
      {Variant("12,5"), VarType::R8, S_OK, "12,5"},
      {Variant(12.5), VarType::String, S_OK, "12,5"},
      {Variant(int32_t{40000}), VarType::I2, DISP_E_OVERFLOW, ""},
      {Variant(int16_t{-5}), VarType::I4, S_OK, "-5"},
      {Variant(true), VarType::String, S_OK, "True"},
      {Variant(true), VarType::I4, S_OK, "-1"},
      {Variant(int32_t{7}), VarType::Bool, S_OK, "True"},
      {Variant("false"), VarType::Bool, S_OK, "False"},
      {Variant("abc"), VarType::R8, DISP_E_TYPEMISMATCH, ""},
      {Variant(""), VarType::I4, DISP_E_TYPEMISMATCH, ""},
      {Variant(), VarType::I4, S_OK, "0"},
      {Variant(), VarType::String, S_OK, ""},
      {Variant::null(), VarType::String, DISP_E_TYPEMISMATCH, ""},
      {Variant("31.12.2026"), VarType::Date, S_OK, "31.12.2026"},
      {Variant(" 31.12.2026 14:30 "), VarType::Date, S_OK, "31.12.2026 14:30:00"},
      {Variant("01.01.0100"), VarType::Date, S_OK, "01.01.0100"},
      {Variant("15.06.0026"), VarType::Date, DISP_E_OVERFLOW, ""},
      {Variant("31.12.2026 14:30xyz"), VarType::Date, DISP_E_TYPEMISMATCH, ""},
      {Variant(2958466.0), VarType::Date, DISP_E_OVERFLOW, ""},
      {Variant::date(-657435), VarType::String, DISP_E_OVERFLOW, ""},
      {Variant::date(-657434), VarType::String, S_OK, "01.01.0100"},
      {Variant(2.5f), VarType::String, S_OK, "2,5"},
      {Variant(1e10), VarType::I4, DISP_E_OVERFLOW, ""},
  };
  for (const auto& c : cases) {
    Variant out;
    HResult hr = c.from.convertTo(c.to, &out);
    EXPECT_EQ(hr, c.hr) << c.from.describe() << " -> " << varTypeName(c.to);
    if (hr == S_OK) {
      // Only a successful conversion has text to compare.
      EXPECT_EQ(out.toString(), c.text) << c.from.describe();
    }
  }
}

// A number set in place replaces whatever the value held, as an assignment
// does; a text moves out of a value that goes anyway.
TEST(Variant, NumbersSetInPlaceReplaceTheValue) {
  RegionalSettings::setCurrent(RegionalSettings::germany());
  Variant v("Text");
  // assign replaces the String outright with an I4; describe shows the type and the value.
  v.assign(int32_t{5});
  EXPECT_EQ(v.describe(), "I4 5");
  // An object value is replaced by a number the same way.
  v = Variant(Ref<Object>());
  v.assign(2.5);
  EXPECT_EQ(v.describe(), "R8 2.5");
  v.assign(int16_t{-3});
  EXPECT_EQ(v.describe(), "I2 -3");
  v.assign(true);
  EXPECT_EQ(v.describe(), "Bool True");
  v.assign(1.5f);
  // describe always uses "." while toString follows the regional comma.
  EXPECT_EQ(v.toString(), "1,5");
  // A long text reads back whole from a temporary, from a const value and through str.
  EXPECT_EQ(Variant(std::string(40, 'x')).toString(), std::string(40, 'x'));
  const Variant kept(std::string(40, 'y'));
  EXPECT_EQ(kept.toString(), std::string(40, 'y'));
  EXPECT_EQ(kept.str(), std::string(40, 'y'));
  EXPECT_EQ(Variant(int32_t{7}).toString(), "7");
}

// Reals as text: the regional settings for a string variant, "." in the
// descriptions the script runner prints, whatever the C library's locale.
TEST(Variant, RealsAsTextDoNotFollowTheCLibrary) {
  RegionalSettings::setCurrent(RegionalSettings::germany());
  struct Case { Variant from; const char* text; const char* described; } cases[] = {
      {Variant(12.5), "12,5", "R8 12.5"},
      {Variant(0.1f), "0,1", "R4 0.100000001490116"},
      {Variant(1e20), "1E+20", "R8 1e+20"},
      {Variant(-62.5), "-62,5", "R8 -62.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from.toString(), c.text);
    EXPECT_EQ(c.from.describe(), c.described);
  }
  Variant parsed;
  // Under German settings "." groups thousands, so "1.234,5" reads as 1234.5.
  ASSERT_EQ(Variant("1.234,5").convertTo(VarType::R8, &parsed), S_OK);
  EXPECT_EQ(parsed.r8(), 1234.5);
  ASSERT_EQ(Variant("12,50").convertTo(VarType::R4, &parsed), S_OK);
  EXPECT_EQ(parsed.r4(), 12.5f);
}

TEST_F(AutomationTest, ScriptRunnerDrivesTheTestServer) {
  std::istringstream script(R"(# a script
set t = CreateObject("ikavtest")
t.ADD(2, 40)
n = t.concat("Wand ", "WC")
k = t.ADD(2, 40)
k = k + 1
k = -5 + k
t.Name = "x"
t.name
t.ShortValue(7%)
t.Half(1.5)
t.IsTrue(True)
try t.Add(1)
t.Fail("Fehler im Server")
echo not reached
)");
  std::ostringstream out;
  tools::ScriptRunner runner(out);
  // The script stops at t.Fail, so "echo not reached" never runs, and run returns 1. The try line
  // prints its error and goes on. k goes 42, 43, then -5 + 43 = 38, and Half(1.5) gives 0.75.
  EXPECT_EQ(runner.run(script), 1);
  EXPECT_EQ(out.str(),
            "set t = CreateObject(ikavtest) -> Object\n"
            "t.ADD -> I4 42\n"
            "n = String \"Wand WC\"\n"
            "k = I4 42\n"
            "k = I4 43\n"
            "k = I4 38\n"
            "t.Name = String \"x\"\n"
            "t.name -> String \"x\"\n"
            "t.ShortValue -> I2 7\n"
            "t.Half -> R8 0.75\n"
            "t.IsTrue -> Bool True\n"
            "error DISP_E_BADPARAMCOUNT (0x8002000E): Add\n"
            "error DISP_E_EXCEPTION (0x80020009): Fehler im Server\n");
}

TEST_F(AutomationTest, ScriptRunnerStopsOnAnUnknownMember) {
  std::istringstream script("set t = CreateObject(\"IKavTest\")\nt.Frobnicate()\necho not reached\n");
  std::ostringstream out;
  tools::ScriptRunner runner(out);
  // An unknown member also stops the script with exit code 1, and nothing after it is printed.
  EXPECT_EQ(runner.run(script), 1);
  EXPECT_NE(out.str().find("error DISP_E_UNKNOWNNAME (0x80020006)"), std::string::npos);
  EXPECT_EQ(out.str().find("not reached"), std::string::npos);
  std::istringstream bad("t.Add(\"unterminated)\n");
  // The same runner is reused; an unterminated string is a different failure and returns 2.
  EXPECT_EQ(runner.run(bad), 2);
}

}  // namespace
}  // namespace kav::automation
