#pragma once
// An xBase data file (.dbf) with its memo file (.dbt) and the Clipper indexes
// (.ntx) opened on it.
//
// Text crosses this interface as UTF-8 and is stored in Windows-1252; a field
// width counts 8-bit characters, and a text that is too long is cut without
// splitting a character. Nothing is opened behind the caller's back (no index
// opens with the data file) and nothing is reported but through results:
// every failure is a Status, false or nullopt, with lastError() saying why.
//
// One record at a time is current. Its fields are read from, and assigned
// into, a record buffer; only write() and append() put the buffer into the
// file, and every move replaces it. Records marked deleted are visited like
// any other: skipping them is the caller's business.
//
// Several programs may write one file at a time. write() writes a record
// only while the file still holds it as it was read, and append() adds
// behind the records that are in the file when it writes; both hold a lock
// on the file only while they write, and open() holds one while it reads
// the header, so that it finds the file as a write leaves it.
//
// A write or append that the disk refuses (it is full) leaves the data and
// memo files as they were and the record buffer as it was, to be written
// again; lastError() gives the cause.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/field.h"

namespace kav::xbase {

// Identifies an index opened on a data file until it is closed.
using IndexId = int;

// Why write() wrote nothing, when another writer of the file is the reason.
enum class WriteConflict {
  None,
  Changed,  // the record no longer holds what was read
  Deleted,  // the record has been marked deleted since it was read
};

class DataFile {
 public:
  DataFile();
  ~DataFile();  // flushes and closes
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // A new, empty data file (and memo file when a field is 'M'); replaces an existing one.
  static Status create(const std::string& path, const std::vector<FieldInfo>& fields);

  // The path is found without regard to letter case. A file that cannot be
  // opened, or whose header does not agree with its size and fields, is
  // refused with the cause in words the user reads.
  Status open(const std::string& path, bool readOnly = false);
  // Writes pending index changes and closes the file with its indexes.
  void close();
  bool isOpen() const;
  Status flush();
  const std::string& lastError() const;

  // Fields.
  int fieldCount() const;
  const FieldInfo& field(int index) const;  // 0-based
  // The field of that name: trailing blanks dropped, letter case ignored.
  std::optional<int> fieldIndex(std::string_view name) const;

  // Records, counted from 1; recordCount() includes those marked deleted.
  uint32_t recordCount() const;
  uint32_t recordNumber() const;  // 0 when there is no current record
  bool go(uint32_t record);       // by physical number
  // top(), bottom() and skip() follow the selected index, else the physical
  // order. They return false when there is no such record; a skip that would
  // leave the file stops on the last record reached.
  bool top();
  bool bottom();
  bool skip(int count = 1);

  // The record buffer: the current record with the assignments made since
  // it was read (blank while no record has been read).
  bool deleted() const;
  // The field's contents: texts with their trailing blanks, numbers as
  // stored, dates as CCYYMMDD, logicals as "T"/"F"; a memo's text.
  std::string text(int field) const;
  double number(int field) const;     // the leading number of the text
  long integer(int field) const;      // number() cut towards zero
  bool logical(int field) const;      // 'T', 't', 'Y', 'y'

  // Assignments into the record buffer. Numbers are written with the field's
  // decimals; a number too wide for its field, and a date field's text that
  // is no calendar date CCYYMMDD, are refused (field_value.h).
  Status assignText(int field, std::string_view utf8);
  Status assignDouble(int field, double value);
  Status assignInteger(int field, long value);

  // Changes of the current record that reach the file at once.
  Status markDeleted();
  Status recall();

  // Record writing. appendStart() keeps the buffer as the new record's basis
  // (its memo fields emptied); blankRecord() empties every field.
  void appendStart();
  void blankRecord();
  Status append();  // the new record becomes current
  // The buffer back into the current record. When another writer changed
  // the record since it was read, nothing is written, `conflict` says so,
  // and the buffer shows the record as stored now with this buffer's
  // assignments over it, so that a second write() writes them.
  Status write(WriteConflict* conflict = nullptr);

  // Indexes. createIndex() builds a new file (replacing an existing one) over
  // every record; an index keeps itself up to date on append() and write(),
  // and its file is written by flush() and close().
  std::optional<IndexId> openIndex(const std::string& path);
  // On: append() and write() also write the files of the indexes they
  // change, so that a record reaches the disk with its index entries or,
  // refused, not at all (each write then takes the time of writing them).
  void setIndexesWrittenWithRecords(bool withRecords);
  std::optional<IndexId> createIndex(const std::string& path, std::string_view keyExpression,
                                     bool unique = false);
  Status closeIndex(IndexId index);
  std::vector<IndexId> indexes() const;  // in opening order
  std::string indexTagName(IndexId index) const;  // the file's base name, upper case, ≤ 10
  std::string indexExpression(IndexId index) const;
  // The order of top(), bottom() and skip(); nullopt: physical order.
  Status selectIndex(std::optional<IndexId> index);
  std::optional<IndexId> selectedIndex() const;
  // Finds the first record whose key starts with `key` (a numeric key: equals
  // the number) in the selected index and makes it current. False, with the
  // position unchanged, when there is none.
  bool seek(std::string_view key);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Formats a stored date (CCYYMMDD) by a picture of CCYY, YY, MM, DD and
// literal characters; a blank date gives blanks of the picture's length.
inline constexpr std::string_view kDefaultDatePicture = "DD.MM.YY";
std::string formatDate(std::string_view ccyymmdd, std::string_view picture = kDefaultDatePicture);

}  // namespace kav::xbase
