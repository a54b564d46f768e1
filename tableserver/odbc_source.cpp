// ODBC sources (full build): connecting per handle or through the
// process-wide connection, opening a table or query, moves, reading and
// writing, and running a statement.

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/base/textcase.h"
#include "platform/dao/column_type.h"
#include "platform/dao/field_value.h"
#include "platform/dao/recordset.h"
#include "platform/odbc/connect_string.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/recordset.h"
#include "platform/odbc/timestamp.h"
#include "platform/ui/host_ui.h"
#include "tableserver/refusals.h"
#include "tableserver/table_handle.h"
#include "tableserver/value_conversion.h"

namespace kav::tableserver {

namespace {

constexpr int32_t kMemoLength = 65536;

std::string trimmed(std::string_view s) {
  const char* blanks = " \t\r\n";
  size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return "";
  return std::string(s.substr(b, s.find_last_not_of(blanks) - b + 1));
}

// The descriptor of a result column by its SQL type; columns of other types
// get no letter and are neither read nor written.
FieldDescriptor describeOdbcColumn(const odbc::Column& column) {
  FieldDescriptor d;
  d.name = descriptorName(column.name);
  d.sqlType = column.sqlType;
  d.length = static_cast<int32_t>(std::min<uint64_t>(column.size, 0x7fffffff));
  // What the Access back end takes a column so declared for: an amount
  // ("CURRENCY", "MONEY") is a number there, whatever the driver calls it.
  d.daoType = dao::columnTypeOf(column.typeName).type;
  // A column SQLite gives numeric affinity (NUMERIC, DECIMAL(10,2)) holds
  // its numbers as numbers, which the driver may give out as texts in
  // exponent form: such a column's numbers are read whole, as the Access
  // back end reads them.
  d.numbersAsText = d.daoType == dao::kCurrency || (!column.typeName.empty() && dao::hasNumericAffinity(column.typeName));
  switch (column.sqlType) {
    case -7:
    case -6: d.letter = 'B'; break;
    case 5: d.letter = 'I'; break;
    // A 64-bit integer is read in full as a Long field's wider numbers are.
    case -5:
    case 4: d.letter = 'L'; break;
    case 2:
    case 3:
    case 7:
    case 8: d.letter = 'N'; break;
    // A date column is read and written as a time stamp's date, as the
    // Access back end takes DATE and TIMESTAMP alike.
    case 9:
    case 11:
      d.letter = 'D';
      d.hasDateValue = true;
      break;
    case 12:
    case -11: d.letter = 'C'; break;
    case -1:
      d.letter = 'M';
      d.length = kMemoLength;
      break;
    default:
      d.letter = 0;
      d.length = 0;
      break;
  }
  return d;
}

// Whether a column's values are numbers: a column of numbers, or of
// amounts that the driver gives out as texts.
bool holdsNumbers(const FieldDescriptor& d) {
  switch (d.letter) {
    case 'B':
    case 'I':
    case 'L':
    case 'N': return true;
    case 'C': return d.numbersAsText;
    default: return false;
  }
}

// A row another user changed or deleted, as the user is told of it on
// every back end.
dao::WriteConflict conflictTold(odbc::Recordset::Conflict conflict) {
  switch (conflict) {
    case odbc::Recordset::Conflict::Changed: return dao::WriteConflict::Changed;
    case odbc::Recordset::Conflict::Deleted: return dao::WriteConflict::Deleted;
    default: return dao::WriteConflict::None;
  }
}

}  // namespace

bool& odbcGlobalMode() {
  static bool on = false;
  return on;
}

// Never destroyed: handles still in the table when the library unloads may
// hold recordsets on it.
std::unique_ptr<odbc::Connection>& odbcGlobalConnection() {
  static auto* connection = new std::unique_ptr<odbc::Connection>();
  return *connection;
}

void closeOdbcGlobalConnection() {
  if (odbcGlobalConnection()) odbcGlobalConnection()->close();
}

bool TableHandle::odbcOpen() const { return odbcRecordset_ != nullptr && odbcRecordset_->isOpen(); }

odbc::Connection* TableHandle::connectOdbc(std::string_view dsn, std::string_view user, std::string_view password) {
  odbc::Connection* connection = nullptr;
  if (odbcGlobalMode()) {
    std::unique_ptr<odbc::Connection>& global = odbcGlobalConnection();
    if (!global) global = std::make_unique<odbc::Connection>();
    // An open process-wide connection is used as it is.
    if (!global->isOpen() && !global->open(dsn, user, password)) return nullptr;
    connection = global.get();
  } else {
    if (!ownConnection_) ownConnection_ = std::make_unique<odbc::Connection>();
    ownConnection_->close();
    if (!ownConnection_->open(dsn, user, password)) return nullptr;
    connection = ownConnection_.get();
  }
  jetDriver_ = connection->runsOnJetDriver();
  connection_ = connection;
  return connection;
}

void TableHandle::closeOdbc() {
  if (ownConnection_) ownConnection_->close();
}

Status TableHandle::openOdbc(std::string_view dsn, std::string_view user, std::string_view password,
                             std::string_view source, bool isSql, bool* opened) {
  *opened = false;
  source_ = trimmed(source);
  isSql_ = isSql;
  odbcDataSource_ = std::string(dsn);
  closeSource();
  clearDescriptors();
  type_ = SourceType::Odbc;

  odbc::Connection* connection = connectOdbc(dsn, user, password);
  if (!connection) {
    // The message names the data source, never the password.
    ui::MessageRequest box;
    box.text = "Database Connection !!!!\n" + odbc::connectStringForDisplay(dsn, user, password);
    box.title = "dalvex";
    ui::hostUi().messageBox(box);
    return Status::ok();
  }
  if (source_.empty()) {
    std::vector<std::string> tables = connection->tables().value_or(std::vector<std::string>());
    std::sort(tables.begin(), tables.end(),
              [](const std::string& a, const std::string& b) { return compareIgnoringCase(a, b) < 0; });
    ui::PickRequest request;
    request.title = "Tabellenauswahl";
    request.items = tables;
    std::optional<int> choice = ui::hostUi().pickFromList(request);
    if (!choice) {
      if (connection == ownConnection_.get()) closeOdbc();
      return Status::ok();
    }
    if (*choice < 0 || *choice >= static_cast<int>(tables.size())) return Status::ok();
    source_ = tables[*choice];
    isSql_ = false;
  }

  odbcRecordset_ = std::make_unique<odbc::Recordset>(*connection);
  // A table name is checked against the catalogue; a statement is the caller's own.
  Status status = isSql_ ? odbcRecordset_->open(source_) : odbcRecordset_->openTable(source_);
  if (!status) return status;
  for (const odbc::Column& column : odbcRecordset_->columns()) descriptors_.push_back(describeOdbcColumn(column));
  tupels_.assign(descriptors_.size(), TupelRecord());
  moveFirst();
  *opened = true;
  return Status::ok();
}

Status TableHandle::executeSql(std::string_view dsn, std::string_view user, std::string_view password,
                               std::string_view sql, bool* executed) {
  *executed = false;
  closeSource();
  clearDescriptors();
  closeOdbc();
  odbc::Connection* connection = connectOdbc(dsn, user, password);
  if (!connection) return Status::ok();
  if (Status s = connection->execute(sql); !s) return s;
  *executed = true;
  return Status::ok();
}

bool TableHandle::odbcMove(int which) {
  if (!isOdbc() || !odbcOpen()) return false;
  odbc::Recordset& rs = *odbcRecordset_;
  switch (which) {
    case kFirst: current_ = rs.first(); return current_;
    case kLast: current_ = rs.last(); return current_;
    case kNext:
      if (rs.isAfterLast()) {
        current_ = false;
        return false;
      }
      if (!rs.next()) {
        odbcMove(kLast);
        return false;
      }
      current_ = true;
      return true;
    default:
      if (!rs.previous()) {
        odbcMove(kFirst);
        return false;
      }
      current_ = true;
      return true;
  }
}

bool TableHandle::odbcMoveTo(int32_t recordNumber) {
  if (!odbcOpen()) return false;
  current_ = odbcRecordset_->move(recordNumber);
  return current_;
}

const FieldDescriptor* TableHandle::odbcValue(std::string_view field, std::optional<std::string>* value) const {
  if (!current_ || !odbcOpen() || !odbcRecordset_->hasRow()) return nullptr;
  for (size_t i = 0; i < descriptors_.size(); ++i) {
    const FieldDescriptor& d = descriptors_[i];
    if (d.name != field || d.letter == 0) continue;
    *value = odbcRecordset_->value(static_cast<int>(i));
    return &d;
  }
  return nullptr;
}

// A column's value as text, by its descriptor's letter: integers in full,
// reals with six decimals, dates in the user's format, texts as they are.
std::optional<std::string> TableHandle::odbcText(std::string_view field) const {
  std::optional<std::string> value;
  const FieldDescriptor* d = odbcValue(field, &value);
  if (!d || !value) return std::nullopt;
  switch (d->letter) {
    case 'B':
    case 'I':
    case 'L': {
      // The number the column holds (a real too), as the Access back end
      // prints it; any other value as it is.
      const std::optional<double> number = wholeNumber(*value);
      return number ? wholeFieldText(*value, *number) : *value;
    }
    case 'N': return fixedNumberText(columnReal(*value), 6);
    case 'D': {
      // A date stored as a number is that date, as the Access back end reads it.
      double date = 0;
      if (dao::parseStoredDate(*value, &date)) return dateTimeText(date);
      const std::optional<double> number = wholeNumber(*value);
      return number ? dateTimeText(*number) : std::string();
    }
    default: return value;
  }
}

// A column's value as a real: a number's as the driver gives it (not its
// six decimals), texts read by their leading real; a date has none, as on
// the Access back end.
double TableHandle::odbcReal(std::string_view field) const {
  std::optional<std::string> value;
  const FieldDescriptor* d = odbcValue(field, &value);
  if (!d || !value || d->letter == 'D') return 0;
  return holdsNumbers(*d) ? columnReal(*value) : leadingReal(*value);
}

// A column's value as a 32-bit integer: a number cut toward zero (whole or
// real, in exponent form too), texts their leading integer; a number beyond
// 32 bits has no 32-bit reading, and a date none at all.
int32_t TableHandle::odbcLong(std::string_view field) const {
  std::optional<std::string> value;
  const FieldDescriptor* d = odbcValue(field, &value);
  if (!d || !value || d->letter == 'D') return 0;
  return holdsNumbers(*d) ? cutTowardZero(columnReal(*value)) : leadingLong(*value).value_or(0);
}

// Writes the buffered fields (in an edit only those a setter changed, and
// never a column the table computes itself); empty texts are not written,
// nor on a new record a key the database numbers itself that no setter
// set. As on the Access back end, a result that cannot be changed and an
// edit without a current record are refused as errors, the modes kept.
// False when the row was refused (by the driver, by a rule or a trigger of
// the table that passed over it, or because it cannot be told apart from
// other rows): told with its cause, as the Access back end tells it, and so
// is a database that cannot be written, the mode kept; or when a date set
// since AddNew or Edit from a text that is no date would be left out of it
// (then the mode stays); such a date carried from before is left out. An
// edit of a row that another user changed or deleted since it was read
// writes nothing: the user is told, and the edit stays (the row shows what
// it holds now, so that a second Update writes over the change).
Status TableHandle::updateOdbc(bool* written) {
  *written = false;
  if (!odbcOpen()) return Status::ok();
  if (!odbcRecordset_->canChange()) return Status::error(kReadOnlyResult);
  if (editing_ && !odbcRecordset_->hasRow()) return Status::error(kNoCurrentRecord);
  odbc::Recordset::Values values;
  for (size_t i = 0; i < descriptors_.size(); ++i) {
    const FieldDescriptor& d = descriptors_[i];
    if (editing_ && !d.touched) continue;
    if (!odbcRecordset_->writable(static_cast<int>(i))) continue;
    if (append_ && !d.touched && odbcRecordset_->numberedByDatabase(static_cast<int>(i))) continue;
    std::string text;
    switch (d.letter) {
      case 'B':
      case 'I':
      case 'L': text = d.wideNumber.empty() ? std::to_string(d.integer) : d.wideNumber; break;
      case 'N': text = fixedNumberText(d.real, 6); break;
      case 'C':
      case 'T': text = d.text; break;
      case 'M': text = d.text.empty() ? " " : d.text; break;
      case 'D':
        if (d.dateState == FieldDescriptor::DateState::Invalid) {
          if (!d.fresh) continue;
          tellRefusedRecord(valueRefusalText(d.name, d.given));
          return Status::ok();
        }
        if (d.dateState == FieldDescriptor::DateState::Valid) text = odbc::timestampText(dao::civilDate(d.date));
        break;
      default: continue;
    }
    if (text.empty()) continue;
    values.emplace_back(static_cast<int>(i), text);
  }
  odbc::Recordset::Conflict conflict = odbc::Recordset::Conflict::None;
  Status status = append_ ? odbcRecordset_->addRow(values) : odbcRecordset_->updateRow(values, &conflict);
  const std::string& cause = odbcRecordset_->lastCause();
  dao::WriteConflict told = conflictTold(conflict);
  if (told == dao::WriteConflict::None && !status && isLockedOut(cause)) told = dao::WriteConflict::Locked;
  if (told != dao::WriteConflict::None) {
    tellWriteConflict(told);
    return Status::ok();
  }
  // A database that cannot be written is told as on the Access back end: the edit stays.
  if (!status) {
    tellDatabaseRefusal(cause, false);
    if (isUnwritable(cause)) return Status::ok();
  }
  leaveModes();
  *written = static_cast<bool>(status);
  return Status::ok();
}

Status TableHandle::deleteOdbc(bool* result) {
  *result = false;
  if (!odbcOpen()) return Status::ok();
  if (!odbcRecordset_->canChange()) return Status::error(kReadOnlyResult);
  if (!odbcRecordset_->hasRow()) return Status::error(kNoCurrentRecord);
  odbc::Recordset::Conflict conflict = odbc::Recordset::Conflict::None;
  Status deleted = odbcRecordset_->deleteRow(&conflict);
  // A row another user changed, deleted or holds locked is not deleted, nor
  // one the database refuses (a full disk, a trigger): the user is told, as
  // on the Access back end.
  const std::string& cause = odbcRecordset_->lastCause();
  dao::WriteConflict told = conflictTold(conflict);
  if (told == dao::WriteConflict::None && !deleted && isLockedOut(cause)) told = dao::WriteConflict::Locked;
  if (told != dao::WriteConflict::None) {
    tellWriteConflict(told, true);
    return Status::ok();
  }
  if (!deleted) {
    tellDatabaseRefusal(cause, true);
    return Status::ok();
  }
  // The answer is that of the step to the next row: past the last row the
  // handle steps back onto the new last one and answers False, as MoveNext
  // does (a client deletes until Delete answers False).
  leaveModes();
  *result = odbcRecordset_->next();
  if (*result) current_ = true;
  else odbcMove(kLast);
  return Status::ok();
}

}  // namespace kav::tableserver
