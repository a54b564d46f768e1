// Data tables the action library publishes, read through the container.

#include "tests/dialogcontainer/container_fixture.h"

namespace kav::container::testing {
namespace {

// The recording library's "ActionTables" publishes:
//   "Artikel": "12" -> [{Name: Vorwandelement, Preis: 10,50, Bemerkung: null}, null, {Name: Zweites Element}]
//              "13" -> [{Name: Größe Ä}]
//              "leer" -> no records
//   "Farben":  "rot" -> [{Hex: FF0000}]
class TablesTest : public ContainerTest {
 protected:
  // Each test starts with the recording library loaded and its ActionTables having filled the
  // tables the container handed it through SetDataX.
  void SetUp() override {
    loadRecording();
    ASSERT_TRUE(call("Action", {0, -2, "ActionTables"}).boolean());
  }
  std::string byIndex(const char* table, const char* key, int32_t index, const char* field) {
    return call("GetDataByIndex", {table, key, index, field}).str();
  }

  // Shared so the same expectations can be checked again after the library changes. Null fields
  // and null records read as "", as do indices outside 0 to count-1 and unknown or differently
  // cased table names. GetMapCount for "Artikel" is 3 because it counts the null "leer" key along
  // with "12" and "13".
  void expectPublishedTables() {
    struct Case {
      const char* table;
      const char* key;
      int32_t index;
      const char* field;
      const char* expected;
    } cases[] = {
        {"Artikel", "12", 0, "Name", "Vorwandelement"},
        {"Artikel", "12", 0, "Preis", "10,50"},
        {"Artikel", "12", 0, "Bemerkung", ""},  // a null field
        {"Artikel", "12", 1, "Name", ""},       // a null record
        {"Artikel", "12", 2, "Name", "Zweites Element"},
        {"Artikel", "12", 3, "Name", ""},  // index equal to the count
        {"Artikel", "12", -1, "Name", ""},
        {"Artikel", "13", 0, "Name", "Größe Ä"},
        {"Artikel", "leer", 0, "Name", ""},
        {"Artikel", "14", 0, "Name", ""},
        {"artikel", "12", 0, "Name", ""},
        {"Farben", "rot", 0, "Hex", "FF0000"},
    };
    for (const Case& c : cases)
      EXPECT_EQ(byIndex(c.table, c.key, c.index, c.field), c.expected) << c.table << "/" << c.key << "/" << c.index;
    EXPECT_EQ(call("GetDataCount", {"Artikel", "12"}).i4(), 3);
    EXPECT_EQ(call("GetDataCount", {"Artikel", "leer"}).i4(), 0);
    EXPECT_EQ(call("GetDataCount", {"Artikel", "14"}).i4(), 0);
    EXPECT_EQ(call("GetMapCount", {"Artikel"}).i4(), 3);
    EXPECT_EQ(call("GetMapCount", {"Fehlt"}).i4(), 0);
  }
};

TEST_F(TablesTest, ReadersFindFieldsOfRecordsAndPassOverNulls) { expectPublishedTables(); }

// GetDataEx cuts the key at the first separator, so "12;A" with ";" looks up "12". With "#", the
// whole "12;A" is used as the key and nothing is found.
TEST_F(TablesTest, GetDataReadsTheFirstRecordAndGetDataExCutsTheKey) {
  EXPECT_EQ(call("GetData", {"Artikel", "12", "Name"}).str(), "Vorwandelement");
  EXPECT_EQ(call("GetDataEx", {"Artikel", "12;A", "Name", ";"}).str(), "Vorwandelement");
  EXPECT_EQ(call("GetDataEx", {"Artikel", "13", "Name", ";"}).str(), "Größe Ä");
  EXPECT_EQ(call("GetDataEx", {"Artikel", "12;A", "Name", "#"}).str(), "");
}

// Index 2 is the null "leer" key, which reads as "" rather than its name; indices past the last
// key and -1 read "" too.
TEST_F(TablesTest, MapNamesFollowTheTablesOrderAndSkipKeysWithoutRecords) {
  EXPECT_EQ(call("GetMapName", {"Artikel", 0}).str(), "12");
  EXPECT_EQ(call("GetMapName", {"Artikel", 1}).str(), "13");
  EXPECT_EQ(call("GetMapName", {"Artikel", 2}).str(), "");  // "leer" holds no record array
  EXPECT_EQ(call("GetMapName", {"Artikel", 3}).str(), "");
  EXPECT_EQ(call("GetMapName", {"Artikel", -1}).str(), "");
}

// The tables live in the container, so the newly loaded library receives them through SetDataX (2
// tables), its only recorded call. A failed load leaves them readable as well.
TEST_F(TablesTest, TablesOutliveTheLibraryAndGoToTheNextOne) {
  ASSERT_TRUE(call("SetActionDLL", {noDrawLibrary()}).boolean());
  EXPECT_EQ(recordedCalls(noDrawLibrary()), std::vector<std::string>{"SetDataX(2)"});
  expectPublishedTables();
  // Also with no library at all.
  EXPECT_FALSE(call("SetActionDLL", {testBin("gibt-es-nicht.so")}).boolean());
  expectPublishedTables();
}

}  // namespace
}  // namespace kav::container::testing
