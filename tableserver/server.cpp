// The automation object of the table-access server: its class, its member
// table in dispatch order and the library's entry points. Every member but
// Anounce, GetLastError and GlobalServer4ODBC takes a handle number first and answers a fixed
// neutral value when no handle has that number.

#include <new>

#include "automation/server.h"
#include "platform/base/numbers.h"
#include "platform/dao/sqlite_runtime.h"
#include "platform/ui/host_ui.h"
#include "tableserver/full_members.h"
#include "tableserver/handle_table.h"
#include "tableserver/server_build.h"
#include "tableserver/value_conversion.h"

namespace kav::tableserver {
namespace {

using automation::Call;
using automation::MemberTable;
using automation::Variant;
using automation::VarType;

// Shorthands for the argument and result types of the member signatures below.
constexpr VarType I2 = VarType::I2, I4 = VarType::I4, R4 = VarType::R4, R8 = VarType::R8, Str = VarType::String,
                  Bool = VarType::Bool;

// One automation object per client; all objects share the process-wide handle table, so in the
// full build handle numbers outlive the object that gave them out.
class TableServer : public automation::AutoObject {
 public:
  // AutoObject is given the shared member table, built on the first construction.
  TableServer() : AutoObject(table()) {
    // Before the first database of the process opens, through ODBC too.
    dao::prepareSqliteRuntime();
    // The full build drops the shared database at construction and destruction, so no object
    // starts with one an earlier object left.
    if (kFullBuild) sharedDatabase().reset();
  }
  ~TableServer() override {
    if (kFullBuild) sharedDatabase().reset();
  }

 protected:
  // removeAll leaves next_ as it is: after handles 1 and 2, the next object's first Anounce
  // answers 3 and the one after it 1.
  void finalRelease() override {
    // The reduced build takes every handle with its last object; the full
    // build keeps them for later objects of the process and ends the
    // process-wide ODBC connection.
    if (kFullBuild) closeOdbcGlobalConnection();
    else handles().removeAll();
  }

 private:
  static const MemberTable& table();
};

}  // namespace

// On a failed status raises its message with the build's class name as the source; on success it
// does nothing, and the callers set their result after it either way.
void raiseOnFailure(Call& c, const Status& status) {
  if (!status) c.raise(status.message(), kFullBuild ? "dalvex" : "KavNXDBSERVER");
}

namespace {

void addNavigation(MemberTable& m) {
  // The reading members cannot release the server: they ask the user nothing.
  m.method("GetRecordCount", I4, {I4, Bool}, onHandle(int32_t{0}, [](TableHandle& h, Call& c) {
             c.setResult(h.recordCount(c.boolean(1)));
           })).cannotRelease();
  m.method("MoveFirst", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.moveFirst()); }))
      .cannotRelease();
  m.method("MoveLast", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.moveLast()); }))
      .cannotRelease();
  m.method("MoveNext", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) {
             // In the full build a handle that cannot move shows a message box and answers False
             // without moving; the reduced build moves at once.
             if (kFullBuild && !h.canMove()) {
               ui::MessageRequest box;
               box.text = "hier sollte ich nicht hinkommen";
               box.title = "dalvex";
               ui::hostUi().messageBox(box);
               c.setResult(false);
               return;
             }
             c.setResult(h.moveNext());
           }));
  // The full build's may show a message box.
  if (!kFullBuild) m.cannotRelease();
  m.method("MovePrev", Bool, {I4},
           onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.movePrevious()); })).cannotRelease();
  m.method("MoveTo", Bool, {I4, I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.moveTo(c.i4(1))); }))
      .cannotRelease();
  // code starts at -1, the value answered if fieldTypeCode does not set it, as without a handle.
  m.method("GetFieldInfo", I2, {I4, Str}, onHandle(int16_t{-1}, [](TableHandle& h, Call& c) {
             int16_t code = -1;
             Status status = h.fieldTypeCode(c.str(1), &code);
             raiseOnFailure(c, status);
             c.setResult(code);
           })).cannotRelease();
  // Takes a handle number, but neither looks it up nor uses it.
  m.method("GetLastError", I4, {I4}, [](automation::Dispatch&, Call& c) {
    ui::MessageRequest box;
    box.text = "dvxGetLastError noch nicht implementiert";
    box.title = "Nachricht";
    ui::hostUi().messageBox(box);
    c.setResult(int32_t{0});
  });
}

void addGetters(MemberTable& m) {
  m.method("GetFieldShort", I2, {I4, Str},
           onHandle(int16_t{0}, [](TableHandle& h, Call& c) { c.setResult(h.fieldShort(c.str(1))); }))
      .cannotRelease();
  // GetFieldInt and GetFieldLong both read fieldLong, so they answer alike.
  m.method("GetFieldInt", I4, {I4, Str},
           onHandle(int32_t{0}, [](TableHandle& h, Call& c) { c.setResult(h.fieldLong(c.str(1))); }))
      .cannotRelease();
  m.method("GetFieldLong", I4, {I4, Str},
           onHandle(int32_t{0}, [](TableHandle& h, Call& c) { c.setResult(h.fieldLong(c.str(1))); }))
      .cannotRelease();
  m.method("GetFieldFloat", R4, {I4, Str},
           onHandle(0.0f, [](TableHandle& h, Call& c) { c.setResult(h.fieldFloat(c.str(1))); }))
      .cannotRelease();
  m.method("GetFieldDouble", R8, {I4, Str},
           onHandle(0.0, [](TableHandle& h, Call& c) { c.setResult(h.fieldDouble(c.str(1))); }))
      .cannotRelease();
  // Writes the text straight into the call's text result; without a handle it answers the empty
  // text.
  m.method("GetFieldChar", Str, {I4, Str, Bool},
           onHandle("", [](TableHandle& h, Call& c) { h.fieldText(c.str(1), c.boolean(2), &c.textResult()); }))
      .cannotRelease();
  // Only the full build has GetFieldBool: True for any nonzero fieldLong reading, False for 0.
  if (kFullBuild)
    m.method("GetFieldBool", Bool, {I4, Str},
             onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.fieldLong(c.str(1)) != 0); }))
        .cannotRelease();
}

void addSetters(MemberTable& m) {
  // Without a handle CleanRecord and SetRecord answer True, unlike the setters, which answer
  // False.
  m.method("CleanRecord", Bool, {I4}, onHandle(true, [](TableHandle& h, Call& c) { c.setResult(h.cleanRecord()); }));
  m.method("SetRecord", Bool, {I4}, onHandle(true, [](TableHandle& h, Call& c) { c.setResult(h.setRecord()); }));
  m.method("SetFieldShort", Bool, {I4, Str, I2}, onHandle(false, [](TableHandle& h, Call& c) {
             c.setResult(h.setField(c.str(1), SetterValue::ofInteger(c.i2(2))));
           }));
  // One handler serves both SetFieldInt and SetFieldLong, which take the same 32-bit argument.
  auto setLong = onHandle(false, [](TableHandle& h, Call& c) {
    c.setResult(h.setField(c.str(1), SetterValue::ofInteger(c.i4(2))));
  });
  m.method("SetFieldInt", Bool, {I4, Str, I4}, setLong);
  m.method("SetFieldLong", Bool, {I4, Str, I4}, setLong);
  m.method("SetFieldFloat", Bool, {I4, Str, R4}, onHandle(false, [](TableHandle& h, Call& c) {
             c.setResult(h.setField(c.str(1), SetterValue::ofReal(c.r4(2))));
           }));
  m.method("SetFieldDouble", Bool, {I4, Str, R8}, onHandle(false, [](TableHandle& h, Call& c) {
             c.setResult(h.setField(c.str(1), SetterValue::ofReal(c.r8(2))));
           }));
  m.method("SetFieldChar", Bool, {I4, Str, Str}, onHandle(false, [](TableHandle& h, Call& c) {
             c.setResult(h.setField(c.str(1), SetterValue::ofText(c.str(2))));
           }));
  // SetFieldBool, full build only, writes True as the integer 1 and False as 0.
  if (kFullBuild)
    m.method("SetFieldBool", Bool, {I4, Str, Bool}, onHandle(false, [](TableHandle& h, Call& c) {
               c.setResult(h.setField(c.str(1), SetterValue::ofInteger(c.boolean(2) ? 1 : 0)));
             }));
}

void addWriting(MemberTable& m) {
  m.method("AddNew", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.addNew()); }));
  m.method("Edit", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.edit()); }));
  m.method("CancelUpdate", Bool, {I4},
           onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.cancelUpdate()); }));
  m.method("Update", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) {
             // written starts False and is the answer unless update sets it.
             bool written = false;
             raiseOnFailure(c, h.update(&written));
             c.setResult(written);
           }));
  m.method("Delete", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) {
             bool result = false;
             raiseOnFailure(c, h.deleteRecord(&result));
             c.setResult(result);
           }));
}

void addOpening(MemberTable& m) {
  // Close answers True with a handle and without one.
  m.method("Close", Bool, {I4}, onHandle(true, [](TableHandle& h, Call& c) {
             h.closeSource();
             c.setResult(true);
           }));
  // Not wrapped in onHandle: remove itself answers False for a number not in use, and takes the
  // handle out of the table shared by every object of the process.
  m.method("DeleteHandle", Bool, {I4}, [](automation::Dispatch&, Call& c) { c.setResult(handles().remove(c.i4(0))); });
  if (kFullBuild) {
    // The full build's Open always takes the source as a table name.
    m.method("Open", Bool, {I4, Str, Str, Str}, onHandle(false, [](TableHandle& h, Call& c) {
               bool opened = false;
               raiseOnFailure(c, h.open(c.str(1), c.str(2), c.str(3), false, AccessMode::Reused, &opened));
               c.setResult(opened);
             }));
    m.method("Open2", Bool, {I4, Str, Str, Str, Bool}, onHandle(false, [](TableHandle& h, Call& c) {
               bool opened = false;
               raiseOnFailure(c, h.open(c.str(1), c.str(2), c.str(3), c.boolean(4), AccessMode::Shared, &opened));
               c.setResult(opened);
             }));
  } else {
    // A source that cannot be opened gives FALSE.
    m.method("Open", Bool, {I4, Str, Str, Str, I2}, onHandle(false, [](TableHandle& h, Call& c) {
               bool opened = false;
               raiseOnFailure(c, h.open(c.str(1), c.str(2), c.str(3), c.i2(4) != 0, AccessMode::Fresh, &opened));
               c.setResult(opened);
             }));
  }
}

void addDescriptors(MemberTable& m) {
  // The record's address, full width, as an address value: it is meaningful
  // only inside this process and stays valid until the handle reopens or goes.
  m.method("GetTupel", VarType::Any, {I4, I2}, onHandle(int32_t{0}, [](TableHandle& h, Call& c) {
             // A nullptr record answers the I4 0 instead of an address.
             const TupelRecord* record = h.tupel(c.i2(1));
             if (record) c.setResult(Variant::address(reinterpret_cast<uintptr_t>(record->bytes.data())));
             else c.setResult(int32_t{0});
           }));
  m.method("GetTupelCount", I2, {I4},
           onHandle(int16_t{0}, [](TableHandle& h, Call& c) { c.setResult(h.descriptorCount()); }));
}

void addIndexes(MemberTable& m) {
  m.method("CreateIndex", Bool, {I4, Str, Str},
           onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.createIndex(c.str(1), c.str(2))); }));
  m.method("GetIndexCount", I4, {I4},
           onHandle(int32_t{0}, [](TableHandle& h, Call& c) { c.setResult(h.indexCount()); }));
  m.method("GetIndexName", Str, {I4, I4}, onHandle("", [](TableHandle& h, Call& c) {
             // A negative index is raised as an error before indexName is asked; 0 and above go to
             // indexName as given.
             if (c.i4(1) < 0) {
               c.raise("Invalid argument.", kFullBuild ? "dalvex" : "KavNXDBSERVER");
               return;
             }
             c.setResult(h.indexName(c.i4(1)));
           }));
  m.method("OpenIndex", Bool, {I4, Str},
           onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.openIndex(c.str(1))); }));
  m.method("CloseIndex", Bool, {I4, Str},
           onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.closeIndex()); }));
  m.method("Seek", Bool, {I4, Str}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.seek(c.str(1))); }));
}

const MemberTable& TableServer::table() {
  // Built once, on first use, by a function-local static whose initialization C++ makes
  // thread-safe; the order of method() calls, here and in each add function, is the dispatch
  // order, so moving a call shifts the members after it.
  static const MemberTable t = [] {
    MemberTable m;
    // Anounce takes no handle: it creates one and answers its number.
    m.method("Anounce", I4, {}, [](automation::Dispatch&, Call& c) {
      try {
        c.setResult(handles().add());
      } catch (const std::bad_alloc&) {
        c.raise("Out of memory.");
      }
    });
    addNavigation(m);
    addGetters(m);
    addSetters(m);
    addWriting(m);
    addOpening(m);
    addDescriptors(m);
    addIndexes(m);
    // The full build's extra members come after all the others, so they take the last dispatch
    // positions.
    if (kFullBuild) addFullBuildMembers(m);
    return m;
  }();
  return t;
}

// One class per build, chosen by kFullBuild: its class identifier, its name, which is also the
// source of raised errors, and a factory that makes a TableServer.
automation::ServerModule g_module({kFullBuild
                                       ? automation::ClassInfo{"{49BFC7C7-B824-11D1-9085-00A0C9296584}", "dalvex",
                                                               [] { return automation::Ref<automation::AutoObject>(new TableServer); }}
                                       : automation::ClassInfo{"{D5EA40C9-6F14-11D2-9D66-00A0C9296582}", "KavNXDBSERVER",
                                                               [] { return automation::Ref<automation::AutoObject>(new TableServer); }}});

}  // namespace
}  // namespace kav::tableserver

// Exports the module's entry points; only a build with KAV_TABLESERVER_FULL defined also exports
// unregistering.
KAV_AUTOMATION_SERVER_EXPORTS(kav::tableserver::g_module)
#if defined(KAV_TABLESERVER_FULL)
KAV_AUTOMATION_UNREGISTER_EXPORT(kav::tableserver::g_module)
#endif
