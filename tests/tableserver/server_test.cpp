// The server's interface: members by name, neutral results for unknown
// handles, opening and closing, the message box and the table selection.

#include <cstring>

#include "automation/hresult.h"
#include "platform/ui/recording_ui.h"
#include "tests/tableserver/fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;
using automation::VarType;

// Each test gets a fresh temporary database, a recording UI and a new server. Members are built in
// declaration order, so the UI scope already points at ui_ when server_ is created. TearDown
// releases the server while the UI scope and the database still exist.
class ServerTest : public ::testing::Test {
 protected:
  ServerTest() : db_(kAllTypes), ui_scope_(ui_) {}
  // The server is reset here, before member destruction begins, so it is gone while the UI scope
  // and the database are still alive.
  void TearDown() override { server_.reset(); }

  // Announces a new handle and opens the source on it as an MDB. The default flag -1 treats the
  // source as an SQL statement, and 0 treats it as a table name. If the open fails, the source is
  // reported, but the handle is still returned.
  int openHandle(const std::string& source, int sql = -1) {
    int h = server_.call("Anounce").toInt();
    EXPECT_TRUE(server_.call("Open", {h, db_.path(), source, "MDB", static_cast<int16_t>(sql)}).toBool()) << source;
    return h;
  }

  // Temporary database whose path() is passed to every Open in these tests.
  TempDatabase db_;
  ui::RecordingUi ui_;
  // Routes the server's message boxes and pick dialogs into ui_ for as long as the fixture lives,
  // which is how the tests below read them from ui_.events().
  ui::ScopedHostUi ui_scope_;
  automation::AutoRef server_ = createServer();
};

// Handle 999 is never announced. Every member must still return normally, with a neutral value.
// Getters give zero or an empty string and GetFieldInfo gives -1. Most actions give False, while
// CleanRecord, SetRecord and Close give True.
TEST_F(ServerTest, UnknownHandlesGiveNeutralResults) {
  const int h = 999;
  struct Case {
    const char* member;
    std::vector<Variant> args;
    std::string expected;  // Variant::describe()
  } cases[] = {
      {"GetRecordCount", {h, true}, "I4 0"},
      {"MoveFirst", {h}, "Bool False"},
      {"MoveLast", {h}, "Bool False"},
      {"MoveNext", {h}, "Bool False"},
      {"MovePrev", {h}, "Bool False"},
      {"MoveTo", {h, 1}, "Bool False"},
      {"GetFieldInfo", {h, "x"}, "I2 -1"},
      {"GetFieldShort", {h, "x"}, "I2 0"},
      {"GetFieldInt", {h, "x"}, "I4 0"},
      {"GetFieldLong", {h, "x"}, "I4 0"},
      {"GetFieldFloat", {h, "x"}, "R4 0"},
      {"GetFieldDouble", {h, "x"}, "R8 0"},
      {"GetFieldChar", {h, "x", true}, "String \"\""},
      {"CleanRecord", {h}, "Bool True"},
      {"SetRecord", {h}, "Bool True"},
      {"SetFieldShort", {h, "x", int16_t{1}}, "Bool False"},
      {"SetFieldInt", {h, "x", 1}, "Bool False"},
      {"SetFieldLong", {h, "x", 1}, "Bool False"},
      {"SetFieldFloat", {h, "x", 1.5f}, "Bool False"},
      {"SetFieldDouble", {h, "x", 1.5}, "Bool False"},
      {"SetFieldChar", {h, "x", "y"}, "Bool False"},
      {"AddNew", {h}, "Bool False"},
      {"Edit", {h}, "Bool False"},
      {"CancelUpdate", {h}, "Bool False"},
      {"Update", {h}, "Bool False"},
      {"Delete", {h}, "Bool False"},
      {"Close", {h}, "Bool True"},
      {"DeleteHandle", {h}, "Bool False"},
      {"Open", {h, db_.path(), "Alles", "MDB", int16_t{0}}, "Bool False"},
      {"GetTupel", {h, int16_t{0}}, "I4 0"},
      {"GetTupelCount", {h}, "I2 0"},
      {"CreateIndex", {h, "a", "b"}, "Bool False"},
      {"GetIndexCount", {h}, "I4 0"},
      {"GetIndexName", {h, 0}, "String \"\""},
      {"OpenIndex", {h, "a"}, "Bool False"},
      {"CloseIndex", {h, "a"}, "Bool False"},
      {"Seek", {h, "a"}, "Bool False"},
  };
  for (const Case& c : cases) {
    // tryCall returns the outcome instead of the bare value, so a raised error appears as a failed
    // ok() together with its description.
    automation::CallResult r = server_.tryCall(c.member, c.args);
    // ASSERT stops at the first member that does not return normally, and the member's name is
    // reported.
    ASSERT_TRUE(r.ok()) << c.member << ": " << r.description;
    EXPECT_EQ(r.value.describe(), c.expected) << c.member;
  }
}

// Name lookup ignores letter case. Dispids follow the order of the reduced list, starting at 1.
// Members outside that list are unknown names.
TEST_F(ServerTest, MembersAreFoundByNameInAnyLetterCase) {
  int h = openHandle("SELECT * FROM Alles ORDER BY ID");
  EXPECT_DOUBLE_EQ(server_.call("GetFielddouble", {h, "Doppelt"}).toDouble(), 1234.5);
  EXPECT_EQ(server_.call("getfieldchar", {h, "caption", true}).toString(), "Erster");

  int32_t dispid = 0;
  const char* reduced[] = {"Anounce", "GetRecordCount", "MoveFirst", "MoveLast", "MoveNext", "MovePrev", "MoveTo",
                           "GetFieldInfo", "GetLastError", "GetFieldShort", "GetFieldInt", "GetFieldLong",
                           "GetFieldFloat", "GetFieldDouble", "GetFieldChar", "CleanRecord", "SetRecord",
                           "SetFieldShort", "SetFieldInt", "SetFieldLong", "SetFieldFloat", "SetFieldDouble",
                           "SetFieldChar", "AddNew", "Edit", "CancelUpdate", "Update", "Delete", "Close",
                           "DeleteHandle", "Open", "GetTupel", "GetTupelCount", "CreateIndex", "GetIndexCount",
                           "GetIndexName", "OpenIndex", "CloseIndex", "Seek"};
  // Each dispid is its index plus one. For example, GetLastError sits at index 8 and must get 9,
  // Open must get 31, and Seek, the 39th name, must get 39.
  for (size_t i = 0; i < std::size(reduced); ++i) {
    ASSERT_EQ(server_.get()->idOfName(reduced[i], &dispid), automation::S_OK) << reduced[i];
    EXPECT_EQ(dispid, static_cast<int32_t>(i + 1)) << reduced[i];
  }
  // None of these names resolves, whatever they would do on another server.
  for (const char* full : {"GetFieldBool", "SetFieldBool", "Open2", "OpenODBC", "GetBinaryData", "GetBinaryLength",
                           "SetBinaryData", "SetBinaryDataLength", "CompactDatabase", "ExecuteSQL",
                           "GlobalServer4ODBC"})
    EXPECT_EQ(server_.get()->idOfName(full, &dispid), automation::DISP_E_UNKNOWNNAME) << full;
}

TEST_F(ServerTest, OpenTakesFiveArguments) {
  int h = server_.call("Anounce").toInt();
  // With only four arguments, the call is refused by count before any open is tried.
  automation::CallResult r = server_.tryCall("Open", {h, db_.path(), "Alles", "MDB"});
  EXPECT_EQ(r.code, automation::DISP_E_BADPARAMCOUNT);
}

TEST_F(ServerTest, OpenChecksItsArguments) {
  int h = server_.call("Anounce").toInt();
  // The flag is narrowed to int16_t, the type Open's fifth argument receives here.
  auto open = [&](const std::string& path, const std::string& source, const std::string& type, int sql) {
    return server_.call("Open", {h, path, source, type, static_cast<int16_t>(sql)}).toBool();
  };
  // Blanks around the path, the table name and the type are tolerated.
  EXPECT_TRUE(open("  " + db_.path() + " ", " Alles ", " MDB ", 0)) << "blanks around the texts";
  // No MoveFirst is needed, because the first record is current as soon as Open succeeds.
  EXPECT_EQ(server_.call("GetFieldChar", {h, "Notiz", false}).toString(), "007") << "on the first record at once";
  EXPECT_TRUE(open(db_.path(), "SELECT * FROM Alles", "MDB", -1));
  EXPECT_TRUE(server_.call("Open", {h, db_.path(), "SELECT * FROM Leer", "MDB", true}).toBool())
      << "the program passes its truth value as the SQL flag";
  // Flag 0 means a table name, so a full statement is rejected.
  EXPECT_FALSE(open(db_.path(), "SELECT * FROM Alles", "MDB", 0)) << "a statement is no table name";
  // The failed open also leaves the descriptor count at 0, even though the opens just before it
  // succeeded on the same handle.
  EXPECT_EQ(server_.call("GetTupelCount", {h}).toInt(), 0) << "a failed open leaves no descriptors";
  EXPECT_FALSE(open(db_.path(), "Alles; DROP TABLE Alles", "MDB", 0));
  EXPECT_FALSE(open(db_.path(), "Nichts", "MDB", 0));
  EXPECT_FALSE(open("", "Alles", "MDB", 0));
  EXPECT_FALSE(open(db_.path() + ".fehlt", "Alles", "MDB", 0));
  // The type is matched with letter case, so "mdb" fails where "MDB" works.
  EXPECT_FALSE(open(db_.path(), "Alles", "mdb", 0)) << "an unknown type has no back end: the open fails";
  EXPECT_FALSE(server_.call("MoveFirst", {h}).toBool()) << "and leaves no source";
  EXPECT_FALSE(open(db_.path(), "Alles", "ODBC", 0)) << "Open does not open ODBC sources";
  EXPECT_FALSE(open("", db_.path(), "CBASE", 0)) << "no xBase data file";
  EXPECT_FALSE(server_.call("MoveFirst", {h}).toBool());
  // Table names are matched without letter case. The lower-case name opens Alles, which holds
  // three records.
  EXPECT_TRUE(open(db_.path(), "alles", "MDB", 0)) << "table names ignore letter case";
  EXPECT_EQ(server_.call("GetRecordCount", {h, false}).toInt(), 3);
}

// Closing twice is allowed. After Close, the handle still reports the 12 descriptors of Alles, but
// no longer navigates or knows its fields, just like an unknown handle. The same handle can then
// be opened again.
TEST_F(ServerTest, CloseKeepsTheHandleAndItsDescriptors) {
  int h = openHandle("Alles", 0);
  EXPECT_TRUE(server_.call("Close", {h}).toBool());
  EXPECT_TRUE(server_.call("Close", {h}).toBool());
  EXPECT_EQ(server_.call("GetTupelCount", {h}).toInt(), 12);
  EXPECT_FALSE(server_.call("MoveFirst", {h}).toBool());
  EXPECT_EQ(server_.call("GetFieldInfo", {h, "ID"}).toInt(), -1);
  EXPECT_TRUE(server_.call("Open", {h, db_.path(), "Leer", "MDB", int16_t{0}}).toBool()) << "reopens";
}

TEST_F(ServerTest, GetLastErrorShowsItsBox) {
  // The call returns 0 and shows exactly one message box, with an OK button only.
  EXPECT_EQ(server_.call("GetLastError", {12345}).toInt(), 0);
  ASSERT_EQ(ui_.events().size(), 1u);
  EXPECT_EQ(ui_.events()[0].message.text, "dvxGetLastError noch nicht implementiert");
  EXPECT_EQ(ui_.events()[0].message.title, "Nachricht");
  EXPECT_EQ(ui_.events()[0].message.buttons, ui::Buttons::Ok);
}

// An empty source with flag -1 opens a pick dialog listing the database's three tables in the
// order shown.
TEST_F(ServerTest, AnEmptySourceAsksForATable) {
  int h = server_.call("Anounce").toInt();
  auto open = [&] { return server_.call("Open", {h, db_.path(), "", "MDB", int16_t{-1}}).toBool(); };
  // The answer must be queued before Open, because the dialog is shown during the call itself.
  ui_.queuePick(1);  // Alles, Framework, Leer
  EXPECT_TRUE(open());
  ASSERT_EQ(ui_.events().size(), 1u);
  EXPECT_EQ(ui_.events()[0].pick.title, "Tabellenauswahl");
  EXPECT_EQ(ui_.events()[0].pick.items, (std::vector<std::string>{"Alles", "Framework", "Leer"}));
  EXPECT_EQ(server_.call("GetFieldChar", {h, "SachbearbeiterDaten", true}).toString(), "eins");

  // A cancelled pick makes the open fail.
  ui_.queuePick(std::nullopt);
  EXPECT_FALSE(open()) << "cancelled";
  // Seven is past the end of the three listed tables, so the pick confirms no table and the open
  // fails.
  ui_.queuePick(7);
  EXPECT_FALSE(open()) << "confirmed without a table";
}

// On an open table, GetFieldInfo raises DISP_E_EXCEPTION with the collection's message for an
// unknown field. GetFieldChar and GetFieldInt, however, give an empty string and 0 for the same
// field without raising.
TEST_F(ServerTest, GetFieldInfoRaisesForAnUnknownAccessField) {
  int h = openHandle("Alles", 0);
  automation::CallResult r = server_.tryCall("GetFieldInfo", {h, "Nichts"});
  EXPECT_EQ(r.code, automation::DISP_E_EXCEPTION);
  EXPECT_EQ(r.description, "Item not found in this collection.");
  EXPECT_EQ(server_.call("GetFieldChar", {h, "Nichts", true}).toString(), "");
  EXPECT_EQ(server_.call("GetFieldInt", {h, "Nichts"}).toInt(), 0);
}

TEST_F(ServerTest, GetTupelHandsOutTheDescriptorRecord) {
  // Three columns are selected, so the valid descriptor indices are 0 to 2. Both 3 and -1 give I4
  // 0.
  int h = openHandle("SELECT ID, Doppelt, Caption FROM Alles ORDER BY ID");
  ASSERT_EQ(server_.call("GetTupelCount", {h}).toInt(), 3);
  EXPECT_EQ(server_.call("GetTupel", {h, int16_t{3}}).describe(), "I4 0");
  EXPECT_EQ(server_.call("GetTupel", {h, int16_t{-1}}).describe(), "I4 0");
  ASSERT_TRUE(server_.call("Edit", {h}).toBool());

  // Index 2 is Caption, the third selected column. Its record layout is read here after Edit has
  // succeeded. The length is an int32 at offset 4, the type letter is at 16, the NUL-terminated
  // name starts at 17, and the value is at 64.
  Variant address = server_.call("GetTupel", {h, int16_t{2}});
  ASSERT_EQ(address.type(), VarType::Address);
  const auto* record = reinterpret_cast<const unsigned char*>(address.addressValue());
  int32_t length = 0;
  // memcpy reads the fields without assuming the record bytes are aligned for an int32, a pointer
  // or a double.
  std::memcpy(&length, record + 4, 4);
  EXPECT_EQ(length, 20);
  EXPECT_EQ(record[16], 'C');
  EXPECT_STREQ(reinterpret_cast<const char*>(record + 17), "Caption");
  const char* text = nullptr;
  // For a 'C' field, offset 64 holds a pointer to the text, here the first row's caption.
  std::memcpy(&text, record + 64, sizeof text);
  EXPECT_STREQ(text, "Erster");

  record = reinterpret_cast<const unsigned char*>(server_.call("GetTupel", {h, int16_t{1}}).addressValue());
  double real = 0;
  // For an 'N' field, offset 64 holds the double itself, here Doppelt's 1234.5.
  std::memcpy(&real, record + 64, 8);
  EXPECT_EQ(record[16], 'N');
  EXPECT_DOUBLE_EQ(real, 1234.5);
}

}  // namespace
}  // namespace kav::tableserver::testing
