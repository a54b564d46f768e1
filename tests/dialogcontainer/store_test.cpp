// The dialog-data store through the automation interface, by member name.

#include "dialogcontainer/element_values.h"
#include "dialogcontainer/handles.h"
#include "tests/dialogcontainer/container_fixture.h"

namespace kav::container::testing {
namespace {

class StoreTest : public ContainerTest {};

// Writes "A" at index 0, then "B" at -1 and "C" at 1; both nonzero indices append, so the list is
// A, B, C. Reads at 0 to 2 go by position, while -1, -2, 3 and 5 all fall back to the last value,
// "C". The closing write at index 0 replaces the whole list, so one value remains and even -2
// reads "X".
TEST_F(StoreTest, ReadsByPositionFirstToLastAndLastForNegativeOrPastTheEnd) {
  ASSERT_TRUE(set(40, 3, "Liste", "A", 0));
  ASSERT_TRUE(set(40, 3, "Liste", "B", -1));
  ASSERT_TRUE(set(40, 3, "Liste", "C", 1));
  EXPECT_EQ(count(40, 3, "Liste"), 3);
  struct Case {
    int32_t index;
    const char* expected;
  } cases[] = {{0, "A"}, {1, "B"}, {2, "C"}, {-1, "C"}, {-2, "C"}, {5, "C"}, {3, "C"}};
  for (const Case& c : cases) EXPECT_EQ(get(40, 3, "Liste", c.index), c.expected) << "index " << c.index;

  ASSERT_TRUE(set(40, 3, "Liste", "X", 0));
  EXPECT_EQ(count(40, 3, "Liste"), 1);
  EXPECT_EQ(get(40, 3, "Liste", -2), "X");
}

// Each case differs from the stored address (40, 3, "Caption") in one part. Dialog -40 misses too,
// so a dialog's sign is part of its key. A miss reads as empty text with count 0, never as an
// error.
TEST_F(StoreTest, AbsentAddressesReadEmpty) {
  set(40, 3, "Caption", "Wand");
  struct Case {
    int32_t dialog, element;
    const char* name;
  } cases[] = {{41, 3, "Caption"}, {40, 4, "Caption"}, {40, 3, "Value"}, {-40, 3, "Caption"}};
  for (const Case& c : cases) {
    EXPECT_EQ(get(c.dialog, c.element, c.name), "") << c.dialog << "/" << c.element << "/" << c.name;
    EXPECT_EQ(count(c.dialog, c.element, c.name), 0);
  }
}

// The product argument is accepted but ignored by the store: a value written under product 7 is
// read back under product 0, and the reverse.
TEST_F(StoreTest, ProductIndexIsNotPartOfTheAddress) {
  ASSERT_TRUE(set(40, 1, "Value", "12", 0, /*product=*/7));
  EXPECT_EQ(get(40, 1, "Value", 0, /*product=*/0), "12");
  ASSERT_TRUE(set(40, 1, "Value", "13", 0, /*product=*/0));
  EXPECT_EQ(get(40, 1, "Value", 0, /*product=*/7), "13");
}

// "Caption" and "caption" are two separate lists, and "CAPTION" matches neither. The multibyte
// UTF-8 text comes back unchanged.
TEST_F(StoreTest, NamesAreCaseSensitiveAndTextsKeepUtf8) {
  set(40, 1, "Caption", "Größe");
  set(40, 1, "caption", "klein");
  EXPECT_EQ(get(40, 1, "Caption"), "Größe");
  EXPECT_EQ(get(40, 1, "caption"), "klein");
  EXPECT_EQ(get(40, 1, "CAPTION"), "");
}

// An empty text is still one stored value; only count() tells it apart from an absent list, since
// get() reads "" for both.
TEST_F(StoreTest, EmptyTextIsAValue) {
  ASSERT_TRUE(set(40, 1, "Leer", "", 0));
  EXPECT_EQ(count(40, 1, "Leer"), 1);
  EXPECT_EQ(get(40, 1, "Leer"), "");
}

// DelDialogData takes product, dialog, element and name. It answers false once the list is gone or
// the dialog never existed. The element and dialog stay behind, so GetItemCount for "40" is still
// 1.
TEST_F(StoreTest, DeletedListReadsEmptyButTheDialogStays) {
  set(40, 2, "Value", "1");
  EXPECT_TRUE(call("DelDialogData", {0, 40, 2, "Value"}).boolean());
  EXPECT_EQ(count(40, 2, "Value"), 0);
  EXPECT_EQ(get(40, 2, "Value"), "");
  EXPECT_FALSE(call("DelDialogData", {0, 40, 2, "Value"}).boolean());
  EXPECT_FALSE(call("DelDialogData", {0, 41, 2, "Value"}).boolean());
  EXPECT_TRUE(call("IsDialogData", {"40"}).boolean());
  EXPECT_EQ(call("GetItemCount", {"40"}).i4(), 1);
  EXPECT_TRUE(call("IsLoadAvailable", {0, 40}).boolean());
}

// GetItemCount counts elements, not lists: dialog -2 holds three lists under elements 0 and 5,
// giving 2. Dialog keys are matched as text, so "040" finds nothing even though it parses to 40.
TEST_F(StoreTest, DialogKeysAreDecimalTextAndCountElements) {
  EXPECT_FALSE(call("IsDialogData", {"-2"}).boolean());
  set(-2, 0, "WindowHandle", "4711");
  set(-2, 0, "Version", "1");
  set(-2, 5, "Handle", "12");
  set(40, 0, "Caption", "x");
  EXPECT_TRUE(call("IsDialogData", {"-2"}).boolean());
  EXPECT_EQ(call("GetItemCount", {"-2"}).i4(), 2);
  EXPECT_TRUE(call("IsDialogData", {"40"}).boolean());
  EXPECT_FALSE(call("IsDialogData", {"040"}).boolean());
  EXPECT_EQ(call("GetItemCount", {"040"}).i4(), 0);
}

// Numeric arguments are accepted both as 16-bit and as 32-bit integers, mixed within one call.
TEST_F(StoreTest, NumbersArriveAsShortOrLongIntegers) {
  EXPECT_TRUE(call("SetDialogData", {int16_t(0), int16_t(40), int16_t(1), "Value", "a", int16_t(-1)}).boolean());
  EXPECT_EQ(call("GetDialogData", {int16_t(0), 40, int16_t(1), "Value", int16_t(0)}).str(), "a");
}

// tryCall returns the failure code instead of failing the test. An unknown name is refused before
// anything is dispatched, so the stored value and its count stay as they were.
TEST_F(StoreTest, UnknownMemberIsRefusedAndChangesNothing) {
  set(40, 1, "Value", "a");
  automation::CallResult r = container.tryCall("SetDialogDataCount", {0, 40, 1, "Value", 0});
  EXPECT_EQ(r.code, automation::DISP_E_UNKNOWNNAME);
  EXPECT_EQ(get(40, 1, "Value"), "a");
  EXPECT_EQ(count(40, 1, "Value"), 1);
}

// Reads alternate with writes at swapped addresses, such as (1, 40) and (40, 1), so a read that
// wrongly returned the last written element would fail. After "del" on 41/1, "add" recreates the
// list with "d" alone, which is why 41/1 holds exactly one value at the end.
TEST_F(StoreTest, EachReadFindsItsOwnElementWhicheverWasWrittenLast) {
  struct Step {
    const char* op;  // "set", "add" (appends), "get", "del"
    int32_t dialog, element;
    const char* value;  // written, or expected
  } steps[] = {
      {"set", 40, 1, "a"}, {"get", 40, 1, "a"}, {"get", 40, 2, ""},  {"get", 41, 1, ""},  {"set", 40, 2, "b"},
      {"get", 40, 1, "a"}, {"get", 40, 2, "b"}, {"set", 41, 1, "c"}, {"get", 40, 1, "a"}, {"get", 41, 1, "c"},
      {"del", 41, 1, ""},  {"get", 41, 1, ""},  {"add", 41, 1, "d"}, {"get", 41, 1, "d"}, {"set", 1, 40, "e"},
      {"get", 1, 40, "e"}, {"get", 40, 1, "a"}, {"set", 40, 1, "f"}, {"get", 40, 1, "f"}, {"get", 4, 1, ""},
  };
  for (const Step& s : steps) {
    const std::string op = s.op;
    // "add" passes index -1 to append and "set" passes 0 to replace the list.
    if (op == "set" || op == "add") ASSERT_TRUE(set(s.dialog, s.element, "Value", s.value, op == "add" ? -1 : 0));
    else if (op == "del") ASSERT_TRUE(call("DelDialogData", {0, s.dialog, s.element, "Value"}).boolean());
    else EXPECT_EQ(get(s.dialog, s.element, "Value"), s.value) << s.dialog << "/" << s.element;
  }
  EXPECT_EQ(count(41, 1, "Value"), 1);
}

// The program writes an element's values in one call, through the
// container's own interface: each name and value as its decimal length, ':'
// and its bytes.
class PairsTest : public StoreTest {
 protected:
  // Reaches the container's own ElementValues interface rather than a dispatched member, and
  // reports false when the container has none. With append set, each pair adds to its list; with
  // append false, the test further down shows the list replaced.
  bool setPairs(int32_t dialog, int32_t element, const std::string& pairs, bool append) {
    ElementValues* values = elementValuesOf(container.get());
    return values && values->setPairs(dialog, element, pairs, append);
  }
};

// Lengths count bytes: "Größe" is 7 bytes in UTF-8. "0:0:" stores an empty value under the empty
// name. In "2:a:3:1:2", the name is "a:" and the value is "1:2", so colons inside the counted
// bytes are data. The last value keeps its embedded NUL. Appending gives Caption "alt", "Wand" and
// Liste A, B, C.
TEST_F(PairsTest, PairsStoreAsTheirValuesOneByOne) {
  ASSERT_TRUE(set(40, 1, "Caption", "alt", 0));
  ASSERT_TRUE(set(40, 1, "Liste", "A", 0));
  const std::string pairs = std::string("7:Caption4:Wand") + "5:Liste1:B" + "5:Liste1:C" + "0:0:" + "2:a:3:1:2" +
                            "7:Größe0:" + "4:Leer3:" + std::string("x\0y", 3);
  ASSERT_TRUE(setPairs(40, 1, pairs, true));
  EXPECT_EQ(count(40, 1, "Caption"), 2);
  EXPECT_EQ(get(40, 1, "Caption", 1), "Wand");
  EXPECT_EQ(count(40, 1, "Liste"), 3);
  EXPECT_EQ(get(40, 1, "Liste", 2), "C");
  EXPECT_EQ(count(40, 1, ""), 1);
  EXPECT_EQ(get(40, 1, "a:"), "1:2");
  EXPECT_EQ(count(40, 1, "Größe"), 1);
  EXPECT_EQ(get(40, 1, "Leer"), std::string("x\0y", 3));

  ASSERT_TRUE(setPairs(40, 1, "7:Caption3:Neu", false));
  EXPECT_EQ(count(40, 1, "Caption"), 1);
  EXPECT_EQ(get(40, 1, "Caption"), "Neu");
  // Empty input succeeds but stores nothing, and element 2 is not created: dialog 40 still has one
  // element.
  EXPECT_TRUE(setPairs(40, 2, "", false));
  EXPECT_EQ(call("GetItemCount", {"40"}).i4(), 1);
}

// Pairs are parsed left to right and each complete pair is stored at once. A fault anywhere fails
// the call but keeps the pairs before it. The faults are a missing value, a value running past the
// end, a non-digit or negative length, an empty length and a missing colon. A and B are deleted
// first so no case sees another's values.
TEST_F(PairsTest, PairsThatBreakOffAreRefusedAfterThoseBefore) {
  struct Case {
    const char* pairs;
    int32_t stored;  // how many of "A"=1, "B"=2 before the fault
  } cases[] = {{"1:A1:1" "1:B", 1}, {"1:A1:1" "1:B2:2", 1}, {"1:A1:1" "x:B1:2", 1}, {"1:A1:1" "1B1:2", 1},
               {"1:A", 0},          {"9:A1:1", 0},          {"-1:A1:1", 0},         {":A1:1", 0}};
  for (const Case& c : cases) {
    call("DelDialogData", {0, 40, 1, "A"});
    call("DelDialogData", {0, 40, 1, "B"});
    EXPECT_FALSE(setPairs(40, 1, c.pairs, false)) << c.pairs;
    EXPECT_EQ(count(40, 1, "A"), c.stored) << c.pairs;
    EXPECT_EQ(count(40, 1, "B"), 0) << c.pairs;
  }
}

// KeyLess must agree with std::string's operator<, which compares the bytes as unsigned char. So
// "10" sorts before "9", "-2" before "0", "A" before "a", "a\0" before "a\0b", and "Gr\xff" after
// "Größe".
TEST(StoreKeys, KeysAreOrderedByTheirBytes) {
  const std::string keys[] = {"",   "0",     "-2",     "10",       "9",  "40", "400",
                              "a",  "A",     "ab",     "Größe",    "Grosse", "Gr\xff",
                              std::string("a\0b", 3), std::string("a\0", 2)};
  for (const std::string& a : keys)
    for (const std::string& b : keys) EXPECT_EQ(KeyLess()(a, b), a < b) << a << " / " << b;
}

// Dispatch ids run from 1 in exactly this order, 41 names in all. A name differing only in case,
// "SetdataBase", resolves to SetDataBase's id 11.
TEST_F(StoreTest, MembersKeepTheirDispatchOrder) {
  const char* names[] = {"IsDialogData",   "GetItemCount",     "GetDialogData",      "SetDialogData",
                         "SetActionDLL",   "Action",           "SetValue",           "GetValue",
                         "GetValue2",      "GetValueCount",    "SetDataBase",        "OnInit",
                         "DrawPictures",   "SetDefaultValue",  "IsLoadAvailable",    "GetLoadActive",
                         "GetLoadCaption", "GetLoadValue",     "DeleteLoadItem",     "GetData",
                         "GetDataEx",      "GetDataCount",     "GetDataByIndex",     "GetMapCount",
                         "GetMapName",     "RemoveValue",      "RemoveValueByIndex", "SetValue2",
                         "Aktion",         "SetProducer",      "GetActiveProducer",  "SetActiveProducer",
                         "Save",           "Load",             "ChangeProductID",    "DeleteProductID",
                         "NewProductID",   "GetDialogDataCount", "DelDialogData",    "CopyProductID",
                         "SetImportPath"};
  int32_t expected = 1;
  for (const char* name : names) {
    int32_t id = 0;
    EXPECT_EQ(container.get()->idOfName(name, &id), automation::S_OK) << name;
    EXPECT_EQ(id, expected++) << name;
  }
  int32_t id = 0;
  EXPECT_EQ(container.get()->idOfName("SetdataBase", &id), automation::S_OK);
  EXPECT_EQ(id, 11);
}

// A client calling by name sees the 41 members and no more: the program's
// own way of writing an element's values is no member.
TEST_F(StoreTest, TheMembersAreFortyOne) {
  int32_t id = 0;
  // The pairs writer exists only on the ElementValues interface, so lookup by that name fails.
  EXPECT_EQ(container.get()->idOfName("SetDialogDataPairs", &id), automation::DISP_E_UNKNOWNNAME);
  for (automation::InvokeKind kind : {automation::InvokeKind::Method, automation::InvokeKind::PropertyGet}) {
    Variant result;
    // 42 is one past the last id and is refused for both invoke kinds. Id 41, SetImportPath, is
    // dispatched.
    EXPECT_EQ(container.get()->invoke(42, kind, {}, &result, nullptr), automation::DISP_E_MEMBERNOTFOUND);
    EXPECT_NE(container.get()->invoke(41, kind, {"x"}, &result, nullptr), automation::DISP_E_MEMBERNOTFOUND);
  }
}

}  // namespace
}  // namespace kav::container::testing
