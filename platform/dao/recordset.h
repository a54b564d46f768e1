#pragma once
// A DAO-style dynaset over the result of a Jet SQL text or a whole table:
// current record, BOF/EOF, moves, absolute position and record count, field
// information, values by field name, and Edit/AddNew/Update/Delete by rowid
// when the result comes from one table. The result is read when the
// recordset opens, so no statement stays open between calls.

#include <atomic>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/base/textcase.h"
#include "platform/dao/record_digest.h"
#include "platform/dao/text_arena.h"
#include "platform/dao/value.h"

struct sqlite3_stmt;
struct sqlite3_value;

namespace kav {
class RegionalSettings;
}

namespace kav::dao {

class Database;
struct StatementNote;
struct ColumnsNote;

// DAO field attributes.
constexpr int kAutoIncrField = 0x10;
constexpr int kUpdatableField = 0x20;

struct FieldInfo {
  std::string name;
  int type = 0;  // DaoType
  int size = 0;
  int attributes = 0;
  std::string column;  // the table column it comes from, "" for a computed value
  // The table's INTEGER PRIMARY KEY: the database numbers a new record
  // itself when it is given no value.
  bool rowidKey = false;
  // A column read as text whose declared type makes SQLite store a text that
  // reads as a number as that number ("NUMERIC", a name it does not know).
  bool numericStorage = false;
  // A column the table computes (GENERATED ALWAYS AS): read, never written.
  bool computedByTable = false;
};

enum class EditMode { None, Edit, AddNew };

// Why update() or deleteCurrent() wrote nothing where no statement failed.
inline constexpr const char* kPassedOver =
    "The database changed no record: a rule or a trigger of the table passed over it.";

// Why update() wrote nothing, when another connection is the reason.
enum class WriteConflict {
  None,
  Changed,  // the record no longer holds what this recordset read
  Deleted,  // the record is gone
  Locked,   // another connection held the database longer than the wait allows
};

class Recordset {
 public:
  // A table by name (checked against the schema) or an SQL text in Jet
  // dialect. Fails with the engine's message.
  static Status open(Database& db, std::string_view source, bool isSql, std::unique_ptr<Recordset>* out);
  ~Recordset();

  const std::vector<FieldInfo>& fields() const { return *fields_; }
  // The field's position, matched without regard to letter case; -1 if none.
  // Callers mostly name a field by the same text at the same place read
  // after read (a literal, or an argument they keep): the field found last
  // for a name lying there is tried first, and taken when the name is its
  // own and no earlier field has the same. So a field is looked for by its
  // name once per open and caller; the slot is only a guess, always checked.
  int fieldIndex(std::string_view name) const {
    const uintptr_t where = placeOf(name);
    for (size_t probe = 0, slot = slotOf(where); probe < kProbes; ++probe, slot = (slot + 1) & foundMask_) {
      const Found& found = found_[slot];
      if (found.where.load(std::memory_order_relaxed) != where) continue;
      const uint32_t tried = found.field.load(std::memory_order_relaxed);
      if (tried < repeatedName_.size() && !repeatedName_[tried] && sameBytes((*fields_)[tried].name, name))
        return static_cast<int>(tried);
      break;
    }
    return findField(name);
  }
  bool updatable() const { return !table_.empty(); }

  // Positions: bof() before the first record, eof() after the last; both
  // when there are no records.
  bool bof() const { return position_ < 0 || rowids_.empty(); }
  bool eof() const { return position_ >= recordCount() || rowids_.empty(); }
  bool hasCurrent() const { return !bof() && !eof() && !currentDeleted_; }
  int recordCount() const { return static_cast<int>(rowids_.size()); }
  // The current record's position counted from 0; -1 when there is none.
  int absolutePosition() const { return hasCurrent() ? position_ : -1; }

  Status moveFirst();
  Status moveLast();
  Status moveNext();
  Status movePrevious();
  Status setAbsolutePosition(int position);

  // The current record's value; fails without a current record.
  Status value(int field, Value* out) const;
  // The current record's value without a copy, for readers that check
  // hasCurrent() themselves; valid until the recordset changes.
  ValueView currentValue(int field) const { return viewOf(cells_[position_ * fieldCount_ + field]); }

  // Editing: edit() or addNew(), setField() for each change, then update()
  // writes the record in one statement; cancelUpdate() drops the change.
  // An edit is optimistic: update() writes only while the record still
  // holds what this recordset read. When another connection changed or
  // deleted it, or kept the database locked, update() fails with `conflict`
  // saying so, keeps the edit and its values, and the record shows what is
  // stored now, so that a second update() writes over the other's change.
  Status edit();
  Status addNew();
  EditMode editMode() const { return mode_; }
  // `text` is written into the column's type by the regional settings. The
  // field name must equal the field's name exactly. A text column of numeric
  // storage keeps a `typed` text as it is; an untyped one (a number printed
  // as text) may become that number.
  Status setField(std::string_view name, std::string_view text, const RegionalSettings& regional,
                  bool typed = true);
  Status update(WriteConflict* conflict = nullptr);
  void cancelUpdate();
  // Deletes the current record, while it still holds what this recordset
  // read (else fails with `conflict` saying why, as update() does); the
  // position stays on the gap until the next move.
  Status deleteCurrent(WriteConflict* conflict = nullptr);

 private:
  explicit Recordset(Database& db);
  // `expectedRecords` sizes the storage ahead (0: unknown); `everyColumnOf`
  // names the table whose every column the statement's words show, if so.
  Status load(const std::string& sql, bool withRowid, int64_t expectedRecords, bool* lockedOut = nullptr,
              std::string_view everyColumnOf = {});
  // Reads the records of `stmt`, its fields from column `first` on
  // (`first` - 1 columns of the record not shown after the rowid).
  // `outdated`: the columns it reads beside those shown are no longer those
  // the table does not show; nothing was read. `shownBy`: the note of the
  // statement that reads the same fields without the record.
  Status readRecords(sqlite3_stmt* stmt, std::shared_ptr<const StatementNote> note, int first, bool withRowid,
                     int64_t expectedRecords, bool* lockedOut, bool* outdated, const ColumnsNote* shownBy,
                     std::string_view everyColumnOf);
  // One stored value; a text is a slice of `texts_`.
  struct Cell {
    ValueKind kind = ValueKind::Null;
    // The cell holds the value as its table stores it (NULL, an integer, a
    // real or a text taken as it is), not a conversion into the field's type.
    bool stored = false;
    uint32_t length = 0;
    union {
      int64_t integer = 0;
      double real;
      const char* text;
    };
  };
  Cell store(const ValueView& v);
  // Where a record's fields are in a statement that reads it: the column
  // of each field that is a column of the table, -1 for the others.
  using FieldColumns = std::vector<int>;
  // The digest of what a record's cells do not hold as stored: the
  // statement's columns from `unshownFrom` to `unshownTo` (those the result
  // does not show), then each field whose cell is a conversion, by its
  // column. {} where the cells hold every value as stored and nothing is
  // unshown, as in most tables: their values are compared as they are.
  Digest digestUnstored(sqlite3_stmt* stmt, int unshownFrom, int unshownTo, const FieldColumns& columns,
                        const Cell* cells) const;
  // A record's digest, and setting it.
  Digest digestOf(size_t record) const;
  void setDigest(size_t record, const Digest& digest);
  // Whether each cell that holds its value as stored holds the statement's.
  bool storedCellsHeld(sqlite3_stmt* stmt, const FieldColumns& columns, const Cell* cells) const;
  // A value of the row being read, as a cell of the DAO type; sets
  // converted_ where the cell is not the value as stored.
  Cell readCell(sqlite3_value* value, int daoType, std::string* scratch);
  Cell readConverted(sqlite3_value* value, int daoType, std::string* scratch);
  // readCell for the other files of the recordset (readCell is inlined into
  // the reading of every record).
  Cell readCellOutOfLine(sqlite3_value* value, int daoType, std::string* scratch);
  bool converted_ = false;
  static ValueView viewOf(const Cell& c) {
    ValueView v;
    v.kind = c.kind;
    switch (c.kind) {
      case ValueKind::Text:
      case ValueKind::Binary: v.text = std::string_view(c.text, c.length); break;
      // A single-precision cell may hold its stored real, a truth value's
      // its stored number.
      case ValueKind::Single: v.real = static_cast<float>(c.real); break;
      case ValueKind::Boolean: v.integer = c.integer != 0 ? -1 : 0; break;
      case ValueKind::Double:
      case ValueKind::Currency:
      case ValueKind::Date: v.real = c.real; break;
      default: v.integer = c.integer; break;
    }
    return v;
  }

  // fieldIndex() where its guess fails: the name looked for.
  int findField(std::string_view name) const;

  // What the table holds at the rowid of a record, against what was read.
  enum class Held {
    Same,      // the record read, every column as read
    Changed,   // the record read, changed: the same key
    Replaced,  // another record (a rowid given again, or renumbered by VACUUM)
    Gone,      // no record
  };
  // Reads record `record` again from its table and holds what it holds
  // now; with `held`, it tells how that stands to what was held, and holds
  // it only where it is the record read.
  Status reloadRecord(int record, Held* held = nullptr);
  // Whether `fresh` (the shown fields' values) is the record `record` read,
  // changed: the rowid is the table's key, or the result shows the key.
  bool sameKey(int record, const std::vector<Value>& fresh);
  // Under the write lock: whether the current record still holds what was
  // read, else why not.
  Status stillAsRead(WriteConflict* conflict);
  // Runs `sql` (`values`, then the rowid bound) on the current record under
  // the write lock, while it still holds what was read, and commits it:
  // fails, nothing written, where the record changed, the statement passed
  // over it or the commit did not reach the disk.
  Status writeCurrent(const std::string& sql, const std::vector<Value>& values, WriteConflict* conflict);
  Status updateCurrent(WriteConflict* conflict);
  Status insertNew(WriteConflict* conflict);

  Database& db_;
  // The fields, shared with every recordset of the same statement while
  // the schema stays; a recordset with computed columns has its own (their
  // types come from its values).
  std::shared_ptr<const std::vector<FieldInfo>> fields_;
  // The records: their rowids (kNoRowid when unknown) and their values,
  // one record after the other.
  static constexpr int64_t kNoRowid = INT64_MIN;
  std::vector<int64_t> rowids_;
  std::vector<Cell> cells_;
  // The columns of the table that the result does not show (read with
  // each record after its rowid); none when it shows them all.
  std::shared_ptr<const std::vector<std::string>> unshown_;
  // Where the records can be written back, each record's digest of the
  // columns of its table that it reads and its cells do not hold as
  // stored (digestUnstored), up to the last record whose is not {}: most
  // tables need none.
  std::vector<Digest> digests_;
  bool rowidIsKey_ = false;  // the table's INTEGER PRIMARY KEY is its rowid
  TextArena texts_;
  std::string table_;  // the single table the records come from; "" when read-only
  int position_ = -1;
  bool currentDeleted_ = false;
  EditMode mode_ = EditMode::None;
  std::map<int, Value> pending_;  // field index -> value to write
  size_t fieldCount_ = 0;  // fields_->size()
  // The field found last for a name, by where the name lies (its address
  // and length): what fieldIndex() tries first, in the slot of that place
  // or one of the next few. Four slots a field, so that each name a caller
  // keeps finds its own. Readers on any thread may replace them.
  struct Found {
    std::atomic<uintptr_t> where{0};
    std::atomic<uint32_t> field{0};
  };
  static constexpr size_t kProbes = 8;
  static uintptr_t placeOf(std::string_view name) {
    return reinterpret_cast<uintptr_t>(name.data()) ^ (static_cast<uintptr_t>(name.size()) << 56);
  }
  size_t slotOf(uintptr_t where) const {
    return static_cast<size_t>((where * 0x9E3779B97F4A7C15ull) >> 32) & foundMask_;
  }
  std::unique_ptr<Found[]> found_{new Found[1]};
  size_t foundMask_ = 0;
  std::vector<uint8_t> repeatedName_;  // a field whose name an earlier field has exactly
};

}  // namespace kav::dao
