// The members only the full build has: ODBC sources and statements, long
// binary fields and compaction.
//
// Addresses cannot travel as 32-bit integers in a 64-bit process. The bytes
// of GetBinaryData come back as an address value of full width, as GetTupel
// hands out its records; SetBinaryData takes its bytes as a text or as an
// address value that this server handed out, read no further than that
// buffer's end.

#include "tableserver/full_members.h"

#include "tableserver/table_handle.h"

namespace kav::tableserver {

namespace {

using automation::Call;
using automation::Variant;
using automation::VarType;

constexpr VarType I4 = VarType::I4, Str = VarType::String, Bool = VarType::Bool;

Variant addressOf(const std::string* bytes) {
  if (!bytes) return int32_t{0};
  return Variant::address(reinterpret_cast<uintptr_t>(bytes->c_str()));
}

// The bytes a SetBinaryData argument carries, or nullopt when it carries none
// that can be read safely.
std::optional<std::string_view> bytesOf(const Variant& data) {
  if (data.type() == VarType::String) return std::string_view(data.str());
  if (data.type() != VarType::Address) return std::nullopt;
  const std::string& text = binaryTextResult();
  if (!text.empty() && data.addressValue() == reinterpret_cast<uintptr_t>(text.c_str())) return std::string_view(text);
  std::optional<std::string_view> found;
  handles().forEach([&](TableHandle& h) {
    if (const std::string* copy = h.binaryCopy(); copy && data.addressValue() == reinterpret_cast<uintptr_t>(copy->c_str()))
      found = std::string_view(*copy);
  });
  return found;
}

}  // namespace

void addFullBuildMembers(automation::MemberTable& m) {
  m.method("OpenODBC", Bool, {I4, Str, Str, Str, Bool, Bool, Str, Bool},
           onHandle(false, [](TableHandle& h, Call& c) {
             bool opened = false;
             raiseOnFailure(c, h.openOdbc(c.str(1), c.str(2), c.str(3), c.str(6), c.boolean(7), &opened));
             c.setResult(opened);
           }));
  m.method("GetBinaryData", VarType::Any, {I4, Str},
           onHandle(int32_t{0}, [](TableHandle& h, Call& c) { c.setResult(addressOf(h.binaryData(c.str(1)))); }));
  m.method("GetBinaryLength", I4, {I4, Str},
           onHandle(int32_t{0}, [](TableHandle& h, Call& c) { c.setResult(h.binaryLength(c.str(1))); }));
  m.method("SetBinaryData", Bool, {I4, Str, VarType::Any, I4}, onHandle(false, [](TableHandle& h, Call& c) {
             std::optional<std::string_view> bytes = bytesOf(c.arg(2));
             const int32_t length = c.arg(3).toInt();
             if (!bytes) {
               c.setResult(false);
               return;
             }
             std::string copy(bytes->substr(0, static_cast<size_t>(std::max(length, 0))));
             c.setResult(h.setBinaryData(c.str(1), copy, length));
           }));
  m.method("SetBinaryDataLength", Bool, {I4, Str, I4},
           onHandle(false, [](TableHandle& h, Call& c) { c.setResult(h.setBinaryLength(c.str(1), c.i4(2))); }));
  m.method("CompactDatabase", VarType::Empty, {I4, Str},
           onHandle(Variant(), [](TableHandle&, Call& c) { raiseOnFailure(c, compactDatabase(c.str(1))); }));
  m.method("ExecuteSQL", Bool, {I4, Str, Str, Str, Str}, onHandle(false, [](TableHandle& h, Call& c) {
             bool executed = false;
             raiseOnFailure(c, h.executeSql(c.str(1), c.str(2), c.str(3), c.str(4), &executed));
             c.setResult(executed);
           }));
  m.method("GlobalServer4ODBC", Bool, {Bool}, [](automation::Dispatch&, Call& c) {
    odbcGlobalMode() = c.boolean(0);
    c.setResult(true);
  });
}

}  // namespace kav::tableserver
