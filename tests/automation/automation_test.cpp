#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/client.h"
#include "automation/registry.h"
#include "platform/base/regional.h"
#include "tools/script/script_runner.h"

namespace kav::automation {
namespace {

std::string testRegistry() { return std::string(std::getenv("KAV_TEST_BIN_DIR")) + "/test-servers.reg"; }

class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Registry::setDefaultPath(testRegistry());
    RegionalSettings::setCurrent(RegionalSettings::germany());
  }
  void TearDown() override { Registry::setDefaultPath(""); }
};

TEST_F(AutomationTest, CreatesByProgIdInAnyCaseAndCallsMembersInAnyCase) {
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
  int before = o.get("Calls").i4();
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
  EXPECT_THROW(o.call("Add", {1}), AutomationError);
}

TEST_F(AutomationTest, ArgumentsAreConvertedToTheDeclaredTypes) {
  AutoRef o = CreateObject("IKavTest");
  EXPECT_EQ(o.call("Add", {"12", int16_t{3}}).i4(), 15);
  EXPECT_EQ(o.call("ShortValue", {2.5}).i2(), 2);
  EXPECT_EQ(o.call("ShortValue", {3.5}).i2(), 4);
  EXPECT_DOUBLE_EQ(o.call("Half", {"12,5"}).r8(), 6.25);  // regional decimal comma
  Variant t = o.call("IsTrue", {5});
  EXPECT_EQ(t.type(), VarType::Bool);
  EXPECT_EQ(t.toInt(), -1);
  EXPECT_EQ(o.call("IsTrue", {"False"}).toInt(), 0);
  EXPECT_EQ(o.call("Optional", {1}).i4(), -1);
  EXPECT_EQ(o.call("Optional", {1, 7}).i4(), 7);
  EXPECT_TRUE(o.call("Nothing").isEmpty());
  EXPECT_EQ(o.call("Echo", {"x"}).type(), VarType::String);
}

TEST_F(AutomationTest, MemberExceptionsReachTheCallerWithTheirDescription) {
  AutoRef o = CreateObject("IKavTest");
  CallResult r = o.tryCall("Fail", {"Datenbank gesperrt"});
  EXPECT_EQ(r.code, DISP_E_EXCEPTION);
  EXPECT_EQ(r.description, "Datenbank gesperrt");
  try {
    o.call("fail", {"kaputt"});
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.code(), DISP_E_EXCEPTION);
    EXPECT_EQ(e.description(), "kaputt");
  }
}

TEST_F(AutomationTest, FinalReleaseRunsOnceAndObjectsShareTheLibraryState) {
  AutoRef probe = CreateObject("IKavTest");
  int releases = probe.get("FinalReleases").i4();
  {
    AutoRef a = CreateObject("IKavTest");
    AutoRef copy = a;
    AutoRef b = CreateObject("IKavTest");
    a.put("Counter", 41);
    EXPECT_EQ(b.get("Counter").i4(), 41);
    a.reset();
    EXPECT_EQ(probe.get("FinalReleases").i4(), releases);  // `copy` still holds it
  }
  EXPECT_EQ(probe.get("FinalReleases").i4(), releases + 2);
}

TEST_F(AutomationTest, CreationFailuresAreVisible) {
  namespace fs = std::filesystem;
  std::string dir = std::string(std::getenv("KAV_TEST_BIN_DIR")) + "/automation-fixture";
  fs::create_directories(dir);
  std::string reg = dir + "/servers.reg";
  std::ofstream(dir + "/notalibrary.so") << "this is text";
  fs::remove(reg);
  ASSERT_TRUE(Registry::add(reg, {{"Broken.Text", "{00000000-0000-0000-0000-000000000001}"}},
                            {"{00000000-0000-0000-0000-000000000001}", dir + "/notalibrary.so"}));
  ASSERT_TRUE(Registry::add(reg, {{"Broken.Missing", "{00000000-0000-0000-0000-000000000002}"}},
                            {"{00000000-0000-0000-0000-000000000002}", dir + "/missing.so"}));
  ASSERT_TRUE(Registry::add(reg, {{"Broken.NoServer", "{00000000-0000-0000-0000-000000000003}"}},
                            {"{00000000-0000-0000-0000-000000000003}", std::string(std::getenv("KAV_PROGRAM_DIR")) + "/libkavbase.so"}));
  Registry::setDefaultPath(reg);
  EXPECT_EQ(createObject("No.Such.Server").code, CO_E_CLASSSTRING);
  EXPECT_EQ(createObject("Broken.Text").code, CO_E_DLLNOTFOUND);
  EXPECT_EQ(createObject("broken.missing").code, CO_E_DLLNOTFOUND);
  EXPECT_EQ(createObject("Broken.NoServer").code, CO_E_ERRORINDLL);
  EXPECT_THROW(CreateObject("No.Such.Server"), AutomationError);
  // Removing a registration forgets the ProgID; the library entry is relative to the file.
  Registry loaded = Registry::load(reg);
  EXPECT_EQ(loaded.libraryOf("{00000000-0000-0000-0000-000000000001}"), dir + "/notalibrary.so");
  ASSERT_TRUE(Registry::removeClsids(reg, {"{00000000-0000-0000-0000-000000000001}"}));
  EXPECT_FALSE(Registry::load(reg).clsidOf("broken.text").has_value());
  EXPECT_TRUE(Registry::load(reg).clsidOf("BROKEN.MISSING").has_value());
}

TEST(Variant, CoercionTable) {
  RegionalSettings::setCurrent(RegionalSettings::germany());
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
      {Variant(2.5f), VarType::String, S_OK, "2,5"},
      {Variant(1e10), VarType::I4, DISP_E_OVERFLOW, ""},
  };
  for (const auto& c : cases) {
    Variant out;
    HResult hr = c.from.convertTo(c.to, &out);
    EXPECT_EQ(hr, c.hr) << c.from.describe() << " -> " << varTypeName(c.to);
    if (hr == S_OK) {
      EXPECT_EQ(out.toString(), c.text) << c.from.describe();
    }
  }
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
  EXPECT_EQ(runner.run(script), 1);
  EXPECT_NE(out.str().find("error DISP_E_UNKNOWNNAME (0x80020006)"), std::string::npos);
  EXPECT_EQ(out.str().find("not reached"), std::string::npos);
  std::istringstream bad("t.Add(\"unterminated)\n");
  EXPECT_EQ(runner.run(bad), 2);
}

}  // namespace
}  // namespace kav::automation
