/*
 * Tests the Clipper index support of DataFile on five fixture records: key expressions and the
 * order they give, seek, upkeep on append and edit, reopening, refusal of damaged or mismatched
 * files, and closing. NtxCheck reads each written .ntx on its own and checks the tree, so a test
 * can compare the order DataFile walks with the record numbers the file really holds. Every test
 * starts from SetUp's data file, creates or opens an index by path, and selects its IndexId before
 * order() walks it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/xbase/data_file.h"
#include "tests/xbase/fixture.h"

namespace kav::xbase {
namespace {

using testing::readBytes;
using testing::TempDir;

// Little-endian 16-bit value at byte offset `at`; at + 1 must lie inside `b`.
unsigned u16(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
// Joins two 16-bit halves, low half first: bytes 01 00 02 00 give 0x00020001.
unsigned u32(const std::string& b, size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }

// Reads an index file as a Clipper program would and checks the B-tree:
// keys in order, every leaf at the same depth, every page but the root at
// least half full. Gives the record numbers in key order.
struct NtxCheck {
  std::vector<unsigned> records;
  std::vector<std::string> keys;
  std::string expression;
  unsigned keySize = 0;
  std::string problem;

  explicit NtxCheck(const std::string& path) {
    std::string f = readBytes(path);
    // A 1024-byte header page plus at least one page; other sizes are refused before any offset is
    // read.
    if (f.size() < 2048 || f.size() % 1024 != 0) {
      problem = "size";
      return;
    }
    if (u16(f, 0) != 6) problem = "signature";
    keySize = u16(f, 14);
    // An item is a 4-byte child page offset, a 4-byte record number and the key, so its size is
    // keySize + 8.
    if (u16(f, 12) != keySize + 8) problem = "item size";
    unsigned maxItems = u16(f, 18), half = u16(f, 20);
    // A page holds a count word, maxItems + 1 offsets and maxItems + 1 items; for keySize 8 and
    // maxItems 50 that is 2 + 102 + 51 * 16 = 920 bytes, which fits.
    if (half != maxItems / 2 || 2 + 2 * (maxItems + 1) + (maxItems + 1) * (keySize + 8) > 1024) problem = "page size";
    expression = f.c_str() + 22;
    int leafDepth = -1;
    // In-order walk: a page has `count` items plus one trailing item that carries only the
    // rightmost child, and child 0 marks a leaf. Each child is walked before its item's key is
    // taken, so `keys` and `records` come out in key order. The root, at depth 0, is exempt from
    // the half-full rule.
    std::function<void(unsigned, int)> walk = [&](unsigned page, int depth) {
      unsigned count = u16(f, page);
      if (depth > 0 && count < half) problem = "page below half";
      if (count > maxItems) problem = "page overflow";
      for (unsigned i = 0; i <= count; ++i) {
        size_t item = page + u16(f, page + 2 + 2 * i);
        unsigned child = u32(f, item);
        if (child) walk(child, depth + 1);
        else if (leafDepth < 0) leafDepth = depth;
        else if (leafDepth != depth) problem = "uneven leaves";
        if (i < count) {
          records.push_back(u32(f, item + 4));
          keys.push_back(f.substr(item + 8, keySize));
        }
      }
    };
    // The root page's offset is stored at byte 4 of the header.
    walk(u32(f, 4), 0);
    // std::string compares bytes as unsigned values, so 0xC4 sorts after every ASCII letter.
    if (!std::is_sorted(keys.begin(), keys.end())) problem = "keys out of order";
  }
};

class IndexTest : public ::testing::Test {
 protected:
  // Fields are NR, NAME, N and D by position 0 to 3, which the tests address by number.
  void SetUp() override {
    path = dir.file("artikel.dbf");
    ASSERT_TRUE(DataFile::create(path, {{"NR", 'C', 3, 0}, {"NAME", 'C', 8, 0}, {"N", 'N', 6, 2}, {"D", 'D', 8, 0}}));
    ASSERT_TRUE(file.open(path));
    // record:       1         2         3         4         5
    add({{"002", "Zander", "3", "20240301"}, {"001", "alpha", "-12.5", "19991231"},
         {"002", "Bauer", "0", ""}, {"010", "Ärger", "-3", "20240229"}, {"001", "bauer", "100", "20000101"}});
  }
  // An ASSERT that fails here only leaves add(), not the calling test.
  void add(const std::vector<std::vector<std::string>>& rows) {
    for (const auto& row : rows) {
      file.blankRecord();
      for (int f = 0; f < 4; ++f) ASSERT_TRUE(file.assignText(f, row[static_cast<size_t>(f)]));
      ASSERT_TRUE(file.append()) << file.lastError();
    }
  }
  // The records in the selected order; a walk that visits more than every
  // record stops there.
  std::vector<uint32_t> order() {
    // At most recordCount() + 1 entries are taken, so an order that cycles shows up as one extra
    // entry.
    std::vector<uint32_t> seen;
    for (bool ok = file.top(); ok && seen.size() <= file.recordCount(); ok = file.skip())
      seen.push_back(file.recordNumber());
    return seen;
  }

  TempDir dir;
  std::string path;
  DataFile file;
};

TEST_F(IndexTest, KeyExpressionsOrderTheRecords) {
  struct Case {
    const char* expression;
    std::vector<uint32_t> order;
  } cases[] = {
      {"NAME", {3, 1, 2, 5, 4}},          // bytes of code page 1252: upper case first, Ä (0xC4) last
      {"upper(name)", {2, 3, 5, 1, 4}},   // equal keys keep record order
      {"NR+NAME", {2, 5, 3, 1, 4}},
      {"N", {2, 4, 3, 1, 5}},             // numbers, negative ones below
      {"STR(N,5)", {3, 1, 4, 2, 5}},      // as text: "    0" "    3" "   -3" "  -12" "  100"
      {"DTOS(D)", {3, 2, 5, 4, 1}},
      {"DTOS(D) + UPPER(NAME)", {3, 2, 5, 4, 1}},
  };
  for (const Case& c : cases) {
    // Every case reuses x.ntx; the closeIndex at the end of the loop frees the path for the next
    // case.
    auto id = file.createIndex(dir.file("x.ntx"), c.expression);
    ASSERT_TRUE(id) << c.expression << ": " << file.lastError();
    ASSERT_TRUE(file.selectIndex(*id));
    EXPECT_EQ(order(), c.order) << c.expression;
    NtxCheck check(dir.file("x.ntx"));
    EXPECT_EQ(check.problem, "") << c.expression;
    EXPECT_EQ(check.records, c.order) << c.expression;
    // The expression is stored as written, lower case included.
    EXPECT_EQ(check.expression, c.expression);
    ASSERT_TRUE(file.closeIndex(*id));
  }
}

TEST_F(IndexTest, UnusableExpressionsAreRefused) {
  // In turn: empty, an unknown field, an unsupported function, UPPER on a number, text joined to a
  // number, STR on text, and two unbalanced parentheses.
  for (const char* bad : {"", "PREIS", "LOWER(NAME)", "UPPER(N)", "NAME+N", "STR(NAME)", "NAME)", "UPPER(NAME"}) {
    EXPECT_FALSE(file.createIndex(dir.file("bad.ntx"), bad)) << bad;
    EXPECT_FALSE(file.lastError().empty()) << bad;
  }
  // A refused expression leaves no index registered.
  EXPECT_TRUE(file.indexes().empty());
}

TEST_F(IndexTest, SeekFindsTheFirstRecordWithTheKey) {
  auto byName = file.createIndex(dir.file("name.ntx"), "UPPER(NAME)");
  ASSERT_TRUE(byName);
  ASSERT_TRUE(file.selectIndex(*byName));
  ASSERT_TRUE(file.go(1));
  EXPECT_TRUE(file.seek("BAUER"));
  EXPECT_EQ(file.recordNumber(), 3u);
  EXPECT_TRUE(file.seek("ÄR"));  // a partial key, converted to code page 1252
  EXPECT_EQ(file.recordNumber(), 4u);
  EXPECT_FALSE(file.seek("MEIER"));
  EXPECT_EQ(file.recordNumber(), 4u);  // unchanged
  // In UPPER(NAME) order 2, 3, 5, 1, 4, the record before 4 is 1.
  EXPECT_TRUE(file.skip(-1));
  EXPECT_EQ(file.recordNumber(), 1u);

  auto byNumber = file.createIndex(dir.file("n.ntx"), "N");
  ASSERT_TRUE(file.selectIndex(*byNumber));
  // On a numeric index the key is given as the number's text; no record has N = 4.
  EXPECT_TRUE(file.seek("-3"));
  EXPECT_EQ(file.recordNumber(), 4u);
  EXPECT_FALSE(file.seek("4"));

  // With no index selected, seek fails and the walk is physical.
  ASSERT_TRUE(file.selectIndex(std::nullopt));
  EXPECT_FALSE(file.seek("BAUER"));
  EXPECT_EQ(order(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
}

TEST_F(IndexTest, IndexesFollowAppendAndEditAndKeepTheirFile) {
  auto id = file.createIndex(dir.file("Artikel.ntx"), "NAME");
  ASSERT_TRUE(id);
  // The tag name is the file name without extension, in upper case.
  EXPECT_EQ(file.indexTagName(*id), "ARTIKEL");
  add({{"003", "Adam", "1", ""}});
  ASSERT_TRUE(file.go(1));
  ASSERT_TRUE(file.assignText(1, "Aaron"));
  ASSERT_TRUE(file.write());
  ASSERT_TRUE(file.go(3));
  ASSERT_TRUE(file.assignText(0, "999"));  // not part of the key
  ASSERT_TRUE(file.write());
  file.close();

  // Upper-case bytes sort first: Aaron (1), Adam (6), Bauer (3), then alpha (2), bauer (5), and
  // Ärger (4) last; the NR change moved nothing.
  EXPECT_EQ(NtxCheck(dir.file("Artikel.ntx")).records, (std::vector<uint32_t>{1, 6, 3, 2, 5, 4}));
  ASSERT_TRUE(file.open(path));
  auto reopened = file.openIndex(dir.file("ARTIKEL.NTX"));  // found without regard to case
  ASSERT_TRUE(reopened) << file.lastError();
  EXPECT_EQ(file.indexExpression(*reopened), "NAME");
  ASSERT_TRUE(file.selectIndex(*reopened));
  EXPECT_EQ(order(), (std::vector<uint32_t>{1, 6, 3, 2, 5, 4}));
}

TEST_F(IndexTest, ManyRecordsMakeABalancedTree) {
  // The key is 3 bytes of NR plus 6 of STR(N,6,2), 9 in all.
  auto id = file.createIndex(dir.file("nr.ntx"), "NR+STR(N,6,2)");
  ASSERT_TRUE(id);
  for (int i = 0; i < 1500; ++i) {
    file.blankRecord();
    // 7919 and 1000 share no factor, so the first 1000 values are each of 0 to 999 once and the
    // rest repeat the first 500; "999" is therefore present.
    ASSERT_TRUE(file.assignText(0, std::to_string((i * 7919) % 1000)));
    ASSERT_TRUE(file.assignDouble(2, i % 13));
    ASSERT_TRUE(file.append());
  }
  // Flushes so NtxCheck reads the pages DataFile has written.
  ASSERT_TRUE(file.flush());
  NtxCheck check(dir.file("nr.ntx"));
  EXPECT_EQ(check.problem, "");
  // Five fixture records plus 1500 appended.
  EXPECT_EQ(check.records.size(), 1505u);

  ASSERT_TRUE(file.selectIndex(*id));
  std::vector<uint32_t> walked = order();
  EXPECT_EQ(walked, check.records);
  ASSERT_TRUE(file.bottom());
  EXPECT_EQ(file.recordNumber(), check.records.back());
  EXPECT_TRUE(file.seek("999"));
  EXPECT_EQ(file.text(0), "999");
}

TEST_F(IndexTest, DamagedOrForeignFilesDoNotOpen) {
  // Filler bytes, then a file that does not exist.
  testing::writeBytes(dir.file("kaputt.ntx"), std::string(3000, '\x07'));
  EXPECT_FALSE(file.openIndex(dir.file("kaputt.ntx")));
  EXPECT_FALSE(file.openIndex(dir.file("fehlt.ntx")));
  EXPECT_FALSE(file.lastError().empty());

  // A valid index whose root points at itself.
  auto id = file.createIndex(dir.file("ring.ntx"), "NAME");
  ASSERT_TRUE(id && file.closeIndex(*id));
  std::string bytes = readBytes(dir.file("ring.ntx"));
  unsigned root = u32(bytes, 4);
  size_t firstItem = root + u16(bytes, root + 2);
  // The first item of the root now names the root as its child, a cycle that openIndex has to
  // detect instead of following.
  bytes.replace(firstItem, 4, testing::le32(root));
  testing::writeBytes(dir.file("ring.ntx"), bytes);
  EXPECT_FALSE(file.openIndex(dir.file("ring.ntx")));
}

// An index must hold every record once, under the key its record gives.
TEST_F(IndexTest, AnIndexThatDisagreesWithTheRecordsIsRefused) {
  auto id = file.createIndex(dir.file("name.ntx"), "NAME");
  ASSERT_TRUE(id && file.closeIndex(*id));
  const std::string good = readBytes(dir.file("name.ntx"));
  const unsigned root = u32(good, 4);
  const size_t firstItem = root + u16(good, root + 2);
  std::string wrongRecord = good, wrongKey = good;
  wrongRecord.replace(firstItem + 4, 4, testing::le32(1));  // record 1 twice, record 3 never
  wrongKey[firstItem + 8 + 1] = 'L';                          // "BLuer": still in order
  for (const auto& [what, bytes] : {std::pair{"an entry names another record", wrongRecord},
                                    std::pair{"an entry's key is not its record's", wrongKey}}) {
    SCOPED_TRACE(what);
    testing::writeBytes(dir.file("kaputt.ntx"), bytes);
    EXPECT_FALSE(file.openIndex(dir.file("kaputt.ntx")));
    // Both damages must report a mismatch with the records, not some other failure.
    EXPECT_NE(file.lastError().find("does not match"), std::string::npos) << file.lastError();
  }

  // Records appended by a program that did not keep the index.
  {
    DataFile other;
    ASSERT_TRUE(other.open(path));
    other.blankRecord();
    ASSERT_TRUE(other.assignText(1, "Neu"));
    ASSERT_TRUE(other.append());
  }
  file.close();
  ASSERT_TRUE(file.open(path));
  // The index still holds five entries but the data file has six records, so it is refused.
  EXPECT_FALSE(file.openIndex(dir.file("name.ntx")));
}

// A flipped bit of an index file (every fifth bit, so every bit position of
// a byte comes up): either the file is refused, or the index it still gives
// walks the records as a fresh index does.
TEST_F(IndexTest, AnIndexWithAFlippedBitIsRefusedOrStillRight) {
  auto fresh = file.createIndex(dir.file("nr.ntx"), "NR+NAME");
  ASSERT_TRUE(fresh && file.selectIndex(*fresh));
  const std::vector<uint32_t> expected = order();
  ASSERT_TRUE(file.closeIndex(*fresh));
  const std::string good = readBytes(dir.file("nr.ntx"));
  int refused = 0, used = 0;
  for (size_t bit = 0; bit < good.size() * 8; bit += 5) {
    std::string bytes = good;
    // Each pass flips one bit of a fresh copy of the good file.
    bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
    testing::writeBytes(dir.file("kipp.ntx"), bytes);
    auto id = file.openIndex(dir.file("kipp.ntx"));
    if (!id) {
      ++refused;
      continue;
    }
    ++used;
    ASSERT_TRUE(file.selectIndex(*id));
    EXPECT_EQ(order(), expected) << "bit " << bit;
    ASSERT_TRUE(file.closeIndex(*id));
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(used, 0) << "bits of unused bytes change nothing";
}

TEST_F(IndexTest, ClosingTheSelectedIndexReturnsToPhysicalOrder) {
  auto a = file.createIndex(dir.file("a.ntx"), "NAME");
  auto b = file.createIndex(dir.file("b.ntx"), "NR");
  ASSERT_TRUE(a && b);
  // indexes() lists ids in the order they were created.
  EXPECT_EQ(file.indexes(), (std::vector<IndexId>{*a, *b}));
  ASSERT_TRUE(file.selectIndex(*b));
  // NR order puts 001 (records 2, 5) before 002 (1, 3) before 010 (4); equal keys keep record
  // order.
  EXPECT_EQ(order(), (std::vector<uint32_t>{2, 5, 1, 3, 4}));
  ASSERT_TRUE(file.closeIndex(*b));
  EXPECT_EQ(file.selectedIndex(), std::nullopt);
  EXPECT_EQ(order(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
  // A closed id is no longer known, to closeIndex or to selectIndex.
  EXPECT_FALSE(file.closeIndex(*b));
  EXPECT_FALSE(file.selectIndex(*b));
  EXPECT_EQ(file.indexTagName(*a), "A");
  file.close();
  // close() drops every open index along with the data file.
  EXPECT_TRUE(file.indexes().empty());
}

}  // namespace
}  // namespace kav::xbase
