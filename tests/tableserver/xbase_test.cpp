// xBase data files on both builds: moves that pass over deleted records,
// typed reading, writing through the record buffer, Clipper indexes.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "automation/hresult.h"
#include "platform/ui/recording_ui.h"
#include "tests/tableserver/builds.h"
#include "tests/tableserver/xbase_fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;

// Each test runs once for each build listed in the instantiation at the end. SetUp writes the
// five-article file afresh in a temporary folder, so every test starts with records 1, 4 and 5
// live, records 2 and 3 deleted, and the handle on record 1.
class XbaseTest : public ::testing::TestWithParam<Build> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writeArticleFile(path_)) << path_;
    // The server object is created from the build's program id, so one test body checks both
    // servers. Anounce hands out the handle that every later call passes as its first argument.
    server_ = automation::CreateObject(GetParam().progId);
    h_ = server_.call("Anounce").toInt();
    automation::CallResult r = openSource(server_, GetParam(), h_, "", path_, "CBASE");
    // openSource can fail as a call (r.ok false, with a description) or succeed and answer FALSE.
    // Both are checked, so a failing server and a file that will not open give different messages.
    ASSERT_TRUE(r.ok()) << r.description;
    ASSERT_TRUE(r.value.toBool());
  }
  void TearDown() override {
    // The handle is given back only while a server object exists. reset then releases the object,
    // so the next test creates its own.
    if (!server_.isNothing()) server_.call("DeleteHandle", {h_});
    server_.reset();
  }

  // Puts this test's handle in front of the arguments, so tests can write call("MoveNext"). Calls
  // on a second handle go to server_ directly.
  Variant call(const char* member, std::vector<Variant> args = {}) {
    args.insert(args.begin(), Variant(h_));
    return server_.call(member, std::move(args));
  }
  // Trims by default. Pass trim false to see the field padded to its width, as in "Dübel     ".
  std::string text(const char* field, bool trim = true) { return call("GetFieldChar", {field, trim}).toString(); }

  // The file as the xBase layer reads it: NAME of every live record in file order.
  std::vector<std::string> liveNames() {
    // Reads the file directly rather than through the server, so it shows what Update and Delete
    // really wrote.
    xbase::DataFile file;
    EXPECT_TRUE(file.open(path_));
    std::vector<std::string> names;
    // The loop ends on a failed skip or once the last record number is reached. Trailing blanks
    // are cut with find_last_not_of. An all-blank NAME gives npos + 1, which is 0, and so an empty
    // string.
    for (bool ok = file.top(); ok; ok = file.skip(1)) {
      if (!file.deleted()) names.push_back(file.text(0).substr(0, file.text(0).find_last_not_of(' ') + 1));
      if (file.recordNumber() == file.recordCount()) break;
    }
    return names;
  }

  // Every record as the file holds it: its deletion mark and its fields.
  std::vector<std::string> storedRecords() {
    xbase::DataFile file;
    EXPECT_TRUE(file.open(path_));
    std::vector<std::string> records;
    // Goes by physical record number, so deleted records are listed too, marked "*". Each record's
    // raw padded field texts are joined with "|", so comparing two such lists shows any change to
    // any record.
    for (uint32_t r = 1; r <= file.recordCount(); ++r) {
      EXPECT_TRUE(file.go(r));
      std::string record = file.deleted() ? "*" : " ";
      for (int f = 0; f < file.fieldCount(); ++f) record += file.text(f) + "|";
      records.push_back(record);
    }
    return records;
  }

  // Declared before path_ so it is built first. Members are initialised in declaration order, and
  // path_'s initialiser calls folder_.file.
  TempFolder folder_;
  std::string path_ = folder_.file("artikel.dbf");
  automation::AutoRef server_;
  int h_ = 0;
};

// The live order is Dübel, Zange, Emil. A move that finds no live record answers FALSE and leaves
// the current record where it was.
TEST_P(XbaseTest, MovesPassOverDeletedRecords) {
  EXPECT_EQ(text("NAME"), "Dübel") << "open stands on the first record";
  EXPECT_TRUE(call("MoveFirst").toBool());
  EXPECT_TRUE(call("MoveNext").toBool());
  EXPECT_EQ(text("NAME"), "Zange") << "records 2 and 3 are deleted";
  EXPECT_TRUE(call("MoveNext").toBool());
  EXPECT_FALSE(call("MoveNext").toBool()) << "on the last record";
  EXPECT_EQ(text("NAME"), "Emil") << "the current record stays";
  EXPECT_TRUE(call("MovePrev").toBool());
  EXPECT_EQ(text("NAME"), "Zange");
  EXPECT_TRUE(call("MovePrev").toBool());
  EXPECT_EQ(text("NAME"), "Dübel");
  EXPECT_FALSE(call("MovePrev").toBool());
  EXPECT_TRUE(call("MoveLast").toBool());
  EXPECT_EQ(text("NAME"), "Emil");

  // The fast count reports all 5 records, deleted ones included. The slow count walks the file,
  // finds the 3 live ones and leaves the handle with no current record.
  EXPECT_EQ(call("GetRecordCount", {true}).toInt(), 5) << "fast: deleted records included";
  EXPECT_EQ(call("GetRecordCount", {false}).toInt(), 3);
  EXPECT_EQ(text("NAME"), "") << "the slow count leaves no current record";
  EXPECT_TRUE(call("MoveTo", {2}).toBool());
  EXPECT_EQ(text("NAME"), "Zange") << "physical record 2 is deleted: the next live one";
  // MoveTo 4 fails even though physical record 4 (Zange) is live, because only 3 records are live.
  // Zero and negative positions are refused as well.
  EXPECT_FALSE(call("MoveTo", {4}).toBool()) << "more than the live records";
  EXPECT_FALSE(call("MoveTo", {0}).toBool());
  EXPECT_FALSE(call("MoveTo", {-1}).toBool());
}

// GetFieldInfo should answer 1 for character and memo fields, 2 for a number with decimals, 4 for
// one without, 0 for date and logical fields, and -2 for a name the file lacks. Getters find "name
// " as NAME, unlike the setters checked later.
TEST_P(XbaseTest, FieldsReadByType) {
  struct Case {
    const char* field;
    int info;
    const char* text;
    int integer;
    double real;
  } cases[] = {
      {"NAME", 1, "Dübel", 0, 0.0},          {"name ", 1, "Dübel", 0, 0.0},
      {"PREIS", 2, "5.500000", 5, 5.5},     {"MENGE", 4, "5", 5, 5.0},
      {"DATUM", 0, "", 0, 0.0},             {"AKTIV", 0, "", 0, 0.0},
      {"NOTIZ", 1, "Erste Notiz", 0, 0.0},  {"FEHLT", -2, "", 0, 0.0},
  };
  // Each field is read four ways. PREIS 5.5 reads as text with six decimals, "5.500000", and as
  // the integer 5. Date, logical and unknown fields read as empty text and zero.
  for (const Case& c : cases) {
    EXPECT_EQ(call("GetFieldInfo", {c.field}).toInt(), c.info) << c.field;
    EXPECT_EQ(text(c.field), c.text) << c.field;
    EXPECT_EQ(call("GetFieldInt", {c.field}).toInt(), c.integer) << c.field;
    EXPECT_DOUBLE_EQ(call("GetFieldDouble", {c.field}).toDouble(), c.real) << c.field;
  }
  EXPECT_EQ(text("NAME", false), "Dübel     ") << "untrimmed: the field's width";
  EXPECT_EQ(call("GetFieldShort", {"MENGE"}).toInt(), 5);

  // GetTupel answers the address of a descriptor for each field. The test reads length, digits and
  // decimals as 32-bit integers at offsets 4, 8 and 12 and the type letter at byte 16, so any
  // change in that layout shows here.
  ASSERT_EQ(call("GetTupelCount").toInt(), 6);
  // For numeric fields, digits counts the places before the point: PREIS, width 8 with 2 decimals,
  // has 8 − 2 − 1 = 5. Logical fields report the letter 'B', and memo fields report length 65536
  // rather than their width of 10.
  struct Descriptor {
    char letter;
    int32_t length, digits, decimals;
  } expected[] = {{'C', 10, 0, 0}, {'N', 8, 5, 2}, {'N', 5, 5, 0}, {'D', 8, 0, 0}, {'B', 1, 0, 0}, {'M', 65536, 0, 0}};
  for (int16_t i = 0; i < 6; ++i) {
    Variant address = call("GetTupel", {i});
    ASSERT_EQ(address.type(), automation::VarType::Address);
    const auto* record = reinterpret_cast<const unsigned char*>(address.addressValue());
    int32_t length, digits, decimals;
    std::memcpy(&length, record + 4, 4);
    std::memcpy(&digits, record + 8, 4);
    std::memcpy(&decimals, record + 12, 4);
    EXPECT_EQ(record[16], expected[i].letter) << i;
    EXPECT_EQ(length, expected[i].length) << i;
    EXPECT_EQ(digits, expected[i].digits) << i;
    EXPECT_EQ(decimals, expected[i].decimals) << i;
  }
}

// Only NAME and PREIS are set. The file check below reads back every field to show that Update
// leaves the count, date, logical and memo as they were. PREIS holds "    1.00" because the double
// nearest 1.005 lies just below it and the field keeps two decimals.
TEST_P(XbaseTest, EditAndUpdateKeepTheFieldsNotSet) {
  ASSERT_TRUE(call("Edit").toBool());
  EXPECT_TRUE(call("SetFieldChar", {"NAME", "Dübelchen"}).toBool());
  EXPECT_FALSE(call("SetFieldChar", {"name", "x"}).toBool()) << "setters compare names exactly";
  EXPECT_TRUE(call("SetFieldDouble", {"PREIS", 1.005}).toBool());
  EXPECT_TRUE(call("Update").toBool());
  EXPECT_FALSE(call("Update").toBool()) << "no mode any more";

  xbase::DataFile file;
  ASSERT_TRUE(file.open(path_));
  ASSERT_TRUE(file.go(1));
  EXPECT_EQ(file.text(0), "Dübelchen ");
  EXPECT_EQ(file.text(1), "    1.00") << "printed with the field's two decimals";
  EXPECT_EQ(file.text(2), "    5");
  EXPECT_EQ(file.text(3), "20261231");
  EXPECT_TRUE(file.logical(4));
  EXPECT_EQ(file.text(5), "Erste Notiz");
}

// Two handles of one file, as two programs would have: an update of a
// record that the other changed since it was read is refused and told, as
// for an Access table; the edit stays and, written again, goes over it.
TEST_P(XbaseTest, AnUpdateDoesNotOverwriteAnotherWritersChange) {
  // RecordingUi catches the message box, so its text and title can be checked instead of shown.
  ui::RecordingUi ui;
  ui::ScopedHostUi scope(ui);
  // A second handle opens the same file and commits MENGE 50 to record 1 after this test's handle
  // read that record in SetUp.
  const int other = server_.call("Anounce").toInt();
  ASSERT_TRUE(openSource(server_, GetParam(), other, "", path_, "CBASE").value.toBool());
  ASSERT_TRUE(server_.call("Edit", {other}).toBool());
  ASSERT_TRUE(server_.call("SetFieldInt", {other, "MENGE", 50}).toBool());
  ASSERT_TRUE(server_.call("Update", {other}).toBool());

  ASSERT_TRUE(call("Edit").toBool());
  ASSERT_TRUE(call("SetFieldChar", {"NAME", "meins"}).toBool());
  // This handle's copy of record 1 is now stale, so Update is refused with one message naming the
  // file. Afterwards the handle shows the stored record (MENGE 50), while the pending NAME edit
  // stays.
  EXPECT_FALSE(call("Update").toBool());
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_EQ(ui.messageTexts()[0], "Der Datensatz wurde nicht gespeichert: ein anderer Benutzer hat ihn geändert, "
                                  "seit er gelesen wurde.\n" + path_);
  // The box's title differs between the two builds.
  EXPECT_EQ(ui.events()[0].message.title, GetParam().full ? "dalvex" : "KavNXDBSERVER");
  EXPECT_EQ(call("GetFieldInt", {"MENGE"}).toInt(), 50) << "the handle shows the stored record";
  {
    xbase::DataFile file;
    ASSERT_TRUE(file.open(path_));
    ASSERT_TRUE(file.go(1));
    EXPECT_EQ(file.text(0), "Dübel     ") << "nothing written";
  }

  // The second Update goes through because the handle now holds the current record. The file gets
  // "meins" and keeps the other writer's 50, and no further message appears.
  EXPECT_TRUE(call("Update").toBool()) << "the edit stayed";
  EXPECT_FALSE(call("Update").toBool()) << "written: the mode is left";
  EXPECT_EQ(ui.messageTexts().size(), 1u);
  xbase::DataFile file;
  ASSERT_TRUE(file.open(path_));
  ASSERT_TRUE(file.go(1));
  EXPECT_EQ(file.text(0), "meins     ");
  EXPECT_EQ(file.integer(2), 50);
  // The second handle is given back here, since TearDown gives back only h_.
  server_.call("DeleteHandle", {other});
}

TEST_P(XbaseTest, AddNewAppendsAndDeleteMarks) {
  // MoveTo 2 lands on Zange, physical record 4. Delete marks it and moves on to Emil, leaving
  // Dübel and Emil as the live names.
  ASSERT_TRUE(call("MoveTo", {2}).toBool());
  EXPECT_EQ(text("NAME"), "Zange");
  EXPECT_TRUE(call("Delete").toBool());
  EXPECT_EQ(text("NAME"), "Emil") << "a middle record: on to the next";
  EXPECT_EQ(liveNames(), (std::vector<std::string>{"Dübel", "Emil"}));

  // AddNew appends physical record 6. The setter on the unknown field NAME_X is refused, yet the
  // Update still succeeds, unlike after a refused value in the next tests.
  ASSERT_TRUE(call("AddNew").toBool());
  EXPECT_TRUE(call("SetFieldChar", {"NAME", "Neu"}).toBool());
  EXPECT_TRUE(call("SetFieldChar", {"DATUM", "20280229"}).toBool());
  EXPECT_TRUE(call("SetFieldInt", {"MENGE", 9}).toBool());
  EXPECT_FALSE(call("SetFieldShort", {"NAME_X", int16_t{1}}).toBool());
  EXPECT_TRUE(call("Update").toBool());
  EXPECT_EQ(liveNames(), (std::vector<std::string>{"Dübel", "Emil", "Neu"}));
  {
    xbase::DataFile file;
    ASSERT_TRUE(file.open(path_));
    ASSERT_TRUE(file.go(6));
    EXPECT_EQ(file.text(3), "20280229");
    EXPECT_EQ(file.integer(2), 9);
    EXPECT_EQ(file.text(5), " ") << "an empty memo is written as a blank";
  }

}

// A value its field cannot hold (a number wider than the field, a date
// that is no calendar date CCYYMMDD) is refused by the setter; Update then
// writes nothing of the record, in an edit as in an append, and
// GetLastError shows its box and answers 0 all the same. What fits, to the
// last place, is written. A logical field takes its own letters.
TEST_P(XbaseTest, AValueItsFieldCannotHoldWritesNothingOfTheRecord) {
  ui::RecordingUi ui;
  ui::ScopedHostUi scope(ui);
  // Widths follow from the fixture. PREIS holds 8 characters with 2 decimals, so 99999.999 rounds
  // to "100000.00" and -12345.0 becomes "-12345.00", both 9 characters and refused. -9999.994
  // gives "-9999.99", exactly 8. MENGE holds 5, so -9999 fits, but 123456 and -32768 do not.
  struct Case {
    const char* member;
    const char* field;
    // Dates must be real calendar days. 20260231 does not exist, 2027 is no leap year, and 2026123
    // has seven digits. 20000229 is accepted once its blanks are cut, since 2000 is divisible by
    // 400. Empty text stores eight blanks.
    Variant value;
    // The logical field stores T or F. "n", "nein" and "0" give F, while "Y", " J", "t" and "1"
    // give T. A numeric 0 gives F, and 4294967296.0, which is 2^32, still gives T.
    const char* stored;  // the field as written; nullptr: refused
  } cases[] = {
      {"SetFieldDouble", "PREIS", 1e300, nullptr},
      {"SetFieldDouble", "PREIS", 123456.5, nullptr},
      {"SetFieldDouble", "PREIS", 99999.999, nullptr},  // 100000.00
      {"SetFieldDouble", "PREIS", -12345.0, nullptr},
      {"SetFieldDouble", "PREIS", std::numeric_limits<double>::infinity(), nullptr},
      {"SetFieldFloat", "PREIS", std::numeric_limits<float>::quiet_NaN(), nullptr},
      {"SetFieldDouble", "PREIS", 99999.99, "99999.99"},
      {"SetFieldDouble", "PREIS", -9999.994, "-9999.99"},
      {"SetFieldFloat", "PREIS", 1234567.0f, nullptr},
      {"SetFieldChar", "PREIS", "1e300", nullptr},
      {"SetFieldChar", "PREIS", "kein Preis", "    0.00"},
      {"SetFieldInt", "MENGE", 123456, nullptr},
      {"SetFieldShort", "MENGE", int16_t{-32768}, nullptr},
      {"SetFieldInt", "MENGE", -9999, "-9999"},
      {"SetFieldChar", "DATUM", "31.02.2026", nullptr},
      {"SetFieldChar", "DATUM", "20260231", nullptr},
      {"SetFieldChar", "DATUM", "20270229", nullptr},
      {"SetFieldChar", "DATUM", "2026123", nullptr},
      {"SetFieldChar", "DATUM", "20280229", "20280229"},
      {"SetFieldChar", "DATUM", " 20000229 ", "20000229"},
      {"SetFieldChar", "DATUM", "", "        "},
      {"SetFieldChar", "AKTIV", "F", "F"},
      {"SetFieldChar", "AKTIV", "T", "T"},
      {"SetFieldChar", "AKTIV", "n", "F"},
      {"SetFieldChar", "AKTIV", "t", "T"},
      {"SetFieldChar", "AKTIV", "0", "F"},
      {"SetFieldChar", "AKTIV", "Y", "T"},
      {"SetFieldChar", "AKTIV", "nein", "F"},
      {"SetFieldChar", "AKTIV", " J", "T"},
      {"SetFieldInt", "AKTIV", 0, "F"},
      {"SetFieldChar", "AKTIV", "1", "T"},
      {"SetFieldDouble", "AKTIV", 0.0, "F"},
      {"SetFieldDouble", "AKTIV", 4294967296.0, "T"},
  };
  // Each case runs on record 1, both as an edit and as an append, with NAME set first. A refusal
  // must therefore hold back a field the setter did accept. Accepted appends each add a record,
  // which is why the snapshot is taken again for every case.
  for (const char* mode : {"Edit", "AddNew"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode) + " " + c.member + " " + c.field + " " + c.value.toString());
      const std::vector<std::string> before = storedRecords();
      ASSERT_TRUE(call("MoveFirst").toBool());
      ASSERT_TRUE(call(mode).toBool());
      ASSERT_TRUE(call("SetFieldChar", {"NAME", "Geändert"}).toBool());
      // The setter answers TRUE exactly when the table gives a stored text.
      EXPECT_EQ(call(c.member, {c.field, c.value}).toBool(), c.stored != nullptr);
      if (!c.stored) {
        // After a refusal, Update answers FALSE and every record must match the snapshot.
        // CancelUpdate then leaves the mode, so the next case starts fresh.
        EXPECT_FALSE(call("Update").toBool());
        EXPECT_EQ(storedRecords(), before) << "nothing written";
        ui.clear();
        EXPECT_EQ(call("GetLastError").toInt(), 0);
        EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"dvxGetLastError noch nicht implementiert"});
        EXPECT_TRUE(call("CancelUpdate").toBool());
        continue;
      }
      EXPECT_TRUE(call("Update").toBool());
      std::vector<std::string> after = storedRecords();
      // An append adds exactly one record; an edit adds none.
      ASSERT_EQ(after.size(), before.size() + (std::string(mode) == "AddNew" ? 1 : 0));
      xbase::DataFile file;
      ASSERT_TRUE(file.open(path_));
      // The changed record is the last one after an append and record 1 after an edit. fieldIndex
      // finds the column by name, and the raw padded text is compared.
      ASSERT_TRUE(file.go(std::string(mode) == "AddNew" ? file.recordCount() : 1));
      EXPECT_EQ(file.text(0), "Geändert  ");
      EXPECT_EQ(file.text(*file.fieldIndex(c.field)), c.stored);
    }
  }
}

// A refused value keeps Update from writing until the field is set to a
// value it holds.
TEST_P(XbaseTest, ARefusedValueSetAgainWithOneThatFitsIsWritten) {
  ui::RecordingUi ui;
  ui::ScopedHostUi scope(ui);
  const std::vector<std::string> before = storedRecords();
  ASSERT_TRUE(call("Edit").toBool());
  // A refused PREIS holds back the whole pending record. Setting NAME afterwards succeeds, but
  // Update stays FALSE and writes nothing until PREIS takes 12.5, stored as "   12.50".
  EXPECT_FALSE(call("SetFieldDouble", {"PREIS", 1e300}).toBool());
  EXPECT_TRUE(call("SetFieldChar", {"NAME", "Geändert"}).toBool()) << "another field";
  EXPECT_FALSE(call("Update").toBool());
  EXPECT_EQ(storedRecords(), before);
  EXPECT_TRUE(call("SetFieldDouble", {"PREIS", 12.5}).toBool());
  EXPECT_TRUE(call("Update").toBool());
  EXPECT_EQ(call("GetLastError").toInt(), 0);
  xbase::DataFile file;
  ASSERT_TRUE(file.open(path_));
  ASSERT_TRUE(file.go(1));
  EXPECT_EQ(file.text(0), "Geändert  ");
  EXPECT_EQ(file.text(1), "   12.50");
}

TEST_P(XbaseTest, AnIndexOrdersAndSeeks) {
  // CreateIndex is given a .dbf name with key NAME. The index is written with the .ntx extension,
  // in upper case on the full build and lower case on the reduced one, and is listed as "NAMEN".
  ASSERT_TRUE(call("CreateIndex", {folder_.file("namen.dbf"), "NAME"}).toBool());
  const std::string indexFile = folder_.file(GetParam().full ? "NAMEN.ntx" : "namen.ntx");
  EXPECT_TRUE(std::filesystem::exists(indexFile)) << indexFile;
  EXPECT_EQ(call("GetIndexCount").toInt(), 1);
  EXPECT_EQ(call("GetIndexName", {0}).toString(), "NAMEN");
  // Index 1 is past the single entry and gives empty text. -1 raises an exception instead, so
  // tryCall is used to get the DISP_E_EXCEPTION code rather than a value.
  EXPECT_EQ(call("GetIndexName", {1}).toString(), "");
  automation::CallResult negative = server_.tryCall("GetIndexName", {h_, -1});
  EXPECT_EQ(negative.code, automation::DISP_E_EXCEPTION);

  EXPECT_FALSE(call("OpenIndex", {"andere"}).toBool());
  EXPECT_EQ(text("NAME"), "Dübel") << "the order stays";
  EXPECT_TRUE(call("OpenIndex", {"namen"}).toBool()) << "the base name in upper case";
  std::vector<std::string> order;
  // Walking in index order gives the three live names sorted; the deleted records stay out.
  for (bool ok = call("MoveFirst").toBool(); ok; ok = call("MoveNext").toBool()) order.push_back(text("NAME"));
  EXPECT_EQ(order, (std::vector<std::string>{"Dübel", "Emil", "Zange"}));

  EXPECT_TRUE(call("Seek", {"Zange"}).toBool());
  EXPECT_EQ(text("NAME"), "Zange");
  EXPECT_FALSE(call("Seek", {"Xaver"}).toBool());
  EXPECT_EQ(text("NAME"), "Zange") << "a failed seek stays";

  // Asking again for namen.ntx with another key opens the existing file a second time, so the
  // count becomes 2. CloseIndex then closes the first entry whatever name it is given.
  EXPECT_TRUE(call("CreateIndex", {folder_.file("namen.ntx"), "MENGE"}).toBool());
  EXPECT_EQ(call("GetIndexCount").toInt(), 2) << "the existing file opens a second time";
  EXPECT_TRUE(call("CloseIndex", {"egal"}).toBool()) << "closes the first entry";
  EXPECT_EQ(call("GetIndexCount").toInt(), 1);
  EXPECT_TRUE(call("Close").toBool());
  EXPECT_EQ(call("GetIndexCount").toInt(), 0) << "closing the file closes its indexes";
}

// A damaged data file does not open: Open answers FALSE without a message,
// as for a missing file; a damaged index is made anew.
TEST_P(XbaseTest, DamagedFilesAreRefusedOrRebuilt) {
  // An index file is made first so it exists for the rebuild at the end. Close releases the data
  // file before its bytes are read.
  ASSERT_TRUE(call("CreateIndex", {folder_.file("namen.ntx"), "NAME"}).toBool());
  ASSERT_TRUE(call("Close").toBool());
  std::string dbf;
  {
    std::ifstream in(path_, std::ios::binary);
    dbf.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string wrongSize = dbf;
  // Header bytes 10 and 11 hold the record size, here 43. Flipping bit 2 of the low byte makes it
  // 47, which no longer agrees with the file's length.
  wrongSize[10] = static_cast<char>(wrongSize[10] ^ 0x04);  // the record size
  std::ofstream(folder_.file("kaputt.dbf"), std::ios::binary) << wrongSize;
  // Each damaged copy gets its own memo file, so only the data file is at fault.
  std::filesystem::copy_file(folder_.file("artikel.dbt"), folder_.file("kaputt.dbt"));
  // Cutting 30 bytes, fewer than one 43-byte record, leaves the last record shorter than the
  // header promises.
  std::ofstream(folder_.file("kurz.dbf"), std::ios::binary) << dbf.substr(0, dbf.size() - 30);
  std::filesystem::copy_file(folder_.file("artikel.dbt"), folder_.file("kurz.dbt"));
  ui::RecordingUi ui;
  ui::ScopedHostUi scope(ui);
  for (const char* name : {"kaputt.dbf", "kurz.dbf"}) {
    SCOPED_TRACE(name);
    // The call itself succeeds and answers FALSE. The handle stays closed, so moves fail and there
    // are no fields.
    automation::CallResult r = openSource(server_, GetParam(), h_, "", folder_.file(name), "CBASE");
    EXPECT_TRUE(r.ok()) << r.description;
    EXPECT_FALSE(r.value.toBool());
    EXPECT_FALSE(call("MoveFirst").toBool()) << "the handle is closed";
    EXPECT_EQ(call("GetTupelCount").toInt(), 0);
  }
  EXPECT_TRUE(ui.messageTexts().empty());

  // An index that no longer matches its records (one appended without it).
  ASSERT_TRUE(openSource(server_, GetParam(), h_, "", path_, "CBASE").value.toBool());
  // The handle was opened afresh with no index, so Anton is appended without namen.ntx.
  // CreateIndex on that existing but stale file builds it again, and the walk shows Anton first.
  ASSERT_TRUE(call("AddNew").toBool());
  ASSERT_TRUE(call("SetFieldChar", {"NAME", "Anton"}).toBool());
  ASSERT_TRUE(call("Update").toBool());
  ASSERT_TRUE(call("CreateIndex", {folder_.file("namen.ntx"), "NAME"}).toBool());
  ASSERT_TRUE(call("OpenIndex", {"namen"}).toBool());
  std::vector<std::string> order;
  for (bool ok = call("MoveFirst").toBool(); ok; ok = call("MoveNext").toBool()) order.push_back(text("NAME"));
  EXPECT_EQ(order, (std::vector<std::string>{"Anton", "Dübel", "Emil", "Zange"}));
}

TEST_P(XbaseTest, IndexMembersNeedAnXbaseSource) {
  ASSERT_TRUE(call("Close").toBool());
  // With the handle closed, every index member answers FALSE. GetFieldInfo answers -1 here, where
  // an open file answers -2 for an unknown field.
  EXPECT_FALSE(call("CreateIndex", {folder_.file("x.ntx"), "NAME"}).toBool());
  EXPECT_FALSE(call("Seek", {"Emil"}).toBool());
  EXPECT_FALSE(call("OpenIndex", {"x"}).toBool());
  EXPECT_FALSE(call("CloseIndex", {"x"}).toBool());
  EXPECT_EQ(call("GetFieldInfo", {"NAME"}).toInt(), -1);
  automation::CallResult missing = openSource(server_, GetParam(), h_, "", folder_.file("fehlt.dbf"), "CBASE");
  EXPECT_TRUE(missing.ok()) << missing.description;
  EXPECT_FALSE(missing.value.toBool()) << "a missing file gives FALSE";
  // A path with backslashes and an upper-case name still opens artikel.dbf, even with a non-empty
  // second argument.
  automation::CallResult backslashes =
      openSource(server_, GetParam(), h_, "ignored", folder_.path() + "\\ARTIKEL.DBF", "CBASE");
  EXPECT_TRUE(backslashes.value.toBool()) << "Windows separators and letter case";
}

// Runs every XbaseTest for both builds, kReduced and kFull; buildName gives each run its name.
INSTANTIATE_TEST_SUITE_P(Builds, XbaseTest, ::testing::Values(kReduced, kFull), buildName);

}  // namespace
}  // namespace kav::tableserver::testing
