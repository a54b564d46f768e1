#include "program/startup/table_handle.h"

namespace kav::program {

using automation::Variant;

TableHandle::TableHandle(const automation::AutoRef& server) : server_(server) {
  if (!server_.isNothing()) number_ = call("Anounce", {}).toInt();
}

TableHandle::~TableHandle() {
  if (number_ == 0) return;
  close();
  call("DeleteHandle", {});  // the handle goes first, as in every call
}

Variant TableHandle::call(const char* member, std::vector<Variant> args) {
  if (server_.isNothing()) return Variant();
  if (number_ == 0 && std::string(member) != "Anounce") return Variant();
  if (std::string(member) != "Anounce") args.insert(args.begin(), Variant(number_));
  automation::CallResult r = server_.tryCall(member, std::move(args));
  return r.ok() ? r.value : Variant();
}

bool TableHandle::open(const std::string& database, const std::string& source, bool isSql) {
  return flag("Open", {database, source, "MDB", static_cast<int16_t>(isSql ? -1 : 0)});
}
bool TableHandle::moveFirst() { return flag("MoveFirst", {}); }
bool TableHandle::moveNext() { return flag("MoveNext", {}); }
int32_t TableHandle::recordCount(bool fast) { return call("GetRecordCount", {fast}).toInt(); }
void TableHandle::close() { call("Close", {}); }

std::string TableHandle::text(const std::string& field, bool trim) { return call("GetFieldChar", {field, trim}).toString(); }
int32_t TableHandle::integer(const std::string& field) { return call("GetFieldInt", {field}).toInt(); }
int32_t TableHandle::longValue(const std::string& field) { return call("GetFieldLong", {field}).toInt(); }
double TableHandle::real(const std::string& field) { return call("GetFieldDouble", {field}).toDouble(); }
// A column of any type, flags and dates among them (type code 0 and up); an
// Access column that the result lacks makes the server raise.
int TableHandle::fieldType(const std::string& field) {
  if (server_.isNothing() || number_ == 0) return -1;
  automation::CallResult r = server_.tryCall("GetFieldInfo", {number_, field});
  return r.ok() ? r.value.toInt() : -1;
}
bool TableHandle::hasField(const std::string& field) { return fieldType(field) >= 0; }
bool TableHandle::hasDecimals(const std::string& field) { return fieldType(field) == 2; }


bool TableHandle::edit() { return flag("Edit", {}); }
bool TableHandle::addNew() { return flag("AddNew", {}); }
bool TableHandle::update() { return flag("Update", {}); }
bool TableHandle::setText(const std::string& field, const std::string& value) { return flag("SetFieldChar", {field, value}); }
bool TableHandle::setInteger(const std::string& field, int32_t value) { return flag("SetFieldInt", {field, value}); }
bool TableHandle::setReal(const std::string& field, double value) { return flag("SetFieldDouble", {field, value}); }

}  // namespace kav::program
