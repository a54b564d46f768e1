// Editing, appending and deleting records through the server's buffers.

#include "automation/hresult.h"
#include "platform/base/regional.h"
#include "platform/ui/recording_ui.h"
#include "tests/tableserver/fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;

// Fixture for the writing tests: each test gets its own copy of the all-types database, and the
// host UI is routed into a recording UI so that any message the server shows can be checked as
// text.
class WritingTest : public ::testing::Test {
 protected:
  WritingTest() : db_(kAllTypes), ui_scope_(ui_) {}
  // The server is released here, while the temporary database and the recording UI it reports to
  // still exist.
  void TearDown() override { server_.reset(); }

  // Announces a new handle and opens `source` on the fixture's database. The tests pass -1 with a
  // SELECT statement and 0 with a bare table name.
  int openHandle(const std::string& source, int sql = -1) {
    int h = server_.call("Anounce").toInt();
    EXPECT_TRUE(server_.call("Open", {h, db_.path(), source, "MDB", static_cast<int16_t>(sql)}).toBool()) << source;
    return h;
  }
  // Goes through `call`, not `tryCall`, so it only suits members that are expected to succeed at
  // the automation level. Tests that expect a raised error use `tryCall` instead.
  bool call(const char* member, std::vector<Variant> args) { return server_.call(member, std::move(args)).toBool(); }
  std::string text(int h, const char* field) { return server_.call("GetFieldChar", {h, field, true}).toString(); }
  // Reads straight from the database file, past the server and its buffers, so it shows what was
  // actually stored.
  dao::Value stored(const std::string& sql) { return readBack(db_.path(), sql); }

  TempDatabase db_;
  ui::RecordingUi ui_;
  ui::ScopedHostUi ui_scope_;
  automation::AutoRef server_ = createServer();
};

TEST_F(WritingTest, EditAndUpdateRoundTripThroughASecondHandle) {
  int h = openHandle("SELECT SachbearbeiterDaten FROM Framework WHERE ID = 2");
  ASSERT_TRUE(call("Edit", {h}));
  ASSERT_TRUE(call("SetFieldChar", {h, "SachbearbeiterDaten", "neu"}));
  // A setter given the name in the wrong case is refused, and the value already set stays "neu".
  EXPECT_FALSE(call("SetFieldChar", {h, "sachbearbeiterdaten", "x"})) << "setters match the name exactly";
  ASSERT_TRUE(call("Update", {h}));
  EXPECT_EQ(text(h, "SachbearbeiterDaten"), "neu");

  // A second handle opened afterwards reads the change from the database, not from the first
  // handle's buffers. Zaehler 6 shows that record 2's other columns were kept.
  int second = openHandle("SELECT * FROM Framework ORDER BY ID");
  ASSERT_TRUE(call("MoveTo", {second, 2}));
  EXPECT_EQ(text(second, "SachbearbeiterDaten"), "neu");
  EXPECT_EQ(server_.call("GetFieldInt", {second, "Zaehler"}).toInt(), 6);
}

TEST_F(WritingTest, UntouchedColumnsKeepTheirStoredValues) {
  int h = openHandle("SELECT * FROM Framework ORDER BY ID");
  ASSERT_TRUE(call("Edit", {h}));
  ASSERT_TRUE(call("SetFieldChar", {h, "SachbearbeiterDaten", "anders"}));
  ASSERT_TRUE(call("Update", {h}));
  // Only the edited column is written back. Faktor keeps all seven decimals here, while a value
  // set through SetFieldDouble is cut to six (0.1234567 becomes 0.123457 below).
  EXPECT_EQ(stored("SELECT Faktor FROM Framework WHERE ID = 1").real, 0.1234567) << "not cut to six decimals";
}

TEST_F(WritingTest, NumbersTravelWithTheRegionalDecimalSeparator) {
  int h = openHandle("SELECT * FROM Framework ORDER BY ID");
  struct Case {
    const char* setter;
    const char* field;
    Variant value;
    const char* check;  // SQL of the stored value
    double expected;
  } cases[] = {
      {"SetFieldDouble", "Faktor", 12.5, "SELECT Faktor FROM Framework WHERE ID = 1", 12.5},
      {"SetFieldDouble", "Faktor", 0.1234567, "SELECT Faktor FROM Framework WHERE ID = 1", 0.123457},
      {"SetFieldFloat", "Faktor", 1.25f, "SELECT Faktor FROM Framework WHERE ID = 1", 1.25},
      {"SetFieldDouble", "Zaehler", 3.99, "SELECT Zaehler FROM Framework WHERE ID = 1", 3},
      {"SetFieldChar", "Faktor", "12,5", "SELECT Faktor FROM Framework WHERE ID = 1", 12},
      {"SetFieldChar", "Zaehler", "9.9", "SELECT Zaehler FROM Framework WHERE ID = 1", 9},
      {"SetFieldShort", "Zaehler", int16_t{-4}, "SELECT Zaehler FROM Framework WHERE ID = 1", -4},
  };
  // Each case makes its own Edit/Update pass on record 1. The expected values include truncation,
  // not rounding: 3.99 into the integer Zaehler stores 3, and "9.9" stores 9.
  for (const Case& c : cases) {
    ASSERT_TRUE(call("Edit", {h}));
    ASSERT_TRUE(call(c.setter, {h, c.field, c.value})) << c.setter;
    ASSERT_TRUE(call("Update", {h})) << c.setter;
    dao::Value v = stored(c.check);
    // SQLite may return the stored number either as a real or as an integer, so both kinds are
    // compared as double.
    double got = v.kind == dao::Value::Kind::Double ? v.real : static_cast<double>(v.integer);
    EXPECT_DOUBLE_EQ(got, c.expected) << c.setter << " " << c.value.describe();
  }
  ASSERT_TRUE(call("Edit", {h}));
  // An integer set into a text column is stored as its decimal text.
  ASSERT_TRUE(call("SetFieldInt", {h, "SachbearbeiterDaten", 42}));
  ASSERT_TRUE(call("Update", {h}));
  EXPECT_EQ(stored("SELECT SachbearbeiterDaten FROM Framework WHERE ID = 1").text, "42");
}

TEST_F(WritingTest, EmptyTextsAreNotWrittenAndEmptyMemosBecomeABlank) {
  int h = openHandle("SELECT * FROM Alles ORDER BY ID");
  ASSERT_TRUE(call("Edit", {h}));
  // Setting an empty text leaves the stored Caption untouched, blanks and all, while an empty memo
  // is stored as a single blank.
  ASSERT_TRUE(call("SetFieldChar", {h, "Caption", ""}));
  ASSERT_TRUE(call("SetFieldChar", {h, "Notiz", ""}));
  ASSERT_TRUE(call("Update", {h}));
  EXPECT_EQ(stored("SELECT Caption FROM Alles WHERE ID = 1").text, "  Erster  ");
  EXPECT_EQ(stored("SELECT Notiz FROM Alles WHERE ID = 1").text, " ");

  ASSERT_TRUE(call("Edit", {h}));
  // The text has 22 characters: 13 for "einundzwanzig", one blank and 8 for "Zeichen!". Only the
  // first 20 are stored, which ends the text at "Zeiche".
  ASSERT_TRUE(call("SetFieldChar", {h, "Caption", "einundzwanzig Zeichen!"}));
  ASSERT_TRUE(call("Update", {h}));
  EXPECT_EQ(stored("SELECT Caption FROM Alles WHERE ID = 1").text, "einundzwanzig Zeiche") << "cut to 20";
}

TEST_F(WritingTest, AddNewAppendsARecord) {
  int h = openHandle("SELECT * FROM Framework ORDER BY ID");
  ASSERT_TRUE(call("AddNew", {h}));
  ASSERT_TRUE(call("SetFieldInt", {h, "ID", 4}));
  ASSERT_TRUE(call("SetFieldChar", {h, "SachbearbeiterDaten", "vier"}));
  ASSERT_TRUE(call("SetFieldInt", {h, "Zaehler", 8}));
  ASSERT_TRUE(call("Update", {h}));
  // After Update the handle still stands on the record it was on before AddNew, so it shows
  // "eins".
  EXPECT_EQ(text(h, "SachbearbeiterDaten"), "eins") << "the position stays";

  int second = openHandle("SELECT * FROM Framework ORDER BY ID");
  EXPECT_EQ(server_.call("GetRecordCount", {second, false}).toInt(), 4);
  ASSERT_TRUE(call("MoveLast", {second}));
  EXPECT_EQ(text(second, "SachbearbeiterDaten"), "vier");
  EXPECT_EQ(server_.call("GetFieldInt", {second, "Zaehler"}).toInt(), 8);
  // Faktor was never set for the new record, yet it reads "0.00" from the second handle.
  EXPECT_EQ(text(second, "Faktor"), "0.00") << "reals of the buffers go with the new record";

  // Alles is opened by table name and its ID is left unset. SQLite assigns 4, the next number
  // after the three existing records.
  int autoNumber = openHandle("Alles", 0);
  ASSERT_TRUE(call("AddNew", {autoNumber}));
  ASSERT_TRUE(call("SetFieldChar", {autoNumber, "Caption", "Vierter"}));
  ASSERT_TRUE(call("Update", {autoNumber}));
  EXPECT_EQ(stored("SELECT ID FROM Alles WHERE Caption = 'Vierter'").integer, 4) << "the engine numbers it";
}

TEST_F(WritingTest, AddNewAfterEditKeepsTheLoadedNumbers) {
  int h = openHandle("SELECT * FROM Framework ORDER BY ID");
  ASSERT_TRUE(call("MoveTo", {h, 2}));
  // Edit on record 2 loads its values into the buffers. The following AddNew keeps them, so the
  // appended record carries record 2's ID 2 and Faktor 2.5 next to the fields set here.
  ASSERT_TRUE(call("Edit", {h}));
  ASSERT_TRUE(call("AddNew", {h}));
  ASSERT_TRUE(call("SetFieldChar", {h, "SachbearbeiterDaten", "fünf"}));
  ASSERT_TRUE(call("SetFieldInt", {h, "Zaehler", 9}));
  ASSERT_TRUE(call("Update", {h}));
  EXPECT_EQ(stored("SELECT Faktor FROM Framework WHERE Zaehler = 9").real, 2.5);
  EXPECT_EQ(stored("SELECT ID FROM Framework WHERE Zaehler = 9").integer, 2);
}

TEST_F(WritingTest, NumbersFollowTheCurrentRegionalSettings) {
  RegionalSettings::setCurrent(RegionalSettings::unitedStates());
  int h = openHandle("SELECT * FROM Framework ORDER BY ID");
  ASSERT_TRUE(call("Edit", {h}));
  ASSERT_TRUE(call("SetFieldDouble", {h, "Faktor", 12.5}));
  // The result is held back and only asserted after German settings are restored, so a failed
  // assertion cannot leave US settings current for later tests.
  bool updated = call("Update", {h});
  RegionalSettings::setCurrent(RegionalSettings::germany());
  ASSERT_TRUE(updated);
  EXPECT_EQ(stored("SELECT Faktor FROM Framework WHERE ID = 1").real, 12.5);
}

TEST_F(WritingTest, AFailedWriteIsReportedAndChangesNothing) {
  int h = openHandle("SELECT * FROM Framework ORDER BY ID");
  ASSERT_TRUE(call("Edit", {h}));
  ASSERT_TRUE(call("SetFieldChar", {h, "SachbearbeiterDaten", "verloren"}));
  ASSERT_TRUE(call("SetFieldInt", {h, "Zaehler", 6}));  // the second record has 6
  // The second record already has Zaehler 6, so this write is refused.
  EXPECT_FALSE(call("Update", {h}));
  // The refusal ends the edit mode, so a repeated Update finds no mode and is refused as well.
  EXPECT_FALSE(call("Update", {h})) << "the modes are left";
  // The handle shows the stored record again, not the rejected buffer values.
  EXPECT_EQ(text(h, "SachbearbeiterDaten"), "eins");
  EXPECT_EQ(stored("SELECT SachbearbeiterDaten FROM Framework WHERE ID = 1").text, "eins");
  EXPECT_EQ(stored("SELECT Zaehler FROM Framework WHERE ID = 1").integer, 5);
}

// A column the server reports as text (a declared type SQLite gives numeric
// affinity) keeps a text as it was typed, also one that reads as a number.
TEST_F(WritingTest, ATextColumnOfNumericStorageKeepsTheTextAsTyped) {
  TempDatabase odd(R"(
    CREATE TABLE Nummern (ID INTEGER PRIMARY KEY, Zahl NUMERIC, Art STRING, Betrag DECIMAL(10,2), Sonst FOO);)");
  const char* texts[] = {"0815", "007", " 42", "12.50", "1e3", "+5", "815", "12.5", "abc", "-0"};
  for (const char* column : {"Zahl", "Art", "Betrag", "Sonst"}) {
    for (const char* typed : texts) {
      SCOPED_TRACE(std::string(column) + " " + typed);
      int h = server_.call("Anounce").toInt();
      ASSERT_TRUE(server_.call("Open", {h, odd.path(), "SELECT * FROM Nummern", "MDB", static_cast<int16_t>(-1)}).toBool());
      ASSERT_TRUE(call("AddNew", {h}));
      ASSERT_TRUE(call("SetFieldChar", {h, column, typed}));
      ASSERT_TRUE(call("Update", {h}));
      // The newest row is found by MAX(ID). CAST to TEXT shows exactly which characters SQLite
      // keeps.
      const std::string last = "SELECT CAST(" + std::string(column) + " AS TEXT) FROM Nummern WHERE ID = (SELECT MAX(ID) FROM Nummern)";
      EXPECT_EQ(readBack(odd.path(), last).text, typed) << "as SQLite holds it";
      int again = server_.call("Anounce").toInt();
      ASSERT_TRUE(server_.call("Open", {again, odd.path(), "SELECT * FROM Nummern ORDER BY ID", "MDB", static_cast<int16_t>(-1)}).toBool());
      ASSERT_TRUE(call("MoveLast", {again}));
      // The server's reading takes the blanks off a text's ends.
      EXPECT_EQ(text(again, column), std::string(typed) == " 42" ? "42" : typed) << "as the server reads it";
      // Both handles are closed on every round, so each round opens fresh ones on the same file.
      call("Close", {h});
      call("Close", {again});
    }
  }
  EXPECT_TRUE(ui_.messageTexts().empty());
}

// A table numbered by its INTEGER PRIMARY KEY: a new record takes the next
// number, not the one of the record loaded before; a record the database
// refuses is reported with the reason.
TEST_F(WritingTest, ANewRecordOfANumberedTableGetsItsOwnNumberOrTheReason) {
  TempDatabase numbered(R"(
    CREATE TABLE Kunden (ID INTEGER PRIMARY KEY, Name VARCHAR(20) COLLATE NOCASE, Nummer INTEGER UNIQUE);
    INSERT INTO Kunden VALUES (7, 'Alt', 1);)");
  int h = server_.call("Anounce").toInt();
  ASSERT_TRUE(server_.call("Open", {h, numbered.path(), "SELECT * FROM Kunden", "MDB", static_cast<int16_t>(-1)}).toBool());
  // Edit loads record 7, whose ID would otherwise go along with the new record as in the Framework
  // case.
  ASSERT_TRUE(call("Edit", {h}));  // the buffers hold record 7
  ASSERT_TRUE(call("AddNew", {h}));
  ASSERT_TRUE(call("SetFieldChar", {h, "Name", "Neu"}));
  ASSERT_TRUE(call("SetFieldInt", {h, "Nummer", 2}));
  EXPECT_TRUE(call("Update", {h}));
  EXPECT_TRUE(ui_.messageTexts().empty());
  // The new record gets ID 8, the next number after 7, rather than the loaded 7.
  EXPECT_EQ(readBack(numbered.path(), "SELECT Name FROM Kunden WHERE ID = 8").text, "Neu");

  ASSERT_TRUE(call("AddNew", {h}));
  ASSERT_TRUE(call("SetFieldChar", {h, "Name", "Doppelt"}));
  ASSERT_TRUE(call("SetFieldInt", {h, "Nummer", 1}));  // record 7 has it
  // Nummer is UNIQUE and record 7 already holds 1, so the insert is refused. The message gives the
  // reason in words and then the database path.
  EXPECT_FALSE(call("Update", {h}));
  ASSERT_EQ(ui_.messageTexts().size(), 1u);
  EXPECT_EQ(ui_.messageTexts()[0], "Der Datensatz wurde nicht gespeichert: ein anderer Datensatz hat schon denselben "
                                   "Wert im Feld Nummer.\n" + numbered.path());
  // Only "Alt" and "Neu" remain, so nothing of the refused record was written.
  EXPECT_EQ(readBack(numbered.path(), "SELECT COUNT(*) FROM Kunden").integer, 2);
}

// Each handle of the reduced build has its own connection, as a second
// program would.
// Where the table's key shows that the record is the one read, changed,
// the later edit is told so and written on a second Update; a table without
// a key shows nothing of the kind (another record may have been given the
// rowid): the record read is told gone, and a second Update is refused too.
TEST_F(WritingTest, AnUpdateDoesNotOverwriteAnotherWritersChange) {
  {
    // The setup connection lives in its own block and goes out of scope before the handles open.
    // Rahmen gets an INTEGER PRIMARY KEY, which serves as the keyed counterpart to Framework.
    dao::Database setup;
    ASSERT_TRUE(setup.open(db_.path()));
    ASSERT_TRUE(setup.execute("CREATE TABLE Rahmen (ID INTEGER PRIMARY KEY, SachbearbeiterDaten VARCHAR(50),"
                              " Zaehler INTEGER); INSERT INTO Rahmen VALUES (1, 'eins', 5), (2, 'zwei', 6);"));
  }
  for (const char* table : {"Rahmen", "Framework"}) {
    SCOPED_TRACE(table);
    ui_.clear();
    // Rahmen is the keyed table. Framework runs the same steps as the table without a key.
    const bool keyed = std::string(table) == "Rahmen";
    const std::string all = std::string("SELECT * FROM ") + table + " ORDER BY ID";
    const std::string where = std::string(" FROM ") + table + " WHERE ID = 1";
    int mine = openHandle(all.c_str());
    // Both handles read record 1 before either writes. The other handle then changes Zaehler from
    // 5 to 50 underneath `mine`.
    int other = openHandle(all.c_str());
    ASSERT_TRUE(call("Edit", {other}));
    ASSERT_TRUE(call("SetFieldInt", {other, "Zaehler", 50}));
    ASSERT_TRUE(call("Update", {other}));

    ASSERT_TRUE(call("Edit", {mine}));
    ASSERT_TRUE(call("SetFieldChar", {mine, "SachbearbeiterDaten", "meins"}));
    // `mine` still holds the record as it was first read, so its write is refused instead of
    // overwriting the other writer's 50.
    EXPECT_FALSE(call("Update", {mine}));
    ASSERT_EQ(ui_.messageTexts().size(), 1u);
    EXPECT_EQ(ui_.messageTexts()[0], std::string("Der Datensatz wurde nicht gespeichert: ein anderer Benutzer hat ihn ") +
                                         (keyed ? "geändert, seit er gelesen wurde." : "gelöscht.") + "\n" +
                                         db_.path());
    EXPECT_EQ(ui_.events()[0].message.title, "KavNXDBSERVER");
    EXPECT_EQ(stored(("SELECT SachbearbeiterDaten" + where).c_str()).text, "eins");
    // On the keyed table the handle reloads the stored record and shows 50. Without a key it keeps
    // showing the 5 it read.
    EXPECT_EQ(server_.call("GetFieldInt", {mine, "Zaehler"}).toInt(), keyed ? 50 : 5)
        << "the handle shows the stored record where it is the record read";

    // The edit stays: written again, it goes over the change just seen.
    EXPECT_EQ(call("Update", {mine}), keyed);
    EXPECT_EQ(stored(("SELECT SachbearbeiterDaten" + where).c_str()).text, keyed ? "meins" : "eins");
    EXPECT_EQ(stored(("SELECT Zaehler" + where).c_str()).integer, 50);
    EXPECT_FALSE(call("Update", {mine})) << "written: the mode is left; or refused again";
    // The keyed run shows only the first message, because the later mode-less Update is refused
    // silently. The run without a key shows three: the first refusal and the two later ones, each
    // told again.
    EXPECT_EQ(ui_.messageTexts().size(), keyed ? 1u : 3u);
  }
}

// Waits the server's five seconds for the lock.
TEST_F(WritingTest, AnUpdateThatFindsTheDatabaseLockedSaysSo) {
  int mine = openHandle("SELECT * FROM Framework ORDER BY ID");
  dao::Database other;
  ASSERT_TRUE(other.open(db_.path()));
  // BEGIN IMMEDIATE takes SQLite's write lock on this second connection and keeps it until COMMIT,
  // so the server's Update cannot write in the meantime.
  ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
  ASSERT_TRUE(call("Edit", {mine}));
  ASSERT_TRUE(call("SetFieldChar", {mine, "SachbearbeiterDaten", "meins"}));
  EXPECT_FALSE(call("Update", {mine}));
  ASSERT_EQ(ui_.messageTexts().size(), 1u);
  EXPECT_EQ(ui_.messageTexts()[0], "Der Datensatz wurde nicht gespeichert: die Datenbank ist von einem anderen "
                                   "Benutzer gesperrt.\n" + db_.path());
  ASSERT_TRUE(other.execute("COMMIT"));
  // The refused Update kept the edit mode and the buffer, so the same call succeeds once the lock
  // is released.
  EXPECT_TRUE(call("Update", {mine})) << "the edit stayed";
  EXPECT_EQ(stored("SELECT SachbearbeiterDaten FROM Framework WHERE ID = 1").text, "meins");
}

TEST_F(WritingTest, UpdateNeedsAModeAndAnOpenSource) {
  int h = openHandle("SELECT * FROM Framework ORDER BY ID");
  // Update is refused without an Edit or AddNew first. It is also refused after CancelUpdate,
  // after moving to another record and after Close, so each of these ends the mode.
  EXPECT_FALSE(call("Update", {h}));
  ASSERT_TRUE(call("Edit", {h}));
  ASSERT_TRUE(call("CancelUpdate", {h}));
  EXPECT_FALSE(call("Update", {h}));
  ASSERT_TRUE(call("Edit", {h}));
  ASSERT_TRUE(call("MoveNext", {h}));
  EXPECT_FALSE(call("Update", {h}));
  ASSERT_TRUE(call("Edit", {h}));
  ASSERT_TRUE(call("Close", {h}));
  EXPECT_FALSE(call("Update", {h}));
}

TEST_F(WritingTest, EngineRefusalsOfEditAndDeleteReachTheCaller) {
  // A DISTINCT query gives read-only records, so the engine refuses both writes, and the server
  // raises that as an automation exception.
  int h = openHandle("SELECT DISTINCT SachbearbeiterDaten FROM Framework");
  ASSERT_TRUE(call("Edit", {h}));
  automation::CallResult r = server_.tryCall("Update", {h});
  EXPECT_EQ(r.code, automation::DISP_E_EXCEPTION);
  EXPECT_EQ(r.description, "Database or object is read-only.");
  r = server_.tryCall("Delete", {h});
  EXPECT_EQ(r.code, automation::DISP_E_EXCEPTION);

  // Leer is opened by table name. Edit is accepted there, but Update raises and Delete just
  // answers false because no record is current.
  int empty = openHandle("Leer", 0);
  ASSERT_TRUE(call("Edit", {empty}));
  EXPECT_EQ(server_.tryCall("Update", {empty}).code, automation::DISP_E_EXCEPTION);
  EXPECT_FALSE(call("Delete", {empty})) << "no current record";
}

// A record is written back by the rowid of the table its query reads: a
// query whose columns all come from another table (through subqueries)
// shows records it cannot write, and neither an update nor a delete touches
// the other table's row of that rowid. Record 1 of Alles shows Framework's
// row 3 ("drei").
TEST_F(WritingTest, ARecordIsWrittenOnlyIntoTheTableItsRowidBelongsTo) {
  struct Case {
    const char* query;
    bool writable;
    const char* framework;  // its names afterwards, by ID
  } cases[] = {
      {"SELECT (SELECT SachbearbeiterDaten FROM Framework WHERE Framework.ID = 4 - Alles.ID) AS SachbearbeiterDaten "
       "FROM Alles ORDER BY ID",
       false, "eins zwei drei"},
      {"SELECT (SELECT SachbearbeiterDaten FROM Framework WHERE Framework.ID = 4 - Alles.ID) AS SachbearbeiterDaten, "
       "(SELECT Zaehler FROM Framework WHERE Framework.ID = 4 - Alles.ID) AS Zaehler FROM Alles ORDER BY ID",
       false, "eins zwei drei"},
      // A subquery that only chooses the records: they are the table's own.
      {"SELECT SachbearbeiterDaten FROM Framework WHERE 4 - ID IN (SELECT ID FROM Alles) ORDER BY ID DESC", true,
       "eins zwei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    TempDatabase db(kAllTypes);
    int h = server_.call("Anounce").toInt();
    ASSERT_TRUE(server_.call("Open", {h, db.path(), std::string(c.query), "MDB", int16_t{-1}}).toBool());
    ASSERT_EQ(text(h, "SachbearbeiterDaten"), "drei");
    ASSERT_TRUE(call("Edit", {h}));
    ASSERT_TRUE(call("SetFieldChar", {h, "SachbearbeiterDaten", "neu"}));
    // tryCall is used so that a refused write returns its code instead of stopping the test.
    EXPECT_EQ(server_.tryCall("Update", {h}).code == automation::S_OK, c.writable);
    EXPECT_EQ(server_.tryCall("Delete", {h}).code == automation::S_OK, c.writable);
    call("Close", {h});
    call("DeleteHandle", {h});
    // In the writable case the Update writes "neu" into row 3 and the Delete then removes that
    // row, which leaves "eins zwei". In the others Framework is unchanged.
    EXPECT_EQ(readBack(db.path(), "SELECT group_concat(SachbearbeiterDaten, ' ') AS n FROM "
                                  "(SELECT SachbearbeiterDaten FROM Framework ORDER BY ID)").text,
              c.framework);
  }
}

TEST_F(WritingTest, DeleteMovesToTheNeighbouringRecord) {
  struct Case {
    const char* query;
    int at;
    bool result;
    const char* currentAfter;
    int left;
  } cases[] = {
      {"SELECT * FROM Framework ORDER BY ID", 1, true, "zwei", 2},
      {"SELECT * FROM Framework ORDER BY ID", 2, true, "drei", 2},
      {"SELECT * FROM Framework ORDER BY ID", 3, true, "zwei", 2},
      {"SELECT * FROM Framework WHERE ID = 2", 1, true, "", 0},
  };
  for (const Case& c : cases) {
    TempDatabase fresh(kAllTypes);
    int h = server_.call("Anounce").toInt();
    ASSERT_TRUE(call("Open", {h, fresh.path(), c.query, "MDB", int16_t{-1}}));
    ASSERT_TRUE(call("MoveTo", {h, c.at}));
    EXPECT_EQ(call("Delete", {h}), c.result) << c.at;
    EXPECT_EQ(text(h, "SachbearbeiterDaten"), c.currentAfter) << c.query << " " << c.at;
    EXPECT_EQ(server_.call("GetRecordCount", {h, false}).toInt(), c.left);
    int second = server_.call("Anounce").toInt();
    ASSERT_TRUE(call("Open", {second, fresh.path(), "Framework", "MDB", int16_t{0}}));
    // The second handle counts the whole table. In the single-record case the query is left with 0
    // records, but Framework itself still has 2, hence the added 2.
    EXPECT_EQ(server_.call("GetRecordCount", {second, false}).toInt(), c.left + (c.left == 0 ? 2 : 0));
    call("DeleteHandle", {h});
    call("DeleteHandle", {second});
  }
}

}  // namespace
}  // namespace kav::tableserver::testing
