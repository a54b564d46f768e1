// Moving through the records and reading fields.

#include "platform/dao/column_type.h"
#include "platform/dao/recordset.h"
#include "tableserver/table_handle.h"
#include "tableserver/value_conversion.h"

namespace kav::tableserver {

namespace {

const char* const kBlanks = " \t\r\n\v\f";

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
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

}  // namespace

void TableHandle::leaveModes() {
  append_ = false;
  editing_ = false;
}

bool TableHandle::cancelUpdate() {
  leaveModes();
  return true;
}

bool TableHandle::moveFirst() {
  leaveModes();
  if (!isAccess() || !recordsetOpen()) return false;
  current_ = static_cast<bool>(recordset_->moveFirst());
  return current_;
}

bool TableHandle::moveLast() {
  leaveModes();
  if (!isAccess() || !recordsetOpen()) return false;
  current_ = static_cast<bool>(recordset_->moveLast());
  return current_;
}

bool TableHandle::moveNext() {
  leaveModes();
  if (!isAccess() || !recordsetOpen()) return false;
  if (recordset_->eof() || !recordset_->moveNext()) {
    current_ = false;
    return false;
  }
  if (recordset_->eof()) {
    // Passed the last record: stay on it.
    moveLast();
    return false;
  }
  current_ = true;
  return true;
}

bool TableHandle::movePrevious() {
  leaveModes();
  if (!isAccess() || !recordsetOpen()) return false;
  if (recordset_->bof() || !recordset_->movePrevious()) {
    current_ = false;
    return false;
  }
  if (recordset_->bof()) {
    moveFirst();
    return false;
  }
  current_ = true;
  return true;
}

bool TableHandle::moveTo(int32_t recordNumber) {
  if (recordNumber <= 0) return false;
  leaveModes();
  if (recordCount(false) < recordNumber) return false;
  if (!isAccess() || !recordsetOpen()) return false;
  current_ = recordset_->moveFirst() && recordset_->setAbsolutePosition(recordNumber - 1);
  return current_;
}

int32_t TableHandle::recordCount(bool) {
  if (!isAccess() || !recordsetOpen()) return 0;
  return recordset_->recordCount();
}

Status TableHandle::fieldTypeCode(std::string_view field, int16_t* code) const {
  *code = -1;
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
  return true;
}

int16_t TableHandle::fieldShort(std::string_view field) const {
  dao::ValueView v;
  return currentValue(field, &v) ? valueAsShort(v) : 0;
}

int32_t TableHandle::fieldLong(std::string_view field) const {
  dao::ValueView v;
  return currentValue(field, &v) ? valueAsLong(v) : 0;
}

float TableHandle::fieldFloat(std::string_view field) const { return static_cast<float>(fieldDouble(field)); }

double TableHandle::fieldDouble(std::string_view field) const {
  dao::ValueView v;
  return currentValue(field, &v) ? valueAsDouble(v) : 0.0;
}

std::string TableHandle::fieldText(std::string_view field, bool trim) const {
  dao::ValueView v;
  if (!currentValue(field, &v)) return "";
  std::string text = valueAsText(v);
  return trim ? trimmed(text) : text;
}

}  // namespace kav::tableserver
