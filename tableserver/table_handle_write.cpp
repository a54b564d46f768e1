// Record buffers, Edit/AddNew/Update and Delete.

#include "platform/base/regional.h"
#include "platform/dao/recordset.h"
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

}  // namespace

bool TableHandle::cleanRecord() {
  if (descriptors_.empty()) return false;
  for (FieldDescriptor& d : descriptors_)
    if (d.holdsText()) d.text.clear();
  return true;
}

bool TableHandle::setRecord() {
  if (descriptors_.empty()) return false;
  for (FieldDescriptor& d : descriptors_) {
    switch (d.letter) {
      case 'B':
      case 'I':
      case 'L': d.integer = fieldLong(d.name); break;
      case 'N': d.real = fieldDouble(d.name); break;
      case 'C':
      case 'D':
      case 'M':
      case 'T': d.text = fieldText(d.name, true); break;
      default: break;
    }
  }
  return true;
}

bool TableHandle::setField(std::string_view field, const std::string& printed) {
  if (!isAccess()) return false;
  for (FieldDescriptor& d : descriptors_) {
    if (d.name != field) continue;
    switch (d.letter) {
      case 'B':
      case 'I':
      case 'L': d.integer = leadingInteger(printed); break;
      case 'N': d.real = leadingReal(printed); break;
      case 'C':
      case 'D':
      case 'M':
      case 'T': d.text = cutText(printed, d.textLimit()); break;
      default: continue;
    }
    d.touched = true;
    return true;
  }
  return false;
}

bool TableHandle::addNew() {
  leaveModes();
  append_ = true;
  return cleanRecord();
}

bool TableHandle::edit() {
  leaveModes();
  editing_ = true;
  for (FieldDescriptor& d : descriptors_) d.touched = false;
  return setRecord();
}

// Hands one buffered field to the recordset. Empty texts are not written;
// a value the engine refuses leaves that column unwritten.
void TableHandle::writeField(const FieldDescriptor& d) {
  std::string text;
  switch (d.letter) {
    case 'B':
    case 'I':
    case 'L': text = std::to_string(d.integer); break;
    case 'N': text = withDecimalSeparator(formatFixed(d.real, 6)); break;
    case 'M': text = d.text.empty() ? " " : d.text; break;
    case 'C':
    case 'D':
    case 'T': text = d.text; break;
    default: return;
  }
  text = cutText(text, d.textLimit());
  if (text.empty()) return;
  int index = recordset_->fieldIndex(d.name);
  if (index < 0) return;
  const dao::FieldInfo& info = recordset_->fields()[index];
  if (!(info.attributes & dao::kUpdatableField) || (info.attributes & dao::kAutoIncrField)) return;
  recordset_->setField(info.name, text, RegionalSettings::current());
}

Status TableHandle::update(bool* written) {
  *written = false;
  if (!append_ && !editing_) return Status::ok();
  if (!isAccess() || !recordsetOpen()) return Status::ok();
  Status entered = append_ ? recordset_->addNew() : recordset_->edit();
  if (!entered) return entered;
  // An edit writes only the fields a setter changed, so that untouched
  // columns keep their stored values exactly.
  for (const FieldDescriptor& d : descriptors_)
    if (append_ || d.touched) writeField(d);
  Status stored = recordset_->update();
  if (!stored) recordset_->cancelUpdate();
  leaveModes();
  *written = static_cast<bool>(stored);
  return Status::ok();
}

Status TableHandle::deleteRecord(bool* result) {
  *result = false;
  if (!current_ || !isAccess() || !recordsetOpen()) return Status::ok();
  const int position = recordset_->absolutePosition();
  const int count = recordset_->recordCount();
  Status deleted = recordset_->deleteCurrent();
  if (!deleted) return deleted;
  if (count == 1) {
    current_ = false;
    *result = true;
    return Status::ok();
  }
  if (position == 0) *result = moveFirst();
  else if (position == count - 1) *result = moveLast();
  else *result = moveNext();
  return Status::ok();
}

}  // namespace kav::tableserver
