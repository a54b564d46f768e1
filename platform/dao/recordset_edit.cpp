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
  if (Status written = writeCurrent(sql, values, conflict); !written) return written;
  // A new number in the column that is the rowid moves the record there.
  for (const auto& [index, value] : pending_)
    if ((*fields_)[index].rowidKey && value.kind == Value::Kind::Int64) rowids_[position_] = value.integer;
  cancelUpdate();
  reloadRecord(position_);
  return Status::ok();
}

Status Recordset::writeCurrent(const std::string& sql, const std::vector<Value>& values, WriteConflict* conflict) {
  // Under the write lock: the record must still hold what was read.
  WriteTransaction transaction(db_.handle());
  int rc = transaction.begin();
  if (isBusy(rc)) return refused(conflict, WriteConflict::Locked);
  if (rc != SQLITE_OK) return Status::error(db_.lastError());
  if (Status held = stillAsRead(conflict); !held) return held;

  Status status = runStatement(db_.handle(), sql, values, rowids_[position_], nullptr, &rc);
  if (isBusy(rc)) return refused(conflict, WriteConflict::Locked);
  if (!status) return status;
  // A trigger may pass over the statement without a word: nothing is
  // committed, the record stays as it was.
  if (sqlite3_changes(db_.handle()) != 1) return Status::error(kPassedOver);
  // The commit answers what the disk did: a change that did not reach the
  // file (a full disk) is rolled back and refused.
  rc = transaction.commit();
  if (isBusy(rc)) return refused(conflict, WriteConflict::Locked);
  if (rc != SQLITE_OK) return Status::error(db_.lastError());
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

Status Recordset::stillAsRead(WriteConflict* conflict) {
  Held held = Held::Same;
  if (Status read = reloadRecord(position_, &held); !read) return read;
  switch (held) {
    case Held::Same: return Status::ok();
    case Held::Changed: return refused(conflict, WriteConflict::Changed);
    // Another record in the place of the one read: that one is gone.
    default: return refused(conflict, WriteConflict::Deleted);
  }
}

Status Recordset::reloadRecord(int record, Held* held) {
  // The columns the result does not show first, then the fields.
  std::string sql = "SELECT ";
  const size_t unshown = unshown_ ? unshown_->size() : 0;
  for (size_t i = 0; i < unshown; ++i) sql += (i > 0 ? ", " : "") + quoteIdentifier((*unshown_)[i]);
  std::vector<int> indexes;
  for (size_t i = 0; i < fields_->size(); ++i) {
    if ((*fields_)[i].column.empty()) continue;
    if (unshown > 0 || !indexes.empty()) sql += ", ";
    sql += quoteIdentifier((*fields_)[i].column);
    indexes.push_back(static_cast<int>(i));
  }
  if (held) *held = Held::Same;
  if (indexes.empty() && unshown == 0) return Status::ok();
  sql += " FROM " + quoteIdentifier(table_) + " WHERE _rowid_ = ?";
  sqlite3* h = db_.handle();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(h, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return Status::error(sqlite3_errmsg(h));
  sqlite3_bind_int64(stmt, 1, rowids_[record]);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    // Every column by its stored value: a field's conversion may read two
    // values alike (a BIT 1 and 2, a FLOAT and its single-precision
    // neighbour). The cells that hold their value as stored are compared
    // with it; the rest, and the columns the result does not show, by the
    // digest read with the record.
    FieldColumns columns(fields_->size(), -1);
    for (size_t k = 0; k < indexes.size(); ++k) columns[indexes[k]] = static_cast<int>(unshown + k);
    const size_t first = record * fields_->size();
    const int unshownTo = static_cast<int>(unshown);
    const bool same = storedCellsHeld(stmt, columns, cells_.data() + first) &&
                      digestOf(record) == digestUnstored(stmt, 0, unshownTo, columns, cells_.data() + first);
    std::string scratch;
    std::vector<Value> fresh(fields_->size());
    for (size_t k = 0; k < indexes.size(); ++k) {
      const int field = indexes[k];
      fresh[field] = Value::of(readColumn(stmt, static_cast<int>(unshown + k), (*fields_)[field].type, &scratch));
    }
    // Held where it is the record read (as read, or changed), or where
    // this recordset wrote it itself.
    if (held) *held = same ? Held::Same : sameKey(record, fresh) ? Held::Changed : Held::Replaced;
    if (!held || *held != Held::Replaced) {
      for (size_t k = 0; k < indexes.size(); ++k) {
        const int field = indexes[k];
        cells_[first + field] =
            readCellOutOfLine(sqlite3_column_value(stmt, static_cast<int>(unshown + k)), (*fields_)[field].type, &scratch);
      }
      setDigest(record, digestUnstored(stmt, 0, unshownTo, columns, cells_.data() + first));
    }
  } else if (held) {
    *held = Held::Gone;
  }
  const std::string message = sqlite3_errmsg(h);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Status::error(message);
  return Status::ok();
}

bool Recordset::sameKey(int record, const std::vector<Value>& fresh) {
  // The rowid that is the table's INTEGER PRIMARY KEY is the record's key.
  if (rowidIsKey_) return true;
  // Else a key of the table (its primary key, a unique constraint or
  // index over columns, for every record) that the result shows whole,
  // none of it NULL, each as read. Asked only here, where another user's
  // change meets this one.
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_.handle(),
                         "SELECT il.name, ii.name FROM pragma_index_list(?1) AS il, pragma_index_info(il.name) AS ii"
                         " WHERE il.\"unique\" AND NOT il.partial ORDER BY il.seq, ii.seqno",
                         -1, &stmt, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(stmt, 1, table_.c_str(), -1, SQLITE_TRANSIENT);
  std::string key;
  bool same = false, shown = false;
  while (!shown && sqlite3_step(stmt) == SQLITE_ROW) {
    const char* index = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const char* column = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    if (!index) continue;
    if (key != index) {
      shown = !key.empty() && same;
      key = index;
      same = true;
    }
    if (shown || !same) continue;
    int field = -1;
    for (size_t i = 0; column && i < fields_->size() && field < 0; ++i)
      if (sqlite3_stricmp((*fields_)[i].column.c_str(), column) == 0) field = static_cast<int>(i);
    if (field < 0) {
      same = false;  // a column the result does not show, or an expression
      continue;
    }
    const ValueView read = viewOf(cells_[record * fields_->size() + field]);
    same = !read.isNull() && sameValue(read, fresh[field].view());
  }
  sqlite3_finalize(stmt);
  return shown || (!key.empty() && same);
}

Status Recordset::deleteCurrent(WriteConflict* conflict) {
  WriteConflict ignored = WriteConflict::None;
  if (!conflict) conflict = &ignored;
  *conflict = WriteConflict::None;
  if (table_.empty()) return kReadOnly;
  if (!hasCurrent()) return Status::error("No current record.");
  if (rowids_[position_] == kNoRowid) return kReadOnly;
  cancelUpdate();
  if (Status deleted = writeCurrent("DELETE FROM " + quoteIdentifier(table_) + " WHERE _rowid_ = ?", {}, conflict);
      !deleted)
    return deleted;
  rowids_.erase(rowids_.begin() + position_);
  if (static_cast<size_t>(position_) < digests_.size()) digests_.erase(digests_.begin() + position_);
  auto first = cells_.begin() + static_cast<ptrdiff_t>(position_ * fields_->size());
  cells_.erase(first, first + static_cast<ptrdiff_t>(fields_->size()));
  currentDeleted_ = true;
  return Status::ok();
}

}  // namespace kav::dao
