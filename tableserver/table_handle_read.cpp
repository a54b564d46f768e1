// Moving through the records and reading fields: the dispatch to the back
// ends and the Access back end.

#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/dao/column_type.h"
#include "platform/dao/recordset.h"
#include "platform/odbc/recordset.h"
#include "tableserver/server_build.h"
#include "tableserver/table_handle.h"
#include "tableserver/value_conversion.h"

namespace kav::tableserver {

namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Without the blanks (space, tab, line end, vertical tab, form feed) at both ends.
std::string_view trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

int16_t accessTypeCode(int daoType) {
  switch (daoType) {
    case dao::kCurrency: case dao::kDate: case dao::kBinary: case dao::kText: case dao::kLongBinary:
    case dao::kMemo: case dao::kGuid: case dao::kVarBinary: case dao::kChar: case dao::kTime:
    case dao::kTimeStamp:
      return 1;
    case dao::kSingle: case dao::kDouble: case dao::kNumeric: case dao::kDecimal: case dao::kFloat:
      return 2;
    case dao::kByte: case dao::kInteger: case dao::kLong: case dao::kBigInt:
      return 4;
    default:
      return 0;
  }
}

// ODBC SQL type numbers as GetFieldInfo codes them; a 64-bit integer (-5) is
// a whole number and a date (9) a text, as the Access back end codes its big
// integer and its date.
int16_t odbcTypeCode(int sqlType) {
  switch (sqlType) {
    case -11: case -1: case 9: case 11: case 12: return 1;
    case 2: case 3: case 7: case 8: return 2;
    case -5: case 4: case 5: return 4;
    default: return 0;
  }
}

}  // namespace

void TableHandle::leaveModes() {
  append_ = false;
  editing_ = false;
}

bool TableHandle::cancelUpdate() {
  leaveModes();
  return true;
}

bool TableHandle::canMove() const {
  if (isXbase()) return xbaseOpen();
  if (isAccess()) return recordsetOpen();
  if (isOdbc()) return odbcOpen() && odbcRecordset_->rowCount() > 0;
  return false;
}

bool TableHandle::moveFirst() {
  leaveModes();
  if (isXbase()) return xbaseMove(kFirst);
  if (isOdbc()) return odbcMove(kFirst);
  return accessMove(kFirst);
}

bool TableHandle::moveLast() {
  leaveModes();
  if (isXbase()) return xbaseMove(kLast);
  if (isOdbc()) return odbcMove(kLast);
  return accessMove(kLast);
}

bool TableHandle::moveNext() {
  leaveModes();
  if (isXbase()) return xbaseMove(kNext);
  if (isOdbc()) return odbcMove(kNext);
  return accessMove(kNext);
}

bool TableHandle::movePrevious() {
  leaveModes();
  if (isXbase()) return xbaseMove(kPrevious);
  if (isOdbc()) return odbcMove(kPrevious);
  return accessMove(kPrevious);
}

bool TableHandle::accessMove(int which) {
  if (!isAccess() || !recordsetOpen()) return false;
  switch (which) {
    case kFirst: current_ = static_cast<bool>(recordset_->moveFirst()); return current_;
    case kLast: current_ = static_cast<bool>(recordset_->moveLast()); return current_;
    case kNext:
      if (recordset_->eof() || !recordset_->moveNext()) {
        current_ = false;
        return false;
      }
      if (recordset_->eof()) {
        // Passed the last record: stay on it.
        accessMove(kLast);
        return false;
      }
      current_ = true;
      return true;
    default:
      if (recordset_->bof() || !recordset_->movePrevious()) {
        current_ = false;
        return false;
      }
      if (recordset_->bof()) {
        accessMove(kFirst);
        return false;
      }
      current_ = true;
      return true;
  }
}

bool TableHandle::moveTo(int32_t recordNumber) {
  if (recordNumber <= 0) return false;
  leaveModes();
  if (recordCount(false) < recordNumber) return false;
  if (isXbase()) return xbaseMoveTo(recordNumber);
  if (isOdbc()) return odbcMoveTo(recordNumber);
  if (!isAccess() || !recordsetOpen()) return false;
  current_ = recordset_->moveFirst() && recordset_->setAbsolutePosition(recordNumber - 1);
  return current_;
}

int32_t TableHandle::recordCount(bool fast) {
  if (isXbase()) return xbaseCount(fast);
  if (isOdbc()) return odbcOpen() ? static_cast<int32_t>(odbcRecordset_->rowCount()) : 0;
  if (!isAccess() || !recordsetOpen()) return 0;
  return recordset_->recordCount();
}

Status TableHandle::fieldTypeCode(std::string_view field, int16_t* code) const {
  *code = -1;
  if (isXbase()) {
    if (!xbaseOpen()) return Status::ok();
    std::optional<int> index = xbaseField(field);
    *code = index ? xbaseTypeCode(*index) : -2;
    return Status::ok();
  }
  if (isOdbc()) {
    if (!odbcOpen()) return Status::ok();
    *code = -2;
    for (const FieldDescriptor& d : descriptors_)
      if (d.name == field) {
        *code = odbcTypeCode(d.sqlType);
        break;
      }
    return Status::ok();
  }
  if (!isAccess() || !recordsetOpen()) return Status::ok();
  int index = recordset_->fieldIndex(field);
  if (index < 0) return Status::error("Item not found in this collection.");
  *code = accessTypeCode(recordset_->fields()[index].type);
  return Status::ok();
}

bool TableHandle::currentValue(std::string_view field, dao::ValueView* out) const {
  if (!current_ || !isAccess() || !recordsetOpen() || !recordset_->hasCurrent()) return false;
  int index = recordset_->fieldIndex(field);
  if (index < 0) return false;
  *out = recordset_->currentValue(index);
  // What a date column holds that no date stands for (another program's
  // text or number) reads as no date, as a null does.
  if (recordset_->fields()[index].type == dao::kDate && !(out->kind == dao::ValueKind::Date && isOleDate(out->real)))
    *out = dao::ValueView();
  return true;
}

int16_t TableHandle::fieldShort(std::string_view field) const {
  return static_cast<int16_t>(static_cast<uint16_t>(fieldLong(field)));
}

int32_t TableHandle::fieldLong(std::string_view field) const {
  if (!current_) return 0;
  if (isXbase()) return xbaseLong(field);
  if (isOdbc()) return odbcLong(field);
  dao::ValueView v;
  if (!currentValue(field, &v)) return 0;
  // A column of numbers that the layer reads as text (NUMERIC, DECIMAL(p,s):
  // numeric affinity) holds a number as SQLite prints it, "1.0e-05" too:
  // the number is read whole and cut, as the ODBC back end reads that column.
  const dao::FieldInfo& info = recordset_->fields()[recordset_->fieldIndex(field)];
  if (v.kind == dao::ValueKind::Text && info.type == dao::kText && info.numericStorage)
    return cutTowardZero(columnReal(v.text));
  return valueAsLong(v);
}

float TableHandle::fieldFloat(std::string_view field) const { return singlePrecision(fieldDouble(field)); }

double TableHandle::fieldDouble(std::string_view field) const {
  if (!current_) return 0;
  if (isXbase()) return xbaseDouble(field);
  if (isOdbc()) return odbcReal(field);
  dao::ValueView v;
  return currentValue(field, &v) ? valueAsDouble(v) : 0.0;
}

std::string TableHandle::fieldText(std::string_view field, bool trim) {
  std::string text;
  fieldText(field, trim, &text);
  return text;
}

void TableHandle::fieldText(std::string_view field, bool trim, std::string* out) {
  out->clear();
  if (!current_) return;
  std::optional<std::string> text;
  if (isXbase()) {
    std::optional<int> index = xbaseField(field);
    if (!index) return;
    switch (xbaseTypeCode(*index)) {
      case 1: text = xbaseText(field); break;
      // Numbers come back at once, untrimmed.
      case 2: *out = fixedNumberText(xbaseDouble(field), 6); return;
      // The number the field holds, as whole numbers print on the Access back end.
      case 4: *out = wholeFieldText(xbaseText(field).value_or(""), xbaseDouble(field)); return;
      default: return;
    }
  } else if (isOdbc()) {
    text = odbcText(field);
  } else {
    dao::ValueView v;
    if (!currentValue(field, &v)) return;
    // A text is copied once, as it is handed out.
    if (v.kind == dao::ValueKind::Text) {
      out->assign(trim ? trimmed(v.text) : v.text);
      return;
    }
    if (kFullBuild && v.kind == dao::ValueKind::Binary) {
      // Long binary: the bytes up to the first zero byte, as GetBinaryData hands them out.
      const std::string* bytes = binaryData(field);
      if (bytes) out->assign(bytes->c_str());
      return;
    }
    if (kFullBuild && (v.kind == dao::ValueKind::Single || v.kind == dao::ValueKind::Double))
      text = fixedNumberText(v.real, 6);
    else
      text = valueAsText(v);
  }
  if (!text || text->empty()) return;
  if (trim) out->assign(trimmed(*text));
  else *out = std::move(*text);
}

}  // namespace kav::tableserver
