// Writing records: Edit/AddNew/Update/Delete by rowid.

#include <sqlite3.h>

#include "platform/base/regional.h"
#include "platform/dao/database.h"
#include "platform/dao/field_value.h"
#include "platform/dao/jet_sql.h"
#include "platform/dao/recordset.h"

namespace kav::dao {

namespace {

const Status kReadOnly = Status::error("Database or object is read-only.");

// Runs one statement with `values` bound in order and `rowidParameter` for a
// last parameter; the rowid of an insert in `insertedRowid`, SQLite's result
// code in `resultCode`.
Status runStatement(sqlite3* db, const std::string& sql, const std::vector<Value>& values, int64_t rowidParameter,
                    int64_t* insertedRowid, int* resultCode = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  if (resultCode) *resultCode = rc;
  if (rc != SQLITE_OK) return Status::error(sqlite3_errmsg(db));
  int index = 1;
  for (const Value& v : values) bindValue(stmt, index++, v);
  if (index <= sqlite3_bind_parameter_count(stmt)) sqlite3_bind_int64(stmt, index, rowidParameter);
  rc = sqlite3_step(stmt);
  if (resultCode) *resultCode = rc;
  std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return Status::error(message);
  if (insertedRowid) *insertedRowid = sqlite3_last_insert_rowid(db);
  return Status::ok();
}

// Another connection holds the lock we need (after the busy wait).
bool isBusy(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

// A write transaction of its own, taken at once, unless the connection is
// inside one already; rolled back unless committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(sqlite3* db) : db_(db) {}
  ~WriteTransaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  int begin() {
    if (!sqlite3_get_autocommit(db_)) return SQLITE_OK;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    open_ = rc == SQLITE_OK;
    return rc;
  }
  int commit() {
    if (!open_) return SQLITE_OK;
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) open_ = false;
    return rc;
  }

 private:
  sqlite3* db_;
  bool open_ = false;
};

Status refused(WriteConflict* conflict, WriteConflict why) {
  *conflict = why;
  switch (why) {
    case WriteConflict::Changed: return Status::error("The record was changed by another user since it was read.");
    case WriteConflict::Deleted: return Status::error("The record was deleted by another user.");
    default: return Status::error("The database is locked by another user.");
  }
}

bool sameValue(const ValueView& a, const ValueView& b) {
  return a.kind == b.kind && a.integer == b.integer && a.real == b.real && a.text == b.text;
}

}  // namespace

Status Recordset::edit() {
  if (table_.empty()) return kReadOnly;
  if (!hasCurrent()) return Status::error("No current record.");
  if (rowids_[position_] == kNoRowid) return kReadOnly;
  mode_ = EditMode::Edit;
  pending_.clear();
  return Status::ok();
}

Status Recordset::addNew() {
  if (table_.empty()) return kReadOnly;
  mode_ = EditMode::AddNew;
  pending_.clear();
  return Status::ok();
}

Status Recordset::setField(std::string_view name, std::string_view text, const RegionalSettings& regional,
                           bool typed) {
  if (mode_ == EditMode::None) return Status::error("Update or CancelUpdate without AddNew or Edit.");
  for (size_t i = 0; i < fields_->size(); ++i) {
    const FieldInfo& f = (*fields_)[i];
    if (f.name != name) continue;
    if (!(f.attributes & kUpdatableField)) return Status::error("Field '" + f.name + "' cannot be updated.");
    Value v;
    FieldInfo asWritten = f;
    asWritten.numericStorage = f.numericStorage && typed;
    Status status = valueFromText(asWritten, text, regional, &v);
    if (!status) return status;
    pending_[static_cast<int>(i)] = std::move(v);
    return Status::ok();
  }
  return Status::error("Item not found in this collection.");
}

void Recordset::cancelUpdate() {
  mode_ = EditMode::None;
  pending_.clear();
}

Status Recordset::update(WriteConflict* conflict) {
  WriteConflict ignored = WriteConflict::None;
  if (!conflict) conflict = &ignored;
  *conflict = WriteConflict::None;
  if (mode_ == EditMode::None) return Status::error("Update or CancelUpdate without AddNew or Edit.");
  return mode_ == EditMode::Edit ? updateCurrent(conflict) : insertNew(conflict);
}

Status Recordset::updateCurrent(WriteConflict* conflict) {
  if (!hasCurrent()) return Status::error("No current record.");
  if (pending_.empty()) {
    cancelUpdate();
    return Status::ok();
  }
  std::vector<Value> values;
  std::string sql = "UPDATE " + quoteIdentifier(table_) + " SET ";
  for (const auto& [index, value] : pending_) {
    if (!values.empty()) sql += ", ";
    sql += quoteIdentifier((*fields_)[index].column) + " = ?";
    values.push_back(value);
  }
  sql += " WHERE _rowid_ = ?";

  // Under the write lock: the record must still hold what was read.
  WriteTransaction transaction(db_.handle());
  int rc = transaction.begin();
  if (isBusy(rc)) return refused(conflict, WriteConflict::Locked);
  if (rc != SQLITE_OK) return Status::error(db_.lastError());
  bool changed = false, found = false;
  if (Status read = reloadRecord(position_, &changed, &found); !read) return read;
  if (!found) return refused(conflict, WriteConflict::Deleted);
  if (changed) return refused(conflict, WriteConflict::Changed);

  Status status = runStatement(db_.handle(), sql, values, rowids_[position_], nullptr, &rc);
  if (isBusy(rc)) return refused(conflict, WriteConflict::Locked);
  if (!status) return status;
  // A trigger may pass over the change without a word: nothing is committed.
  if (sqlite3_changes(db_.handle()) != 1) return Status::error(kPassedOver);
  // The commit answers what the disk did: a change that did not reach the
  // file (a full disk) is rolled back and refused.
  rc = transaction.commit();
  if (isBusy(rc)) return refused(conflict, WriteConflict::Locked);
  if (rc != SQLITE_OK) return Status::error(db_.lastError());
  // A new number in the column that is the rowid moves the record there.
  for (const auto& [index, value] : pending_)
    if ((*fields_)[index].rowidKey && value.kind == Value::Kind::Int64) rowids_[position_] = value.integer;
  cancelUpdate();
  reloadRecord(position_);
  return Status::ok();
}

Status Recordset::insertNew(WriteConflict* conflict) {
  std::vector<Value> values;
  std::string sql;
  if (pending_.empty()) {
    sql = "INSERT INTO " + quoteIdentifier(table_) + " DEFAULT VALUES";
  } else {
    std::string names, marks;
    for (const auto& [index, value] : pending_) {
      if (!values.empty()) {
        names += ", ";
        marks += ", ";
      }
      names += quoteIdentifier((*fields_)[index].column);
      marks += "?";
      values.push_back(value);
    }
    sql = "INSERT INTO " + quoteIdentifier(table_) + " (" + names + ") VALUES (" + marks + ")";
  }
  int64_t rowid = 0;
  int rc = SQLITE_OK;
  Status status = runStatement(db_.handle(), sql, values, -1, &rowid, &rc);
  if (isBusy(rc)) return refused(conflict, WriteConflict::Locked);
  if (!status) return status;
  // A conflict the table ignores, or a trigger, may pass over the new
  // record without a word: the number then is an earlier record's.
  if (sqlite3_changes(db_.handle()) != 1) return Status::error(kPassedOver);
  cancelUpdate();
  // A new record joins the end of the records; the position stays.
  rowids_.push_back(rowid);
  cells_.resize(cells_.size() + fields_->size());
  reloadRecord(recordCount() - 1);
  return Status::ok();
}

Status Recordset::reloadRecord(int record, bool* changed, bool* found) {
  std::string sql = "SELECT ";
  std::vector<int> indexes;
  for (size_t i = 0; i < fields_->size(); ++i) {
    if ((*fields_)[i].column.empty()) continue;
    if (!indexes.empty()) sql += ", ";
    sql += quoteIdentifier((*fields_)[i].column);
    indexes.push_back(static_cast<int>(i));
  }
  if (found) *found = true;
  if (indexes.empty()) return Status::ok();
  sql += " FROM " + quoteIdentifier(table_) + " WHERE _rowid_ = ?";
  sqlite3* h = db_.handle();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(h, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return Status::error(sqlite3_errmsg(h));
  sqlite3_bind_int64(stmt, 1, rowids_[record]);
  std::string scratch;
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const size_t first = record * fields_->size();
    for (size_t k = 0; k < indexes.size(); ++k) {
      const ValueView fresh = readColumn(stmt, static_cast<int>(k), (*fields_)[indexes[k]].type, &scratch);
      Cell& cell = cells_[first + indexes[k]];
      if (changed && !sameValue(viewOf(cell), fresh)) *changed = true;
      cell = store(fresh);
    }
  }
  const std::string message = sqlite3_errmsg(h);
  sqlite3_finalize(stmt);
  if (found) *found = rc == SQLITE_ROW;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Status::error(message);
  return Status::ok();
}

Status Recordset::deleteCurrent() {
  if (table_.empty()) return kReadOnly;
  if (!hasCurrent()) return Status::error("No current record.");
  if (rowids_[position_] == kNoRowid) return kReadOnly;
  cancelUpdate();
  Status status = runStatement(db_.handle(), "DELETE FROM " + quoteIdentifier(table_) + " WHERE _rowid_ = ?", {},
                               rowids_[position_], nullptr);
  if (!status) return status;
  // A trigger may pass over the deletion: the record stays.
  bool found = false;
  if (sqlite3_changes(db_.handle()) == 0 && reloadRecord(position_, nullptr, &found) && found)
    return Status::error(kPassedOver);
  rowids_.erase(rowids_.begin() + position_);
  auto first = cells_.begin() + static_cast<ptrdiff_t>(position_ * fields_->size());
  cells_.erase(first, first + static_cast<ptrdiff_t>(fields_->size()));
  currentDeleted_ = true;
  return Status::ok();
}

}  // namespace kav::dao
