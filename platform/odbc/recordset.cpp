/*
 * Opens a statement, or all rows of a named source, on a Connection, and lets the caller move over
 * the rows by 1-based number and read their values. When the result belongs to one table, it also
 * adds, changes and deletes rows. Each open recordset registers itself in the connection's list,
 * and close() takes it out and resets its state. Each change is written to the database at once
 * and mirrored locally: added rows join after the driver's rows, and deleted driver rows go into a
 * sorted list. After a delete the position sits between rows until the next move.
 */
#include "platform/odbc/recordset.h"

#include <algorithm>

#include "platform/base/textcase.h"
#include "platform/odbc/driver_real.h"
#include "platform/odbc/recordset_impl.h"

namespace kav::odbc {

using detail::isPrintedInteger;
using detail::printed;

namespace {

constexpr size_t kLongestValue = 65536;

// The longest prefix of `bytes` that does not end inside a UTF-8 character.
size_t wholeCharacters(const char* bytes, size_t length) {
  // Steps back over at most four trailing continuation bytes (10xxxxxx) and keeps the whole length
  // only if the character begun by the byte before them is complete. Example: a length of 65536
  // ending in E2 82 stops lead at 65535; E2 needs 3 bytes but only 2 remain, so 65534 is returned.
  size_t lead = length;
  while (lead > 0 && length - lead < 4 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead == 0) return length;
  unsigned char c = static_cast<unsigned char>(bytes[lead - 1]);
  size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return length - (lead - 1) >= need ? length : lead - 1;
}

}  // namespace

Recordset::Recordset(Connection& connection) : impl_(std::make_unique<Impl>(connection)) {}
Recordset::~Recordset() { close(); }

Status Recordset::open(std::string_view sql) {
  // Closing first lets one Recordset be reopened with a new statement; registering before prepare
  // means the failure path's close() takes it out of the list again.
  close();
  Impl& d = *impl_;
  if (!d.connection.isOpen()) return d.fail("no data source is connected");
  const std::string text(sql);
  d.link().recordsets.push_back(this);
  d.open = true;
  d.statement = text;
  Status status = d.prepare(text);
  if (status) status = d.execute(d.planWrites(text));
  // The failed prepare's or execute's message and cause are put back after close(), so lastError()
  // and lastCause() report that failure.
  if (!status) {
    std::string message = d.error, cause = d.cause;
    close();
    d.error = message;
    d.cause = cause;
    return status;
  }
  return Status::ok();
}

Status Recordset::openTable(std::string_view name) {
  close();
  Impl& d = *impl_;
  auto found = d.connection.findSource(name);
  if (!found) return d.fail(d.connection.lastError());
  auto quoted = d.quoted(found->name);
  if (!quoted) return d.fail("table \"" + found->name + "\" cannot be named in a statement");
  // The rows of a view are read, never written: which table they come from
  // is the view's own business.
  return open("SELECT * FROM " + *quoted);
}

void Recordset::close() {
  Impl& d = *impl_;
  auto& list = d.link().recordsets;
  // Every entry of this recordset leaves the connection's list; error and cause are not reset, so
  // a failure's text outlives the close.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  d.open = false;
  d.cursor.reset();
  d.statement.clear();
  d.table.clear();
  d.quotedTable.clear();
  d.stored.clear();
  d.columns.clear();
  d.result.clear();
  d.identity = Identity::Key;
  d.keys.clear();
  d.rowid.clear();
  // -1 stands for none, as numberedByDatabase() tests with >= 0.
  d.rowidShownAt = d.rowidColumn = -1;
  d.rowidIsKey = false;
  d.record.clear();
  d.firstRowid = d.loadedRowid = kUnknown;
  d.rowids.clear();
  d.loadedRecord.reset();
  d.recordReadsNull = d.recordColumn = false;
  d.shownReals = 0;
  d.addedRowids.clear();
  d.rowBuffer.clear();
  d.indicators.clear();
  d.pieces.clear();
  d.pieceRead.clear();
  d.driverRows = 0;
  d.fetched = 0;
  d.deleted.clear();
  d.changed.clear();
  d.added.clear();
  d.row = 0;
  d.between = false;
}

bool Recordset::isOpen() const { return impl_->open; }
const std::string& Recordset::lastError() const { return impl_->error; }
const std::string& Recordset::lastCause() const { return impl_->cause; }
const std::vector<Column>& Recordset::columns() const { return impl_->columns; }
const std::string& Recordset::table() const { return impl_->table; }

bool Recordset::canChange() const { return impl_->open && !impl_->table.empty(); }

bool Recordset::writable(int column) const {
  const Impl& d = *impl_;
  // A negative stored index marks a result column that holds no stored column of the table, so
  // that column cannot be written.
  return canChange() && column >= 0 && static_cast<size_t>(column) < d.result.size() &&
         d.result[static_cast<size_t>(column)].stored >= 0;
}

bool Recordset::numberedByDatabase(int column) const {
  const Impl& d = *impl_;
  if (!writable(column)) return false;
  const ResultColumn& c = d.result[static_cast<size_t>(column)];
  return c.numbered || (d.rowidColumn >= 0 && c.stored == d.rowidColumn);
}

std::optional<int> Recordset::columnIndex(std::string_view name) const {
  const auto& columns = impl_->columns;
  // An exact spelling wins over a match that ignores letter case; among duplicate names the lowest
  // index is returned.
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].name == name) return static_cast<int>(c);
  for (size_t c = 0; c < columns.size(); ++c)
    if (equalsIgnoringCase(columns[c].name, name)) return static_cast<int>(c);
  return std::nullopt;
}

bool Recordset::first() { return impl_->fetch(1); }
bool Recordset::last() { return impl_->fetch(rowCount()); }
// After deleteRow() the position stays on the deleted row's number, which now belongs to the
// following row, so next() fetches that same number: deleting row 3 of 5 makes next() land on the
// former row 4.
bool Recordset::next() { return impl_->fetch(impl_->between ? impl_->row : impl_->row + 1); }
bool Recordset::previous() { return impl_->fetch(impl_->row - 1); }
bool Recordset::move(long row) { return impl_->fetch(row); }

bool Recordset::hasRow() const {
  const Impl& d = *impl_;
  // False while between rows after a delete and outside 1..rowCount(); rowCount() is 0 when
  // closed.
  return d.open && !d.between && d.row >= 1 && d.row <= rowCount();
}
bool Recordset::isBeforeFirst() const { return impl_->open && !impl_->between && impl_->row == 0; }
bool Recordset::isAfterLast() const { return impl_->open && impl_->row > rowCount(); }
long Recordset::rowNumber() const { return impl_->row; }
long Recordset::rowCount() const { return impl_->open ? impl_->count() : 0; }

std::optional<std::string> Recordset::value(int column) const {
  const Impl& d = *impl_;
  if (!hasRow() || column < 0 || static_cast<size_t>(column) >= d.result.size()) return std::nullopt;
  const size_t c = static_cast<size_t>(column);
  // A row the recordset holds itself, when ownRow() finds one, is read instead of the driver's
  // buffer.
  const Row* own = d.ownRow(d.row);
  std::optional<std::string> v = own ? (*own)[c] : d.bufferValue(c);
  // A real in its shortest form ("100", not "100.0"; "inf" for an
  // infinity), read as driverReal reads the driver's text; a text in a real
  // column as it is.
  if (v && isRealType(d.result[c].driverType))
    if (const std::optional<double> number = driverReal(*v)) return printed(*number);
  // NULLs, values within kLongestValue and byte columns are returned whole; longer text is cut to
  // at most 65536 bytes without splitting a UTF-8 character.
  if (!v || v->size() <= kLongestValue || d.result[c].bytes) return v;
  v->resize(wholeCharacters(v->data(), kLongestValue));
  return v;
}

Status Recordset::addRow(const Values& values) {
  Impl& d = *impl_;
  if (!canChange()) return d.fail("this result cannot be changed");
  if (values.empty()) return d.fail("a new row needs at least one value");
  std::string names, markers;
  std::vector<Argument> arguments;
  Row added(d.rowWidth());
  // Each value also fills every result column that shows the same stored column, so the local copy
  // of the new row shows it in all of them.
  for (const auto& [c, v] : values) {
    if (!writable(c)) return d.fail("column " + std::to_string(c) + " cannot be written");
    const size_t i = static_cast<size_t>(c);
    names += (names.empty() ? "" : ", ") + d.result[i].quotedName;
    markers += markers.empty() ? "?" : ", ?";
    arguments.push_back(d.written(i, v));
    for (size_t other = 0; other < d.result.size(); ++other)
      if (d.result[other].stored == d.result[i].stored) added[other] = v;
  }
  // One row added, or none: the database may pass over a new row without
  // a word (a conflict it ignores, a trigger). The new row joins the end
  // of the result (the position stays) as it was written, found in the same
  // transaction by the row identifier the database gave it, else by the
  // key it was given.
  Transaction transaction(d.link());
  // Any return before commit() below leaves the transaction uncommitted, and its destructor rolls
  // the insert back, so a refused row does not stay in the table.
  if (!transaction.began()) return d.failFrom(d.link().fail("the change cannot be made in a transaction"));
  long rows = 0;
  if (Status s = d.link().run("INSERT INTO " + d.quotedTable + " (" + names + ") VALUES (" + markers + ")",
                              arguments, &rows);
      !s)
    return d.failFrom(s);
  // Zero rows means the database passed over the row; any other count but one means the row cannot
  // be placed.
  if (rows != 1) return d.refuse(rows == 0 ? kRowPassedOver : kRowNotPlaced);
  Place place;
  // On SQLite the new row's identifier is asked for directly; otherwise the first key whose
  // condition can be built from the written values locates the row.
  if (!d.rowid.empty() && d.link().sqlite)
    if (std::optional<std::vector<int64_t>> last = d.integers("SELECT last_insert_rowid()", {}))
      place.rowid = (*last)[0];
  for (size_t k = 0; place.rowid == kUnknown && k < d.keys.size() && place.key.empty(); ++k)
    if (std::optional<Condition> condition = d.keyCondition(d.keys[k], added)) place.key = std::move(*condition);
  std::vector<Row> found;
  std::vector<int64_t> identifiers;
  // The row is re-read inside the same transaction, so the stored values are shown rather than
  // only the written ones. Only a single match replaces the written row; otherwise the row is kept
  // as written, with whatever identifier was found.
  if (place.rowid != kUnknown || !place.key.empty())
    if (Status s = d.selectRows(d.where(place), 2, &found, &identifiers); !s) return s;
  if (Status s = transaction.commit(); !s) return d.failFrom(s);
  if (found.size() == 1) {
    d.added.push_back(std::move(found[0]));
    d.addedRowids.push_back(identifiers[0]);
  } else {
    d.added.push_back(std::move(added));
    d.addedRowids.push_back(place.rowid);
  }
  d.error.clear();
  return Status::ok();
}

Status Recordset::updateRow(const Values& values, Conflict* conflict) {
  Impl& d = *impl_;
  Conflict ignored = Conflict::None;
  if (!conflict) conflict = &ignored;
  *conflict = Conflict::None;
  if (!hasRow()) return d.fail("there is no current row");
  if (!canChange()) return d.fail("this result cannot be changed");
  if (values.empty()) return Status::ok();
  std::string assignments;
  std::vector<Argument> arguments;
  const Row shown = d.currentRow();
  Row written = shown;
  for (const auto& [c, v] : values) {
    if (!writable(c)) return d.fail("column " + std::to_string(c) + " cannot be written");
    const size_t i = static_cast<size_t>(c);
    assignments += (assignments.empty() ? "" : ", ") + d.result[i].quotedName + " = ?";
    arguments.push_back(d.written(i, v));
    // A column shown twice shows the value written twice.
    for (size_t other = 0; other < d.result.size(); ++other)
      if (d.result[other].stored == d.result[i].stored) written[other] = v;
  }
  Place place;
  if (Status s = d.locate(shown, &place); !s) return s;
  // Where the row is once written: at its identifier (SQLite's "INTEGER"
  // key is its number, so a new value there moves it), else at its key as
  // written.
  Place now;
  // Unless the row identifier is shown as a result column, an update cannot change it, and the row
  // stays at its old identifier. When it is shown, a written integer moves the row: writing "42"
  // there places it at identifier 42. Text that is not an integer leaves the identifier unknown,
  // and a key built from the written values is tried instead.
  if (d.identity != Identity::Shown) {
    now.rowid = place.rowid;
  } else if (const std::optional<std::string>& number = written[static_cast<size_t>(d.rowidShownAt)];
             number && isPrintedInteger(*number)) {
    now.rowid = std::stoll(*number);
  }
  for (size_t k = 0; now.rowid == kUnknown && k < d.keys.size() && now.key.empty(); ++k)
    if (std::optional<Condition> condition = d.keyCondition(d.keys[k], written)) now.key = std::move(*condition);
  const bool placed = now.rowid != kUnknown || !now.key.empty();
  if (Status s = d.writeAt(place, shown, "UPDATE " + d.quotedTable + " SET " + assignments, arguments, conflict,
                           placed ? &now : nullptr, &written);
      !s)
    return s;
  d.error.clear();
  // The local copy takes the written values only once the write has succeeded.
  d.replaceCurrent(std::move(written));
  return Status::ok();
}

Status Recordset::deleteRow(Conflict* conflict) {
  Impl& d = *impl_;
  Conflict ignored = Conflict::None;
  if (!conflict) conflict = &ignored;
  *conflict = Conflict::None;
  if (!hasRow()) return d.fail("there is no current row");
  if (!canChange()) return d.fail("this result cannot be changed");
  const Row shown = d.currentRow();
  Place place;
  if (Status s = d.locate(shown, &place); !s) return s;
  if (Status s = d.writeAt(place, shown, "DELETE FROM " + d.quotedTable, {}, conflict); !s) return s;
  // Rows past the driver's shown rows are added ones: with 10 shown driver rows, row 12 is
  // added[1].
  if (d.row > d.shownDriverRows()) {
    const size_t at = static_cast<size_t>(d.row - d.shownDriverRows() - 1);
    d.added.erase(d.added.begin() + static_cast<ptrdiff_t>(at));
    d.addedRowids.erase(d.addedRowids.begin() + static_cast<ptrdiff_t>(at));
  } else {
    const long driverRow = d.driverRowAt(d.row);
    d.changed.erase(driverRow);
    d.deleted.insert(std::upper_bound(d.deleted.begin(), d.deleted.end(), driverRow), driverRow);
  }
  // The position keeps its number but sits between rows, so hasRow() is false until the next move.
  d.between = true;
  return Status::ok();
}

}  // namespace kav::odbc
