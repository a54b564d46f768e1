// The container's dispatch interface (members in dispatch-id order) and the
// server's class factory and entry points.

#include "automation/server.h"
#include "dialogcontainer/container.h"
#include "dialogcontainer/messages.h"

namespace kav::container {

namespace {

using automation::Call;
using automation::MemberTable;
using automation::VarType;
using C = DialogContainer;

// Short names for the result and parameter types in the table below: L is a 32-bit number, S a
// text, B a boolean and None no result.
constexpr VarType L = VarType::I4;
constexpr VarType S = VarType::String;
constexpr VarType B = VarType::Bool;
constexpr VarType None = VarType::Empty;

// Registers a member that ignores its arguments and only answers `answer`. An empty answer leaves
// the result unset, which the members without a result use.
void inert(MemberTable& m, const char* name, VarType result, std::initializer_list<VarType> params,
           automation::Variant answer) {
  m.method<C>(name, result, params, [answer](C&, Call& c) {
    if (!answer.isEmpty()) c.setResult(answer);
  });
}

MemberTable build() {
  MemberTable m;
  // IsDialogData and GetItemCount take the dialog key as text and look it up unchanged.
  m.method<C>("IsDialogData", B, {S}, [](C& o, Call& c) { c.setResult(o.store().hasDialog(c.str(0))); });
  m.method<C>("GetItemCount", L, {S}, [](C& o, Call& c) { c.setResult(o.store().elementCount(c.str(0))); });
  // Argument 0 is the product index and is skipped: the store addresses values by dialog (1),
  // element (2), name (3) and list index (4) only.
  m.method<C>("GetDialogData", S, {L, L, L, S, L},
              [](C& o, Call& c) { c.setResult(o.store().get(c.i4(1), c.i4(2), c.str(3), c.i4(4))); });
  m.method<C>("SetDialogData", B, {L, L, L, S, S, L},
              [](C& o, Call& c) { c.setResult(o.store().set(c.i4(1), c.i4(2), c.str(3), c.str(4), c.i4(5))); });
  m.method<C>("SetActionDLL", B, {S}, [](C& o, Call& c) { c.setResult(o.setActionDll(c.str(0))); });
  m.method<C>("Action", B, {L, L, S}, [](C& o, Call& c) { c.setResult(o.action(c.i4(0), c.i4(1), c.str(2))); });
  // The Value members go through ValuesView, which is built on the same store.
  m.method<C>("SetValue", B, {S, L, S, S},
              [](C& o, Call& c) { c.setResult(o.values().setValue(c.str(0), c.i4(1), c.str(2), c.str(3))); });
  m.method<C>("GetValue", S, {S, L, S},
              [](C& o, Call& c) { c.setResult(o.values().getValue(c.str(0), c.i4(1), c.str(2))); });
  m.method<C>("GetValue2", S, {S, L, S, L},
              [](C& o, Call& c) { c.setResult(o.values().getValue2(c.str(0), c.i4(1), c.str(2), c.i4(3))); });
  m.method<C>("GetValueCount", L, {S, L, S},
              [](C& o, Call& c) { c.setResult(o.values().getValueCount(c.str(0), c.i4(1), c.str(2))); });
  m.method<C>("SetDataBase", B, {S}, [](C& o, Call& c) { c.setResult(o.setDataBase(c.str(0))); });
  m.method<C>("OnInit", None, {L, L}, [](C& o, Call& c) { o.onInit(c.i4(0), c.i4(1)); });
  m.method<C>("DrawPictures", None, {L, L, L, L},
              [](C& o, Call& c) { o.drawPictures(c.i4(0), c.i4(1), c.i4(2), c.i4(3)); });
  m.method<C>("SetDefaultValue", None, {L, S, S},
              [](C& o, Call& c) { o.setDefaultValue(c.i4(0), c.str(1), c.str(2)); });
  m.method<C>("IsLoadAvailable", B, {L, L}, [](C& o, Call& c) { c.setResult(o.isLoadAvailable(c.i4(0), c.i4(1))); });
  // The three Load readers take three numbers, but only the third reaches loadAnswer, as the
  // element.
  m.method<C>("GetLoadActive", S, {L, L, L},
              [](C& o, Call& c) { c.setResult(o.loadAnswer(C::LoadQuery::Active, c.i4(2))); });
  m.method<C>("GetLoadCaption", S, {L, L, L},
              [](C& o, Call& c) { c.setResult(o.loadAnswer(C::LoadQuery::Caption, c.i4(2))); });
  m.method<C>("GetLoadValue", S, {L, L, L},
              [](C& o, Call& c) { c.setResult(o.loadAnswer(C::LoadQuery::Value, c.i4(2))); });
  m.method<C>("DeleteLoadItem", B, {L}, [](C& o, Call& c) { c.setResult(o.deleteLoadItem(c.i4(0))); });
  // GetData through GetMapName read the data tables that the library filled; a missing table, key
  // or field answers "" or 0.
  m.method<C>("GetData", S, {S, S, S},
              [](C& o, Call& c) { c.setResult(o.tables().get(c.str(0), c.str(1), c.str(2))); });
  m.method<C>("GetDataEx", S, {S, S, S, S},
              [](C& o, Call& c) { c.setResult(o.tables().getEx(c.str(0), c.str(1), c.str(2), c.str(3))); });
  m.method<C>("GetDataCount", L, {S, S}, [](C& o, Call& c) { c.setResult(o.tables().count(c.str(0), c.str(1))); });
  m.method<C>("GetDataByIndex", S, {S, S, L, S},
              [](C& o, Call& c) { c.setResult(o.tables().getByIndex(c.str(0), c.str(1), c.i4(2), c.str(3))); });
  m.method<C>("GetMapCount", L, {S}, [](C& o, Call& c) { c.setResult(o.tables().keyCount(c.str(0))); });
  m.method<C>("GetMapName", S, {S, L}, [](C& o, Call& c) { c.setResult(o.tables().keyName(c.str(0), c.i4(1))); });
  m.method<C>("RemoveValue", None, {S, L, S, S},
              [](C& o, Call& c) { o.values().removeValue(c.str(0), c.i4(1), c.str(2), c.str(3)); });
  m.method<C>("RemoveValueByIndex", None, {S, L, S, L},
              [](C& o, Call& c) { o.values().removeValueByIndex(c.str(0), c.i4(1), c.str(2), c.i4(3)); });
  m.method<C>("SetValue2", B, {S, L, S, S, L}, [](C& o, Call& c) {
    c.setResult(o.values().setValue2(c.str(0), c.i4(1), c.str(2), c.str(3), c.i4(4)));
  });
  // Takes the same arguments as Action but never reaches the library: it shows a message and
  // answers false.
  m.method<C>("Aktion", B, {L, L, S}, [](C&, Call& c) {
    showMessage("ist ne leiche");
    c.setResult(false);
  });
  // These members answer a fixed value and change nothing.
  inert(m, "SetProducer", B, {S}, true);
  inert(m, "GetActiveProducer", S, {}, "OL");
  inert(m, "SetActiveProducer", None, {S}, {});
  inert(m, "Save", None, {S}, {});
  inert(m, "Load", B, {S}, false);
  inert(m, "ChangeProductID", B, {L, L}, false);
  inert(m, "DeleteProductID", B, {L}, false);
  inert(m, "NewProductID", B, {L}, false);
  // As with GetDialogData, argument 0 (the product) is skipped; DelDialogData removes one value
  // list and keeps its element.
  m.method<C>("GetDialogDataCount", L, {L, L, L, S},
              [](C& o, Call& c) { c.setResult(o.store().count(c.i4(1), c.i4(2), c.str(3))); });
  m.method<C>("DelDialogData", B, {L, L, L, S},
              [](C& o, Call& c) { c.setResult(o.store().remove(c.i4(1), c.i4(2), c.str(3))); });
  inert(m, "CopyProductID", B, {L, L}, false);
  inert(m, "SetImportPath", B, {S}, true);
  return m;
}

// Registers one creatable class under this class id and name; each creation request gets a new
// DialogContainer.
automation::ServerModule g_module({{"{EF60584F-4923-43AD-B76D-95920F22EC88}", "kavOrloServer2.kavDialogContainer2",
                                    [] { return automation::Ref<automation::AutoObject>(new DialogContainer); }}});

}  // namespace

// Built on first use and shared by every container; C++ runs the initialisation of a
// function-local static once, even when threads race to it.
const MemberTable& containerMembers() {
  static const MemberTable table = build();
  return table;
}

}  // namespace kav::container

// Exports the server's entry points and its unregistration entry, all backed by g_module.
KAV_AUTOMATION_SERVER_EXPORTS(kav::container::g_module)
KAV_AUTOMATION_UNREGISTER_EXPORT(kav::container::g_module)
