// Recordsets: moves, field information, values, writing by rowid.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/dao/column_type.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "tests/full_disk.h"

namespace kav::dao {
namespace {

// Each test gets its own file, named after the process and the test, with two tables. Alles has
// one column per declared type and an AUTOINCREMENT key, and its three rows hold a full first row
// and two sparse ones. Framework has no key and a UNIQUE Zaehler, which the conflict tests rely
// on.
class RecordsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (std::filesystem::temp_directory_path() /
             ("kav_rs_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mdb"))
                .string();
    std::filesystem::remove(path_);
    // The temporary stream creates an empty file and closes it at once. Database::open refuses a
    // file that does not exist, so the file must be there first.
    std::ofstream{path_};
    ASSERT_TRUE(db_.open(path_));
    // In the first row, Ja is -1, Jet's true. Klein is 200, above the signed byte range. Datum is
    // stored as text, and Notiz holds the digit-only text '007'. NOCASE on Name and Notiz makes
    // sorting and comparison ignore letter case.
    ASSERT_TRUE(db_.execute(R"(
      CREATE TABLE Alles (
        ID INTEGER PRIMARY KEY AUTOINCREMENT, Ja BIT, Klein TINYINT, Kurz SMALLINT, Lang INTEGER,
        Preis CURRENCY, Einfach FLOAT, Doppelt DOUBLE, Datum DATETIME,
        Name VARCHAR(10) COLLATE NOCASE, Notiz LONGTEXT COLLATE NOCASE, Bild BLOB);
      INSERT INTO Alles (Ja, Klein, Kurz, Lang, Preis, Einfach, Doppelt, Datum, Name, Notiz, Bild)
        VALUES (-1, 200, -300, 70000, 12.5, 1.5, 1234.5, '2026-12-31 14:30:00', 'Button', '007', x'0102');
      INSERT INTO Alles (Name) VALUES ('aFrame');
      INSERT INTO Alles (Name, Doppelt) VALUES ('Cell', -2.7);
      CREATE TABLE Framework (ID INTEGER, SachbearbeiterDaten VARCHAR(50) COLLATE NOCASE,
                              Zaehler INTEGER UNIQUE);
      INSERT INTO Framework VALUES (1, 'alt', 5);
      INSERT INTO Framework VALUES (2, 'zwei', 6);
    )"));
  }
  void TearDown() override {
    db_.close();
    std::filesystem::remove(path_);
  }

  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
  // void. It returns null on failure, so callers check the pointer.
  std::unique_ptr<Recordset> open(const std::string& source, bool isSql = true) {
    std::unique_ptr<Recordset> rs;
    Status s = Recordset::open(db_, source, isSql, &rs);
    EXPECT_TRUE(s) << s.message();
    return rs;
  }
  // An unknown name gives index -1, and the failure message names the field asked for.
  Value value(Recordset& rs, const char* name) {
    Value v;
    EXPECT_TRUE(rs.value(rs.fieldIndex(name), &v)) << name;
    return v;
  }

  std::string path_;
  Database db_;
  // setField reads texts with these settings: a decimal comma, and day.month.year dates.
  RegionalSettings german_ = RegionalSettings::germany();
};

// Only ID carries the auto-increment attribute; every other column is updatable. The expected
// sizes follow columnTypeOf, with Name sized 10 by its VARCHAR(10).
TEST_F(RecordsetTest, FieldInfoFollowsTheDeclaredTypes) {
  auto rs = open("Alles", false);
  ASSERT_TRUE(rs);
  struct Case {
    const char* name;
    int type, size, attributes;
  } cases[] = {
      {"ID", kLong, 4, kAutoIncrField},          {"Ja", kBoolean, 1, kUpdatableField},
      {"Klein", kByte, 1, kUpdatableField},      {"Kurz", kInteger, 2, kUpdatableField},
      {"Lang", kLong, 4, kUpdatableField},       {"Preis", kCurrency, 8, kUpdatableField},
      {"Einfach", kSingle, 4, kUpdatableField},  {"Doppelt", kDouble, 8, kUpdatableField},
      {"Datum", kDate, 8, kUpdatableField},      {"Name", kText, 10, kUpdatableField},
      {"Notiz", kMemo, 0, kUpdatableField},      {"Bild", kLongBinary, 0, kUpdatableField},
  };
  // Fields come in the table's column order, so position i must match case i.
  ASSERT_EQ(rs->fields().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const FieldInfo& f = rs->fields()[i];
    EXPECT_EQ(f.name, cases[i].name);
    EXPECT_EQ(f.type, cases[i].type) << f.name;
    EXPECT_EQ(f.size, cases[i].size) << f.name;
    EXPECT_EQ(f.attributes, cases[i].attributes) << f.name;
  }
  // fieldIndex ignores letter case and returns the zero-based position: Doppelt is the eighth
  // column.
  EXPECT_EQ(rs->fieldIndex("doppelt"), 7);
  EXPECT_EQ(rs->fieldIndex("Nichts"), -1);
}

TEST_F(RecordsetTest, FieldsAreFoundByNameInAnyOrderFromAnyPlaceAndFromSeveralThreads) {
  // Two fields share the name "ID": the name always means the first.
  auto rs = open("SELECT Alles.ID, Framework.ID, Name, Framework.ID AS Zahl FROM Alles, Framework");
  ASSERT_TRUE(rs);
  struct Case {
    const char* name;
    int index;
  } cases[] = {{"ID", 0},   {"ID", 0},   {"Name", 2}, {"Zahl", 3}, {"ID", 0},    {"id", 0},  {"NAME", 2},
               {"Zahl", 3}, {"zahl", 3}, {"Name", 2}, {"Nichts", -1}, {"Name", 2}, {"Zahl", 3}, {"ID", 0}};
  // The names recur in shifting order and letter case, so a result must never depend on which
  // names were looked up before.
  for (const Case& c : cases) EXPECT_EQ(rs->fieldIndex(c.name), c.index) << c.name;
  // A caller may write one name after the other in the same place (a
  // buffer it keeps), or a name in many places: each is found as it is now.
  std::string place;
  // reserve(16) exceeds every name's length, so each assign rewrites the same storage. The address
  // stays equal while the text differs.
  place.reserve(16);
  for (const Case& c : cases) {
    place.assign(c.name);
    EXPECT_EQ(rs->fieldIndex(place), c.index) << c.name;
  }
  // In each of three rounds, every element is overwritten with the other name in turn. Odd
  // positions hold Name at index 2 and even positions Zahl at index 3.
  std::vector<std::string> names(64);
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < names.size(); ++i) {
      names[i] = i % 2 ? "Name" : "Zahl";
      EXPECT_EQ(rs->fieldIndex(names[i]), i % 2 ? 2 : 3);
    }

  // Four threads each do 4000 lookups, each starting at a different offset, so different names are
  // looked up at the same moment. Mismatches are counted in an atomic and checked after all
  // threads join.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 4000; ++i) {
        const Case& c = cases[(i + t) % std::size(cases)];
        if (rs->fieldIndex(c.name) != c.index) ++wrong;
      }
    });
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}

// The first row shows each column's value kind. Ja is Boolean with the integer -1. Datum's stored
// text '2026-12-31 14:30:00' comes back as a Date holding an OLE real. Notiz's '007' stays text
// rather than becoming the number 7.
TEST_F(RecordsetTest, ValuesHaveTheKindOfTheirColumn) {
  auto rs = open("SELECT * FROM Alles ORDER BY ID");
  Value v = value(*rs, "Ja");
  EXPECT_EQ(v.kind, Value::Kind::Boolean);
  EXPECT_EQ(v.integer, -1);
  EXPECT_EQ(value(*rs, "Klein").kind, Value::Kind::Byte);
  EXPECT_EQ(value(*rs, "Kurz").integer, -300);
  EXPECT_EQ(value(*rs, "Lang").kind, Value::Kind::Int32);
  EXPECT_EQ(value(*rs, "Preis").kind, Value::Kind::Currency);
  EXPECT_EQ(value(*rs, "Einfach").kind, Value::Kind::Single);
  EXPECT_DOUBLE_EQ(value(*rs, "DOPPELT").real, 1234.5);
  v = value(*rs, "Datum");
  EXPECT_EQ(v.kind, Value::Kind::Date);
  EXPECT_EQ(fromOleDate(v.real), (CivilDate{2026, 12, 31, 14, 30, 0}));
  EXPECT_EQ(value(*rs, "Notiz").text, "007") << "a memo keeps its text";
  EXPECT_EQ(value(*rs, "Bild").kind, Value::Kind::Binary);
  // The second row, ID 2, set only Name, so Ja there is null.
  ASSERT_TRUE(rs->moveNext());
  EXPECT_TRUE(value(*rs, "Ja").isNull());
}

TEST_F(RecordsetTest, MovesPositionsAndCounts) {
  // NOCASE sorting puts aFrame before Button and Cell. A case-sensitive order would put it last.
  auto rs = open("SELECT Name FROM Alles ORDER BY Name");
  EXPECT_EQ(rs->recordCount(), 3);
  EXPECT_EQ(value(*rs, "Name").text, "aFrame") << "text sorts without regard to case";
  // Moving back from the first record either fails or leaves no current record, and afterwards bof
  // must hold.
  EXPECT_FALSE(rs->movePrevious() && rs->hasCurrent());
  EXPECT_TRUE(rs->bof());
  ASSERT_TRUE(rs->moveLast());
  EXPECT_EQ(value(*rs, "Name").text, "Cell");
  // Moving past the last record succeeds into eof; one more move fails.
  EXPECT_TRUE(rs->moveNext());
  EXPECT_TRUE(rs->eof());
  EXPECT_FALSE(rs->moveNext());
  // Absolute positions start at 0, so 1 is Button, and 3 lies beyond the three records.
  ASSERT_TRUE(rs->setAbsolutePosition(1));
  EXPECT_EQ(value(*rs, "Name").text, "Button");
  EXPECT_FALSE(rs->setAbsolutePosition(3));

  // With no rows, bof and eof hold together and moveFirst fails. The twelve columns are still
  // described.
  auto empty = open("SELECT * FROM Alles WHERE ID < 0");
  EXPECT_TRUE(empty->bof() && empty->eof());
  EXPECT_FALSE(empty->moveFirst());
  EXPECT_EQ(empty->fields().size(), 12u);
}

// A table name with trailing SQL is not an existing table and is refused. So are a query naming a
// missing table and a statement that returns no records. The count of three afterwards shows the
// appended DROP never ran.
TEST_F(RecordsetTest, RefusesUnknownTablesAndStatementsWithoutRecords) {
  std::unique_ptr<Recordset> rs;
  EXPECT_FALSE(Recordset::open(db_, "Alles; DROP TABLE Alles", false, &rs));
  EXPECT_FALSE(Recordset::open(db_, "SELECT * FROM Nichts", true, &rs));
  EXPECT_FALSE(Recordset::open(db_, "DELETE FROM Alles", true, &rs));
  // An aggregate column with no table behind it is typed kLong.
  EXPECT_EQ(open("SELECT COUNT(*) AS n FROM Alles")->fields()[0].type, kLong);
  EXPECT_EQ(open("Alles", false)->recordCount(), 3);
}

// A text run again takes the statement prepared for it before; what the
// database holds now decides the fields and records all the same, whoever
// changed it in between.
TEST_F(RecordsetTest, ATextRunAgainReadsTheDatabaseAsItIsNow) {
  const std::string sql = "SELECT * FROM Framework WHERE ID = 1";
  struct Case {
    const char* change;
    const char* statements;     // run by this connection or another one
    bool other;
    std::vector<std::string> fields;
    std::string value;          // of the last field
  } cases[] = {
      {"a value written by another connection", "UPDATE Framework SET Zaehler = 7 WHERE ID = 1", true,
       {"ID", "SachbearbeiterDaten", "Zaehler"}, "7"},
      {"a column added", "ALTER TABLE Framework ADD COLUMN Neu VARCHAR(5); UPDATE Framework SET Neu = 'n'", false,
       {"ID", "SachbearbeiterDaten", "Zaehler", "Neu"}, "n"},
      {"the table made anew by another connection",
       "DROP TABLE Framework; CREATE TABLE Framework (ID INTEGER, Wert DOUBLE); INSERT INTO Framework VALUES (1, 2.5)",
       true, {"ID", "Wert"}, "2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    SetUp();  // each case on a database of its own
    for (int run = 0; run < 2; ++run) ASSERT_TRUE(open(sql));  // the statement is kept now
    // The change runs through a separate connection or through db_ itself, as the case says.
    if (c.other) {
      Database other;
      ASSERT_TRUE(other.open(path_));
      ASSERT_TRUE(other.execute(c.statements));
    } else {
      ASSERT_TRUE(db_.execute(c.statements));
    }
    auto rs = open(sql);
    ASSERT_TRUE(rs);
    std::vector<std::string> names;
    for (const FieldInfo& f : rs->fields()) names.push_back(f.name);
    EXPECT_EQ(names, c.fields);
    Value v;
    ASSERT_TRUE(rs->value(static_cast<int>(c.fields.size()) - 1, &v));
    // The last field is shown by kind. Text is shown as it is, a double through numberText with 6
    // digits (2.5 stays "2.5"), and an integer through to_string.
    const std::string shown = v.kind == ValueKind::Text     ? v.text
                              : v.kind == ValueKind::Double ? numberText(v.real, 6)
                                                            : std::to_string(v.integer);
    EXPECT_EQ(shown, c.value);
    TearDown();
  }
}

// What a recordset knows of its fields is worked out once for a statement
// run again and again; a table made anew with the same column names but
// other types and keys (by this connection or another) is described anew.
TEST_F(RecordsetTest, FieldInformationFollowsAChangedSchema) {
  // The whole check runs once with the schema changed by db_ and once by a second connection.
  // SetUp rebuilds the file before each run and TearDown removes it after.
  for (bool other : {false, true}) {
    SCOPED_TRACE(other ? "another connection" : "this connection");
    SetUp();
    for (bool isSql : {false, true}) {
      const std::string source = isSql ? "SELECT * FROM Framework" : "Framework";
      // Each source is opened twice so that the second open reuses what was worked out for the
      // first.
      for (int run = 0; run < 2; ++run) {
        auto rs = open(source, isSql);
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->fields()[0].attributes, kUpdatableField);
        EXPECT_EQ(rs->fields()[1].type, kText);
      }
    }
    // The table is rebuilt with the same three column names, but ID becomes an AUTOINCREMENT rowid
    // key and SachbearbeiterDaten a DOUBLE. Stale field information would still say updatable and
    // text.
    const char* remade =
        "DROP TABLE Framework; CREATE TABLE Framework (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " SachbearbeiterDaten DOUBLE, Zaehler INTEGER); INSERT INTO Framework VALUES (1, 2.5, 3)";
    if (other) {
      Database second;
      ASSERT_TRUE(second.open(path_));
      ASSERT_TRUE(second.execute(remade));
    } else {
      ASSERT_TRUE(db_.execute(remade));
    }
    for (bool isSql : {false, true}) {
      auto rs = open(isSql ? "SELECT * FROM Framework" : "Framework", isSql);
      ASSERT_TRUE(rs);
      ASSERT_EQ(rs->fields().size(), 3u);
      EXPECT_EQ(rs->fields()[0].attributes, kAutoIncrField) << isSql;
      EXPECT_TRUE(rs->fields()[0].rowidKey) << isSql;
      EXPECT_EQ(rs->fields()[1].type, kDouble) << isSql;
      EXPECT_EQ(value(*rs, "SachbearbeiterDaten").real, 2.5);
    }
    TearDown();
  }
}

// What the schema says of a table's columns (which ones the table computes,
// whether its key is one column) is asked once per table, whatever
// statements and columns are read from it: its CREATE statement is read,
// and only where that declares a column with AS are its columns asked. Both
// are asked again once the schema changed, by this connection or another:
// a column added that the table computes is read, never written.
TEST_F(RecordsetTest, TheSchemaOfATableIsAskedOnceUntilItChanges) {
  struct Asked {
    int statements = 0;  // CREATE statements read
    int columns = 0;     // column lists asked
  } asked;
  sqlite3_trace_v2(
      db_.handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* count, void*, void* sql) {
        const std::string text = static_cast<const char*>(sql);
        Asked& a = *static_cast<Asked*>(count);
        if (text.find("sqlite_schema") != std::string::npos) ++a.statements;
        if (text.find("pragma_table_xinfo") != std::string::npos) ++a.columns;
        return 0;
      },
      &asked);
  // Returns a copy of the named field, or an empty FieldInfo after recording a failure, so the
  // test continues.
  auto fieldNamed = [](const Recordset& rs, const std::string& name) {
    for (const FieldInfo& f : rs.fields())
      if (f.name == name) return f;
    ADD_FAILURE() << "no field " << name;
    return FieldInfo();
  };
  // b is a generated column (AS a * 2), so G is the only table whose CREATE statement declares a
  // computed column.
  ASSERT_TRUE(db_.execute("CREATE TABLE G (a INTEGER, b INTEGER as(a * 2)); INSERT INTO G (a) VALUES (4);"));
  // Three ids times two statement texts make six different queries on Alles, plus three on G. Yet
  // the counts below expect one CREATE read per table and one column list, for G only.
  for (int id = 1; id <= 3; ++id) {
    for (const std::string& source : {"SELECT * FROM Alles WHERE ID = " + std::to_string(id),
                                      "SELECT Name, Preis FROM Alles WHERE ID >= " + std::to_string(id)}) {
      auto rs = open(source);
      ASSERT_TRUE(rs);
      EXPECT_EQ(fieldNamed(*rs, "Preis").attributes, kUpdatableField);
    }
    auto computing = open("SELECT * FROM G WHERE a > " + std::to_string(id));
    ASSERT_TRUE(computing);
    EXPECT_EQ(fieldNamed(*computing, "a").attributes, kUpdatableField);
    EXPECT_EQ(fieldNamed(*computing, "b").attributes, 0) << "computed by the table";
  }
  // Opening by table name reuses the same per-table answers and adds no ask.
  ASSERT_TRUE(open("Alles", false));
  EXPECT_EQ(asked.statements, 2) << "each table's statement read once";
  EXPECT_EQ(asked.columns, 1) << "the columns of the table that computes some asked once";

  for (bool other : {false, true}) {
    SCOPED_TRACE(other ? "another connection" : "this connection");
    const std::string column = other ? "Dreifach" : "Doppelt2";
    // ALTER TABLE can only add a generated column as VIRTUAL. With Preis at 12.5, the values are
    // 25 for times 2 and 37.5 for times 3.
    const std::string added =
        "ALTER TABLE Alles ADD COLUMN " + column + " CURRENCY AS (Preis * " + (other ? "3" : "2") + ")";
    if (other) {
      Database second;
      ASSERT_TRUE(second.open(path_));
      ASSERT_TRUE(second.execute(added));
    } else {
      ASSERT_TRUE(db_.execute(added));
    }
    // The counts are snapshotted, so each change must raise them by exactly one despite the two
    // opens that follow.
    const Asked before = asked;
    for (int run = 0; run < 2; ++run) {
      auto rs = open("SELECT * FROM Alles WHERE ID = 1");
      ASSERT_TRUE(rs);
      EXPECT_EQ(fieldNamed(*rs, column).attributes, 0) << "computed by the table";
      EXPECT_EQ(fieldNamed(*rs, "Preis").attributes, kUpdatableField);
      EXPECT_EQ(value(*rs, column.c_str()).real, other ? 37.5 : 25);
    }
    EXPECT_EQ(asked.statements, before.statements + 1) << "read again once";
    EXPECT_EQ(asked.columns, before.columns + 1) << "asked again once";
  }
  // The trace is removed before asked goes out of scope, since the callback holds a pointer to it.
  sqlite3_trace_v2(db_.handle(), 0, nullptr, nullptr);
}

// Only a table's sole INTEGER PRIMARY KEY is its rowid: the database
// numbers a new record there itself.
TEST_F(RecordsetTest, TheRowidKeyIsTheSoleIntegerPrimaryKey) {
  // Only Allein declares its key as exactly INTEGER PRIMARY KEY, which in SQLite makes the key an
  // alias of the rowid. A composite key, a VARCHAR key, a LONG key and no key all leave the rowid
  // separate.
  ASSERT_TRUE(db_.execute(
      "CREATE TABLE Allein (Nr INTEGER PRIMARY KEY, Name VARCHAR(20));"
      "CREATE TABLE Paar (A INTEGER, B INTEGER, Name VARCHAR(20), PRIMARY KEY (A, B));"
      "CREATE TABLE Text (Nr VARCHAR(10) PRIMARY KEY, Name VARCHAR(20));"
      "CREATE TABLE Lang (Nr LONG PRIMARY KEY, Name VARCHAR(20));"
      "CREATE TABLE Ohne (Nr INTEGER, Name VARCHAR(20));"
      "INSERT INTO Allein VALUES (1, 'a'); INSERT INTO Paar VALUES (1, 2, 'b'); INSERT INTO Text VALUES ('x', 'c');"
      "INSERT INTO Lang VALUES (7, 'd'); INSERT INTO Ohne VALUES (3, 'e');"));
  struct Case {
    const char* source;
    bool isSql;
    std::vector<bool> rowidKeys;  // field by field
  };
  const Case cases[] = {
      {"Allein", false, {true, false}},
      {"SELECT Name, Nr FROM Allein WHERE Nr > 0", true, {false, true}},
      {"SELECT DISTINCT Nr, Name FROM Allein", true, {true, false}},  // read without the rowid
      {"Paar", false, {false, false, false}},
      {"Text", false, {false, false}},
      {"Lang", false, {false, false}},
      {"Ohne", false, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto rs = open(c.source, c.isSql);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->fields().size(), c.rowidKeys.size());
    for (size_t i = 0; i < c.rowidKeys.size(); ++i) EXPECT_EQ(rs->fields()[i].rowidKey, c.rowidKeys[i]) << i;
  }
}

// Recordsets of one statement share what is known of its fields, but each
// keeps its own: a computed column is typed by the recordset's own first
// value, and a recordset opened before the schema changed still describes
// what it read, with names and types intact.
TEST_F(RecordsetTest, EachRecordsetKeepsItsOwnFieldInformation) {
  // coalesce gives Lang where it is set, otherwise Name. So the first record's value is 70000
  // before the update and 'Button' after it.
  const std::string computed = "SELECT coalesce(Lang, Name) AS Wert, Name FROM Alles ORDER BY ID";
  auto number = open(computed);
  ASSERT_TRUE(number);
  ASSERT_TRUE(db_.execute("UPDATE Alles SET Lang = NULL WHERE ID = 1"));
  auto text = open(computed);
  ASSERT_TRUE(text);
  // Each recordset was typed by the first value it read, so the one opened before the update still
  // says kLong.
  EXPECT_EQ(number->fields()[0].type, kLong);
  EXPECT_EQ(text->fields()[0].type, kText);
  // The recordset opened first still holds the value it read, although the row now has a null
  // Lang.
  EXPECT_EQ(value(*number, "Wert").integer, 70000);
  EXPECT_EQ(value(*text, "Wert").text, "Button");

  auto before = open("SELECT * FROM Framework");
  ASSERT_TRUE(before);
  // The table is dropped and made anew with a single DOUBLE column, after before was opened.
  ASSERT_TRUE(db_.execute("DROP TABLE Framework; CREATE TABLE Framework (Anders DOUBLE);"
                          " INSERT INTO Framework VALUES (1.5)"));
  auto after = open("SELECT * FROM Framework");
  ASSERT_TRUE(after);
  // before keeps its three names, their types, name lookup and the value it read, all taken before
  // the drop.
  ASSERT_EQ(before->fields().size(), 3u);
  EXPECT_EQ(before->fields()[1].name, "SachbearbeiterDaten");
  EXPECT_EQ(before->fields()[1].type, kText);
  EXPECT_EQ(before->fieldIndex("zaehler"), 2);
  EXPECT_EQ(value(*before, "SachbearbeiterDaten").text, "alt");
  ASSERT_EQ(after->fields().size(), 1u);
  EXPECT_EQ(after->fields()[0].type, kDouble);
}

// Texts are read with German settings. "12,500000" gives 12.5, and "7,9" rounds to 8 in the
// INTEGER column. Refusals cover a name in other case, a non-number, and 40000 above SMALLINT's
// 32767. They also cover 10^15 beyond the currency range of about 922337203685477.58, eleven
// characters in a VARCHAR(10), and the auto-increment ID.
TEST_F(RecordsetTest, EditWritesTextsIntoTheColumnTypes) {
  auto rs = open("SELECT * FROM Alles ORDER BY ID");
  ASSERT_TRUE(rs->edit());
  EXPECT_TRUE(rs->setField("Doppelt", "12,500000", german_));
  EXPECT_TRUE(rs->setField("Lang", "7,9", german_));
  EXPECT_TRUE(rs->setField("Datum", "01.02.2027 08:15", german_));
  EXPECT_TRUE(rs->setField("Ja", "0", german_));
  EXPECT_FALSE(rs->setField("doppelt", "1", german_)) << "setters match the name exactly";
  EXPECT_FALSE(rs->setField("Lang", "abc", german_));
  EXPECT_FALSE(rs->setField("Kurz", "40000", german_));
  EXPECT_FALSE(rs->setField("Preis", "1000000000000000", german_)) << "beyond a currency's range";
  EXPECT_TRUE(rs->setField("Preis", "-922337203685477", german_));
  EXPECT_FALSE(rs->setField("Name", "elf Zeichen", german_)) << "longer than the field size";
  EXPECT_FALSE(rs->setField("ID", "99", german_)) << "auto-increment";
  // The refused setFields do not spoil the edit: the accepted ones are written and Kurz stays as
  // it was.
  ASSERT_TRUE(rs->update());
  EXPECT_DOUBLE_EQ(value(*rs, "Doppelt").real, 12.5);
  EXPECT_EQ(value(*rs, "Lang").integer, 8);
  EXPECT_EQ(value(*rs, "Kurz").integer, -300) << "untouched";
  EXPECT_EQ(value(*rs, "Preis").real, -922337203685477.0);

  auto again = open("SELECT Doppelt, Datum, Ja, typeof(Doppelt) AS t FROM Alles WHERE ID = 1");
  EXPECT_DOUBLE_EQ(value(*again, "Doppelt").real, 12.5);
  // typeof reports real, so the text was converted before storing rather than stored as text.
  EXPECT_EQ(value(*again, "t").text, "real");
  EXPECT_EQ(fromOleDate(value(*again, "Datum").real), (CivilDate{2027, 2, 1, 8, 15, 0}));
  EXPECT_EQ(value(*again, "Ja").integer, 0);
}

TEST_F(RecordsetTest, SingleTableQueriesAreUpdatableByRowid) {
  // The query names a single table, so the change can be written back by rowid to record ID 2
  // alone, as the two reads below confirm.
  auto rs = open("SELECT SachbearbeiterDaten FROM Framework WHERE ID = 2");
  ASSERT_TRUE(rs->updatable());
  ASSERT_TRUE(rs->edit());
  ASSERT_TRUE(rs->setField("SachbearbeiterDaten", "neu", german_));
  ASSERT_TRUE(rs->update());
  auto all = open("SELECT * FROM Framework ORDER BY ID");
  EXPECT_EQ(value(*all, "SachbearbeiterDaten").text, "alt");
  all->moveNext();
  EXPECT_EQ(value(*all, "SachbearbeiterDaten").text, "neu");

  // DISTINCT, a join of two tables and an aggregate each make a query not updatable. A keyword
  // inside a string literal does not count.
  EXPECT_FALSE(open("SELECT DISTINCT ID FROM Framework")->updatable());
  EXPECT_TRUE(open("SELECT * FROM Framework WHERE SachbearbeiterDaten <> 'Group by'")->updatable());
  EXPECT_FALSE(open("SELECT a.ID FROM Framework a, Alles b")->updatable());
  EXPECT_FALSE(open("SELECT COUNT(*) AS n FROM Framework")->updatable());
  EXPECT_FALSE(open("SELECT DISTINCT ID FROM Framework")->edit());
  // The words count in any letter case, whole and outside quotes only.
  EXPECT_TRUE(open("  select ID, Zaehler AS Joined FROM Framework")->updatable());
  EXPECT_FALSE(open("select ID FROM Framework union SELECT ID FROM Alles")->updatable());
  EXPECT_TRUE(open("SELECT ID AS \"Distinct\" FROM Framework")->updatable());
}

TEST_F(RecordsetTest, AddNewAppendsAndKeepsThePosition) {
  auto rs = open("Framework", false);
  // addNew starts a blank record; only the fields set here are written, so Zaehler stays null.
  ASSERT_TRUE(rs->addNew());
  ASSERT_TRUE(rs->setField("ID", "3", german_));
  ASSERT_TRUE(rs->setField("SachbearbeiterDaten", "drei", german_));
  ASSERT_TRUE(rs->update());
  // After the insert, the count includes the new record and the current record is still the first
  // one, ID 1.
  EXPECT_EQ(rs->recordCount(), 3);
  EXPECT_EQ(value(*rs, "ID").integer, 1);
  ASSERT_TRUE(rs->moveLast());
  EXPECT_EQ(value(*rs, "SachbearbeiterDaten").text, "drei");
  EXPECT_TRUE(value(*rs, "Zaehler").isNull());
}

TEST_F(RecordsetTest, FailedWriteLeavesTheRecordUnchanged) {
  auto rs = open("SELECT * FROM Framework ORDER BY ID");
  ASSERT_TRUE(rs->edit());
  ASSERT_TRUE(rs->setField("SachbearbeiterDaten", "verloren", german_));
  // 6 already belongs to record 2, so the UNIQUE constraint makes the update fail. SQLite's
  // message names the constraint, which is what the check below looks for.
  ASSERT_TRUE(rs->setField("Zaehler", "6", german_));  // the second record has it
  Status s = rs->update();
  EXPECT_FALSE(s);
  EXPECT_NE(s.message().find("UNIQUE"), std::string::npos) << s.message();
  // cancelUpdate drops the pending values, so the recordset shows the stored 'alt' again. The
  // check that follows shows neither field reached the file.
  rs->cancelUpdate();
  EXPECT_EQ(value(*rs, "SachbearbeiterDaten").text, "alt");
  auto again = open("SELECT * FROM Framework ORDER BY ID");
  EXPECT_EQ(value(*again, "SachbearbeiterDaten").text, "alt");
  EXPECT_EQ(value(*again, "Zaehler").integer, 5);
}

// A whole number reaches its column as it is written, in all its 64 bits,
// never through a real; one beyond its column's range is refused.
TEST_F(RecordsetTest, AWholeNumberIsWrittenAsItIsWritten) {
  // Each case opens a fresh recordset on the single row ID 1, so a refused setField leaves no
  // pending edit for the next case.
  ASSERT_TRUE(db_.execute("CREATE TABLE Zahlen (ID INTEGER PRIMARY KEY, Gross BIGINT, Lang INTEGER, Kurz SMALLINT,"
                          " Klein TINYINT); INSERT INTO Zahlen (ID) VALUES (1);"));
  struct Case {
    const char* field;
    const char* text;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"Gross", "9007199254740993", "9007199254740993"},
      {"Gross", "-9223372036854775808", "-9223372036854775808"},
      {"Gross", " 9223372036854775807 ", "9223372036854775807"},
      {"Gross", "9223372036854775808", nullptr},
      {"Lang", "2147483647", "2147483647"},
      {"Lang", "2147483648", nullptr},
      {"Kurz", "-32768", "-32768"},
      {"Kurz", "32768", nullptr},
      {"Klein", "255", "255"},
      {"Klein", "-1", nullptr},
      {"Lang", "7,9", "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    auto rs = open("Zahlen", false);
    ASSERT_TRUE(rs->edit());
    EXPECT_EQ(static_cast<bool>(rs->setField(c.field, c.text, german_)), c.stored != nullptr);
    if (!c.stored) continue;
    ASSERT_TRUE(rs->update());
    // Concatenating '' makes SQLite return the stored integer as text, so the digits are compared
    // exactly and not through a double.
    EXPECT_EQ(value(*open(std::string("SELECT ") + c.field + " || '' AS v FROM Zahlen"), "v").text, c.stored);
  }
}

// An edit whose commit the disk refuses (the change fits the journal, not
// the file) is refused with that cause: nothing is written, and the edit
// stays, to be written once there is room.
TEST(RecordsetOnAFullDisk, ACommitTheDiskRefusesRefusesTheEdit) {
  // onFullDisk runs the body with a FullDisk whose file helper gives a path on that disk. fill
  // takes up space after the database is written and free gives it back.
  testfiles::onFullDisk([](testfiles::FullDisk& disk) {
    const std::string path = disk.file("voll.mdb");
    { std::ofstream create(path); }
    Database db;
    ASSERT_TRUE(db.open(path));
    ASSERT_TRUE(db.execute("CREATE TABLE T (ID INTEGER PRIMARY KEY, Notiz LONGTEXT); INSERT INTO T VALUES (1, 'alt');"));
    std::unique_ptr<Recordset> rs;
    ASSERT_TRUE(Recordset::open(db, "T", false, &rs));
    const RegionalSettings regional = RegionalSettings::germany();
    // 60001 characters make the update span many pages, so the commit needs room on disk.
    const std::string text(60001, 'n');
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(rs->setField("Notiz", text, regional));
    disk.fill(static_cast<off_t>(std::filesystem::file_size(path)), 32768);
    const Status refused = rs->update();
    EXPECT_FALSE(refused);
    // The exact SQLite message is checked only when disk.mounted() holds; otherwise only the
    // refusal is checked.
    if (disk.mounted()) {
      EXPECT_EQ(refused.message(), "database or disk is full");
    }
    Value stored;
    std::unique_ptr<Recordset> again;
    // A second recordset reads what is stored, which is still the old text.
    ASSERT_TRUE(Recordset::open(db, "SELECT Notiz FROM T", true, &again));
    ASSERT_TRUE(again->value(0, &stored));
    EXPECT_EQ(stored.text, "alt");
    EXPECT_EQ(rs->editMode(), EditMode::Edit) << "the edit stays";

    disk.free();
    // The same recordset's pending edit is written once room is back, with no new setField.
    ASSERT_TRUE(rs->update());
    ASSERT_TRUE(Recordset::open(db, "SELECT Notiz FROM T", true, &again));
    ASSERT_TRUE(again->value(0, &stored));
    EXPECT_EQ(stored.text, text);
  });
}

// A write that changes no record, though no statement failed (a conflict
// the table ignores, a trigger's RAISE(IGNORE)), is refused: the records
// stay as they are, and so does what the recordset holds.
TEST_F(RecordsetTest, AWriteTheTablePassesOverIsRefused) {
  // Ignoriert's UNIQUE ON CONFLICT IGNORE silently skips a duplicate 'x' insert. Fest's triggers
  // skip an insert of 'x', every update and every delete through RAISE(IGNORE). In each case the
  // statement succeeds but changes no row.
  ASSERT_TRUE(db_.execute(
      "CREATE TABLE Ignoriert (Nr INTEGER PRIMARY KEY, Code VARCHAR(10) UNIQUE ON CONFLICT IGNORE);"
      "INSERT INTO Ignoriert VALUES (1, 'x');"
      "CREATE TABLE Fest (Nr INTEGER PRIMARY KEY, Code VARCHAR(10));"
      "CREATE TRIGGER neu BEFORE INSERT ON Fest WHEN NEW.Code = 'x' BEGIN SELECT RAISE(IGNORE); END;"
      "CREATE TRIGGER bleibt BEFORE UPDATE ON Fest BEGIN SELECT RAISE(IGNORE); END;"
      "CREATE TRIGGER immer BEFORE DELETE ON Fest BEGIN SELECT RAISE(IGNORE); END;"
      "INSERT INTO Fest VALUES (1, 'a');"));
  struct Case {
    const char* table;
    EditMode mode;  // None: Delete
    const char* stored;
  } cases[] = {
      {"Ignoriert", EditMode::AddNew, "1:x"},
      {"Fest", EditMode::AddNew, "1:a"},
      {"Fest", EditMode::Edit, "1:a"},
      {"Fest", EditMode::None, "1:a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(static_cast<int>(c.mode)));
    auto rs = open(c.table, false);
    Status s;
    if (c.mode == EditMode::None) {
      s = rs->deleteCurrent();
    } else {
      ASSERT_TRUE(c.mode == EditMode::AddNew ? rs->addNew() : rs->edit());
      ASSERT_TRUE(rs->setField("Code", "x", german_));
      s = rs->update();
    }
    // Each write is refused with kPassedOver. The recordset keeps its one record and its current
    // position, and the stored row reads as before.
    EXPECT_FALSE(s);
    EXPECT_EQ(s.message(), kPassedOver);
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_TRUE(rs->hasCurrent());
    auto stored = open(std::string("SELECT Nr || ':' || Code AS Zeile FROM ") + c.table);
    EXPECT_EQ(stored->recordCount(), 1);
    EXPECT_EQ(value(*stored, "Zeile").text, c.stored);
  }
}

// A second connection to the same file, as another program would have.
// Where the table's key shows that the record at the rowid is the one read,
// changed, the edit is refused as such and a second update writes over the
// change; in a table without a key nothing shows that it is not another
// record given the rowid: the record read is gone, and stays unwritten.
TEST_F(RecordsetTest, AnEditWritesOnlyWhileTheRecordHoldsWhatWasRead) {
  // Rahmen's ID is an INTEGER PRIMARY KEY, so the rowid is the key itself. Framework's rowid is
  // hidden, and ID is just a column.
  ASSERT_TRUE(db_.execute("CREATE TABLE Rahmen (ID INTEGER PRIMARY KEY, SachbearbeiterDaten VARCHAR(50),"
                          " Zaehler INTEGER); INSERT INTO Rahmen VALUES (1, 'alt', 5), (2, 'zwei', 6);"));
  for (const char* table : {"Rahmen", "Framework"}) {
    SCOPED_TRACE(table);
    const bool keyed = std::string(table) == "Rahmen";
    auto mine = open(std::string("SELECT * FROM ") + table + " ORDER BY ID");
    Database other;
    ASSERT_TRUE(other.open(path_));
    // The other connection changes Zaehler of record 1 after mine has read it.
    ASSERT_TRUE(other.execute(std::string("UPDATE ") + table + " SET Zaehler = 50 WHERE ID = 1"));

    ASSERT_TRUE(mine->edit());
    ASSERT_TRUE(mine->setField("SachbearbeiterDaten", "meins", german_));
    WriteConflict conflict = WriteConflict::None;
    Status s = mine->update(&conflict);
    EXPECT_FALSE(s);
    // With a key, the change is reported as Changed. Without one, nothing shows that the rowid
    // still names the record read, so it is reported as Deleted.
    EXPECT_EQ(conflict, keyed ? WriteConflict::Changed : WriteConflict::Deleted) << s.message();
    EXPECT_EQ(mine->editMode(), EditMode::Edit) << "the edit stays";
    // In the keyed table the recordset now shows the stored values: Zaehler 50, and
    // SachbearbeiterDaten still 'alt' because the pending value is not yet stored.
    EXPECT_EQ(value(*mine, "Zaehler").integer, keyed ? 50 : 5)
        << "the record shows what is stored now, where it is the record read";
    EXPECT_EQ(value(*mine, "SachbearbeiterDaten").text, "alt");
    const std::string storedOne = std::string("SELECT SachbearbeiterDaten, Zaehler FROM ") + table + " WHERE ID = 1";
    auto stored = open(storedOne);
    EXPECT_EQ(value(*stored, "SachbearbeiterDaten").text, "alt");

    // The caller has seen the other's change: a second update writes.
    EXPECT_EQ(static_cast<bool>(mine->update(&conflict)), keyed);
    // In the keyed table the second update writes only the edited field, so the other's Zaehler 50
    // survives beside "meins".
    EXPECT_EQ(conflict, keyed ? WriteConflict::None : WriteConflict::Deleted);
    stored = open(storedOne);
    EXPECT_EQ(value(*stored, "SachbearbeiterDaten").text, keyed ? "meins" : "alt");
    EXPECT_EQ(value(*stored, "Zaehler").integer, 50);

    // A record the other deleted.
    ASSERT_TRUE(mine->moveNext());
    // Record 2 is deleted by the other connection after mine has moved onto it.
    ASSERT_TRUE(other.execute(std::string("DELETE FROM ") + table + " WHERE ID = 2"));
    ASSERT_TRUE(mine->edit());
    ASSERT_TRUE(mine->setField("SachbearbeiterDaten", "weg", german_));
    EXPECT_FALSE(mine->update(&conflict));
    EXPECT_EQ(conflict, WriteConflict::Deleted);
  }
}

TEST_F(RecordsetTest, ALockHeldTooLongIsNamedAsTheReason) {
  auto mine = open("SELECT * FROM Framework ORDER BY ID");
  Database other;
  ASSERT_TRUE(other.open(path_));
  // BEGIN IMMEDIATE makes the other connection hold the write lock until its COMMIT.
  ASSERT_TRUE(other.execute("BEGIN IMMEDIATE; UPDATE Framework SET Zaehler = 9 WHERE ID = 2"));
  // With a 50 ms busy timeout, each blocked update gives up quickly and reports Locked.
  sqlite3_busy_timeout(db_.handle(), 50);  // not the usual seconds
  WriteConflict conflict = WriteConflict::None;
  ASSERT_TRUE(mine->edit());
  ASSERT_TRUE(mine->setField("SachbearbeiterDaten", "meins", german_));
  EXPECT_FALSE(mine->update(&conflict));
  EXPECT_EQ(conflict, WriteConflict::Locked);
  EXPECT_EQ(mine->editMode(), EditMode::Edit);
  // addNew meets the same lock, so it is refused as Locked too.
  ASSERT_TRUE(mine->addNew());
  ASSERT_TRUE(mine->setField("ID", "3", german_));
  EXPECT_FALSE(mine->update(&conflict));
  EXPECT_EQ(conflict, WriteConflict::Locked);

  ASSERT_TRUE(other.execute("COMMIT"));
  // The pending new record is written once the other connection has committed.
  EXPECT_TRUE(mine->update(&conflict)) << "the new record, once the lock is gone";
  ASSERT_TRUE(mine->moveFirst());
  ASSERT_TRUE(mine->edit());
  ASSERT_TRUE(mine->setField("SachbearbeiterDaten", "meins", german_));
  // The other connection changed record 2, so editing record 1 meets no conflict.
  EXPECT_TRUE(mine->update(&conflict)) << "the second record changed, not this one";
}

// Another program commits while this one reads: the read waits in vain,
// and the lock is gone by the time it gives up. The open fails; it never
// hands out records of a one-table query that cannot be written.
TEST_F(RecordsetTest, AReadTheLockKeptOutFailsInsteadOfGivingRecordsThatCannotBeWritten) {
  Database other;
  ASSERT_TRUE(other.open(path_));
  // BEGIN EXCLUSIVE keeps readers out as well as writers, until the COMMIT.
  ASSERT_TRUE(other.execute("BEGIN EXCLUSIVE; UPDATE Framework SET Zaehler = 9 WHERE ID = 2"));
  // On the first busy callback, the handler commits the other connection and returns 0, which
  // makes SQLite stop retrying and report busy even though the lock is already gone.
  sqlite3_busy_handler(
      db_.handle(),
      [](void* writer, int) {
        static_cast<Database*>(writer)->execute("COMMIT");
        return 0;  // give up now; the lock is gone afterwards
      },
      &other);
  std::unique_ptr<Recordset> rs;
  Status s = Recordset::open(db_, "SELECT SachbearbeiterDaten FROM Framework WHERE ID = 2", true, &rs);
  EXPECT_FALSE(s);
  // A failed open hands out no recordset at all.
  EXPECT_FALSE(rs);
  // Setting a busy timeout replaces the handler above, which points to a local connection, and
  // gives the next read time to wait.
  sqlite3_busy_timeout(db_.handle(), 1000);
  auto again = open("SELECT SachbearbeiterDaten FROM Framework WHERE ID = 2");
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->updatable()) << "read once the lock is gone, the records can be written";
}

TEST_F(RecordsetTest, DeleteLeavesAGapUntilTheNextMove) {
  auto rs = open("SELECT * FROM Alles ORDER BY ID");
  // The current record is ID 2, aFrame, between Button and Cell.
  ASSERT_TRUE(rs->moveNext());
  ASSERT_TRUE(rs->deleteCurrent());
  EXPECT_FALSE(rs->hasCurrent());
  EXPECT_EQ(rs->recordCount(), 2);
  // The next move goes from the gap to the record after the deleted one.
  ASSERT_TRUE(rs->moveNext());
  EXPECT_EQ(value(*rs, "Name").text, "Cell") << "the record after the deleted one";
  EXPECT_EQ(open("Alles", false)->recordCount(), 2);
}

}  // namespace
}  // namespace kav::dao
