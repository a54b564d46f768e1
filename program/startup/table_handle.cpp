#include "program/startup/table_handle.h"

namespace kav::program {

using automation::MemberName;
using automation::Variant;

namespace {

// The server's members, their ids looked up once: every read of the
// program's data goes through them (on the program's one thread).
const MemberName kDeleteHandle("DeleteHandle"), kOpen("Open"), kMoveFirst("MoveFirst"), kMoveNext("MoveNext"),
    kMoveTo("MoveTo"), kGetRecordCount("GetRecordCount"), kClose("Close"), kGetFieldChar("GetFieldChar"),
    kGetFieldInt("GetFieldInt"), kGetFieldLong("GetFieldLong"), kGetFieldDouble("GetFieldDouble"),
    kGetFieldInfo("GetFieldInfo"), kEdit("Edit"), kAddNew("AddNew"), kUpdate("Update"), kSetFieldChar("SetFieldChar"),
    kSetFieldInt("SetFieldInt"), kSetFieldDouble("SetFieldDouble");

}  // namespace

TableHandle::TableHandle(const automation::AutoRef& server) : server_(server) {
  if (server_.isNothing()) return;
  automation::CallResult r = server_.tryCall("Anounce");
  if (r.ok()) number_ = r.value.toInt();
}

TableHandle::~TableHandle() {
  if (number_ == 0) return;
  close();
  call(kDeleteHandle, {number_});  // the handle goes first, as in every call
}

Variant TableHandle::call(const MemberName& member, automation::Args args) {
  if (server_.isNothing() || number_ == 0) return Variant();
  automation::CallResult r = server_.tryCall(member, args);
  return r.ok() ? std::move(r.value) : Variant();
}

bool TableHandle::open(const std::string& database, const std::string& source, bool isSql) {
  return flag(kOpen, {number_, database, source, "MDB", static_cast<int16_t>(isSql ? -1 : 0)});
}
bool TableHandle::moveFirst() { return flag(kMoveFirst, {number_}); }
bool TableHandle::moveNext() { return flag(kMoveNext, {number_}); }
bool TableHandle::moveTo(int32_t recordNumber) { return flag(kMoveTo, {number_, recordNumber}); }
int32_t TableHandle::recordCount(bool fast) { return call(kGetRecordCount, {number_, fast}).toInt(); }
void TableHandle::close() { call(kClose, {number_}); }

std::string TableHandle::text(const std::string& field, bool trim) { return call(kGetFieldChar, {number_, field, trim}).toString(); }
int32_t TableHandle::integer(const std::string& field) { return call(kGetFieldInt, {number_, field}).toInt(); }
int32_t TableHandle::longValue(const std::string& field) { return call(kGetFieldLong, {number_, field}).toInt(); }
double TableHandle::real(const std::string& field) { return call(kGetFieldDouble, {number_, field}).toDouble(); }
// A column of any type, flags and dates among them (type code 0 and up); an
// Access column that the result lacks makes the server raise.
int TableHandle::fieldType(const std::string& field) {
  if (server_.isNothing() || number_ == 0) return -1;
  automation::CallResult r = server_.tryCall(kGetFieldInfo, {number_, field});
  return r.ok() ? r.value.toInt() : -1;
}
bool TableHandle::hasField(const std::string& field) { return fieldType(field) >= 0; }
bool TableHandle::hasDecimals(const std::string& field) { return fieldType(field) == 2; }


bool TableHandle::edit() { return flag(kEdit, {number_}); }
bool TableHandle::addNew() { return flag(kAddNew, {number_}); }
bool TableHandle::update() { return flag(kUpdate, {number_}); }
bool TableHandle::setText(const std::string& field, const std::string& value) { return flag(kSetFieldChar, {number_, field, value}); }
bool TableHandle::setInteger(const std::string& field, int32_t value) { return flag(kSetFieldInt, {number_, field, value}); }
bool TableHandle::setReal(const std::string& field, double value) { return flag(kSetFieldDouble, {number_, field, value}); }

}  // namespace kav::program
