// The values interface (tables and records over the store) and the members
// that do nothing.

#include <filesystem>

#include "tests/dialogcontainer/container_fixture.h"

namespace kav::container::testing {
namespace {

// Table "50": record 7 (element 1) and record 8 (element 2, whose "ID" list
// ends in 8); table "60": record 9.
class ValuesTest : public ContainerTest {
 protected:
  // Dialogs serve as tables and elements as records, and a record's id is the last text of its
  // "ID" list. Element 2 holds "1" then "8", so its id is 8, not 1.
  void SetUp() override {
    set(50, 1, "ID", "7");
    set(50, 1, "Menge", "a");
    set(50, 1, "Menge", "b", -1);
    set(50, 2, "ID", "1");
    set(50, 2, "ID", "8", -1);
    set(50, 2, "Menge", "x");
    set(60, 4, "ID", "9");
    set(60, 4, "Menge", "z");
  }
  // Returns the message boxes shown so far and clears them, so each check sees only those raised
  // since the last call.
  std::vector<std::string> messages() {
    std::vector<std::string> m = ui.messageTexts();
    ui.clear();
    return m;
  }
  using Texts = std::vector<std::string>;
};

// The named table is searched first and then every other dialog, which is how id 9 in dialog 60 is
// found through table "50". An unknown table yields 0 without searching. A record that is not
// found raises no message.
TEST_F(ValuesTest, FindsRecordsByTheLastIdTextFirstInTheTableThenAnywhere) {
  EXPECT_EQ(call("GetValueCount", {"50", 7, "Menge"}).i4(), 2);
  EXPECT_EQ(call("GetValueCount", {"50", 8, "Menge"}).i4(), 1);
  EXPECT_EQ(call("GetValueCount", {"50", 1, "Menge"}).i4(), 0);  // 1 is not the last "ID" text
  EXPECT_EQ(call("GetValueCount", {"50", 9, "Menge"}).i4(), 1);  // found under table 60
  EXPECT_EQ(call("GetValueCount", {"50", 10, "Menge"}).i4(), 0);
  EXPECT_EQ(call("GetValueCount", {"99", 7, "Menge"}).i4(), 0);  // no such table: no search at all
  EXPECT_EQ(messages(), Texts{});
}

// A missing field is reported once per call, three times here, but only when the record was found
// in the named table. The same miss on record 9, found in dialog 60, stays silent.
TEST_F(ValuesTest, ReadersReportMissingFieldsOnlyInTheNamedTable) {
  EXPECT_EQ(call("GetValue", {"50", 7, "Menge"}).str(), "b");
  EXPECT_EQ(call("GetValue", {"50", 7, "Fehlt"}).str(), "");
  EXPECT_EQ(call("GetValueCount", {"50", 7, "Fehlt"}).i4(), 0);
  EXPECT_EQ(call("GetValue2", {"50", 7, "Fehlt", 0}).str(), "");
  EXPECT_EQ(messages(), (Texts{"Fehlt wurde nicht gefunden.", "Fehlt wurde nicht gefunden.",
                               "Fehlt wurde nicht gefunden."}));
  EXPECT_EQ(call("GetValue", {"50", 9, "Fehlt"}).str(), "");
  EXPECT_EQ(call("GetValueCount", {"50", 9, "Fehlt"}).i4(), 0);
  EXPECT_EQ(messages(), Texts{});
}

// Unlike the store's own get(), a position past the end reads "" silently, while a negative
// position reads "" and raises a message.
TEST_F(ValuesTest, GetValue2ReadsByPosition) {
  EXPECT_EQ(call("GetValue2", {"50", 7, "Menge", 0}).str(), "a");
  EXPECT_EQ(call("GetValue2", {"50", 7, "Menge", 1}).str(), "b");
  EXPECT_EQ(call("GetValue2", {"50", 7, "Menge", 2}).str(), "");
  EXPECT_EQ(messages(), Texts{});
  EXPECT_EQ(call("GetValue2", {"50", 7, "Menge", -1}).str(), "");
  EXPECT_EQ(messages(), Texts{"Menge wurde nicht gefunden."});
}

// SetValue appends only to an existing list. A missing field or record answers false without
// creating the list and without any message.
TEST_F(ValuesTest, SetValueAddsOnlyToExistingLists) {
  EXPECT_TRUE(call("SetValue", {"50", 7, "Menge", "c"}).boolean());
  EXPECT_EQ(get(50, 1, "Menge", 2), "c");
  EXPECT_FALSE(call("SetValue", {"50", 7, "Fehlt", "c"}).boolean());
  EXPECT_FALSE(call("SetValue", {"50", 10, "Menge", "c"}).boolean());
  EXPECT_EQ(count(50, 1, "Fehlt"), 0);
  EXPECT_EQ(messages(), Texts{});
}

// Index 5 is past the end of the two values, so the call answers true but leaves the list at 2. A
// missing field in a record found elsewhere is passed over with true. A negative index or a
// missing field in the named table answers false with a message.
TEST_F(ValuesTest, SetValue2ReplacesByPosition) {
  EXPECT_TRUE(call("SetValue2", {"50", 7, "Menge", "B", 1}).boolean());
  EXPECT_EQ(get(50, 1, "Menge", 1), "B");
  EXPECT_TRUE(call("SetValue2", {"50", 7, "Menge", "Q", 5}).boolean());
  EXPECT_EQ(count(50, 1, "Menge"), 2);
  EXPECT_TRUE(call("SetValue2", {"50", 9, "Fehlt", "Q", 0}).boolean());  // elsewhere: passed over
  EXPECT_EQ(messages(), Texts{});
  EXPECT_FALSE(call("SetValue2", {"50", 7, "Menge", "Q", -1}).boolean());
  EXPECT_FALSE(call("SetValue2", {"50", 7, "Fehlt", "Q", 0}).boolean());
  EXPECT_EQ(messages(), (Texts{"Menge wurde nicht gefunden.", "Fehlt wurde nicht gefunden."}));
}

// With no equal text, one message is raised per stored value, each being the text, " wurde nicht
// gefunden." and then that value. A record found outside the named table stays silent. A match
// removes the first equal value, leaving "b".
TEST_F(ValuesTest, RemoveValueRemovesTheFirstEqualTextOrListsTheOthers) {
  call("RemoveValue", {"50", 7, "Menge", "zz"});
  EXPECT_EQ(messages(), (Texts{"zz wurde nicht gefunden.\na", "zz wurde nicht gefunden.\nb"}));
  call("RemoveValue", {"50", 9, "Menge", "zz"});
  EXPECT_EQ(messages(), Texts{});
  call("RemoveValue", {"50", 7, "Menge", "a"});
  EXPECT_EQ(count(50, 1, "Menge"), 1);
  EXPECT_EQ(get(50, 1, "Menge"), "b");
}

// An out-of-range index, or an id with no record anywhere, raises one message naming the index. An
// unknown table stays silent. Removing index 0 leaves "b" as the only and last value.
TEST_F(ValuesTest, RemoveValueByIndexReportsPositionsThatDoNotExist) {
  call("RemoveValueByIndex", {"50", 7, "Menge", 5});
  call("RemoveValueByIndex", {"50", 7, "Menge", -1});
  call("RemoveValueByIndex", {"50", 10, "Menge", 0});  // table exists, no record anywhere
  EXPECT_EQ(messages(), (Texts{"5 konnte nicht gelöscht werden.", "-1 konnte nicht gelöscht werden.",
                               "0 konnte nicht gelöscht werden."}));
  call("RemoveValueByIndex", {"99", 7, "Menge", 0});
  EXPECT_EQ(messages(), Texts{});
  call("RemoveValueByIndex", {"50", 7, "Menge", 0});
  EXPECT_EQ(get(50, 1, "Menge", -1), "b");
  EXPECT_EQ(count(50, 1, "Menge"), 1);
}

TEST_F(ValuesTest, EmptyListsAreReportedEverywhere) {
  loadRecording();
  // ActionClear creates the list (60, 1, "Leer") and empties it, so it exists with no values.
  call("Action", {0, 60, "ActionClear"});  // an empty list (60, 1, "Leer")
  set(60, 1, "ID", "11");
  ASSERT_EQ(count(60, 1, "Leer"), 0);
  // Discards any messages raised by the setup above.
  messages();
  EXPECT_EQ(call("GetValue", {"50", 11, "Leer"}).str(), "");
  EXPECT_EQ(call("GetValueCount", {"60", 11, "Leer"}).i4(), 0);
  EXPECT_FALSE(call("SetValue2", {"60", 11, "Leer", "x", 0}).boolean());
  EXPECT_TRUE(call("SetValue", {"60", 11, "Leer", "x"}).boolean());
  // GetValue, GetValueCount and SetValue2 each report the empty list, even though GetValue finds
  // the record outside table "50". SetValue is silent and succeeds because the list exists.
  EXPECT_EQ(messages(), Texts(3, "Leer wurde nicht gefunden."));
}

// These members keep no state: GetActiveProducer answers "OL" before and after SetActiveProducer.
// Save writes no file, Load answers false and leaves the store as it was, and the product-id
// members all answer false. Only Aktion raises a message.
TEST_F(ValuesTest, InertMembersAnswerConstantsAndKeepNothing) {
  EXPECT_TRUE(call("SetProducer", {"VELT"}).boolean());
  EXPECT_EQ(call("GetActiveProducer").str(), "OL");
  call("SetActiveProducer", {"KVM"});
  EXPECT_EQ(call("GetActiveProducer").str(), "OL");
  EXPECT_TRUE(call("SetImportPath", {"/tmp"}).boolean());
  for (const char* member : {"ChangeProductID", "CopyProductID"}) EXPECT_FALSE(call(member, {0, 1}).boolean());
  for (const char* member : {"DeleteProductID", "NewProductID"}) EXPECT_FALSE(call(member, {1}).boolean());
  std::string file = testBin("container-save-test.qdl");
  call("Save", {file});
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(call("Load", {file}).boolean());
  EXPECT_EQ(get(50, 1, "Menge", 1), "b");
  EXPECT_EQ(messages(), Texts{});
  EXPECT_FALSE(call("Aktion", {0, 40, "Action1"}).boolean());
  EXPECT_EQ(messages(), Texts{"ist ne leiche"});
}

}  // namespace
}  // namespace kav::container::testing
