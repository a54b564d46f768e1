// The automation object of the table-access server: its class, its member
// table in dispatch order and the library's entry points. Every member but
// Anounce and GetLastError takes a handle number first and answers a fixed
// neutral value when no handle has that number.

#include <new>

#include "automation/server.h"
#include "platform/ui/host_ui.h"
#include "tableserver/handle_table.h"
#include "tableserver/server_build.h"
#include "tableserver/value_conversion.h"

namespace kav::tableserver {
namespace {

using automation::Call;
using automation::MemberTable;
using automation::Variant;
using automation::VarType;

constexpr VarType I2 = VarType::I2, I4 = VarType::I4, R4 = VarType::R4, R8 = VarType::R8, Str = VarType::String,
                  Bool = VarType::Bool;

class TableServer : public automation::AutoObject {
 public:
  TableServer() : AutoObject(table()) {}

 protected:
  void finalRelease() override {
    // The reduced build takes every handle with its last object; the full
    // build keeps them for later objects of the process.
    if (!kFullBuild) handles().removeAll();
  }

 private:
  static const MemberTable& table();
};

// A member on the handle in argument 0: `neutral` when there is no such handle.
template <typename F>
MemberTable::Handler onHandle(Variant neutral, F f) {
  return [neutral, f](automation::Dispatch&, Call& c) {
    TableHandle* h = handles().find(c.i4(0));
    if (!h) {
      c.setResult(neutral);
      return;
    }
    f(*h, c);
  };
}

void raiseOnFailure(Call& c, const Status& status) {
  if (!status) c.raise(status.message(), kFullBuild ? "dalvex" : "KavNXDBSERVER");
}

void addNavigation(MemberTable& m) {
  m.method("GetRecordCount", I4, {I4, Bool}, onHandle(int32_t{0}, [](TableHandle& h, Call& c) {
             c.setResult(h.recordCount(c.boolean(1)));
           }));
  m.method("MoveFirst", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.moveFirst()); }));
  m.method("MoveLast", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.moveLast()); }));
  m.method("MoveNext", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.moveNext()); }));
  m.method("MovePrev", Bool, {I4},
           onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.movePrevious()); }));
  m.method("MoveTo", Bool, {I4, I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.moveTo(c.i4(1))); }));
  m.method("GetFieldInfo", I2, {I4, Str}, onHandle(int16_t{-1}, [](TableHandle& h, Call& c) {
             int16_t code = -1;
             Status status = h.fieldTypeCode(c.str(1), &code);
             raiseOnFailure(c, status);
             c.setResult(code);
           }));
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
           onHandle(int16_t{0}, [](TableHandle& h, Call& c) { c.setResult(h.fieldShort(c.str(1))); }));
  m.method("GetFieldInt", I4, {I4, Str},
           onHandle(int32_t{0}, [](TableHandle& h, Call& c) { c.setResult(h.fieldLong(c.str(1))); }));
  m.method("GetFieldLong", I4, {I4, Str},
           onHandle(int32_t{0}, [](TableHandle& h, Call& c) { c.setResult(h.fieldLong(c.str(1))); }));
  m.method("GetFieldFloat", R4, {I4, Str},
           onHandle(0.0f, [](TableHandle& h, Call& c) { c.setResult(h.fieldFloat(c.str(1))); }));
  m.method("GetFieldDouble", R8, {I4, Str},
           onHandle(0.0, [](TableHandle& h, Call& c) { c.setResult(h.fieldDouble(c.str(1))); }));
  m.method("GetFieldChar", Str, {I4, Str, Bool},
           onHandle("", [](TableHandle& h, Call& c) { c.setResult(h.fieldText(c.str(1), c.boolean(2))); }));
}

void addSetters(MemberTable& m) {
  m.method("CleanRecord", Bool, {I4}, onHandle(true, [](TableHandle& h, Call& c) { c.setResult(h.cleanRecord()); }));
  m.method("SetRecord", Bool, {I4}, onHandle(true, [](TableHandle& h, Call& c) { c.setResult(h.setRecord()); }));
  m.method("SetFieldShort", Bool, {I4, Str, I2}, onHandle(false, [](TableHandle& h, Call& c) {
             c.setResult(h.setField(c.str(1), std::to_string(c.i2(2))));
           }));
  auto setLong = onHandle(false, [](TableHandle& h, Call& c) {
    c.setResult(h.setField(c.str(1), std::to_string(c.i4(2))));
  });
  m.method("SetFieldInt", Bool, {I4, Str, I4}, setLong);
  m.method("SetFieldLong", Bool, {I4, Str, I4}, setLong);
  m.method("SetFieldFloat", Bool, {I4, Str, R4}, onHandle(false, [](TableHandle& h, Call& c) {
             c.setResult(h.setField(c.str(1), formatFixed(c.r4(2), 6)));
           }));
  m.method("SetFieldDouble", Bool, {I4, Str, R8}, onHandle(false, [](TableHandle& h, Call& c) {
             c.setResult(h.setField(c.str(1), formatFixed(c.r8(2), 6)));
           }));
  m.method("SetFieldChar", Bool, {I4, Str, Str},
           onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.setField(c.str(1), c.str(2))); }));
}

void addWriting(MemberTable& m) {
  m.method("AddNew", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.addNew()); }));
  m.method("Edit", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.edit()); }));
  m.method("CancelUpdate", Bool, {I4},
           onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.cancelUpdate()); }));
  m.method("Update", Bool, {I4}, onHandle(false, [](TableHandle& h, Call& c) {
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
  m.method("Close", Bool, {I4}, onHandle(true, [](TableHandle& h, Call& c) {
             h.closeSource();
             c.setResult(true);
           }));
  m.method("DeleteHandle", Bool, {I4}, [](automation::Dispatch&, Call& c) { c.setResult(handles().remove(c.i4(0))); });
  if (kFullBuild) {
    m.method("Open", Bool, {I4, Str, Str, Str}, onHandle(false, [](TableHandle& h, Call& c) {
               c.setResult(h.open(c.str(1), c.str(2), c.str(3), false));
             }));
  } else {
    m.method("Open", Bool, {I4, Str, Str, Str, I2}, onHandle(false, [](TableHandle& h, Call& c) {
               c.setResult(h.open(c.str(1), c.str(2), c.str(3), c.i2(4) != 0));
             }));
  }
}

void addDescriptors(MemberTable& m) {
  // The record's address, full width, as an address value: it is meaningful
  // only inside this process and stays valid until the handle reopens or goes.
  m.method("GetTupel", VarType::Any, {I4, I2}, onHandle(int32_t{0}, [](TableHandle& h, Call& c) {
             const TupelRecord* record = h.tupel(c.i2(1));
             if (record) c.setResult(Variant::address(reinterpret_cast<uintptr_t>(record->bytes.data())));
             else c.setResult(int32_t{0});
           }));
  m.method("GetTupelCount", I2, {I4},
           onHandle(int16_t{0}, [](TableHandle& h, Call& c) { c.setResult(h.descriptorCount()); }));
}

// Indexes belong to xBase sources, which have no back end in this build yet.
void addIndexes(MemberTable& m) {
  m.method("CreateIndex", Bool, {I4, Str, Str}, onHandle(false, [](TableHandle&, Call& c) { c.setResult(false); }));
  m.method("GetIndexCount", I4, {I4}, onHandle(int32_t{0}, [](TableHandle&, Call& c) { c.setResult(int32_t{0}); }));
  m.method("GetIndexName", Str, {I4, I4}, onHandle("", [](TableHandle&, Call& c) { c.setResult(""); }));
  m.method("OpenIndex", Bool, {I4, Str}, onHandle(false, [](TableHandle&, Call& c) { c.setResult(false); }));
  m.method("CloseIndex", Bool, {I4, Str}, onHandle(false, [](TableHandle&, Call& c) { c.setResult(false); }));
  m.method("Seek", Bool, {I4, Str}, onHandle(false, [](TableHandle&, Call& c) { c.setResult(false); }));
}

const MemberTable& TableServer::table() {
  static const MemberTable t = [] {
    MemberTable m;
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
    return m;
  }();
  return t;
}

automation::ServerModule g_module({kFullBuild
                                       ? automation::ClassInfo{"{49BFC7C7-B824-11D1-9085-00A0C9296584}", "dalvex",
                                                               [] { return automation::Ref<automation::AutoObject>(new TableServer); }}
                                       : automation::ClassInfo{"{D5EA40C9-6F14-11D2-9D66-00A0C9296582}", "KavNXDBSERVER",
                                                               [] { return automation::Ref<automation::AutoObject>(new TableServer); }}});

}  // namespace
}  // namespace kav::tableserver

KAV_AUTOMATION_SERVER_EXPORTS(kav::tableserver::g_module)
