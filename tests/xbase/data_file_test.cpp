/*
 * Tests DataFile against dBASE-style files built byte by byte in a temporary folder: fixed-width
 * records behind a header of field descriptors, with memo texts in a companion file of 512-byte
 * blocks. Most tests start from the fixture's five-record customer file, read, move, assign, write
 * and append, then check both what DataFile returns and the raw bytes on disk. Assignments stay in
 * a record buffer until write() or append(). Moving discards them, while deletion marks reach the
 * file at once. Other tests open one file twice, or from a second thread, and feed damaged
 * headers, damaged memo files and a full disk, showing that failures come back as results and
 * leave the files as they were.
 */
#include "platform/xbase/data_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/base/file_error.h"
#include "tests/full_disk.h"
#include "tests/xbase/fixture.h"

namespace kav::xbase {
namespace {

using testing::dbfBytes;
using testing::dbtBytes;
using testing::readBytes;
using testing::TempDir;

// Record layout used by most tests: 1 deletion flag plus 10+8+5+8+1+10 field bytes gives 43 bytes
// a record, behind a header of 32 + 6·32 + 1 = 225 bytes.
const std::vector<testing::RawField> kFields = {
    {"NAME", 'C', 10, 0}, {"PRICE", 'N', 8, 2}, {"COUNT", 'N', 5, 0},
    {"SINCE", 'D', 8, 0}, {"ACTIVE", 'L', 1, 0}, {"NOTE", 'M', 10, 0}};

// Right alignment is for numbers and memo block numbers, left for text and dates. Width counts
// bytes, so a Windows-1252 name such as the six-byte Müller gets four blanks.
std::string pad(std::string text, size_t width, bool right = false) {
  return right ? std::string(width - text.size(), ' ') + text : text + std::string(width - text.size(), ' ');
}

// flag is ' ' for a live record and '*' for a deleted one. memo is the block number in the memo
// file, or blank for no memo text.
std::string record(char flag, std::string name, std::string price, std::string count, std::string since,
                   std::string active, std::string memo) {
  return flag + pad(name, 10) + pad(price, 8, true) + pad(count, 5, true) + pad(since, 8) + active +
         pad(memo, 10, true);
}

// Records 2 and 3 are marked deleted; records 1 and 4 have memos.
const std::vector<std::string> kRecords = {
    record(' ', "M\xFCller", "5.50", "5", "20240131", "T", "1"),
    record('*', "Gel\xF6scht", "1.00", "1", "20230101", "F", ""),
    record('*', "Weg", "2.00", "2", "", "?", ""),
    record(' ', "Bauer", "-12.25", "42", "19991231", "F", "2"),
    record(' ', "Zander", "0.00", "0", "", " ", "")};

// Each test gets a fresh copy of the five records, with memo block 1 for record 1 and block 2 for
// record 4, opened read-write in SetUp.
class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("kunden.dbf");
    testing::writeBytes(path, dbfBytes(kFields, kRecords, true));
    testing::writeBytes(dir.file("kunden.dbt"), dbtBytes({"Erste Notiz", "Gr\xF6\xDF" "e und Ma\xDF"}));
    ASSERT_TRUE(file.open(path)) << file.lastError();
  }
  // Looks a field up by name. value() throws if the name is unknown, so a typo fails the test
  // loudly instead of yielding an index.
  int field(const char* name) { return file.fieldIndex(name).value(); }

  TempDir dir;
  std::string path;
  DataFile file;
};

TEST_F(DataFileTest, ReadsFieldsAndValuesOfEveryType) {
  ASSERT_EQ(file.fieldCount(), 6);
  EXPECT_EQ(file.field(1).name, "PRICE");
  EXPECT_EQ(file.field(1).type, 'N');
  EXPECT_EQ(file.field(1).width, 8);
  EXPECT_EQ(file.field(1).decimals, 2);
  EXPECT_EQ(file.field(5).type, 'M');
  EXPECT_EQ(file.recordCount(), 5u);

  ASSERT_TRUE(file.top());
  // Text comes back as UTF-8, converted from the stored single bytes, with the field's trailing
  // blanks kept.
  EXPECT_EQ(file.text(field("NAME")), "Müller    ");
  EXPECT_DOUBLE_EQ(file.number(field("PRICE")), 5.5);
  // 5.5 reads as integer 5 and -12.25 as -12, so integer() does not round half up.
  EXPECT_EQ(file.integer(field("PRICE")), 5);
  EXPECT_EQ(file.integer(field("COUNT")), 5);
  EXPECT_EQ(file.text(field("SINCE")), "20240131");
  EXPECT_TRUE(file.logical(field("ACTIVE")));
  // A memo field returns the text of the block it names rather than the block number stored in the
  // record.
  EXPECT_EQ(file.text(field("NOTE")), "Erste Notiz");
  EXPECT_FALSE(file.deleted());

  ASSERT_TRUE(file.go(4));
  EXPECT_DOUBLE_EQ(file.number(field("PRICE")), -12.25);
  EXPECT_EQ(file.integer(field("PRICE")), -12);
  EXPECT_FALSE(file.logical(field("ACTIVE")));
  EXPECT_EQ(file.text(field("NOTE")), "Größe und Maß");
  ASSERT_TRUE(file.go(5));
  // A blank memo reference reads as an empty string, and a blank date stays eight blanks rather
  // than being treated as invalid.
  EXPECT_EQ(file.text(field("NOTE")), "");
  EXPECT_EQ(file.text(field("SINCE")), "        ");
}

TEST_F(DataFileTest, FieldNamesIgnoreCaseAndTrailingBlanks) {
  // Lookup ignores letter case and trailing blanks, but a leading blank makes the name unknown.
  EXPECT_EQ(file.fieldIndex("price"), 1);
  EXPECT_EQ(file.fieldIndex("Price  "), 1);
  EXPECT_EQ(file.fieldIndex(" PRICE"), std::nullopt);
  EXPECT_EQ(file.fieldIndex("PREIS"), std::nullopt);
  // A failed lookup names the missing field in lastError().
  EXPECT_NE(file.lastError().find("PREIS"), std::string::npos);
}

TEST_F(DataFileTest, MovesVisitDeletedRecordsAndStopAtTheEnds) {
  ASSERT_TRUE(file.top());
  // skip() does not filter deleted records: records 2 and 3 are visited with deleted() true.
  std::vector<std::pair<uint32_t, bool>> seen{{file.recordNumber(), file.deleted()}};
  while (file.skip()) seen.push_back({file.recordNumber(), file.deleted()});
  EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, bool>>{{1, false}, {2, true}, {3, true}, {4, false}, {5, false}}));
  EXPECT_EQ(file.recordNumber(), 5u);  // a failed skip stays on the last record
  EXPECT_TRUE(file.skip(-2));
  EXPECT_EQ(file.recordNumber(), 3u);
  EXPECT_TRUE(file.bottom());
  EXPECT_EQ(file.recordNumber(), 5u);
  // go() accepts only 1..recordCount. Both 0 and 6 fail and leave the position on record 5.
  EXPECT_FALSE(file.go(0));
  EXPECT_FALSE(file.go(6));
  EXPECT_EQ(file.recordNumber(), 5u);
  ASSERT_TRUE(file.top());
  // Skipping back from record 1 fails and stays on record 1, matching the failed forward skip at
  // the end.
  EXPECT_FALSE(file.skip(-1));
  EXPECT_EQ(file.recordNumber(), 1u);
}

TEST_F(DataFileTest, WriteChangesOnlyTheAssignedFields) {
  std::string before = readBytes(path);
  ASSERT_TRUE(file.go(4));
  ASSERT_TRUE(file.assignText(field("NAME"), "Becker"));
  ASSERT_TRUE(file.assignDouble(field("PRICE"), 7.129));
  ASSERT_TRUE(file.write()) << file.lastError();
  file.close();

  std::string after = readBytes(path);
  // Record 4 starts at 225 + 3·43 = 354. NAME and PRICE are its first 18 bytes after the flag:
  // "Becker" padded to 10, then 7.129 rounded to two places and right-aligned in 8 as "    7.13".
  size_t record4 = 32 + 32 * 6 + 1 + 3 * 43;
  std::string expected = before;
  expected.replace(record4 + 1, 18, "Becker        7.13");
  // The comparison starts at byte 32, so whatever the write does to the 32-byte file header is not
  // checked. Every byte after it must be unchanged apart from those 18.
  EXPECT_EQ(after.substr(0, record4 + 43).substr(32), expected.substr(0, record4 + 43).substr(32));
  EXPECT_EQ(after.substr(record4 + 43), expected.substr(record4 + 43));

  ASSERT_TRUE(file.open(path));
  ASSERT_TRUE(file.go(4));
  // The memo and date of record 4 were not assigned, so they survive the write untouched.
  EXPECT_EQ(file.text(field("NOTE")), "Größe und Maß");
  EXPECT_EQ(file.text(field("SINCE")), "19991231");
}

TEST_F(DataFileTest, MovingDiscardsAssignmentsThatWereNotWritten) {
  ASSERT_TRUE(file.go(1));
  ASSERT_TRUE(file.assignText(field("NAME"), "Anders"));
  ASSERT_TRUE(file.assignText(field("NOTE"), "verworfen"));
  // Moving away and back reloads the record from the file, so both assignments, including the memo
  // one, are gone.
  ASSERT_TRUE(file.go(4));
  ASSERT_TRUE(file.go(1));
  EXPECT_EQ(file.text(field("NAME")), "Müller    ");
  EXPECT_EQ(file.text(field("NOTE")), "Erste Notiz");
}

TEST_F(DataFileTest, AppendStartsFromTheBufferWithoutMemos) {
  ASSERT_TRUE(file.go(4));
  // appendStart() starts the new record from the current buffer (record 4), which is why COUNT is
  // 42 later. The memo reference is not carried over, so record 4's memo cannot be shared.
  file.appendStart();
  ASSERT_TRUE(file.assignText(field("NAME"), "Neu"));
  ASSERT_TRUE(file.append()) << file.lastError();
  EXPECT_EQ(file.recordNumber(), 6u);
  EXPECT_EQ(file.recordCount(), 6u);
  // A memo assigned after append() is written with write() like any other field, and the €
  // survives the round trip.
  ASSERT_TRUE(file.assignText(field("NOTE"), "Neue Notiz über €"));
  ASSERT_TRUE(file.write());
  file.close();

  std::string bytes = readBytes(path);
  // The file ends with the end-of-file mark 0x1A. Byte 4 is the low byte of the little-endian
  // record count, now 6.
  EXPECT_EQ(bytes.back(), '\x1A');
  EXPECT_EQ(bytes[4], 6);
  ASSERT_TRUE(file.open(path));
  ASSERT_TRUE(file.go(6));
  EXPECT_EQ(file.text(field("NAME")), "Neu       ");
  EXPECT_EQ(file.integer(field("COUNT")), 42);  // taken over from record 4
  EXPECT_EQ(file.text(field("NOTE")), "Neue Notiz über €");
  ASSERT_TRUE(file.go(4));
  // The new memo text does not overwrite record 4's block.
  EXPECT_EQ(file.text(field("NOTE")), "Größe und Maß");
}

TEST_F(DataFileTest, DeletionMarksReachTheFileAtOnce) {
  ASSERT_TRUE(file.go(2));
  // recall() and markDeleted() need no write(): the second handle, opened with true as second
  // argument, sees both changes immediately.
  ASSERT_TRUE(file.recall());
  ASSERT_TRUE(file.go(5));
  ASSERT_TRUE(file.markDeleted());
  DataFile other;
  ASSERT_TRUE(other.open(path, true));
  ASSERT_TRUE(other.go(2));
  EXPECT_FALSE(other.deleted());
  ASSERT_TRUE(other.go(5));
  EXPECT_TRUE(other.deleted());
  // Through that handle, neither a deletion mark nor a write is accepted.
  EXPECT_FALSE(other.markDeleted());
  EXPECT_FALSE(other.write());
}

// Two programs with the file open: a record another one changed or deleted
// since it was read is not written over; what was assigned stays for a
// second write, which puts it over the other's change.
TEST_F(DataFileTest, AWriteOverAnotherWritersChangeIsRefused) {
  DataFile other;
  ASSERT_TRUE(other.open(path));
  ASSERT_TRUE(file.go(4));
  ASSERT_TRUE(other.go(4));
  // field() looks names up in the fixture's handle, which is valid here because both handles open
  // the same file with the same field list.
  ASSERT_TRUE(other.assignText(field("NAME"), "Becker"));
  ASSERT_TRUE(other.write()) << other.lastError();

  ASSERT_TRUE(file.assignDouble(field("PRICE"), 7.5));
  ASSERT_TRUE(file.assignText(field("NOTE"), "Meine Notiz"));
  WriteConflict conflict = WriteConflict::None;
  // file read record 4 before other's write, so its write is refused. Its buffer is then reloaded
  // from the stored record, with its own assignments laid over it.
  EXPECT_FALSE(file.write(&conflict));
  EXPECT_EQ(conflict, WriteConflict::Changed);
  EXPECT_NE(file.lastError().find("changed by another program"), std::string::npos) << file.lastError();
  EXPECT_EQ(file.text(field("NAME")), "Becker    ") << "the record as stored now";
  EXPECT_DOUBLE_EQ(file.number(field("PRICE")), 7.5) << "with the assignments over it";
  {
    DataFile reader;
    ASSERT_TRUE(reader.open(path, true));
    ASSERT_TRUE(reader.go(4));
    EXPECT_EQ(reader.text(field("NAME")), "Becker    ");
    EXPECT_DOUBLE_EQ(reader.number(field("PRICE")), -12.25) << "nothing written";
    EXPECT_EQ(reader.text(field("NOTE")), "Größe und Maß");
  }
  // The second write compares against the record just reloaded, so it goes through and replaces
  // NAME's neighbours while keeping other's "Becker".
  ASSERT_TRUE(file.write(&conflict)) << file.lastError();
  EXPECT_EQ(conflict, WriteConflict::None);

  ASSERT_TRUE(other.go(4));
  EXPECT_EQ(other.text(field("NAME")), "Becker    ");
  EXPECT_DOUBLE_EQ(other.number(field("PRICE")), 7.5);
  EXPECT_EQ(other.text(field("NOTE")), "Meine Notiz");

  ASSERT_TRUE(other.markDeleted());
  ASSERT_TRUE(file.assignText(field("NAME"), "Zuletzt"));
  // A deletion by the other handle since the last read is reported as Deleted rather than Changed,
  // and the buffer then shows the deletion mark.
  EXPECT_FALSE(file.write(&conflict));
  EXPECT_EQ(conflict, WriteConflict::Deleted);
  EXPECT_TRUE(file.deleted()) << "the record as stored now";
}

// Two programs append to one file: each record goes behind the other's.
TEST_F(DataFileTest, TwoWritersAppendBehindEachOther) {
  DataFile other;
  ASSERT_TRUE(other.open(path));
  // Both handles opened at five records. The order file, other, file shows each append finding the
  // count the other left, giving record numbers 6, 7 and 8.
  for (DataFile* writer : {&file, &other, &file}) {
    // blankRecord() empties the buffer, so nothing from the previous append leaks into the next.
    writer->blankRecord();
    const std::string name = "Neu" + std::to_string(writer == &file ? 1 : 2);
    ASSERT_TRUE(writer->assignText(field("NAME"), name));
    ASSERT_TRUE(writer->assignText(field("NOTE"), "Notiz von " + name));
    ASSERT_TRUE(writer->append()) << writer->lastError();
  }
  EXPECT_EQ(file.recordNumber(), 8u);
  EXPECT_EQ(other.recordNumber(), 7u);
  file.close();
  other.close();

  ASSERT_TRUE(file.open(path));
  ASSERT_EQ(file.recordCount(), 8u);
  std::vector<std::string> added;
  for (uint32_t r = 6; r <= 8; ++r) {
    ASSERT_TRUE(file.go(r));
    added.push_back(file.text(field("NAME")) + "|" + file.text(field("NOTE")));
  }
  // Each memo text belongs to its own record, so the three appends also took distinct memo blocks.
  EXPECT_EQ(added, (std::vector<std::string>{"Neu1      |Notiz von Neu1", "Neu2      |Notiz von Neu2",
                                             "Neu1      |Notiz von Neu1"}));
}

TEST_F(DataFileTest, TextsAreCutToTheFieldWidthInWindows1252) {
  struct Case {
    const char* given;
    const char* read;
    const char* stored;
  } cases[] = {
      {"Müller-Lüdenscheidt", "Müller-Lüd", "M\xFCller-L\xFC" "d"},
      {"ÄÖÜäöüßÄÖÜ€", "ÄÖÜäöüßÄÖÜ", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xC4\xD6\xDC"},
      {"Preis 5 €", "Preis 5 € ", "Preis 5 \x80 "},
      {"Ωmega", "?mega     ", "?mega     "},
      {"", "          ", "          "},
  };
  int name = field("NAME");
  // Record 1's NAME starts one byte after 225, the first record's offset, behind the deletion
  // flag.
  size_t record1 = 32 + 32 * 6 + 1;
  for (const Case& c : cases) {
    ASSERT_TRUE(file.go(1));
    ASSERT_TRUE(file.assignText(name, c.given));
    ASSERT_TRUE(file.write());
    ASSERT_TRUE(file.go(1));
    EXPECT_EQ(file.text(name), c.read) << c.given;
    EXPECT_EQ(readBytes(path).substr(record1 + 1, 10), c.stored) << c.given;
  }
}

TEST_F(DataFileTest, AssignmentsCheckTheFieldType) {
  ASSERT_TRUE(file.go(1));
  EXPECT_TRUE(file.assignDouble(field("PRICE"), 12345.678));
  // 12345.678 with two decimals becomes the eight characters "12345.68", exactly the field width.
  EXPECT_EQ(file.text(field("PRICE")), "12345.68");
  // The refused value leaves the field as it was.
  EXPECT_FALSE(file.assignDouble(field("PRICE"), 123456.0));  // 9 places in a field of 8
  EXPECT_EQ(file.text(field("PRICE")), "12345.68");
  EXPECT_TRUE(file.assignText(field("COUNT"), "17.9"));
  // Text given to a numeric field is parsed and rounded to the field's decimals: 17.9 becomes 18,
  // right-aligned in 5.
  EXPECT_EQ(file.text(field("COUNT")), "   18");
  EXPECT_TRUE(file.assignInteger(field("ACTIVE"), 0));
  EXPECT_EQ(file.text(field("ACTIVE")), "F");
  EXPECT_TRUE(file.assignText(field("SINCE"), "20250228"));
  EXPECT_FALSE(file.assignText(field("SINCE"), "28.02.2025"));
  EXPECT_FALSE(file.assignText(field("SINCE"), "20250229")) << "no calendar date";
  EXPECT_FALSE(file.assignText(field("SINCE"), "20251301"));
  EXPECT_EQ(file.text(field("SINCE")), "20250228");
  EXPECT_TRUE(file.assignText(field("SINCE"), "20240229"));
  // Dates take no number, and an index past the field count is refused rather than written.
  EXPECT_FALSE(file.assignDouble(field("SINCE"), 1.0));
  EXPECT_FALSE(file.assignText(99, "x"));
}

TEST(DataFileCreate, CreatesAnEmptyFileThatTakesRecords) {
  TempDir dir;
  std::string path = dir.file("neu.dbf");
  // A field name with a blank is refused, and so are 4 decimals in a numeric field only 5 wide.
  EXPECT_FALSE(DataFile::create(path, {{"NAME WITH BLANK", 'C', 10, 0}}));
  EXPECT_FALSE(DataFile::create(path, {{"N", 'N', 5, 4}}));
  ASSERT_TRUE(DataFile::create(path, {{"name", 'C', 20, 0}, {"n", 'N', 6, 1}, {"memo", 'M', 10, 0}}));
  std::string bytes = readBytes(path);
  // Byte 0 is 0x83 for a file created with a memo field. Lower-case names are stored upper-cased,
  // as the "NAME" at the first descriptor shows.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x83u);
  EXPECT_EQ(bytes[29], 0x03);  // code page 1252
  EXPECT_EQ(bytes.substr(32, 4), std::string("NAME"));

  DataFile file;
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(file.recordCount(), 0u);
  // An empty file has no first record, so top() fails.
  EXPECT_FALSE(file.top());
  file.blankRecord();
  ASSERT_TRUE(file.assignText(0, "Erster"));
  ASSERT_TRUE(file.assignDouble(1, -2.375));
  ASSERT_TRUE(file.assignText(2, "Text"));
  ASSERT_TRUE(file.append());
  file.close();
  ASSERT_TRUE(file.open(path));
  ASSERT_TRUE(file.top());
  // -2.375 into a field of width 6 with one decimal reads back "  -2.4": rounded to one place and
  // right-aligned.
  EXPECT_EQ(file.text(1), "  -2.4");
  EXPECT_EQ(file.text(2), "Text");
}

TEST(DataFileOpen, FailuresAreResults) {
  TempDir dir;
  DataFile file;
  // A missing file is a false result whose message names the file.
  EXPECT_FALSE(file.open(dir.file("fehlt.dbf")));
  EXPECT_NE(file.lastError().find("fehlt.dbf"), std::string::npos);
  testing::writeBytes(dir.file("kaputt.dbf"), "no data file at all, but long enough to have a header");
  EXPECT_FALSE(file.open(dir.file("kaputt.dbf")));
  EXPECT_FALSE(file.isOpen());
  EXPECT_FALSE(file.top());
  // After a failed open, moves fail and reads give an empty string instead of throwing.
  EXPECT_EQ(file.text(0), "");
}

// A header that disagrees with its field list or with the size of the file
// is refused: reading it would give other fields' bytes, writing it would
// overwrite other records, appending would count the missing records.
TEST(DataFileOpen, AHeaderThatDisagreesWithTheFileIsRefused) {
  TempDir dir;
  const std::vector<testing::RawField> fields = {{"NR", 'C', 4, 0}, {"PREIS", 'N', 6, 2}, {"AB", 'D', 8, 0}};
  const std::vector<std::string> records = {" A001  1.5020240101", " B002 12.0020240202", "*C003  0.25        "};
  const std::string good = dbfBytes(fields, records, false);
  // Offsets into the header: record count at 4, header size at 8, record size at 10, first field
  // descriptor at 32, and the field-list terminator at 32 + 3·32 = 128. Records are 1+4+6+8 = 19
  // bytes long.
  const size_t descriptors = 32, recordSize = 10, headerSize = 8, count = 4, end = 32 + 3 * 32;
  auto changed = [&](size_t at, char byte) {
    std::string b = good;
    b[at] = byte;
    return b;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"record size one less", changed(recordSize, static_cast<char>(good[recordSize] ^ 0x01))},
      {"record size larger", changed(recordSize, static_cast<char>(good[recordSize] ^ 0x10))},
      {"cut in the last record", good.substr(0, good.size() - 12)},
      {"one record more counted", changed(count, 4)},
      {"two records less counted", changed(count, 1)},
      {"header one byte longer", changed(headerSize, static_cast<char>(good[headerSize] + 1))},
      {"header one byte shorter", changed(headerSize, static_cast<char>(good[headerSize] - 1))},
      {"no end of the field list", changed(end, ' ')},
      {"a date field of 9 bytes", changed(descriptors + 2 * 32 + 16, 9)},
      {"decimals as wide as the number", changed(descriptors + 32 + 17, 6)},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    testing::writeBytes(dir.file("kaputt.dbf"), bytes);
    DataFile file;
    EXPECT_FALSE(file.open(dir.file("kaputt.dbf")));
    EXPECT_FALSE(file.isOpen());
    EXPECT_NE(file.lastError().find("kaputt.dbf"), std::string::npos);
    // A refused open must leave the bytes on disk exactly as they were.
    EXPECT_EQ(testing::readBytes(dir.file("kaputt.dbf")), bytes) << "untouched";
  }

  // What other programs write is read: no end-of-file mark, a zero byte
  // after the field list (with the header size counting it).
  std::string withZero = good;
  withZero.insert(end + 1, 1, '\0');
  // The inserted zero byte after the terminator is counted by raising the header size by one, so
  // records still start where the header says.
  withZero[headerSize] = static_cast<char>(good[headerSize] + 1);
  const std::pair<const char*, std::string> readable[] = {
      {"as written", good}, {"without end mark", good.substr(0, good.size() - 1)}, {"zero after the list", withZero}};
  for (const auto& [what, bytes] : readable) {
    SCOPED_TRACE(what);
    testing::writeBytes(dir.file("gut.dbf"), bytes);
    DataFile file;
    ASSERT_TRUE(file.open(dir.file("gut.dbf"))) << file.lastError();
    EXPECT_EQ(file.recordCount(), 3u);
    ASSERT_TRUE(file.go(3));
    // Record 3 is marked deleted but is still read; what matters is that its bytes sit where the
    // header puts them.
    EXPECT_EQ(file.text(0), "C003");
  }

  // An append killed after it wrote its record but before it raised the
  // count leaves that record (whole or in part) behind the counted ones:
  // the file opens with the counted records, and the next append takes
  // the place of the one that was never finished.
  const std::string counted2 = changed(count, 2);
  const std::pair<const char*, std::string> interrupted[] = {
      {"record and end mark", counted2},
      {"record without end mark", counted2.substr(0, counted2.size() - 1)},
      {"part of the record", counted2.substr(0, counted2.size() - 6)}};
  for (const auto& [what, bytes] : interrupted) {
    SCOPED_TRACE(what);
    testing::writeBytes(dir.file("abgebrochen.dbf"), bytes);
    {
      DataFile file;
      ASSERT_TRUE(file.open(dir.file("abgebrochen.dbf"))) << file.lastError();
      EXPECT_EQ(file.recordCount(), 2u);
      file.appendStart();
      ASSERT_TRUE(file.assignText(0, "D004"));
      ASSERT_TRUE(file.append()) << file.lastError();
    }
    DataFile file;
    ASSERT_TRUE(file.open(dir.file("abgebrochen.dbf"))) << file.lastError();
    EXPECT_EQ(file.recordCount(), 3u);
    ASSERT_TRUE(file.go(2));
    EXPECT_EQ(file.text(0), "B002");
    ASSERT_TRUE(file.go(3));
    EXPECT_EQ(file.text(0), "D004");
    // 129 + 3·19 + 1 = 187 bytes, the size of good: the append replaced the leftover bytes instead
    // of adding behind them.
    EXPECT_EQ(testing::readBytes(dir.file("abgebrochen.dbf")).size(), good.size()) << "the unfinished record is gone";
  }
}

// A full disk refuses an append: whether the memo text, the end mark, a
// part of the record or the index finds no room, the files stay as they
// were, the cause is given, and once there is room the file opens with every
// record and the same append goes through.
TEST(DataFileAppend, AnAppendTheFullDiskRefusesLeavesTheFilesAsTheyWere) {
  // 43 bytes a record behind a header of 97; 7 memo texts make the memo file
  // 4,096 bytes long, a block of the disk.
  struct Case {
    const char* what;
    uint32_t records;
    const char* note;
    bool index;
    off_t limit;  // where the disk cannot be filled: the size no file may pass
    const char* refusedKind;
    const char* refusedFile;
  };
  // Data file sizes are 97 + 43·records + 1. With 92 records that is 4054, and the new record ends
  // exactly at 4096, so only the end mark finds no room. With 188 records it is 8182, so only 11
  // of the new record's 43 bytes fit below 8192. With 80 records the data file reaches only 3581
  // after the append, so the new memo block or the index is what passes the limit.
  const Case cases[] = {
      {"the memo text finds no room", 80, "Neue Notiz", false, 4096, "Die Memodatei ", "kunden.dbt"},
      {"the end mark finds no room", 92, "", false, 4096, "Die Datei ", "kunden.dbf"},
      {"the record finds part of its room", 188, "", false, 8192, "Die Datei ", "kunden.dbf"},
      {"the index finds no room", 80, "", true, 4096, "Die Datei ", "kunden.ntx"},
  };
  // text() keeps trailing blanks, so expected names are padded to NAME's width of 32.
  auto name = [](const std::string& text) { return text + std::string(32 - text.size(), ' '); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testfiles::onFullDisk([&](testfiles::FullDisk& disk) {
      const std::string path = disk.file("kunden.dbf"), memo = disk.file("kunden.dbt"), index = disk.file("kunden.ntx");
      ASSERT_TRUE(DataFile::create(path, {{"NAME", 'C', 32, 0}, {"NOTE", 'M', 10, 0}}));
      DataFile file;
      ASSERT_TRUE(file.open(path));
      for (uint32_t r = 1; r <= c.records; ++r) {
        file.blankRecord();
        ASSERT_TRUE(file.assignText(0, "Kunde " + std::to_string(r)));
        if (r <= 7) {
          ASSERT_TRUE(file.assignText(1, "Notiz " + std::to_string(r)));
        }
        ASSERT_TRUE(file.append()) << file.lastError();
      }
      if (c.index) {
        ASSERT_TRUE(file.createIndex(index, "NAME")) << file.lastError();
        // With this set, append() writes the index too, so the index file is part of what must
        // stay unchanged.
        file.setIndexesWrittenWithRecords(true);
      }
      ASSERT_EQ(std::filesystem::file_size(memo), 4096u);
      ASSERT_EQ(std::filesystem::file_size(path), 97u + 43u * c.records + 1u);
      std::vector<std::string> files = {path, memo};
      if (c.index) files.push_back(index);
      std::vector<std::string> before;
      for (const std::string& f : files) before.push_back(readBytes(f));
      file.blankRecord();
      ASSERT_TRUE(file.assignText(0, "Neu"));
      ASSERT_TRUE(file.assignText(1, c.note));

      disk.fill(c.limit);
      EXPECT_FALSE(file.append());
      // The message names the kind of file, its path and the system's reason for the refusal.
      EXPECT_EQ(file.lastError(), c.refusedKind + disk.file(c.refusedFile) + " konnte nicht geschrieben werden. " +
                                      fileErrorText(disk.refusal()));
      for (size_t f = 0; f < files.size(); ++f) {
        const std::string now = readBytes(files[f]);
        EXPECT_TRUE(now == before[f]) << files[f] << " is not as it was: " << before[f].size() << " bytes, now "
                                      << now.size();
      }
      EXPECT_EQ(file.recordCount(), c.records);
      // The refused append keeps the buffer, so the same append can be retried once there is room.
      EXPECT_EQ(file.text(0), name("Neu")) << "the buffer as it was";
      EXPECT_EQ(file.text(1), c.note);

      disk.free();
      {
        DataFile reader;
        ASSERT_TRUE(reader.open(path, true)) << reader.lastError();
        EXPECT_EQ(reader.recordCount(), c.records);
        // A separate reader sees exactly the counted records, with the last one intact, before the
        // retry.
        ASSERT_TRUE(reader.go(c.records));
        EXPECT_EQ(reader.text(0), name("Kunde " + std::to_string(c.records)));
      }
      ASSERT_TRUE(file.append()) << file.lastError();
      file.close();
      ASSERT_TRUE(file.open(path));
      EXPECT_EQ(file.recordCount(), c.records + 1);
      ASSERT_TRUE(file.bottom());
      EXPECT_EQ(file.text(0), name("Neu"));
      EXPECT_EQ(file.text(1), c.note);
      if (c.index) {
        // The index written with the retried append still opens.
        EXPECT_TRUE(file.openIndex(index)) << file.lastError();
      }
    });
  }
}

// A memo file whose header names a block far behind its end, and a text
// without an end mark before a large hole in the file.
TEST(MemoFile, ADamagedMemoFileStaysSmallAndReadsToALimit) {
  TempDir dir;
  testing::writeBytes(dir.file("notiz.dbf"), dbfBytes({{"NR", 'C', 2, 0}, {"TEXT", 'M', 10, 0}},
                                                      {" 01         1", " 02          "}, true));
  std::string memo = testing::dbtBytes({"erste"});
  // The first four bytes of the memo file give the next free block. Here it lies far behind the
  // end of the file.
  memo.replace(0, 4, testing::le32(0x01000003));  // block 16777219: 8 GB into the file
  memo.replace(512 + 5, 2, "  ");                 // the first text loses its end mark
  testing::writeBytes(dir.file("notiz.dbt"), memo);
  // resize_file makes the file 64 MB long without writing data, so the text of block 1 is followed
  // by nothing but zero bytes.
  std::filesystem::resize_file(dir.file("notiz.dbt"), 64 << 20);  // a hole of 64 MB behind it
  DataFile file;
  ASSERT_TRUE(file.open(dir.file("notiz.dbf"))) << file.lastError();
  ASSERT_TRUE(file.go(2));
  ASSERT_TRUE(file.assignText(1, "zweite"));
  ASSERT_TRUE(file.write()) << file.lastError();
  // The new text goes into one 512-byte block at the real end of the file, not at the block the
  // header names, so the file does not grow to gigabytes.
  EXPECT_EQ(std::filesystem::file_size(dir.file("notiz.dbt")), (64u << 20) + 512) << "written at the end";
  EXPECT_EQ(file.text(1), "zweite");
  ASSERT_TRUE(file.go(1));
  const std::string first = file.text(1);
  EXPECT_EQ(first.substr(0, 7), "erste  ");
  // Without an end mark, reading stops at a limit of 16 MB instead of running through the whole 64
  // MB.
  EXPECT_LE(first.size(), 16u << 20) << "read no further than any memo text is long";
}

// Another program appends: it has written its record and the end mark
// behind it, holding the write lock, but not yet raised the count. An open
// waits for the lock and finds the file whole. (The same bytes left by a
// program that ended there are refused, as one record less counted is.)
TEST(DataFileOpen, AnOpenWaitsForTheAppendInProgress) {
  TempDir dir;
  const std::string path = dir.file("artikel.dbf");
  testing::writeBytes(path, dbfBytes({{"NR", 'C', 4, 0}}, {" A001", " B002"}, false));
  const int writer = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  // A zeroed flock with SEEK_SET and length 0 locks the whole file. As an open file description
  // lock, it also blocks a DataFile in the same process.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(writer, F_OFD_SETLK, &lock), 0);
  // Header of 32 + 32 + 1 = 65 bytes and records of 1+4 = 5 bytes, so the third record starts at
  // 75. It is written together with the end mark while the count still says 2.
  const off_t thirdRecord = 32 + 32 + 1 + 2 * 5;
  ASSERT_EQ(::pwrite(writer, " C003\x1A", 6, thirdRecord), 6);

  DataFile file;
  Status opened;
  std::thread opener([&] { opened = file.open(path); });
  // Gives the opener time to reach the lock before the count is raised and the lock released.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::string count = testing::le32(3);
  EXPECT_EQ(::pwrite(writer, count.data(), 4, 4), 4);
  lock.l_type = F_UNLCK;
  EXPECT_EQ(::fcntl(writer, F_OFD_SETLK, &lock), 0);
  opener.join();
  ::close(writer);
  ASSERT_TRUE(opened) << opened.message();
  // Three records means the open read the header only after the lock was released.
  EXPECT_EQ(file.recordCount(), 3u);
  ASSERT_TRUE(file.go(3));
  EXPECT_EQ(file.text(0), "C003");
}

TEST(DataFileOpen, OpensNoIndexByItself) {
  TempDir dir;
  testing::writeBytes(dir.file("artikel.dbf"), dbfBytes({{"NR", 'C', 4, 0}}, {" A001"}, false));
  {
    DataFile file;
    ASSERT_TRUE(file.open(dir.file("artikel.dbf")));
    ASSERT_TRUE(file.createIndex(dir.file("artikel.ntx"), "NR"));
  }
  DataFile file;
  ASSERT_TRUE(file.open(dir.file("artikel.dbf")));
  // An index file next to the data file is not attached by open(): none is listed and none is
  // selected.
  EXPECT_TRUE(file.indexes().empty());
  EXPECT_EQ(file.selectedIndex(), std::nullopt);
}

TEST(DataFileOpen, FindsTheFileWithoutRegardToLetterCase) {
  TempDir dir;
  testing::writeBytes(dir.file("ARTIKEL.DBF"), dbfBytes({{"NR", 'C', 4, 0}}, {" A001"}, false));
  DataFile file;
  // The file on disk is named in upper case, and open() still finds it from the lower-case path.
  ASSERT_TRUE(file.open(dir.file("artikel.dbf"))) << file.lastError();
  ASSERT_TRUE(file.top());
  EXPECT_EQ(file.text(0), "A001");
}

TEST(DatePicture, FormatsStoredDates) {
  // The default picture gives DD.MM.YY, another picture can be passed in, and a blank date stays
  // blank.
  EXPECT_EQ(formatDate("20240131"), "31.01.24");
  EXPECT_EQ(formatDate("20240131", "CCYY-MM-DD"), "2024-01-31");
  EXPECT_EQ(formatDate("        "), "        ");
}

}  // namespace
}  // namespace kav::xbase
