// A small automation server for the automation layer's tests: ProgID
// "IKavTest", members of every argument type, a failing member, properties,
// process-wide state and a count of final releases.

#include <atomic>

#include "automation/server.h"

namespace {

using namespace kav::automation;

// Process-wide state of this library, shared by all its objects.
int g_counter = 0;
// Read by the FinalReleases property; it grows once per object whose finalRelease runs.
int g_finalReleases = 0;
// Each method registered for TestObject increments this, while the properties and the
// Dispatch-level methods do not. g_counter is shared across objects through the Counter property.
std::atomic<int> g_calls{0};  // counted from any thread

class TestObject : public AutoObject {
 public:
  TestObject() : AutoObject(table()) {}
  // Per object, behind the Name property; Stamp stores its date value in stamp.
  std::string name;
  double stamp = 0;

 protected:
  // Counting here lets a test see how many objects of this class have finally gone.
  void finalRelease() override { ++g_finalReleases; }

 private:
  static const MemberTable& table() {
    // Built once on first use and shared by every TestObject, with members declared by name,
    // result type and argument types.
    static const MemberTable t = [] {
      MemberTable m;
      m.method<TestObject>("Add", VarType::I4, {VarType::I4, VarType::I4},
                           [](TestObject&, Call& c) { ++g_calls; c.setResult(c.i4(0) + c.i4(1)); });
      m.method<TestObject>("Concat", VarType::String, {VarType::String, VarType::String},
                           [](TestObject&, Call& c) { ++g_calls; c.setResult(c.str(0) + c.str(1)); });
      m.method<TestObject>("Half", VarType::R8, {VarType::R8}, [](TestObject&, Call& c) {
        ++g_calls;
        c.setResult(c.r8(0) / 2);
      });
      m.method<TestObject>("ShortValue", VarType::I2, {VarType::I2}, [](TestObject&, Call& c) {
        ++g_calls;
        c.setResult(c.i2(0));
      });
      m.method<TestObject>("IsTrue", VarType::Bool, {VarType::Bool}, [](TestObject&, Call& c) {
        ++g_calls;
        c.setResult(c.boolean(0));
      });
      m.method<TestObject>("Single", VarType::R4, {VarType::R4}, [](TestObject&, Call& c) {
        ++g_calls;
        c.setResult(c.r4(0));
      });
      m.method<TestObject>("Echo", VarType::Any, {VarType::Any}, [](TestObject&, Call& c) {
        ++g_calls;
        c.setResult(c.arg(0));
      });
      m.method<TestObject>("Fail", VarType::Bool, {VarType::String}, [](TestObject&, Call& c) {
        ++g_calls;
        // The text becomes the failure's description; the call fails with DISP_E_EXCEPTION.
        c.raise(c.str(0), "IKavTest");
      });
      m.method<TestObject>("FailAfterResult", VarType::I4, {VarType::String}, [](TestObject&, Call& c) {
        ++g_calls;
        c.setResult(int32_t{7});
        // Raising after setting a result still fails the call, and the 7 does not reach the
        // caller.
        c.raise(c.str(0), "IKavTest");
      });
      // Results of another type than declared, or none at all, come back converted.
      m.method<TestObject>("HalfAsWhole", VarType::I4, {VarType::R8}, [](TestObject&, Call& c) {
        ++g_calls;
        // The R8 result is converted to the declared I4, so 5.0 gives 2.
        c.setResult(c.r8(0) / 2);
      });
      m.method<TestObject>("NoResultSet", VarType::String, {}, [](TestObject&, Call&) { ++g_calls; });
      m.method<TestObject>("Nothing", VarType::Empty, {}, [](TestObject&, Call&) { ++g_calls; });
      m.method<TestObject>("Optional", VarType::I4, {VarType::I4, VarType::I4}, [](TestObject&, Call& c) {
        ++g_calls;
        c.setResult(c.given(1) ? c.i4(1) : -1);
      }, 1);
      m.property<TestObject>("Name", VarType::String, [](TestObject& o, Call& c) { c.setResult(o.name); },
                             [](TestObject& o, Call& c) { o.name = c.str(0); });
      m.property<TestObject>("Stamp", VarType::Date, [](TestObject& o, Call& c) { c.setResult(Variant::date(o.stamp)); },
                             [](TestObject& o, Call& c) { o.stamp = c.date(0); });
      m.property<TestObject>("Counter", VarType::I4, [](TestObject&, Call& c) { c.setResult(g_counter); },
                             [](TestObject&, Call& c) { g_counter = c.i4(0); });
      // No setter is given, so a put on FinalReleases or Calls is refused. These handlers take a
      // plain Dispatch and need no TestObject state.
      m.property("FinalReleases", VarType::I4, [](Dispatch&, Call& c) { c.setResult(g_finalReleases); });
      m.property("Calls", VarType::I4, [](Dispatch&, Call& c) { c.setResult(g_calls.load()); });
      // The references to the object while a member runs: one more for a
      // member that might release it.
      m.method("References", VarType::I4, {}, [](Dispatch& self, Call& c) { c.setResult(self.references()); });
      // cannotRelease makes the call run without its own extra reference, so this count is one
      // lower than References'.
      m.method("ReferencesUnkept", VarType::I4, {}, [](Dispatch& self, Call& c) { c.setResult(self.references()); })
          .cannotRelease();
      // A text result written in place.
      m.method("Twice", VarType::String, {VarType::String}, [](Dispatch&, Call& c) {
        // textResult hands out the result string itself; the text is appended twice in place.
        std::string& text = c.textResult();
        text.append(c.str(0)).append(c.str(0));
      }).cannotRelease();
      return m;
    }();
    return t;
  }
};

// Maps the class id and ProgID "IKavTest" to a factory making a new TestObject per creation.
ServerModule g_module({{"{6B1D3A52-0C4E-4C8A-9E51-3F2B7A9D1C01}", "IKavTest",
                        [] { return Ref<AutoObject>(new TestObject); }}});

}  // namespace

// These macros export g_module's entry points from this library.
KAV_AUTOMATION_SERVER_EXPORTS(g_module)
KAV_AUTOMATION_UNREGISTER_EXPORT(g_module)
