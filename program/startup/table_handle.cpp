/*
 * Wraps one numbered handle of the table-access server. Every member call passes the handle's
 * number first and turns a failed call into an Empty Variant, which callers convert to false, 0 or
 * "". Field reads keep one argument array per field name, so repeated reads in a record loop build
 * nothing new. A small table keyed by where the name's characters lie finds that array quickly.
 * All reads share result_, which each read overwrites.
 */
#include "program/startup/table_handle.h"

#include "platform/base/textcase.h"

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

// Without a server, or when Anounce fails, number_ stays 0 and every call below returns its
// neutral value without reaching the server.
TableHandle::TableHandle(const automation::AutoRef& server) : server_(server) {
  if (server_.isNothing()) return;
  automation::CallResult r = server_.tryCall("Anounce");
  if (r.ok()) number_ = r.value.toInt();
  // move() passes this Variant by pointer, so it must hold the number for as long as the handle
  // lives.
  numberArg_ = number_;
}

TableHandle::~TableHandle() {
  // A handle the server never gave is neither closed nor deleted.
  if (number_ == 0) return;
  close();
  call(kDeleteHandle, {number_});  // the handle goes first, as in every call
}

Variant TableHandle::call(const MemberName& member, automation::Args args) {
  if (server_.isNothing() || number_ == 0) return Variant();
  automation::CallResult r = server_.tryCall(member, args);
  // Only a successful call's value is passed on; flag() and recordCount() read false and 0 from
  // the Empty Variant otherwise.
  return r.ok() ? std::move(r.value) : Variant();
}

bool TableHandle::move(const MemberName& member) {
  if (server_.isNothing() || number_ == 0) return false;
  // True only when invoke succeeded and the server answered true, so a MoveNext past the last
  // record ends a reading loop.
  return automation::succeeded(server_.invoke(member, automation::Args(&numberArg_, 1), &result_)) && result_.toBool();
}

TableHandle::FieldArgs& TableHandle::argsOf(std::string_view field) {
  // The table has 128 slots, and a name's home slot is its address mixed with its length, hashed
  // to a value from 0 to 127. From there up to 8 slots are probed, wrapping from 127 to 0.
  constexpr size_t kProbes = 8;
  const auto where = reinterpret_cast<uintptr_t>(field.data()) ^ field.size();
  const size_t home = static_cast<size_t>((where * 0x9E3779B97F4A7C15ull) >> 32) % argsAt_.size();
  size_t free = home;
  for (size_t probe = 0, slot = home; probe < kProbes; ++probe, slot = (slot + 1) % argsAt_.size()) {
    const ArgsAt& at = argsAt_[slot];
    if (at.data == field.data() && at.size == field.size()) {
      // The same place: the same name, unless the caller wrote another there.
      if (sameBytes(fieldArgs_[at.index][1].str(), field)) return fieldArgs_[at.index];
      // The caller's buffer now holds another name: its slot is taken over for this one.
      free = slot;
      break;
    }
    if (!at.data) {
      free = slot;
      break;
    }
  }
  size_t index = 0;
  while (index < fieldArgs_.size() && fieldArgs_[index][1].str() != field) ++index;
  if (index == fieldArgs_.size()) {
    // A new field. Room for the usual tables' fields at once, so that the
    // names the server sees stay where they are.
    if (fieldArgs_.empty()) fieldArgs_.reserve(64);
    // The trim flag starts false; index is the old size, so it names this new entry.
    fieldArgs_.push_back({number_, std::string(field), false});
  }
  argsAt_[free] = {field.data(), field.size(), index};
  return fieldArgs_[index];
}

Variant& TableHandle::read(const MemberName& getter, std::string_view field, size_t count, bool trim) {
  if (server_.isNothing() || number_ == 0) {
    result_ = Variant();
    return result_;
  }
  FieldArgs& args = argsOf(field);
  // Only the text getter takes the trim flag; the numeric getters pass a count of 2, which leaves
  // args[2] out of the call.
  if (count == 3) args[2].assign(trim);
  server_.invoke(getter, automation::Args(args.data(), count), &result_);
  // The reference is result_ itself, which the next read overwrites, so callers convert it at
  // once.
  return result_;
}

bool TableHandle::open(const std::string& database, const std::string& source, bool isSql) {
  // The SQL flag goes to the server as a 16-bit -1 or 0.
  return flag(kOpen, {number_, database, source, "MDB", static_cast<int16_t>(isSql ? -1 : 0)});
}
bool TableHandle::moveFirst() { return move(kMoveFirst); }
bool TableHandle::moveNext() { return move(kMoveNext); }
bool TableHandle::moveTo(int32_t recordNumber) { return flag(kMoveTo, {number_, recordNumber}); }
int32_t TableHandle::recordCount(bool fast) { return call(kGetRecordCount, {number_, fast}).toInt(); }
void TableHandle::close() { call(kClose, {number_}); }

std::string TableHandle::text(std::string_view field, bool trim) {
  // Moving out of result_ spares a copy of the text; the next read assigns result_ again.
  return std::move(read(kGetFieldChar, field, 3, trim)).toString();
}
int32_t TableHandle::integer(std::string_view field) { return read(kGetFieldInt, field, 2).toInt(); }
int32_t TableHandle::longValue(std::string_view field) { return read(kGetFieldLong, field, 2).toInt(); }
double TableHandle::real(std::string_view field) { return read(kGetFieldDouble, field, 2).toDouble(); }
// A column of any type, flags and dates among them (type code 0 and up); an
// Access column that the result lacks makes the server raise.
int TableHandle::fieldType(std::string_view field) {
  if (server_.isNothing() || number_ == 0) return -1;
  const Variant& type = read(kGetFieldInfo, field, 2);
  // An Empty answer counts as no column, like a missing handle.
  return type.isEmpty() ? -1 : type.toInt();
}
bool TableHandle::hasField(std::string_view field) { return fieldType(field) >= 0; }
bool TableHandle::hasDecimals(std::string_view field) { return fieldType(field) == 2; }


bool TableHandle::edit() { return flag(kEdit, {number_}); }
bool TableHandle::addNew() { return flag(kAddNew, {number_}); }
bool TableHandle::update() { return flag(kUpdate, {number_}); }
// The setters build their arguments on each call; the kept read arguments are not used.
bool TableHandle::setText(const std::string& field, const std::string& value) { return flag(kSetFieldChar, {number_, field, value}); }
bool TableHandle::setInteger(const std::string& field, int32_t value) { return flag(kSetFieldInt, {number_, field, value}); }
bool TableHandle::setReal(const std::string& field, double value) { return flag(kSetFieldDouble, {number_, field, value}); }

}  // namespace kav::program
