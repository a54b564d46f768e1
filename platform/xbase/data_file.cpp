/*
 * Reads and writes a fixed-record data file: a 32-byte header, 32-byte field descriptors, then
 * space-padded records whose first byte is the deletion flag, beside an optional memo file and any
 * number of opened indexes. The current record is held twice, as the editable buffer `record` and
 * as `stored`, the bytes last read or written. go, top, bottom, skip and seek load a record into
 * both, following the selected index when there is one. append and write take a whole-file write
 * lock, first take in other writers' work, and undo their earlier steps when a later one fails.
 * Text passes in and out as UTF-8 and is stored in code page 1252.
 */
#include "platform/xbase/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/base/file_error.h"
#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/base/read_file.h"
#include "platform/xbase/byte_io.h"
#include "platform/xbase/field_value.h"
#include "platform/xbase/memo_file.h"
#include "platform/xbase/ntx_index.h"

namespace kav::xbase {

namespace {

// A data file that could not take its bytes, with the system's cause.
std::string writeFailure(const std::string& path) {
  // fileErrorText reads errno at the time of the call, so this must follow the failing call before
  // anything else can change errno.
  return "Die Datei " + path + " konnte nicht geschrieben werden. " + fileErrorText(errno);
}

std::string readFailure(const std::string& path) { return "Die Datei " + path + " konnte nicht gelesen werden."; }

// The record count is a 32-bit value at offset 4, the header size a 16-bit value at 8 and the
// record size a 16-bit value at 10, all little-endian.
constexpr size_t kHeader = 32;
constexpr size_t kDescriptor = 32;
// Marks the end of the field descriptor list; kFileEnd follows the last record.
constexpr char kFieldsEnd = 0x0D;
constexpr char kFileEnd = 0x1A;
constexpr unsigned char kWindowsAnsiDriver = 0x03;  // language driver byte: code page 1252

std::string trimRight(std::string_view s) {
  // Only spaces are trimmed, since fields are space-padded; tabs stay.
  size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::string trim(std::string_view s) {
  size_t begin = s.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : trimRight(s.substr(begin));
}

std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string memoExtension(const std::string& dataPath) {
  // The extension is replaced only when the last dot lies in the last path component: "a/b.dbf"
  // gives "a/b.dbt", while "dir.v/data" gives "dir.v/data.dbt".
  size_t slash = dataPath.find_last_of('/');
  size_t dot = dataPath.rfind('.');
  std::string base = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                         ? dataPath.substr(0, dot)
                         : dataPath;
  return base + ".dbt";
}

bool isNumeric(char type) { return type == 'N' || type == 'F'; }

Status checkFields(const std::vector<FieldInfo>& fields) {
  // Fields must number 1 to 255, and names 1 to 10 characters of A-Z, 0-9 or '_' after
  // upper-casing. C takes width 1 to 254. N and F take width 1 to 20 with decimals 0 or at most
  // width minus 2, so width 5 allows 3 decimals ("1.234"). D takes 8, L takes 1 and M takes 10.
  // Any other type leaves ok false and is refused.
  if (fields.empty() || fields.size() > 255) return Status::error("a data file needs 1 to 255 fields");
  for (const FieldInfo& f : fields) {
    std::string name = asciiUpper(f.name);
    if (name.empty() || name.size() > 10 || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
      return Status::error("invalid field name \"" + f.name + "\"");
    bool ok = false;
    switch (f.type) {
      case 'C': ok = f.width >= 1 && f.width <= 254 && f.decimals == 0; break;
      case 'N': case 'F':
        ok = f.width >= 1 && f.width <= 20 && f.decimals >= 0 && (f.decimals == 0 || f.decimals <= f.width - 2);
        break;
      case 'D': ok = f.width == 8; break;
      case 'L': ok = f.width == 1; break;
      case 'M': ok = f.width == 10; break;
    }
    if (!ok) return Status::error("invalid type, width or decimals of field " + name);
  }
  return Status::ok();
}

// A field as a header read from a file describes it.
bool plausibleField(const FieldInfo& f) {
  // Looser than checkFields, so that files written by other programs still open: unknown types
  // pass with any width of at least 1, numeric fields only need decimals below the width, and name
  // characters are not checked.
  if (f.name.empty() || f.width < 1) return false;
  switch (f.type) {
    case 'N': case 'F': return f.width <= 20 && f.decimals < f.width;
    case 'D': return f.width == 8;
    case 'L': return f.width == 1;
    case 'M': return f.width == 10;
    default: return true;
  }
}

// A lock on the data file while it lives. A writer holds the write lock on
// the whole file while it checks and writes, so that of two programs
// writing the file one checks and writes its record, then the other. An
// open holds a read lock on the header while it checks the header against
// the file, so that it never finds a record that is written but not yet
// counted; the record locks other xBase programs keep far behind the end do
// not hold it up. Where the file system keeps no locks, the work goes on
// unlocked.
class FileLock {
 public:
  // Length 0 locks the whole file, including what appends add; readingHeader covers only the 32
  // header bytes.
  static FileLock writing(int fd) { return FileLock(fd, F_WRLCK, 0); }
  static FileLock readingHeader(int fd) { return FileLock(fd, F_RDLCK, kHeader); }
  ~FileLock() {
    // Released without waiting. A lock that could not be set (held_ false) is not released.
    if (held_) set(F_UNLCK, F_OFD_SETLK);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  // `length` 0: to the end of the file, however long it grows.
  FileLock(int fd, short type, off_t length) : fd_(fd), length_(length) { held_ = set(type, F_OFD_SETLKW); }
  // These are open-file-description locks: they conflict even between two opens of the same file
  // in one process, and closing some other descriptor does not drop them. A blocking wait
  // interrupted by a signal is retried.
  bool set(short type, int command) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_len = length_;
    int rc;
    do rc = ::fcntl(fd_, command, &lock);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
  }
  int fd_;
  off_t length_;
  bool held_ = false;
};

}  // namespace

struct OpenedIndex {
  IndexId id;
  NtxIndex index;
  // True once entries changed in memory since the index was last loaded, built or saved.
  bool dirty = false;
};

struct DataFile::Impl {
  int fd = -1;
  bool readOnly = false;
  std::string path;
  std::string header;  // the first 32 bytes
  std::vector<FieldInfo> fields;
  std::vector<size_t> offsets;
  size_t headerSize = 0;
  size_t recordSize = 0;
  // The record count as this handle knows it. It can lag behind another writer's appends until
  // append calls takeAppendedRecords.
  uint32_t count = 0;
  MemoFile memo;

  // Record numbers start at 1; 0 means there is no current record.
  uint32_t current = 0;
  std::string record;  // the buffer
  std::string stored;  // the current record as in the file
  // Keyed by field number, holding text already converted to code page 1252.
  std::map<int, std::string> pendingMemos;  // 8-bit texts assigned since the last move

  std::vector<OpenedIndex> indexes;
  bool indexesWithRecords = false;
  IndexId nextId = 1;
  std::optional<IndexId> selected;
  std::string error;

  // fail serves methods that return bool, failed those that return Status; both leave the message
  // in `error` for lastError.
  bool fail(std::string message) {
    error = std::move(message);
    return false;
  }
  Status failed(std::string message) {
    error = message;
    return Status::error(std::move(message));
  }

  std::string_view rawField(const std::string& rec, int f) const {
    // Works on any record image, whether the buffer, `stored` or bytes just read from disk;
    // offsets start at 1, after the deletion flag.
    return std::string_view(rec).substr(offsets[static_cast<size_t>(f)], static_cast<size_t>(fields[static_cast<size_t>(f)].width));
  }
  void setRaw(int f, std::string_view bytes) {
    size_t width = static_cast<size_t>(fields[static_cast<size_t>(f)].width);
    std::string value(bytes.substr(0, width));
    // Values are cut or space-padded to the field width: width 5 makes "abcdefg" into "abcde" and
    // "ab" into "ab   "; an empty value blanks the field.
    value.resize(width, ' ');
    record.replace(offsets[static_cast<size_t>(f)], width, value);
  }
  std::string blank() const { return std::string(recordSize, ' '); }
  off_t recordOffset(uint32_t r) const {
    // With headerSize 97 and recordSize 20, record 3 starts at 97 + 2 × 20 = 137.
    return static_cast<off_t>(headerSize) + static_cast<off_t>(r - 1) * static_cast<off_t>(recordSize);
  }

  bool readRecord(uint32_t r, std::string* out) const {
    out->assign(recordSize, ' ');
    // A short read, such as past the end of the file, returns false.
    return ::pread(fd, out->data(), recordSize, recordOffset(r)) == static_cast<ssize_t>(recordSize);
  }

  bool load(uint32_t r) {
    if (fd < 0) return fail("no data file is open");
    if (r < 1 || r > count) return fail("record " + std::to_string(r) + " does not exist");
    std::string rec;
    if (!readRecord(r, &rec)) return fail("cannot read record " + std::to_string(r));
    current = r;
    // Both the buffer and `stored` take the record read, and pending memos are dropped, so
    // assignments not yet written are lost on any move.
    record = rec;
    stored = std::move(rec);
    pendingMemos.clear();
    return true;
  }

  std::string keyOf(const NtxIndex& index, const std::string& rec) const {
    // The expression reads fields through this callback, so a key can be computed for any record
    // image without loading it.
    return index.expression().evaluate([&](int f) { return rawField(rec, f); });
  }

  // Whether an index read from a file holds every record once under its
  // key (a unique index: one record of every key), and nothing else.
  bool indexMatchesRecords(const NtxIndex& index) const {
    const std::vector<NtxIndex::Entry>& entries = index.entries();
    // A non-unique index must list exactly `count` entries; a unique one may list fewer, since
    // records with equal keys share one entry.
    if (entries.size() > count || (!index.unique() && entries.size() != count)) return false;
    std::vector<bool> listed(static_cast<size_t>(count) + 1, false);
    std::string rec;
    for (size_t i = 0; i < entries.size(); ++i) {
      const NtxIndex::Entry& e = entries[i];
      if (e.record < 1 || e.record > count || listed[e.record]) return false;
      // Only neighbouring entries are compared for equal keys, which relies on the entries being
      // in key order.
      if (index.unique() && i > 0 && entries[i - 1].key == e.key) return false;
      listed[e.record] = true;
      if (!readRecord(e.record, &rec) || keyOf(index, rec) != e.key) return false;
    }
    // For a unique index, every record left unlisted must still find its key in the index. The
    // whole check reads every record once, so opening an index costs time in proportion to the
    // file.
    for (uint32_t r = 1; index.unique() && r <= count; ++r) {
      if (listed[r]) continue;
      if (!readRecord(r, &rec)) return false;
      const std::string key = keyOf(index, rec);
      const size_t at = index.lowerBound(key);
      if (at >= entries.size() || entries[at].key != key) return false;
    }
    return true;
  }

  OpenedIndex* findIndex(IndexId id) {
    for (OpenedIndex& i : indexes)
      if (i.id == id) return &i;
    return nullptr;
  }

  // The current record's place in the selected index.
  std::optional<size_t> orderPosition() {
    OpenedIndex* idx = selected ? findIndex(*selected) : nullptr;
    if (!idx || current == 0) return std::nullopt;
    // The key comes from `stored`, not from the buffer, because the index holds the keys of what
    // is on disk; the record number tells apart entries with equal keys.
    return idx->index.find(keyOf(idx->index, stored), current);
  }

  Status writeHeader() {
    CivilDate today = Clock::current().now();
    // The date bytes hold the year modulo 100, the month and the day; the other header bytes stay
    // as read or created.
    header[1] = static_cast<char>(today.year % 100);
    header[2] = static_cast<char>(today.month);
    header[3] = static_cast<char>(today.day);
    putU32(header, 4, count);
    if (!writeAt(fd, header, 0)) return failed(writeFailure(path));
    return Status::ok();
  }

  // Puts the memo texts assigned since the last move into the memo file.
  Status storeMemos() {
    // An empty text blanks the field. Any other text is appended to the memo file, and its block
    // number goes into the field right-aligned in 10 characters: block 42 becomes "        42".
    for (auto& [f, text] : pendingMemos) {
      if (text.empty()) {
        setRaw(f, "");
        continue;
      }
      uint32_t block = 0;
      if (Status s = memo.append(text, &block); !s) return failed(s.message());
      char number[16];
      std::snprintf(number, sizeof number, "%10u", block);
      setRaw(f, number);
    }
    pendingMemos.clear();
    return Status::ok();
  }

  // Another writer changed the current record since it was read: the
  // buffer's assignments (the fields where it differs from the record as
  // read) go over the record as stored now, which becomes the one read.
  WriteConflict takeStoredRecord(const std::string& onDisk) {
    // It counts as Deleted only when this handle read the record undeleted and the disk now flags
    // it. For example, the buffer changed NAME while another writer changed CITY: the merged
    // buffer keeps their CITY and this NAME, so calling write again stores both.
    const WriteConflict why = stored[0] == ' ' && onDisk[0] != ' ' ? WriteConflict::Deleted : WriteConflict::Changed;
    std::string merged = onDisk;
    if (record[0] != stored[0]) merged[0] = record[0];
    for (size_t f = 0; f < fields.size(); ++f) {
      const int field = static_cast<int>(f);
      if (rawField(record, field) != rawField(stored, field))
        merged.replace(offsets[f], static_cast<size_t>(fields[f].width), rawField(record, field));
    }
    record = std::move(merged);
    stored = onDisk;
    return why;
  }

  // The records another writer appended since this file was opened or last
  // appended to: counted, and entered in this file's indexes.
  Status takeAppendedRecords() {
    std::string onDisk(kHeader, '\0');
    // The count is read from the header on disk, and each record past this handle's count is
    // entered in every open index.
    if (::pread(fd, onDisk.data(), kHeader, 0) != static_cast<ssize_t>(kHeader)) return failed(readFailure(path));
    const uint32_t total = getU32(onDisk, 4);
    std::string rec;
    for (uint32_t r = count + 1; r <= total; ++r) {
      if (!readRecord(r, &rec)) return failed(readFailure(path));
      for (OpenedIndex& i : indexes) {
        i.index.insert(keyOf(i.index, rec), r);
        i.dirty = true;
      }
    }
    // max keeps a smaller count on disk from ever lowering the one this handle knows.
    count = std::max(count, total);
    return Status::ok();
  }

  // The record buffer with its memo texts, kept before a write so that a
  // write the disk refuses leaves it as it was, to be written again.
  struct Buffer {
    // Both parts are copied, so restoring the Buffer undoes storeMemos' changes to the block
    // numbers in the fields and its clearing of the memo texts.
    std::string record;
    std::map<int, std::string> memos;
  };
  Buffer keepBuffer() const { return {record, pendingMemos}; }
  void restoreBuffer(const Buffer& kept) {
    record = kept.record;
    pendingMemos = kept.memos;
  }

  // Writes the indexes whose entries changed; tries every one and gives
  // the first failure.
  Status saveIndexes() {
    Status result;
    for (OpenedIndex& i : indexes) {
      if (!i.dirty) continue;
      Status saved = i.index.save();
      // A failed index stays dirty, so the next flush or close tries it again; only the first
      // failure's message is returned.
      if (saved) i.dirty = false;
      else if (result) result = failed(saved.message());
    }
    return result;
  }

  // Reads the header and the field list; what is wrong with them, in words
  // the user reads, or "". The header must agree with itself, with its
  // field list and with the size of the file: a damaged file would
  // otherwise be read, and written, at the wrong places.
  std::string readHeader() {
    header.assign(kHeader, '\0');
    // The checks below run in order and return the first problem found, worded for the user.
    if (::pread(fd, header.data(), kHeader, 0) != static_cast<ssize_t>(kHeader)) return "der Dateikopf fehlt";
    count = getU32(header, 4);
    headerSize = getU16(header, 8);
    recordSize = getU16(header, 10);
    // A header needs room for at least its end mark, and a record needs the deletion flag plus one
    // byte.
    if (headerSize < kHeader + 1 || recordSize < 2) return "der Dateikopf ist ungültig";
    std::string descriptors(headerSize - kHeader, '\0');
    if (::pread(fd, descriptors.data(), descriptors.size(), kHeader) != static_cast<ssize_t>(descriptors.size()))
      return "der Dateikopf ist abgeschnitten";
    size_t offset = 1, at = 0;
    // The loop stops at the end mark or when no full 32-byte descriptor is left; the test after it
    // tells these apart.
    for (; at + kDescriptor <= descriptors.size() && descriptors[at] != kFieldsEnd; at += kDescriptor) {
      FieldInfo f;
      // A name runs up to 11 bytes and stops at the first zero byte.
      f.name = asciiUpper(std::string(descriptors.data() + at, strnlen(descriptors.data() + at, 11)));
      f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(descriptors[at + 11])));
      f.width = static_cast<unsigned char>(descriptors[at + 16]);
      f.decimals = static_cast<unsigned char>(descriptors[at + 17]);
      if (f.type == 'C') {  // Clipper keeps the high byte of a long text's width here
        // For example, a stored width of 44 with 1 in the decimals byte gives 44 + 256 = 300.
        f.width += f.decimals * 256;
        f.decimals = 0;
      }
      if (!plausibleField(f)) return "das " + std::to_string(fields.size() + 1) + ". Feld ist ungültig";
      offsets.push_back(offset);
      offset += static_cast<size_t>(f.width);
      fields.push_back(std::move(f));
    }
    if (fields.empty() || at >= descriptors.size() || descriptors[at] != kFieldsEnd)
      return "die Feldliste hat kein Ende";
    // Widths of 10 and 5 give offsets 1 and 11, so the record size must be 16.
    if (offset != recordSize) return "die Satzlänge passt nicht zur Feldliste";
    // After the end mark: nothing, one zero byte, or the 263 bytes of a Visual FoxPro back link.
    const size_t rest = descriptors.size() - at - 1;
    // For 2 fields and a header size of 97, the descriptors take 65 bytes, the end mark sits at 64
    // and nothing follows it.
    if (rest != 0 && !(rest == 1 && descriptors[at + 1] == '\0') && rest != 263)
      return "die Länge des Dateikopfs passt nicht zur Feldliste";
    // A failing lseek returns -1, leaving no room, so any counted record makes the file look too
    // short.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const uint64_t records = static_cast<uint64_t>(count) * recordSize;
    const uint64_t room = size > static_cast<off_t>(headerSize) ? static_cast<uint64_t>(size) - headerSize : 0;
    // For example, headerSize 97, recordSize 16 and count 3 need 48 bytes; a file of 146 bytes
    // leaves 49, one byte over for the end mark. Up to 17 bytes over are accepted.
    if (records > room) return "die Datei ist kürzer als ihre " + std::to_string(count) + " Datensätze";
    // Behind the counted records: the end mark, or at most one record with
    // its end mark that an append killed before it raised the count left
    // there. That record was never taken; the next append writes over it.
    if (room - records > static_cast<uint64_t>(recordSize) + 1)
      return "die Datei hält mehr Datensätze, als ihr Kopf zählt";
    return {};
  }

  Status ensureWritable() {
    // Every write path checks this first, so a read-only open never reaches pwrite.
    if (fd < 0) return failed("no data file is open");
    if (readOnly) return failed(path + " is open for reading only");
    return Status::ok();
  }
};

DataFile::DataFile() : impl_(std::make_unique<Impl>()) {}
DataFile::~DataFile() { close(); }

Status DataFile::create(const std::string& path, const std::vector<FieldInfo>& fields) {
  // Each field adds its width to a record that starts with the deletion flag; the header is 32
  // bytes, 32 per field and the end mark.
  if (Status s = checkFields(fields); !s) return s;
  bool hasMemo = false;
  size_t recordSize = 1;
  for (const FieldInfo& f : fields) {
    hasMemo = hasMemo || f.type == 'M';
    recordSize += static_cast<size_t>(f.width);
  }
  size_t headerSize = kHeader + kDescriptor * fields.size() + 1;
  std::string bytes(headerSize, '\0');
  CivilDate today = Clock::current().now();
  // The first byte differs for files that have a memo field.
  bytes[0] = static_cast<char>(hasMemo ? 0x83 : 0x03);
  bytes[1] = static_cast<char>(today.year % 100);
  bytes[2] = static_cast<char>(today.month);
  bytes[3] = static_cast<char>(today.day);
  putU16(bytes, 8, static_cast<uint16_t>(headerSize));
  putU16(bytes, 10, static_cast<uint16_t>(recordSize));
  bytes[29] = static_cast<char>(kWindowsAnsiDriver);
  size_t at = kHeader;
  for (const FieldInfo& f : fields) {
    std::string name = asciiUpper(f.name);
    // Descriptor bytes start at zero, so a name shorter than its 11 bytes ends with a zero byte.
    // Character widths of at most 254 fit the width byte alone.
    bytes.replace(at, name.size(), name);
    bytes[at + 11] = f.type;
    bytes[at + 16] = static_cast<char>(f.width);
    bytes[at + 17] = static_cast<char>(f.decimals);
    at += kDescriptor;
  }
  bytes[at] = kFieldsEnd;
  // The new file counts no records and holds only the header and the end mark.
  bytes.push_back(kFileEnd);
  if (hasMemo) {
    // The memo file is created first, so a failure there leaves no data file behind.
    if (Status s = MemoFile::create(memoExtension(path)); !s) return s;
  }
  return replaceFile(path, bytes);
}

Status DataFile::open(const std::string& path, bool readOnly) {
  // Closing first lets one object be opened again; close saves the indexes of the file open
  // before.
  close();
  Impl& d = *impl_;
  d.error.clear();
  d.path = resolvePath(path);
  d.readOnly = readOnly;
  d.fd = openRegularFile(d.path, readOnly ? O_RDONLY : O_RDWR);
  if (d.fd < 0) {
    const int error = errno;
    return d.failed(error == ENOENT ? "Die Datei " + path + " wurde nicht gefunden."
                                    : "Die Datei " + path + " konnte nicht geöffnet werden. " + fileErrorText(error));
  }
  std::string damage;
  {
    // The lock lasts only while the header is read and checked, and is released before the memo
    // file is opened.
    FileLock lock = FileLock::readingHeader(d.fd);
    damage = d.readHeader();
  }
  if (!damage.empty()) {
    // close frees the descriptor and clears whatever part of the field list readHeader already
    // filled.
    close();
    return d.failed("Die Datei " + path + " ist keine xBase-Datei oder sie ist beschädigt: " + damage + ".");
  }
  const bool hasMemo = std::any_of(d.fields.begin(), d.fields.end(), [](const FieldInfo& f) { return f.type == 'M'; });
  if (hasMemo) {
    std::string memoPath = resolvePath(memoExtension(d.path));
    if (Status s = d.memo.open(memoPath, readOnly); !s) {
      close();
      return d.failed(s.message());
    }
  }
  // The buffer starts blank and current stays 0 until a record is loaded.
  d.record = d.blank();
  d.stored = d.record;
  return Status::ok();
}

void DataFile::close() {
  Impl& d = *impl_;
  if (d.fd < 0) return;
  // Index save errors are not reported here; call flush first to see them.
  flush();
  ::close(d.fd);
  d.fd = -1;
  d.memo.close();
  d.fields.clear();
  d.offsets.clear();
  d.indexes.clear();
  d.selected.reset();
  d.current = 0;
  d.count = 0;
  d.pendingMemos.clear();
}

bool DataFile::isOpen() const { return impl_->fd >= 0; }

Status DataFile::flush() { return impl_->saveIndexes(); }

void DataFile::setIndexesWrittenWithRecords(bool withRecords) { impl_->indexesWithRecords = withRecords; }

const std::string& DataFile::lastError() const { return impl_->error; }

int DataFile::fieldCount() const { return static_cast<int>(impl_->fields.size()); }
const FieldInfo& DataFile::field(int index) const { return impl_->fields.at(static_cast<size_t>(index)); }

std::optional<int> DataFile::fieldIndex(std::string_view name) const {
  std::string wanted = asciiUpper(trimRight(name));
  for (size_t i = 0; i < impl_->fields.size(); ++i)
    if (impl_->fields[i].name == wanted) return static_cast<int>(i);
  impl_->error = "unknown field \"" + std::string(name) + "\"";
  return std::nullopt;
}

uint32_t DataFile::recordCount() const { return impl_->count; }
uint32_t DataFile::recordNumber() const { return impl_->current; }

// Record numbers outside 1..count fail and leave the current record as it was.
bool DataFile::go(uint32_t record) { return impl_->load(record); }

bool DataFile::top() {
  Impl& d = *impl_;
  // With an index selected, the first entry's record is loaded, otherwise record 1. Deleted
  // records are not skipped.
  if (OpenedIndex* idx = d.selected ? d.findIndex(*d.selected) : nullptr) {
    if (idx->index.entries().empty()) return d.fail("the file has no records");
    return d.load(idx->index.entries().front().record);
  }
  if (d.count == 0) return d.fail("the file has no records");
  return d.load(1);
}

bool DataFile::bottom() {
  Impl& d = *impl_;
  if (OpenedIndex* idx = d.selected ? d.findIndex(*d.selected) : nullptr) {
    if (idx->index.entries().empty()) return d.fail("the file has no records");
    return d.load(idx->index.entries().back().record);
  }
  if (d.count == 0) return d.fail("the file has no records");
  return d.load(d.count);
}

bool DataFile::skip(int count) {
  Impl& d = *impl_;
  if (d.current == 0) return d.fail("there is no current record");
  int step = count < 0 ? -1 : 1;
  // skip(0) returns true without moving. Moves go one record at a time, so on reaching an end the
  // last record loaded stays current: from record 9 of 10, skip(3) loads 10 and then fails with
  // "end of file".
  for (int i = 0; i != count; i += step) {
    uint32_t next = 0;
    if (OpenedIndex* idx = d.selected ? d.findIndex(*d.selected) : nullptr) {
      // The position is found again at every step from the loaded record's key.
      auto pos = d.orderPosition();
      const auto& entries = idx->index.entries();
      if (!pos) return d.fail("the current record is not in the index");
      if (step > 0 && *pos + 1 < entries.size()) next = entries[*pos + 1].record;
      if (step < 0 && *pos > 0) next = entries[*pos - 1].record;
    } else if (step > 0 ? d.current < d.count : d.current > 1) {
      next = d.current + static_cast<uint32_t>(step);
    }
    if (next == 0) return d.fail(step > 0 ? "end of file" : "beginning of file");
    if (!d.load(next)) return false;
  }
  return true;
}

// The flag comes from the buffer, so it also reports a deletion made by markDeleted.
bool DataFile::deleted() const { return impl_->current != 0 && impl_->record[0] != ' '; }

std::string DataFile::text(int f) const {
  const Impl& d = *impl_;
  if (f < 0 || f >= fieldCount()) return {};
  if (d.fields[static_cast<size_t>(f)].type == 'M') {
    // A memo text that was assigned but not yet written is returned as it is.
    if (auto it = d.pendingMemos.find(f); it != d.pendingMemos.end()) return toUtf8(it->second, CodePage::Ansi1252);
    std::string block = trim(d.rawField(d.record, f));
    // The block number must be all digits once trimmed; a blank field or anything else gives an
    // empty text.
    if (block.empty() || block.find_first_not_of("0123456789") != std::string::npos) return {};
    return toUtf8(d.memo.read(static_cast<uint32_t>(std::stoul(block))), CodePage::Ansi1252);
  }
  return toUtf8(d.rawField(d.record, f), CodePage::Ansi1252);
}

double DataFile::number(int f) const {
  if (f < 0 || f >= fieldCount()) return 0.0;
  return Val(impl_->rawField(impl_->record, f));
}

long DataFile::integer(int f) const {
  double v = std::trunc(number(f));
  // 2147483648 × 4294967296 is 2^63, so values at or beyond ±2^63 and NaN (which fails both tests)
  // give 0; other values are truncated toward zero.
  if (!(v > -2147483648.0 * 4294967296.0 && v < 2147483648.0 * 4294967296.0)) return 0;
  return static_cast<long>(v);
}

bool DataFile::logical(int f) const {
  if (f < 0 || f >= fieldCount()) return false;
  char c = impl_->rawField(impl_->record, f)[0];
  // Only T, t, Y and y count as true; a blank, '?' or anything else is false.
  return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

// Only the buffer changes; nothing reaches the file before write or append.
Status DataFile::assignText(int f, std::string_view utf8) {
  Impl& d = *impl_;
  if (d.fd < 0) return d.failed("no data file is open");
  if (f < 0 || f >= fieldCount()) return d.failed("no field number " + std::to_string(f));
  const FieldInfo& info = d.fields[static_cast<size_t>(f)];
  switch (info.type) {
    case 'M':
      d.pendingMemos[f] = fromUtf8(utf8, CodePage::Ansi1252);
      return Status::ok();
    case 'N': case 'F': {
      std::string value = trim(utf8);
      // A blank number leaves the field all spaces instead of storing 0.
      if (value.empty()) {
        d.setRaw(f, "");
        return Status::ok();
      }
      return assignDouble(f, Val(value));
    }
    case 'D': {
      std::string value = trim(utf8);
      if (!isFieldDate(value)) return d.failed("\"" + value + "\" is not a date of the form CCYYMMDD");
      d.setRaw(f, value);
      return Status::ok();
    }
    case 'L': {
      std::string value = trim(utf8);
      // Only the first character counts: "yes" becomes 'T' and "no" becomes 'F', blank and '?' are
      // kept, and "x" is refused.
      char c = value.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
      if (c == 'Y') c = 'T';
      if (c == 'N') c = 'F';
      if (c != 'T' && c != 'F' && c != ' ' && c != '?')
        return d.failed("\"" + value + "\" is not a logical value");
      d.setRaw(f, std::string(1, c));
      return Status::ok();
    }
    default:
      // C fields and any type not listed above take the text cut to the field width and converted
      // to code page 1252.
      d.setRaw(f, fromUtf8(cutToWidth(utf8, static_cast<size_t>(info.width)), CodePage::Ansi1252));
      return Status::ok();
  }
}

Status DataFile::assignDouble(int f, double value) {
  Impl& d = *impl_;
  if (d.fd < 0) return d.failed("no data file is open");
  if (f < 0 || f >= fieldCount()) return d.failed("no field number " + std::to_string(f));
  const FieldInfo& info = d.fields[static_cast<size_t>(f)];
  if (info.type == 'L') {
    // Any nonzero value becomes true.
    d.setRaw(f, value != 0.0 ? "T" : "F");
    return Status::ok();
  }
  if (!isNumeric(info.type)) return d.failed("field " + info.name + " is not numeric");
  // numberInField gives nullopt when the value does not fit the field, and nothing is assigned
  // then.
  std::optional<std::string> text = numberInField(info, value);
  if (!text) return d.failed("the value does not fit field " + info.name);
  d.setRaw(f, *text);
  return Status::ok();
}

Status DataFile::assignInteger(int f, long value) { return assignDouble(f, static_cast<double>(value)); }

Status DataFile::markDeleted() {
  Impl& d = *impl_;
  if (Status s = d.ensureWritable(); !s) return s;
  if (d.current == 0) return d.failed("there is no current record");
  // The flag byte is written at once and without the file lock. Updating `stored` as well keeps a
  // later write from taking this change for another writer's. Index entries stay as they are.
  if (::pwrite(d.fd, "*", 1, d.recordOffset(d.current)) != 1) return d.failed(writeFailure(d.path));
  d.record[0] = d.stored[0] = '*';
  return Status::ok();
}

Status DataFile::recall() {
  Impl& d = *impl_;
  if (Status s = d.ensureWritable(); !s) return s;
  if (d.current == 0) return d.failed("there is no current record");
  // Undoes markDeleted the same way, writing the space flag straight to the file.
  if (::pwrite(d.fd, " ", 1, d.recordOffset(d.current)) != 1) return d.failed(writeFailure(d.path));
  d.record[0] = d.stored[0] = ' ';
  return Status::ok();
}

void DataFile::appendStart() {
  Impl& d = *impl_;
  if (d.fd < 0) return;
  // The other fields keep the values of the buffer as a template. The memo fields are blanked so
  // that the new record does not point at the memo blocks of the record it was copied from.
  d.record[0] = ' ';
  d.pendingMemos.clear();
  for (int f = 0; f < fieldCount(); ++f)
    if (d.fields[static_cast<size_t>(f)].type == 'M') d.setRaw(f, "");
}

void DataFile::blankRecord() {
  Impl& d = *impl_;
  if (d.fd < 0) return;
  // Everything becomes spaces, the deletion flag included.
  d.record = d.blank();
  d.pendingMemos.clear();
}

Status DataFile::append() {
  Impl& d = *impl_;
  if (Status s = d.ensureWritable(); !s) return s;
  FileLock lock = FileLock::writing(d.fd);
  // Records that other writers appended are counted first, so that r lands after them.
  if (Status s = d.takeAppendedRecords(); !s) return s;
  const uint32_t r = d.count + 1;
  // The record and the end mark behind it go where the end mark was, in
  // one write. A write that is refused gets back the bytes it wrote over
  // and the file its size; the count is raised only behind the record.
  const off_t at = d.recordOffset(r);
  // The bytes about to be overwritten are saved first: normally just the end mark (one byte), or
  // up to a record and its end mark left behind by an append that stopped before raising the
  // count.
  const off_t size = ::lseek(d.fd, 0, SEEK_END);
  if (size < 0) return d.failed(readFailure(d.path));
  std::string overwritten(static_cast<size_t>(std::clamp<off_t>(size - at, 0, static_cast<off_t>(d.recordSize) + 1)), '\0');
  if (::pread(d.fd, overwritten.data(), overwritten.size(), at) != static_cast<ssize_t>(overwritten.size()))
    return d.failed(readFailure(d.path));
  const Impl::Buffer kept = d.keepBuffer();
  const MemoFile::End memoEnd = d.memo.end();
  std::vector<std::string> keys;
  // Undoes the steps taken, in reverse. keys[k] belongs to indexes[k] because the keys are pushed
  // in index order, and the count and header are lowered only if they were raised. Errors while
  // undoing are ignored, and the refusal is reported.
  auto takeBack = [&](const Status& refusal) {
    for (size_t k = 0; k < keys.size(); ++k) {
      d.indexes[k].index.remove(keys[k], r);
      d.indexes[k].dirty = true;
    }
    if (!keys.empty()) d.saveIndexes();
    if (d.count == r) {
      d.count = r - 1;
      d.writeHeader();
    }
    writeAt(d.fd, overwritten, at);
    truncateTo(d.fd, size);
    d.memo.cutBack(memoEnd);
    d.restoreBuffer(kept);
    d.error = refusal.message();
    return refusal;
  };
  if (Status s = d.storeMemos(); !s) return takeBack(s);
  // The record and its end mark go out in one write.
  if (!writeAt(d.fd, d.record + kFileEnd, at)) return takeBack(d.failed(writeFailure(d.path)));
  d.count = r;
  // count is already r here, so a header that fails to write makes takeBack lower it again.
  if (Status s = d.writeHeader(); !s) return takeBack(s);
  for (OpenedIndex& i : d.indexes) {
    keys.push_back(d.keyOf(i.index, d.record));
    i.index.insert(keys.back(), r);
    i.dirty = true;
  }
  // With this off, changed indexes reach disk only on flush, close or closeIndex; with it on, each
  // append saves them and a failed save undoes the record.
  if (d.indexesWithRecords) {
    if (Status s = d.saveIndexes(); !s) return takeBack(s);
  }
  d.current = r;
  // The new record becomes current, and `stored` matches it, so a following write finds no
  // conflict.
  d.stored = d.record;
  return Status::ok();
}

Status DataFile::write(WriteConflict* conflict) {
  Impl& d = *impl_;
  // Set first, so the caller reads None whenever no conflict came up, whatever else fails.
  if (conflict) *conflict = WriteConflict::None;
  if (Status s = d.ensureWritable(); !s) return s;
  if (d.current == 0) return d.failed("there is no current record");
  FileLock lock = FileLock::writing(d.fd);
  std::string onDisk;
  if (!d.readRecord(d.current, &onDisk)) return d.failed(readFailure(d.path));
  // Any difference from the bytes last read counts as another writer's change. The merged buffer
  // is left unwritten; calling write again stores it, because `stored` now matches the disk.
  if (onDisk != d.stored) {
    const WriteConflict why = d.takeStoredRecord(onDisk);
    if (conflict) *conflict = why;
    return d.failed(why == WriteConflict::Deleted
                        ? "record " + std::to_string(d.current) + " was deleted by another program"
                        : "record " + std::to_string(d.current) + " was changed by another program since it was read");
  }
  // A write that is refused puts the record back as it was read.
  const Impl::Buffer kept = d.keepBuffer();
  // The memo file's end is noted so that blocks appended by storeMemos can be cut away if the
  // write is refused.
  const MemoFile::End memoEnd = d.memo.end();
  struct KeyChange {
    OpenedIndex* index;
    std::string before, after;
  };
  std::vector<KeyChange> changes;
  auto takeBack = [&](const Status& refusal) {
    for (const KeyChange& c : changes) {
      c.index->index.remove(c.after, d.current);
      c.index->index.insert(c.before, d.current);
    }
    if (!changes.empty()) d.saveIndexes();
    // Puts back the record as it was read, which is also what the disk held under this lock.
    writeAt(d.fd, d.stored, d.recordOffset(d.current));
    d.memo.cutBack(memoEnd);
    d.restoreBuffer(kept);
    d.error = refusal.message();
    return refusal;
  };
  if (Status s = d.storeMemos(); !s) return takeBack(s);
  if (!writeAt(d.fd, d.record, d.recordOffset(d.current))) return takeBack(d.failed(writeFailure(d.path)));
  for (OpenedIndex& i : d.indexes) {
    // Only indexes whose key changed move the entry, so writes that leave keys alone leave the
    // indexes clean.
    std::string before = d.keyOf(i.index, d.stored), after = d.keyOf(i.index, d.record);
    if (before == after) continue;
    i.index.remove(before, d.current);
    i.index.insert(after, d.current);
    i.dirty = true;
    changes.push_back({&i, std::move(before), std::move(after)});
  }
  if (d.indexesWithRecords) {
    if (Status s = d.saveIndexes(); !s) return takeBack(s);
  }
  // From now on the record as written is the one compared with the disk.
  d.stored = d.record;
  return Status::ok();
}

std::optional<IndexId> DataFile::openIndex(const std::string& path) {
  Impl& d = *impl_;
  // The comma operator records the error and still returns nullopt.
  if (d.fd < 0) return d.fail("no data file is open"), std::nullopt;
  // A file found ignoring case is preferred; otherwise the path goes to the load as given.
  std::string resolved = findPathIgnoringCase(path).value_or(path);
  auto index = NtxIndex::load(resolved, d.fields, &d.error);
  if (!index) return std::nullopt;
  // An index that does not match the records is not kept.
  if (!d.indexMatchesRecords(*index))
    return d.fail(resolved + ": the index does not match the records of " + d.path), std::nullopt;
  d.indexes.push_back({d.nextId, std::move(*index)});
  // Ids start at 1 and keep rising for the life of this object, since close does not reset nextId.
  return d.nextId++;
}

std::optional<IndexId> DataFile::createIndex(const std::string& path, std::string_view keyExpression, bool unique) {
  Impl& d = *impl_;
  if (d.fd < 0) return d.fail("no data file is open"), std::nullopt;
  auto expression = KeyExpression::parse(keyExpression, d.fields, &d.error);
  if (!expression) return std::nullopt;
  NtxIndex index(path, *expression, unique);
  std::string rec;
  // Every record goes in, deleted ones too. The index is saved at once and starts clean.
  for (uint32_t r = 1; r <= d.count; ++r) {
    if (!d.readRecord(r, &rec)) return d.fail("cannot read record " + std::to_string(r)), std::nullopt;
    index.insert(d.keyOf(index, rec), r);
  }
  if (Status s = index.save(); !s) return d.fail(s.message()), std::nullopt;
  d.indexes.push_back({d.nextId, std::move(index)});
  return d.nextId++;
}

Status DataFile::closeIndex(IndexId id) {
  Impl& d = *impl_;
  for (auto it = d.indexes.begin(); it != d.indexes.end(); ++it) {
    if (it->id != id) continue;
    Status saved = it->dirty ? it->index.save() : Status::ok();
    // The index is removed even when its save failed, and the selection is cleared if it pointed
    // at it.
    d.indexes.erase(it);
    if (d.selected == id) d.selected.reset();
    return saved ? saved : d.failed(saved.message());
  }
  return d.failed("no such index");
}

std::vector<IndexId> DataFile::indexes() const {
  std::vector<IndexId> ids;
  for (const OpenedIndex& i : impl_->indexes) ids.push_back(i.id);
  return ids;
}

std::string DataFile::indexTagName(IndexId id) const {
  const OpenedIndex* i = impl_->findIndex(id);
  return i ? i->index.tagName() : std::string();
}

std::string DataFile::indexExpression(IndexId id) const {
  const OpenedIndex* i = impl_->findIndex(id);
  return i ? i->index.expression().text() : std::string();
}

Status DataFile::selectIndex(std::optional<IndexId> id) {
  if (id && !impl_->findIndex(*id)) return impl_->failed("no such index");
  // nullopt returns to record-number order. The current record does not move.
  impl_->selected = id;
  return Status::ok();
}

std::optional<IndexId> DataFile::selectedIndex() const { return impl_->selected; }

bool DataFile::seek(std::string_view key) {
  Impl& d = *impl_;
  OpenedIndex* idx = d.selected ? d.findIndex(*d.selected) : nullptr;
  if (!idx) return d.fail("no index is selected");
  const NtxIndex& index = idx->index;
  const KeyExpression& expr = index.expression();
  // A numeric key is parsed and formatted the way the index stores numbers; a character key is cut
  // to the key size and converted to code page 1252.
  std::string wanted = expr.isNumeric()
                           ? KeyExpression::numericKey(Val(trim(key)), expr.keySize(), expr.decimals())
                           : fromUtf8(cutToWidth(key, static_cast<size_t>(expr.keySize())), CodePage::Ansi1252);
  size_t at = index.lowerBound(wanted);
  const auto& entries = index.entries();
  // The match is on the length of the wanted key only, so "SM" finds the first entry starting with
  // "SM", such as "SMITH". A failed seek leaves the current record unchanged.
  if (at >= entries.size() || entries[at].key.compare(0, wanted.size(), wanted) != 0)
    return d.fail("key not found");
  return d.load(entries[at].record);
}

}  // namespace kav::xbase
