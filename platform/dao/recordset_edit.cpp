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
// last parameter; the rowid of an insert in `insertedRowid`.
Status runStatement(sqlite3* db, const std::string& sql, const std::vector<Value>& values, int64_t rowidParameter,
                    int64_t* insertedRowid) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return Status::error(sqlite3_errmsg(db));
  int index = 1;
  for (const Value& v : values) bindValue(stmt, index++, v);
  if (index <= sqlite3_bind_parameter_count(stmt)) sqlite3_bind_int64(stmt, index, rowidParameter);
  int rc = sqlite3_step(stmt);
  std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return Status::error(message);
  if (insertedRowid) *insertedRowid = sqlite3_last_insert_rowid(db);
  return Status::ok();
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

Status Recordset::setField(std::string_view name, std::string_view text, const RegionalSettings& regional) {
  if (mode_ == EditMode::None) return Status::error("Update or CancelUpdate without AddNew or Edit.");
  for (size_t i = 0; i < fields_.size(); ++i) {
    const FieldInfo& f = fields_[i];
    if (f.name != name) continue;
    if (!(f.attributes & kUpdatableField)) return Status::error("Field '" + f.name + "' cannot be updated.");
    Value v;
    Status status = valueFromText(f, text, regional, &v);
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

Status Recordset::update() {
  if (mode_ == EditMode::None) return Status::error("Update or CancelUpdate without AddNew or Edit.");
  std::vector<Value> values;
  std::string sql;
  if (mode_ == EditMode::Edit) {
    if (!hasCurrent()) return Status::error("No current record.");
    if (pending_.empty()) {
      cancelUpdate();
      return Status::ok();
    }
    sql = "UPDATE " + quoteIdentifier(table_) + " SET ";
    for (const auto& [index, value] : pending_) {
      if (!values.empty()) sql += ", ";
      sql += quoteIdentifier(fields_[index].column) + " = ?";
      values.push_back(value);
    }
    sql += " WHERE _rowid_ = ?";
    Status status = runStatement(db_.handle(), sql, values, rowids_[position_], nullptr);
    if (!status) return status;
    cancelUpdate();
    return reloadRecord(position_);
  }

  if (pending_.empty()) {
    sql = "INSERT INTO " + quoteIdentifier(table_) + " DEFAULT VALUES";
  } else {
    std::string names, marks;
    for (const auto& [index, value] : pending_) {
      if (!values.empty()) {
        names += ", ";
        marks += ", ";
      }
      names += quoteIdentifier(fields_[index].column);
      marks += "?";
      values.push_back(value);
    }
    sql = "INSERT INTO " + quoteIdentifier(table_) + " (" + names + ") VALUES (" + marks + ")";
  }
  int64_t rowid = 0;
  Status status = runStatement(db_.handle(), sql, values, -1, &rowid);
  if (!status) return status;
  cancelUpdate();
  // A new record joins the end of the records; the position stays.
  rowids_.push_back(rowid);
  cells_.resize(cells_.size() + fields_.size());
  return reloadRecord(recordCount() - 1);
}

Status Recordset::reloadRecord(int record) {
  std::string sql = "SELECT ";
  std::vector<int> indexes;
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].column.empty()) continue;
    if (!indexes.empty()) sql += ", ";
    sql += quoteIdentifier(fields_[i].column);
    indexes.push_back(static_cast<int>(i));
  }
  if (indexes.empty()) return Status::ok();
  sql += " FROM " + quoteIdentifier(table_) + " WHERE _rowid_ = ?";
  sqlite3* h = db_.handle();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(h, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return Status::error(sqlite3_errmsg(h));
  sqlite3_bind_int64(stmt, 1, rowids_[record]);
  std::string scratch;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const size_t first = record * fields_.size();
    for (size_t k = 0; k < indexes.size(); ++k)
      cells_[first + indexes[k]] = store(readColumn(stmt, static_cast<int>(k), fields_[indexes[k]].type, &scratch));
  }
  sqlite3_finalize(stmt);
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
  rowids_.erase(rowids_.begin() + position_);
  auto first = cells_.begin() + static_cast<ptrdiff_t>(position_ * fields_.size());
  cells_.erase(first, first + static_cast<ptrdiff_t>(fields_.size()));
  currentDeleted_ = true;
  return Status::ok();
}

}  // namespace kav::dao
