// Record buffers, Edit/AddNew/Update and Delete: the dispatch to the back
// ends and the Access back end.

#include <cerrno>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/base/file_error.h"
#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/dao/column_type.h"
#include "platform/dao/database_files.h"
#include "platform/dao/recordset.h"
#include "platform/ui/host_ui.h"
#include "platform/xbase/field_value.h"
#include "tableserver/refusals.h"
#include "tableserver/server_build.h"
#include "tableserver/table_handle.h"
#include "tableserver/value_conversion.h"

namespace kav::tableserver {

namespace {

// Every "." and "," becomes the user's decimal separator.
std::string withDecimalSeparator(std::string text) {
  const std::string& separator = RegionalSettings::current().decimalSeparator;
  char c = separator.empty() ? ',' : separator[0];
  for (char& ch : text)
    if (ch == '.' || ch == ',') ch = c;
  return text;
}

using DateState = FieldDescriptor::DateState;

std::string withoutBlanksAround(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(' ') + 1 - begin));
}

// ODBC's type number of a 64-bit integer column.
constexpr int kSqlBigInt = -5;

// A setter's value as the user reads it, for a message that names it: a
// long text cut, a real in the regional form.
std::string givenValue(const SetterValue& value) {
  constexpr int32_t kShown = 40;
  switch (value.kind) {
    case SetterValue::Kind::Integer: return std::to_string(value.integer);
    case SetterValue::Kind::Real: return RegionalSettings::current().toText(value.real);
    default: {
      std::string shown = cutText(value.text, kShown);
      return shown.size() < value.text.size() ? shown + "…" : shown;
    }
  }
}

void setDate(FieldDescriptor& d, std::string_view text) {
  if (text.empty()) {
    d.dateState = DateState::Null;
    return;
  }
  std::optional<double> date = parseDateTime(text);
  d.dateState = date ? DateState::Valid : DateState::Invalid;
  d.date = date.value_or(0);
}

}  // namespace

bool TableHandle::cleanRecord() {
  if (descriptors_.empty()) return false;
  for (FieldDescriptor& d : descriptors_) {
    if (d.holdsText()) d.text.clear();
    if (d.hasBinary && !d.binary.empty()) d.binary[0] = 0;
  }
  endRefusals();
  return true;
}

bool TableHandle::setRecord() {
  if (descriptors_.empty()) return false;
  for (FieldDescriptor& d : descriptors_) {
    switch (d.letter) {
      case 'B':
      case 'I':
      case 'L':
        d.integer = fieldLong(d.name);
        // A number beyond 32 bits is carried as it is stored, never as
        // the 0 its 32-bit reading gives.
        d.wideNumber.clear();
        if (d.integer == 0 && !isXbase()) {
          std::string stored = fieldText(d.name, true);
          if (!leadingLong(stored)) d.wideNumber = std::move(stored);
        }
        break;
      case 'N': d.real = fieldDouble(d.name); break;
      case 'C':
      case 'M':
      case 'T':
        if (d.isLongBinary()) {
          const std::string* bytes = binaryData(d.name);
          d.hasBinary = true;
          d.binary = bytes ? *bytes : std::string();
        } else {
          d.text = fieldText(d.name, true);
        }
        break;
      case 'D':
        if (!d.hasDateValue) d.text = fieldText(d.name, true);
        else if (isAccess()) {
          dao::ValueView v;
          bool valid = currentValue(d.name, &v) && v.kind == dao::ValueKind::Date;
          d.dateState = valid ? DateState::Valid : DateState::Null;
          d.date = valid ? v.real : 0;
        } else {
          setDate(d, fieldText(d.name, true));
        }
        break;
      default: break;
    }
    // Logical and date fields of xBase files load in the file's own form,
    // so that writing the record back keeps them.
    if (isXbase()) loadXbaseKitForm(d);
  }
  endRefusals();
  return true;
}

bool TableHandle::setField(std::string_view field, const SetterValue& value) {
  using Kind = SetterValue::Kind;
  if (!isXbase() && !isAccess() && !isOdbc()) return false;
  if (kFullBuild && isAccess() && value.kind == Kind::Text) {
    for (const FieldDescriptor& d : descriptors_) {
      if (d.name != field || d.letter != 'C') continue;
      if (!d.isLongBinary()) break;
      if (value.text.empty()) return false;
      return setBinaryData(field, value.text, static_cast<int32_t>(value.text.size()));
    }
  }
  // The value as its member prints it, made when a field asks for it.
  std::string printed;
  auto text = [&]() -> std::string_view {
    if (value.kind == Kind::Text) return value.text;
    if (printed.empty())
      printed = value.kind == Kind::Real ? fixedNumberText(value.real, 6) : std::to_string(value.integer);
    return printed;
  };
  // No number field holds an infinity or a NaN: printed, it would read back as 0.
  const bool noNumber = value.kind == Kind::Real && !std::isfinite(value.real);
  for (FieldDescriptor& d : descriptors_) {
    if (d.name != field || d.isLongBinary()) continue;
    bool taken = true;
    std::string wide;
    switch (d.letter) {
      case 'B':
        // A logical field takes the letters of "true" ("T", "Y", "J") on
        // every source; a number beyond 32 bits is no 0.
        if (noNumber) taken = false;
        else if (value.kind == Kind::Integer) d.integer = value.integer;
        else if (value.kind == Kind::Text && saysTrue(value.text)) d.integer = 1;
        else d.integer = leadingLong(text()).value_or(1);
        break;
      case 'I':
      case 'L': {
        if (isXbase()) continue;
        // A number beyond 32 bits is refused, never cut to its low bits; a
        // column of 64 bits (BIGINT) takes it whole.
        std::optional<int32_t> n = value.kind == Kind::Integer ? value.integer : leadingLong(text());
        if (!n && !noNumber && d.letter == 'L' && (d.daoType == dao::kBigInt || d.sqlType == kSqlBigInt))
          if (const std::optional<int64_t> whole = leadingWholeNumber(text())) wide = std::to_string(*whole);
        taken = !noNumber && (n || !wide.empty());
        if (n) d.integer = *n;
        break;
      }
      case 'N': {
        if (noNumber) {
          taken = false;
        } else if (!isXbase()) {
          d.real = value.kind == Kind::Integer ? value.integer : leadingReal(text());
        } else {
          // An xBase number takes exactly the field's decimals and must fit
          // the field's width: printed as the field will hold it.
          const double number = value.kind == Kind::Integer ? value.integer
                                : value.kind == Kind::Real  ? value.real
                                                            : leadingReal(value.text);
          std::optional<std::string> digits = xbase::numberInField({d.name, 'N', d.length, d.decimals}, number);
          taken = digits.has_value();
          if (taken) d.real = value.kind == Kind::Real ? leadingReal(*digits) : number;
        }
        break;
      }
      case 'C':
        // A number for a currency column is read back by the regional
        // settings, as the engine reads it ("1234.5" is no German amount).
        if (isAccess() && d.daoType == dao::kCurrency && value.kind == Kind::Real)
          taken = bufferText(d, withDecimalSeparator(std::string(text())));
        else taken = bufferText(d, text());
        break;
      case 'T':
        if (isXbase()) continue;
        [[fallthrough]];
      case 'M': taken = bufferText(d, text()); break;
      case 'D':
        if (d.hasDateValue) setDate(d, text());
        else if (!isXbase()) d.text = cutText(text(), d.textLimit());
        else if (xbase::isFieldDate(text())) d.text = withoutBlanksAround(text());
        else taken = false;
        break;
      default: continue;
    }
    d.given = givenValue(value);
    d.refused = !taken;
    if (!taken) return false;
    d.wideNumber = std::move(wide);
    d.touched = d.fresh = true;
    d.printedNumber = value.kind != Kind::Text;
    return true;
  }
  return false;
}

bool TableHandle::bufferText(FieldDescriptor& d, std::string_view text) const {
  std::string cut = cutText(text, d.textLimit());
  // The reduced build cuts a text to its column; the full build takes no
  // text that its Access or ODBC text column cannot hold whole. A memo's
  // buffer, not its column, holds 64 KiB: it is cut on both.
  if (kFullBuild && !isXbase() && d.letter != 'M' && d.length > 0 && cut.size() != text.size()) return false;
  d.text = std::move(cut);
  return true;
}

void TableHandle::forgetSetters() {
  for (FieldDescriptor& d : descriptors_) d.touched = d.printedNumber = false;
}

void TableHandle::endRefusals() {
  for (FieldDescriptor& d : descriptors_) d.fresh = d.refused = false;
}

bool TableHandle::addNew() {
  leaveModes();
  append_ = true;
  forgetSetters();
  return cleanRecord();
}

bool TableHandle::edit() {
  leaveModes();
  editing_ = true;
  forgetSetters();
  return setRecord();
}

Status TableHandle::update(bool* written) {
  *written = false;
  if (!append_ && !editing_) return Status::ok();
  // A value a setter refused keeps the whole record from being written:
  // told as every refused record is.
  for (const FieldDescriptor& d : descriptors_) {
    if (!d.refused) continue;
    if (kFullBuild || append_) tellRefusedRecord(d.refusal());
    return Status::ok();
  }
  if (isXbase()) {
    *written = updateXbase();
  } else if (isOdbc()) {
    if (Status s = updateOdbc(written); !s) return s;
  } else if (isAccess()) {
    if (!recordsetOpen()) return Status::ok();
    bool editKept = false;
    if (Status s = updateAccess(written, &editKept); !s) return s;
    if (!editKept) leaveModes();
  }
  if (*written) leaveModes();
  return Status::ok();
}

Status TableHandle::deleteRecord(bool* result) {
  *result = false;
  if (!current_) return Status::ok();
  if (isXbase()) {
    *result = deleteXbase();
    return Status::ok();
  }
  if (isOdbc()) return deleteOdbc(result);
  if (!isAccess()) return Status::ok();
  return deleteAccess(result);
}

// Hands one buffered field to the recordset. Empty texts are not written.
bool TableHandle::writeAccessField(const FieldDescriptor& d) {
  std::string text;
  switch (d.letter) {
    case 'B':
    case 'I':
    case 'L': text = d.wideNumber.empty() ? std::to_string(d.integer) : d.wideNumber; break;
    case 'N': text = withDecimalSeparator(fixedNumberText(d.real, 6)); break;
    case 'M': text = d.text.empty() ? " " : d.text; break;
    case 'C':
      if (d.isLongBinary()) {
        if (!d.hasBinary) return true;
        text = d.binary;
      } else {
        text = d.text;
      }
      break;
    case 'D':
      if (!d.hasDateValue) text = d.text;
      else if (d.dateState == DateState::Valid) text = dateTimeText(d.date);
      else if (d.dateState == DateState::Invalid) return false;
      break;
    case 'T': text = d.text; break;
    default: return true;
  }
  // The reduced build cuts texts (never numbers) after the field's length;
  // the full build never cuts.
  if (!kFullBuild && d.letter != 'B' && d.letter != 'I' && d.letter != 'L' && d.letter != 'N') {
    text = cutText(text, d.textLimit());
  }
  if (text.empty()) return true;
  int index = recordset_->fieldIndex(d.name);
  if (index < 0) return true;
  const dao::FieldInfo& info = recordset_->fields()[index];
  if (!(info.attributes & dao::kUpdatableField) || (info.attributes & dao::kAutoIncrField)) return true;
  return static_cast<bool>(recordset_->setField(info.name, text, RegionalSettings::current(), !d.printedNumber));
}

// `stored` tells whether the engine took the record. Another user's change
// or lock, or a value set since AddNew or Edit that its column does not
// take, keeps the edit for the caller.
Status TableHandle::updateAccess(bool* stored, bool* editKept) {
  Status entered = append_ ? recordset_->addNew() : recordset_->edit();
  if (!entered) {
    // A database that the system does not let us write (a read-only file or
    // folder) refuses the record as a full disk does: told, the edit kept.
    if (entered.message() == kReadOnlyResult) {
      if (const std::string problem = writeProblem(databasePath_); !problem.empty()) {
        tellRefusedRecord(problem);
        *editKept = true;
        return Status::ok();
      }
    }
    return entered;
  }
  // An edit writes only the fields a setter changed, so that untouched
  // columns keep their stored values exactly.
  // A new record takes long binary data only from a setter: the cleared
  // buffer still holds the bytes of the record loaded before.
  // Nor does it take the number of the table's INTEGER PRIMARY KEY from the
  // record loaded before (that number is taken): the database numbers it.
  // A value the caller set that the engine does not take writes nothing of
  // the record; a value carried from before is left out of it.
  for (const FieldDescriptor& d : descriptors_) {
    if (!d.touched && !(append_ && !d.isLongBinary() && !isRowidKey(d))) continue;
    if (!writeAccessField(d) && d.fresh) {
      recordset_->cancelUpdate();
      *editKept = true;
      if (kFullBuild || append_) tellRefusedRecord(valueRefusalText(d.name, d.given));
      return Status::ok();
    }
  }
  dao::WriteConflict conflict = dao::WriteConflict::None;
  Status written = recordset_->update(&conflict);
  *stored = static_cast<bool>(written);
  if (*stored) return Status::ok();
  recordset_->cancelUpdate();
  // What stands under a journal's name (put there after the open) keeps
  // every writer out, as another user's lock does.
  if (conflict == dao::WriteConflict::None && !dao::journalProblem(databasePath_).empty())
    conflict = dao::WriteConflict::Locked;
  if (conflict != dao::WriteConflict::None) {
    tellWriteConflict(conflict);
    *editKept = true;
  } else {
    // The program, the reduced build's one client, only edits records and
    // tells its users itself where an edit is refused for a reason of the record.
    *editKept = isUnwritable(written.message());
    if (*editKept || append_ || kFullBuild) tellDatabaseRefusal(written.message(), false);
  }
  return Status::ok();
}

bool TableHandle::isRowidKey(const FieldDescriptor& d) const {
  const int index = recordset_->fieldIndex(d.name);
  return index >= 0 && recordset_->fields()[index].rowidKey;
}


void TableHandle::tellDatabaseRefusal(const std::string& cause, bool deleting) const {
  if (isUnwritable(cause)) {
    tellRefusedRecord(isDiskFull(cause) ? fileErrorText(ENOSPC)
                      : isAccess()      ? dao::databaseWriteProblem(databasePath_)
                                        : refusalText(cause),
                      deleting);
    return;
  }
  tellRefusal(cause, deleting);
}

void TableHandle::tellRefusal(const std::string& cause, bool deleting) const {
  tellRefusedRecord(refusalText(cause), deleting);
}

void TableHandle::tellRefusedRecord(const std::string& why, bool deleting) const {
  tellRecordMessage(std::string(deleting ? "Der Datensatz wurde nicht gelöscht: " : "Der Datensatz wurde nicht gespeichert: ") +
                    why + "\n" + sourceName());
}

void TableHandle::tellXbaseRefusal(const std::string& cause) const {
  tellRecordMessage("Der Datensatz wurde nicht gespeichert.\n" + cause);
}

void TableHandle::tellWriteConflict(dao::WriteConflict conflict, bool deleting) const {
  std::string text = deleting ? "Der Datensatz wurde nicht gelöscht: " : "Der Datensatz wurde nicht gespeichert: ";
  switch (conflict) {
    case dao::WriteConflict::Changed: text += "ein anderer Benutzer hat ihn geändert, seit er gelesen wurde."; break;
    case dao::WriteConflict::Deleted: text += "ein anderer Benutzer hat ihn gelöscht."; break;
    default:
      // What stands under a journal's name keeps every writer out: it is named, as the open names it.
      if (const std::string journal = isAccess() ? dao::journalProblem(databasePath_) : ""; !journal.empty())
        text += journal;
      else
        text += "die Datenbank ist von einem anderen Benutzer gesperrt.";
      break;
  }
  tellRecordMessage(text + "\n" + sourceName());
}

const std::string& TableHandle::sourceName() const {
  return isXbase() ? source_ : isOdbc() ? odbcDataSource_ : databasePath_;
}

void TableHandle::tellRecordMessage(std::string text) const {
  ui::MessageRequest box;
  box.text = std::move(text);
  box.title = kFullBuild ? "dalvex" : "KavNXDBSERVER";
  ui::hostUi().messageBox(box);
}

Status TableHandle::deleteAccess(bool* result) {
  if (!recordsetOpen()) return Status::ok();
  const int position = recordset_->absolutePosition();
  const int count = recordset_->recordCount();
  dao::WriteConflict conflict = dao::WriteConflict::None;
  Status deleted = recordset_->deleteCurrent(&conflict);
  // A record another user changed or deleted since it was read, or whose
  // table another holds locked, is not deleted: the user is told.
  if (conflict != dao::WriteConflict::None) {
    tellWriteConflict(conflict, true);
    return Status::ok();
  }
  // So is a deletion the database refuses (a full disk, a trigger); one the
  // result does not allow raises the engine's error.
  if (!deleted) {
    if (deleted.message() == kReadOnlyResult || deleted.message() == kNoCurrentRecord) return deleted;
    tellDatabaseRefusal(deleted.message(), true);
    return Status::ok();
  }
  *result = standAfterDelete(position, count);
  return Status::ok();
}

bool TableHandle::standAfterDelete(long position, long count) {
  if (count == 1) {
    current_ = false;
    return true;
  }
  if (position == 0) return moveFirst();
  if (position == count - 1) return moveLast();
  return moveNext();
}

}  // namespace kav::tableserver
