// xBase data files ("CBASE"): opening, moves that pass over records marked
// deleted, typed reading and writing through the record buffer.

#include <algorithm>

#include "platform/dao/recordset.h"
#include "platform/xbase/data_file.h"
#include "tableserver/table_handle.h"
#include "tableserver/value_conversion.h"

namespace kav::tableserver {

namespace {

constexpr int32_t kMemoLength = 65536;

// Either separator of a path written for Windows reaches the same file.
std::string withSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

bool TableHandle::xbaseOpen() const { return dataFile_ != nullptr && dataFile_->isOpen(); }

// A file that is missing, unreadable or damaged does not open: the member
// answers false and says nothing, so that a client can test the answer (and,
// say, create the file).
bool TableHandle::openXbase() {
  auto file = std::make_unique<xbase::DataFile>();
  if (!file->open(withSlashes(source_))) return false;
  // Every Update writes the record and its index entries together.
  file->setIndexesWrittenWithRecords(true);
  dataFile_ = std::move(file);
  xbaseMove(kFirst);
  buildXbaseDescriptors();
  return true;
}

void TableHandle::buildXbaseDescriptors() {
  clearDescriptors();
  for (int i = 0; i < dataFile_->fieldCount(); ++i) {
    const xbase::FieldInfo& f = dataFile_->field(i);
    FieldDescriptor d;
    d.name = f.name;
    d.letter = f.type == 'F' ? 'N' : f.type == 'L' ? 'B' : f.type;
    d.length = f.width;
    if (d.letter == 'M') d.length = kMemoLength;
    if (d.letter == 'N') {
      d.decimals = f.decimals;
      d.integerDigits = f.decimals > 0 ? f.width - f.decimals - 1 : f.width;
    }
    descriptors_.push_back(std::move(d));
  }
  tupels_.assign(descriptors_.size(), TupelRecord());
}

// The first step of a move fails without touching the current-record flag;
// passing over deleted records may fail and clear it.
bool TableHandle::xbaseMove(int which) {
  if (!xbaseOpen()) return false;
  xbase::DataFile& f = *dataFile_;
  bool stepped = which == kFirst ? f.top() : which == kLast ? f.bottom() : f.skip(which == kNext ? 1 : -1);
  if (!stepped) return false;
  const int direction = (which == kFirst || which == kNext) ? 1 : -1;
  while (f.deleted()) {
    const uint32_t before = f.recordNumber();
    if (!f.skip(direction) || f.recordNumber() == before) {
      current_ = false;
      return false;
    }
  }
  current_ = true;
  return true;
}

bool TableHandle::xbaseMoveTo(int32_t recordNumber) {
  if (!xbaseOpen()) return false;
  xbase::DataFile& f = *dataFile_;
  if (!f.go(static_cast<uint32_t>(recordNumber))) return false;
  while (f.deleted()) {
    const uint32_t before = f.recordNumber();
    if (!f.skip(1) || f.recordNumber() == before) {
      current_ = false;
      return false;
    }
  }
  current_ = true;
  return true;
}

// The fast count includes records marked deleted; the slow one walks the
// live records and leaves the handle without a current record.
int32_t TableHandle::xbaseCount(bool fast) {
  if (!xbaseOpen()) return 0;
  if (fast) return static_cast<int32_t>(dataFile_->recordCount());
  const uint32_t remembered = dataFile_->recordNumber();
  int32_t count = 0;
  if (xbaseMove(kFirst)) {
    ++count;
    while (xbaseMove(kNext)) ++count;
  }
  if (remembered > 0) dataFile_->go(remembered);
  current_ = false;
  leaveModes();
  return count;
}

std::optional<int> TableHandle::xbaseField(std::string_view field) const {
  if (!xbaseOpen()) return std::nullopt;
  return dataFile_->fieldIndex(field);
}

int16_t TableHandle::xbaseTypeCode(int field) const {
  const xbase::FieldInfo& f = dataFile_->field(field);
  switch (f.type) {
    case 'C':
    case 'M': return 1;
    case 'N':
    case 'F': return f.decimals > 0 ? 2 : 4;
    default: return 0;
  }
}

int32_t TableHandle::xbaseLong(std::string_view field) const {
  std::optional<int> index = xbaseField(field);
  if (!index) return 0;
  switch (xbaseTypeCode(*index)) {
    // A number beyond 32 bits has no 32-bit reading, as on the Access back end.
    case 1: return leadingLong(dataFile_->text(*index)).value_or(0);
    case 2:
    case 4: return cutTowardZero(dataFile_->number(*index));
    default: return 0;
  }
}

double TableHandle::xbaseDouble(std::string_view field) const {
  std::optional<int> index = xbaseField(field);
  if (!index) return 0;
  switch (xbaseTypeCode(*index)) {
    case 1: return leadingReal(dataFile_->text(*index));
    case 2:
    case 4: return dataFile_->number(*index);
    default: return 0;
  }
}

std::optional<std::string> TableHandle::xbaseText(std::string_view field) const {
  std::optional<int> index = xbaseField(field);
  if (!index) return std::nullopt;
  return dataFile_->text(*index);
}

void TableHandle::loadXbaseKitForm(FieldDescriptor& d) const {
  if (d.letter != 'B' && d.letter != 'D') return;
  std::optional<int> index = current_ ? xbaseField(d.name) : std::nullopt;
  if (d.letter == 'B') d.integer = index && dataFile_->logical(*index) ? 1 : 0;
  else d.text = index ? dataFile_->text(*index) : std::string();
}

bool TableHandle::updateXbase() {
  if (!xbaseOpen()) return false;
  xbase::DataFile& f = *dataFile_;
  if (append_) f.appendStart();
  // Every value a setter took fits its field (the setter asked the
  // assignment's own rules), so the record is written whole. A value loaded
  // or carried from before that the field cannot hold is left out, as the
  // kit leaves it.
  for (FieldDescriptor& d : descriptors_) {
    // An edit assigns only what a setter changed, so that every other field
    // keeps its stored form.
    if (editing_ && !d.touched) continue;
    std::optional<int> index = f.fieldIndex(d.name);
    if (!index) continue;
    switch (d.letter) {
      case 'B': f.assignInteger(*index, d.integer); break;
      case 'C':
      case 'D': f.assignText(*index, d.text); break;
      case 'M':
        if (d.text.empty()) d.text.assign(1, ' ');
        f.assignText(*index, d.text);
        break;
      case 'N': f.assignDouble(*index, d.real); break;
      default: break;
    }
  }
  // A write the file refuses is reported, not passed off as done.
  xbase::WriteConflict conflict = xbase::WriteConflict::None;
  Status written = append_ ? f.append() : f.write(&conflict);
  // Another program's change: the edit stays for the caller, who is told
  // why nothing was written.
  if (conflict != xbase::WriteConflict::None) {
    tellWriteConflict(conflict == xbase::WriteConflict::Deleted ? dao::WriteConflict::Deleted
                                                                : dao::WriteConflict::Changed);
    return false;
  }
  if (written && editing_) written = f.recall();
  if (written) written = f.flush();
  // The file refused the record (a full disk) and is as it was: the user is
  // told, and the record stays in the buffers to be written again.
  if (!written) {
    tellXbaseRefusal(written.message());
    return false;
  }
  leaveModes();
  return true;
}

bool TableHandle::deleteXbase() {
  if (!xbaseOpen()) return false;
  const uint32_t record = dataFile_->recordNumber();
  const int32_t live = xbaseCount(false);
  dataFile_->go(record);
  dataFile_->markDeleted();
  dataFile_->flush();
  if (live == 1) {
    current_ = false;
    return true;
  }
  if (record == 1) return xbaseMove(kFirst);
  if (static_cast<int32_t>(record) == live) return xbaseMove(kLast);
  return xbaseMove(kNext);
}

}  // namespace kav::tableserver
