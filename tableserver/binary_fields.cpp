// Long binary fields of Access sources (full build): their byte buffers and
// the copies handed out to in-process callers.

#include "platform/dao/recordset.h"
#include "tableserver/table_handle.h"

namespace kav::tableserver {

namespace {

// Text values that binaryData returns are cut to this many bytes.
constexpr size_t kTextResultLength = 65539;

}  // namespace

// This is one buffer for the whole process, shared by every handle. Each text read overwrites it,
// so a pointer to it holds only until the next read.
std::string& binaryTextResult() {
  static std::string text;
  return text;
}

// Only Access sources have long binary fields. The first descriptor with exactly this name and the
// long binary type is returned.
FieldDescriptor* TableHandle::longBinaryField(std::string_view field) {
  if (!isAccess()) return nullptr;
  for (FieldDescriptor& d : descriptors_)
    if (d.name == field && d.isLongBinary()) return &d;
  return nullptr;
}

const std::string* TableHandle::binaryData(std::string_view field) {
  if (!current_) return nullptr;
  // A binary value is copied into the handle's own binaryCopy_, which is what gets returned. It is
  // also copied into the field's descriptor buffer when the field is long binary.
  if (isAccess() && recordsetOpen()) {
    dao::ValueView v;
    if (!currentValue(field, &v)) return nullptr;
    if (v.kind == dao::ValueKind::Binary) {
      if (FieldDescriptor* d = longBinaryField(field)) {
        d->hasBinary = true;
        d->binary = std::string(v.text);
      }
      binaryCopy_ = std::string(v.text);
      return &binaryCopy_;
    }
    if (v.kind == dao::ValueKind::Text) {
      binaryTextResult() = std::string(v.text.substr(0, kTextResultLength));
      return &binaryTextResult();
    }
    return nullptr;
  }
  // When the source is not Access or no recordset is open, this returns the last text result of
  // any handle, as long as it is not empty.
  return binaryTextResult().empty() ? nullptr : &binaryTextResult();
}

int32_t TableHandle::binaryLength(std::string_view field) {
  FieldDescriptor* d = longBinaryField(field);
  return d && d->hasBinary ? static_cast<int32_t>(d->binary.size()) : 0;
}

bool TableHandle::setBinaryLength(std::string_view field, int32_t length) {
  FieldDescriptor* d = longBinaryField(field);
  // A negative length is refused. A length of 0 gives an empty buffer.
  if (!d || length < 0) return false;
  d->hasBinary = true;
  d->binary.assign(static_cast<size_t>(length), '\0');
  // Marking the field both touched and fresh makes an edit write it.
  d->touched = d->fresh = true;
  return true;
}

// `bytes` shorter than `length` leave the rest zero.
bool TableHandle::setBinaryData(std::string_view field, std::string_view bytes, int32_t length) {
  if (!setBinaryLength(field, length)) return false;
  FieldDescriptor* d = longBinaryField(field);
  // Bytes beyond `length` are dropped. With a length of 4, "abcdef" leaves "abcd", and "ab" leaves
  // "ab" followed by two zero bytes.
  d->binary.replace(0, std::min(bytes.size(), d->binary.size()), bytes.substr(0, d->binary.size()));
  return true;
}

}  // namespace kav::tableserver
