#include "program/startup/table_handle.h"

namespace kav::program {

using automation::Variant;

TableHandle::TableHandle(const automation::AutoRef& server) : server_(server) {
  if (server_.isNothing()) return;
  automation::CallResult r = server_.tryCall("Anounce");
  if (r.ok()) number_ = r.value.toInt();
}

TableHandle::~TableHandle() {
  if (number_ == 0) return;
  close();
  call("DeleteHandle", {number_});  // the handle goes first, as in every call
}

Variant TableHandle::call(const char* member, automation::Args args) {
  if (server_.isNothing() || number_ == 0) return Variant();
  automation::CallResult r = server_.tryCall(member, args);
  return r.ok() ? std::move(r.value) : Variant();
}

bool TableHandle::open(const std::string& database, const std::string& source, bool isSql) {
  return flag("Open", {number_, database, source, "MDB", static_cast<int16_t>(isSql ? -1 : 0)});
}
bool TableHandle::moveFirst() { return flag("MoveFirst", {number_}); }
bool TableHandle::moveNext() { return flag("MoveNext", {number_}); }
bool TableHandle::moveTo(int32_t recordNumber) { return flag("MoveTo", {number_, recordNumber}); }
int32_t TableHandle::recordCount(bool fast) { return call("GetRecordCount", {number_, fast}).toInt(); }
void TableHandle::close() { call("Close", {number_}); }

std::string TableHandle::text(const std::string& field, bool trim) { return call("GetFieldChar", {number_, field, trim}).toString(); }
int32_t TableHandle::integer(const std::string& field) { return call("GetFieldInt", {number_, field}).toInt(); }
int32_t TableHandle::longValue(const std::string& field) { return call("GetFieldLong", {number_, field}).toInt(); }
double TableHandle::real(const std::string& field) { return call("GetFieldDouble", {number_, field}).toDouble(); }
// A column of any type, flags and dates among them (type code 0 and up); an
// Access column that the result lacks makes the server raise.
int TableHandle::fieldType(const std::string& field) {
  if (server_.isNothing() || number_ == 0) return -1;
  automation::CallResult r = server_.tryCall("GetFieldInfo", {number_, field});
  return r.ok() ? r.value.toInt() : -1;
}
bool TableHandle::hasField(const std::string& field) { return fieldType(field) >= 0; }
bool TableHandle::hasDecimals(const std::string& field) { return fieldType(field) == 2; }


bool TableHandle::edit() { return flag("Edit", {number_}); }
bool TableHandle::addNew() { return flag("AddNew", {number_}); }
bool TableHandle::update() { return flag("Update", {number_}); }
bool TableHandle::setText(const std::string& field, const std::string& value) { return flag("SetFieldChar", {number_, field, value}); }
bool TableHandle::setInteger(const std::string& field, int32_t value) { return flag("SetFieldInt", {number_, field, value}); }
bool TableHandle::setReal(const std::string& field, double value) { return flag("SetFieldDouble", {number_, field, value}); }

}  // namespace kav::program
