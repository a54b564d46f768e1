// Moving through records and reading every Access type through the server.

#include <cstring>

#include "tests/tableserver/fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;

class ReadingTest : public ::testing::Test {
 protected:
  ReadingTest() : db_(kAllTypes) {}
  void TearDown() override { server_.reset(); }

  int openHandle(const std::string& source, int sql = -1) {
    int h = server_.call("Anounce").toInt();
    EXPECT_TRUE(server_.call("Open", {h, db_.path(), source, "MDB", static_cast<int16_t>(sql)}).toBool()) << source;
    return h;
  }
  Variant get(const char* member, int h, const char* field) { return server_.call(member, {h, field}); }
  std::string text(int h, const char* field, bool trim = false) {
    return server_.call("GetFieldChar", {h, field, trim}).toString();
  }

  TempDatabase db_;
  automation::AutoRef server_ = createServer();
};

TEST_F(ReadingTest, EveryAccessTypeGivesItsCodeDescriptorAndTexts) {
  int h = openHandle("SELECT * FROM Alles ORDER BY ID");
  struct Case {
    const char* field;
    int code;
    char letter;
    int length;
    const char* text;  // GetFieldChar without trimming, German regional settings
    int asInt;
    double asDouble;
  } cases[] = {
      {"ID", 4, 'L', 4, "1", 1, 1},
      {"Ja", 0, 'B', 1, "1", -1, -1},
      {"Klein", 4, 'I', 1, "200", 200, 200},
      {"Kurz", 4, 'I', 2, "-300", -300, -300},
      {"Lang", 4, 'L', 4, "70000", 70000, 70000},
      {"Preis", 1, 'C', 8, "12,5", 12, 12.5},
      {"Einfach", 2, 'N', 4, "      3.50", 3, 3.5},
      {"Doppelt", 2, 'N', 8, "   1234.50", 1234, 1234.5},
      {"Datum", 1, 'D', 8, "31.12.2026 14:30:00", 0, 0},
      {"Caption", 1, 'C', 20, "  Erster  ", 0, 0},
      {"Notiz", 1, 'M', 65536, "007", 7, 7},
      {"Bild", 1, 'C', 0, "", 0, 0},
  };
  ASSERT_EQ(server_.call("GetTupelCount", {h}).toInt(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(get("GetFieldInfo", h, c.field).toInt(), c.code) << c.field;
    const auto* record = reinterpret_cast<const unsigned char*>(
        server_.call("GetTupel", {h, static_cast<int16_t>(i)}).addressValue());
    ASSERT_NE(record, nullptr);
    int32_t length = 0;
    std::memcpy(&length, record + 4, 4);
    EXPECT_EQ(record[16], c.letter) << c.field;
    EXPECT_EQ(length, c.length) << c.field;
    EXPECT_STREQ(reinterpret_cast<const char*>(record + 17), c.field);
    EXPECT_EQ(text(h, c.field), c.text) << c.field;
    EXPECT_EQ(get("GetFieldInt", h, c.field).toInt(), c.asInt) << c.field;
    EXPECT_EQ(get("GetFieldLong", h, c.field).toInt(), c.asInt) << c.field;
    EXPECT_DOUBLE_EQ(get("GetFieldDouble", h, c.field).toDouble(), c.asDouble) << c.field;
  }
  EXPECT_EQ(text(h, "Caption", true), "Erster");
  EXPECT_EQ(text(h, "Doppelt", true), "1234.50");
  EXPECT_EQ(get("GetFieldShort", h, "Lang").toInt(), 4464) << "the low 16 bits of 70000";
  EXPECT_EQ(get("GetFieldFloat", h, "Einfach").type(), automation::VarType::R4);

  ASSERT_TRUE(server_.call("MoveNext", {h}).toBool());
  EXPECT_EQ(text(h, "Ja"), "0");
  EXPECT_EQ(get("GetFieldInt", h, "Ja").toInt(), 0);
  EXPECT_EQ(get("GetFieldLong", h, "Doppelt").toInt(), -2) << "cut toward zero";
  EXPECT_EQ(text(h, "Doppelt"), "     -2.70");
  EXPECT_EQ(get("GetFieldInt", h, "Caption").toInt(), 12) << "12 followed by letters";
  EXPECT_EQ(text(h, "Datum"), "02.01.2027");
  EXPECT_EQ(text(h, "Klein"), "") << "null";
  EXPECT_EQ(get("GetFieldInt", h, "Klein").toInt(), 0);
  EXPECT_EQ(text(h, "caption"), "12abc") << "getters ignore letter case";
}

TEST_F(ReadingTest, FieldsReadInAnyOrderGiveTheirOwnValues) {
  // Two fields named "ID": the name means the first, also right after it was read.
  int h = openHandle(
      "SELECT Alles.ID, Framework.ID, Caption, '   ' AS Blank, Notiz FROM Alles, Framework"
      " WHERE Alles.ID = 1 AND Framework.ID = 3");
  struct Case {
    const char* field;
    const char* text;  // trimmed
  } cases[] = {{"ID", "1"},      {"ID", "1"},   {"Caption", "Erster"}, {"Blank", ""},     {"Notiz", "007"},
               {"id", "1"},      {"ID", "1"},   {"NOTIZ", "007"},      {"caption", "Erster"}, {"Caption", "Erster"},
               {"Blank", ""},    {"Nichts", ""}, {"ID", "1"}};
  for (const Case& c : cases) EXPECT_EQ(text(h, c.field, true), c.text) << c.field;
  EXPECT_EQ(text(h, "Caption"), "  Erster  ");
  EXPECT_EQ(text(h, "Blank"), "   ");
  EXPECT_EQ(get("GetFieldLong", h, "ID").toInt(), 1);
  EXPECT_EQ(get("GetFieldLong", h, "ID").toInt(), 1);
}

TEST_F(ReadingTest, MovesFollowTheRecordsetAndStayOnTheEnds) {
  int h = openHandle("SELECT * FROM Alles ORDER BY ID");
  auto move = [&](const char* member) { return server_.call(member, {h}).toBool(); };
  auto caption = [&] { return text(h, "Caption", true); };
  EXPECT_EQ(server_.call("GetRecordCount", {h, false}).toInt(), 3);
  EXPECT_TRUE(move("MoveFirst"));
  EXPECT_FALSE(move("MovePrev"));
  EXPECT_EQ(caption(), "Erster") << "stays on the first record";
  EXPECT_TRUE(move("MoveNext"));
  EXPECT_TRUE(move("MoveNext"));
  EXPECT_FALSE(move("MoveNext"));
  EXPECT_EQ(caption(), "Dritter") << "stays on the last record";
  EXPECT_EQ(text(h, "Doppelt"), "      0.12");
  EXPECT_TRUE(move("MoveFirst"));
  EXPECT_EQ(caption(), "Erster");
  EXPECT_TRUE(move("MoveLast"));
  EXPECT_EQ(caption(), "Dritter");

  auto moveTo = [&](int n) { return server_.call("MoveTo", {h, n}).toBool(); };
  EXPECT_TRUE(moveTo(2));
  EXPECT_EQ(caption(), "12abc");
  EXPECT_EQ(server_.call("GetRecordCount", {h, true}).toInt(), 3);
  EXPECT_EQ(caption(), "12abc") << "counting does not move";
  EXPECT_FALSE(moveTo(0));
  EXPECT_FALSE(moveTo(-1));
  EXPECT_FALSE(moveTo(4));
}

TEST_F(ReadingTest, AnEmptyTableOpensWithoutACurrentRecord) {
  int h = openHandle("Leer", 0);
  EXPECT_FALSE(server_.call("MoveFirst", {h}).toBool());
  EXPECT_FALSE(server_.call("MoveNext", {h}).toBool());
  EXPECT_EQ(server_.call("GetRecordCount", {h, false}).toInt(), 0);
  EXPECT_EQ(text(h, "Name"), "");
  EXPECT_EQ(get("GetFieldInfo", h, "Name").toInt(), 1);
  EXPECT_EQ(server_.call("GetTupelCount", {h}).toInt(), 2);
}

TEST_F(ReadingTest, JetQueriesAreTranslated) {
  int h = openHandle("SELECT * FROM [Alles] WHERE Caption LIKE '*2AB?' AND Ja = False");
  EXPECT_EQ(server_.call("GetRecordCount", {h, false}).toInt(), 1);
  EXPECT_EQ(text(h, "Caption"), "12abc");
  h = openHandle("SELECT * FROM Alles ORDER BY Caption");
  EXPECT_EQ(text(h, "Caption"), "  Erster  ");
  server_.call("MoveNext", {h});
  EXPECT_EQ(text(h, "Caption"), "12abc");
}

}  // namespace
}  // namespace kav::tableserver::testing
