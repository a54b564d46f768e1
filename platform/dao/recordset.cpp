#include "platform/dao/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>

#include "platform/base/select_words.h"
#include "platform/base/textcase.h"
#include "platform/dao/column_type.h"
#include "platform/dao/database.h"
#include "platform/dao/field_value.h"
#include "platform/dao/jet_sql.h"
#include "platform/dao/result_columns.h"
#include "platform/dao/statement_cache.h"

namespace kav::dao {

namespace {

const Status kNoCurrentRecord = Status::error("No current record.");

// Whether a result code is another connection's lock (after the busy wait).
bool isLock(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// A read that failed with `rc`: the engine's message, and in `lockedOut`
// whether another connection's lock kept it out.
Status readFailure(sqlite3* h, int rc, bool* lockedOut) {
  if (lockedOut) *lockedOut = isLock(rc);
  return Status::error(sqlite3_errmsg(h));
}

// "SELECT a FROM t" -> "SELECT _rowid_ AS kav_rowid__, a FROM t".
std::string withRowid(const std::string& sql) {
  size_t b = sql.find_first_not_of(" \t\r\n");
  return sql.substr(0, b + 6) + " _rowid_ AS " + kRowidColumn + "," + sql.substr(b + 6);
}

// The number of records of a table, to size the storage; 0 when unknown.
int64_t countRecords(Database& db, const std::string& table) {
  sqlite3_stmt* stmt = takeStatement(db.handle(), "SELECT count(*) FROM " + quoteIdentifier(table));
  if (!stmt) return 0;
  const int64_t n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  giveBackStatement(stmt);
  return n;
}

// No fields, shared by every recordset until it has read its own.
const std::shared_ptr<const std::vector<FieldInfo>>& noFields() {
  static const auto none = std::make_shared<const std::vector<FieldInfo>>();
  return none;
}

}  // namespace

Recordset::Recordset(Database& db) : db_(db), fields_(noFields()) {}

Recordset::~Recordset() = default;

Status Recordset::open(Database& db, std::string_view source, bool isSql, std::unique_ptr<Recordset>* out) {
  out->reset();
  if (!db.isOpen()) return Status::error("Database is not open.");
  std::string sql;
  int64_t expected = 0;
  if (isSql) {
    sql = translateJetSql(source);
  } else {
    auto table = db.findTable(source);
    if (!table) return Status::error("The Microsoft Jet database engine cannot find the input table or query '" +
                                     std::string(source) + "'.");
    sql = "SELECT * FROM " + quoteIdentifier(*table);
    expected = countRecords(db, *table);
  }
  std::unique_ptr<Recordset> rs(new Recordset(db));
  bool lockedOut = false;
  const SelectWords words = readSelectWords(sql);
  Status status =
      words.oneTable ? rs->load(withRowid(sql), true, expected, &lockedOut, words.everyColumnOf) : Status::error("");
  // A query that cannot be read with its rowids is read as it stands, and
  // cannot be written. A read that another connection's lock kept out is
  // no such query: read again without the rowids, it would give the caller
  // records it cannot write just because the lock was gone by then.
  if (lockedOut) return status;
  if (!status) {
    rs.reset(new Recordset(db));
    status = rs->load(sql, false, expected);
  }
  if (!status) return status;
  rs->position_ = rs->rowids_.empty() ? -1 : 0;
  *out = std::move(rs);
  return Status::ok();
}

Status Recordset::load(const std::string& sql, bool withRowid, int64_t expectedRecords, bool* lockedOut,
                       std::string_view everyColumnOf) {
  sqlite3* h = db_.handle();
  std::shared_ptr<const StatementNote> note;
  sqlite3_stmt* stmt = takeStatement(h, sql, &note);
  if (!stmt) {
    return readFailure(h, sqlite3_extended_errcode(h), lockedOut);
  }
  // A result that leaves columns of its table unshown reads them too, by
  // the text its statement's last taker noted: unstepped, this statement
  // costs nothing.
  if (const auto* noted = dynamic_cast<const ColumnsNote*>(note.get());
      withRowid && noted && !noted->withRecord.empty() && !sqlite3_db_readonly(h, "main")) {
    const std::string withRecord = noted->withRecord;
    const int first = 1 + static_cast<int>(noted->unshown.size());
    giveBackStatement(stmt, note);
    std::shared_ptr<const StatementNote> recordNote;
    sqlite3_stmt* recordStmt = takeStatement(h, withRecord, &recordNote);
    bool outdated = false;
    if (recordStmt) {
      Status status =
          readRecords(recordStmt, recordNote, first, true, expectedRecords, lockedOut, &outdated, nullptr, {});
      if (!outdated) return status;
    }
    // The schema changed since: worked out anew.
    stmt = takeStatement(h, sql);
    if (!stmt) {
      return readFailure(h, sqlite3_extended_errcode(h), lockedOut);
    }
    note.reset();
  }
  bool outdated = false;
  return readRecords(stmt, note, withRowid ? 1 : 0, withRowid, expectedRecords, lockedOut, &outdated, nullptr,
                     everyColumnOf);
}

// Inlined into the reading of every record, where it runs for each value.
[[gnu::always_inline]] inline Recordset::Cell Recordset::readCell(sqlite3_value* value, int daoType, std::string* scratch) {
  // The storage classes that the common declared types hold are taken as
  // they are; everything else is converted by readValue().
  Cell c;
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
      c.stored = true;
      return c;
    case SQLITE_INTEGER:
      // A truth value as stored too; it reads as -1 or 0 (viewOf).
      c.integer = sqlite3_value_int64(value);
      c.stored = true;
      switch (daoType) {
        case kLong:
          c.kind = c.integer >= INT32_MIN && c.integer <= INT32_MAX ? ValueKind::Int32 : ValueKind::Int64;
          return c;
        case kInteger: c.kind = ValueKind::Int16; return c;
        case kByte: c.kind = ValueKind::Byte; return c;
        case kBigInt: c.kind = ValueKind::Int64; return c;
        case kBoolean: c.kind = ValueKind::Boolean; return c;
        default: c = Cell(); break;
      }
      break;
    case SQLITE_FLOAT:
      // A single-precision field's real as stored too; it reads as single
      // precision (viewOf).
      if (daoType == kDouble || daoType == kSingle) {
        c.real = sqlite3_value_double(value);
        c.kind = daoType == kDouble ? ValueKind::Double : ValueKind::Single;
        c.stored = true;
        return c;
      }
      break;
    case SQLITE_TEXT:
      if (daoType != kDate && daoType != kLongBinary) {
        const char* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const std::string_view kept =
            texts_.keep(std::string_view(chars ? chars : "", static_cast<size_t>(sqlite3_value_bytes(value))));
        c.kind = ValueKind::Text;
        c.stored = true;
        c.text = kept.data();
        c.length = static_cast<uint32_t>(kept.size());
        return c;
      }
      break;
    default: break;
  }
  return readConverted(value, daoType, scratch);
}

Recordset::Cell Recordset::readConverted(sqlite3_value* value, int daoType, std::string* scratch) {
  converted_ = true;
  return store(readValue(value, daoType, scratch));
}

Recordset::Cell Recordset::readCellOutOfLine(sqlite3_value* value, int daoType, std::string* scratch) {
  return readCell(value, daoType, scratch);
}

Status Recordset::readRecords(sqlite3_stmt* stmt, std::shared_ptr<const StatementNote> note, int first, bool withRowid,
                              int64_t expectedRecords, bool* lockedOut, bool* outdated, const ColumnsNote* shownBy,
                              std::string_view everyColumnOf) {
  sqlite3* h = db_.handle();
  *outdated = false;
  if (sqlite3_column_count(stmt) <= first || (sqlite3_stmt_readonly(stmt) == 0)) {
    sqlite3_finalize(stmt);
    return Status::error("The statement returns no records.");
  }
  // The first step brings a kept statement up to the schema as it is now;
  // the fields are read behind it.
  const bool fileWritable = !sqlite3_db_readonly(h, "main");
  const bool writable = first == 1 && fileWritable;
  int rc = sqlite3_step(stmt);
  const int count = sqlite3_column_count(stmt);
  if (count <= first) {
    sqlite3_finalize(stmt);
    return Status::error("The statement returns no records.");
  }

  // Field information (declared types of table columns, and the one table
  // they all come from when the records can be written back), as the
  // statement's last taker noted it while the schema is the same.
  const ColumnsNote* columns = noteHolds(stmt, note.get()) ? dynamic_cast<const ColumnsNote*>(note.get()) : nullptr;
  if (!columns) {
    note = shownBy && first > 1 ? describeAsShown(h, stmt, first, *shownBy)
                                : describeColumns(h, stmt, first, everyColumnOf);
    columns = static_cast<const ColumnsNote*>(note.get());
  }
  if (!columns->recordHolds) {
    *outdated = true;
    sqlite3_finalize(stmt);
    return Status::error("The table's columns changed.");
  }
  if (columns->recordUnknown != SQLITE_OK && withRowid) {
    if (lockedOut) *lockedOut = isLock(columns->recordUnknown);
    sqlite3_finalize(stmt);
    return Status::error("The table's columns cannot be read.");
  }
  // A result that can be written back and leaves columns of its table
  // unshown reads them with each record: the statement that does is read
  // instead (noted with this one for its next taker).
  if (writable && !columns->withRecord.empty()) {
    // A read that another connection's lock kept out fails as it stands.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      Status failed = readFailure(h, rc, lockedOut);
      sqlite3_finalize(stmt);
      return failed;
    }
    const std::string withRecord = columns->withRecord;
    const int recordFirst = 1 + static_cast<int>(columns->unshown.size());
    giveBackStatement(stmt, note);
    std::shared_ptr<const StatementNote> recordNote;
    sqlite3_stmt* recordStmt = takeStatement(h, withRecord, &recordNote);
    if (!recordStmt) {
      return readFailure(h, sqlite3_extended_errcode(h), lockedOut);
    }
    return readRecords(recordStmt, recordNote, recordFirst, true, expectedRecords, lockedOut, outdated,
                       std::static_pointer_cast<const ColumnsNote>(note).get(), {});
  }
  const std::string& table = columns->table;
  const bool oneTable = withRowid && columns->oneTable;
  if (oneTable && !table.empty() && fileWritable) table_ = table;
  rowidIsKey_ = columns->rowidIsKey;
  const int unshown = first - 1;
  if (!table_.empty() && unshown > 0) unshown_ = std::shared_ptr<const std::vector<std::string>>(note, &columns->unshown);
  // A record that can be written back is compared, when written, by what
  // its table stores: every column alike, shown or not, never after its
  // conversion into the field's type (which may read two values alike).
  const bool digesting = !table_.empty();
  // The note's fields serve as they are (the note lives as long as they are
  // used); computed columns are typed on a copy of this recordset's own.
  const std::vector<FieldInfo>& described = table_.empty() ? columns->fields : columns->writableFields;
  std::vector<FieldInfo>* own = nullptr;
  if (columns->computed) {
    auto copy = std::make_shared<std::vector<FieldInfo>>(described);
    own = copy.get();
    fields_ = std::move(copy);
  } else {
    fields_ = std::shared_ptr<const std::vector<FieldInfo>>(note, &described);
  }
  const size_t fieldCount = fields_->size();
  fieldCount_ = fieldCount;
  const size_t slots = std::bit_ceil(std::max<size_t>(16, 4 * fieldCount));
  found_.reset(new Found[slots]);
  foundMask_ = slots - 1;

  // A table's records are counted ahead; a query's are not, and most give a
  // few records: room for those at once.
  constexpr int64_t kFewRecords = 16;
  const auto records = static_cast<size_t>(expectedRecords > 0 ? expectedRecords : kFewRecords);
  rowids_.reserve(records);
  cells_.reserve(records * fieldCount);
  bool typed = false;
  std::string scratch;
  // The fields' types, read for every value.
  std::vector<int> types(fieldCount);
  auto takeTypes = [&] {
    for (size_t i = 0; i < fieldCount; ++i) types[i] = (*fields_)[i].type;
  };
  takeTypes();
  FieldColumns fieldColumns(fieldCount, -1);
  for (size_t i = 0; i < fieldCount; ++i)
    if (!(*fields_)[i].column.empty()) fieldColumns[i] = first + static_cast<int>(i);
  for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
    if (own && !typed) {
      // Computed columns take the type of their first value.
      for (int i = first; i < count; ++i) {
        FieldInfo& f = (*own)[i - first];
        if (f.type == kNoType) {
          ColumnType type = columnTypeOfStorage(sqlite3_column_type(stmt, i));
          f.type = type.type;
          f.size = type.size;
        }
      }
      typed = true;
      takeTypes();
    }
    sqlite3_value* rowid = withRowid ? sqlite3_column_value(stmt, 0) : nullptr;
    bool known = rowid && sqlite3_value_type(rowid) == SQLITE_INTEGER;
    rowids_.push_back(known ? sqlite3_value_int64(rowid) : kNoRowid);
    const size_t recordStart = cells_.size();
    converted_ = false;
    for (int i = first; i < count; ++i) cells_.push_back(readCell(sqlite3_column_value(stmt, i), types[i - first], &scratch));
    if (digesting && (converted_ || first > 1)) {
      digests_.resize(rowids_.size());
      digests_.back() = digestUnstored(stmt, 1, first, fieldColumns, cells_.data() + recordStart);
    }
  }
  if (rc != SQLITE_DONE) {
    Status failed = readFailure(h, rc, lockedOut);
    sqlite3_finalize(stmt);
    return failed;
  }
  giveBackStatement(stmt, note);
  if (own) {
    for (FieldInfo& f : *own) {
      if (f.type == kNoType) {
        ColumnType type = columnTypeOfStorage(SQLITE_TEXT);
        f.type = type.type;
        f.size = type.size;
      }
    }
  }
  const std::vector<FieldInfo>& fields = *fields_;
  repeatedName_.assign(fieldCount, 0);
  for (size_t i = 0; i < fieldCount; ++i)
    for (size_t j = 0; j < i && !repeatedName_[i]; ++j) repeatedName_[i] = fields[j].name == fields[i].name;
  return Status::ok();
}


Digest Recordset::digestUnstored(sqlite3_stmt* stmt, int unshownFrom, int unshownTo, const FieldColumns& columns,
                                 const Cell* cells) const {
  bool converted = false;
  for (size_t i = 0; i < columns.size() && !converted; ++i) converted = columns[i] >= 0 && !cells[i].stored;
  if (!converted && unshownFrom >= unshownTo) return {};
  RecordDigest digest;
  for (int i = unshownFrom; i < unshownTo; ++i) digest.add(sqlite3_column_value(stmt, i));
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i] >= 0 && !cells[i].stored) digest.add(sqlite3_column_value(stmt, columns[i]));
  return digest.finish();
}

Digest Recordset::digestOf(size_t record) const { return record < digests_.size() ? digests_[record] : Digest{}; }

void Recordset::setDigest(size_t record, const Digest& digest) {
  if (record >= digests_.size()) {
    if (digest == Digest{}) return;
    digests_.resize(record + 1);
  }
  digests_[record] = digest;
}

bool Recordset::storedCellsHeld(sqlite3_stmt* stmt, const FieldColumns& columns, const Cell* cells) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    const Cell& cell = cells[i];
    if (columns[i] < 0 || !cell.stored) continue;
    sqlite3_value* value = sqlite3_column_value(stmt, columns[i]);
    switch (cell.kind) {
      case ValueKind::Null:
        if (sqlite3_value_type(value) != SQLITE_NULL) return false;
        break;
      case ValueKind::Boolean:
      case ValueKind::Byte:
      case ValueKind::Int16:
      case ValueKind::Int32:
      case ValueKind::Int64:
        if (sqlite3_value_type(value) != SQLITE_INTEGER || sqlite3_value_int64(value) != cell.integer) return false;
        break;
      case ValueKind::Single:
      case ValueKind::Double: {
        // Bit for bit, as the table stores it (0.0 and -0.0 apart).
        const double number = sqlite3_value_double(value);
        if (sqlite3_value_type(value) != SQLITE_FLOAT || std::memcmp(&number, &cell.real, sizeof number) != 0)
          return false;
        break;
      }
      case ValueKind::Text: {
        if (sqlite3_value_type(value) != SQLITE_TEXT) return false;
        const void* chars = sqlite3_value_text(value);
        const auto length = static_cast<uint32_t>(sqlite3_value_bytes(value));
        if (length != cell.length || (length > 0 && std::memcmp(chars, cell.text, length) != 0)) return false;
        break;
      }
      default: return false;
    }
  }
  return true;
}

Recordset::Cell Recordset::store(const ValueView& v) {
  Cell c;
  c.kind = v.kind;
  if (v.kind == ValueKind::Text || v.kind == ValueKind::Binary) {
    std::string_view kept = texts_.keep(v.text);
    c.text = kept.data();
    c.length = static_cast<uint32_t>(kept.size());
  } else if (v.kind == ValueKind::Single || v.kind == ValueKind::Double || v.kind == ValueKind::Currency ||
             v.kind == ValueKind::Date) {
    c.real = v.real;
  } else {
    c.integer = v.integer;
  }
  return c;
}

int Recordset::findField(std::string_view name) const {
  const std::vector<FieldInfo>& fields = *fields_;
  // Callers mostly spell names as the table does: try that first.
  int found = -1;
  for (size_t i = 0; i < fields.size() && found < 0; ++i)
    if (fields[i].name == name) found = static_cast<int>(i);
  for (size_t i = 0; i < fields.size() && found < 0; ++i)
    if (equalsIgnoringCase(fields[i].name, name)) found = static_cast<int>(i);
  if (found < 0) return found;
  // Noted in the first slot from the place's own that holds no other place,
  // or else in the place's own.
  const uintptr_t where = placeOf(name);
  size_t slot = slotOf(where), chosen = slot;
  for (size_t probe = 0; probe < kProbes; ++probe, slot = (slot + 1) & foundMask_) {
    const uintptr_t held = found_[slot].where.load(std::memory_order_relaxed);
    if (held == 0 || held == where) {
      chosen = slot;
      break;
    }
  }
  found_[chosen].field.store(static_cast<uint32_t>(found), std::memory_order_relaxed);
  found_[chosen].where.store(where, std::memory_order_relaxed);
  return found;
}

Status Recordset::moveFirst() {
  if (rowids_.empty()) return kNoCurrentRecord;
  cancelUpdate();
  position_ = 0;
  currentDeleted_ = false;
  return Status::ok();
}

Status Recordset::moveLast() {
  if (rowids_.empty()) return kNoCurrentRecord;
  cancelUpdate();
  position_ = recordCount() - 1;
  currentDeleted_ = false;
  return Status::ok();
}

Status Recordset::moveNext() {
  if (eof()) return kNoCurrentRecord;
  cancelUpdate();
  // After a deletion the following record has moved into the gap.
  if (!currentDeleted_) ++position_;
  currentDeleted_ = false;
  return Status::ok();
}

Status Recordset::movePrevious() {
  if (bof()) return kNoCurrentRecord;
  cancelUpdate();
  --position_;
  currentDeleted_ = false;
  return Status::ok();
}

Status Recordset::setAbsolutePosition(int position) {
  if (position < 0 || position >= recordCount()) return Status::error("Invalid argument.");
  cancelUpdate();
  position_ = position;
  currentDeleted_ = false;
  return Status::ok();
}

Status Recordset::value(int field, Value* out) const {
  if (field < 0 || field >= static_cast<int>(fields_->size())) return Status::error("Item not found in this collection.");
  if (!hasCurrent()) return kNoCurrentRecord;
  *out = Value::of(currentValue(field));
  return Status::ok();
}

}  // namespace kav::dao
