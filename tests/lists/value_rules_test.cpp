// Each value is read as its list uses it, in every edition: a layout hint
// the data lack, or one out of range, and a value that no row of the list
// reads build the list as the list's default does; a project's sums are as
// large as its walls make them; an assembly time or a printed measure beyond
// any real one, and a count of pieces that is not whole, refuse every list
// that bills or prints them, naming the cell or the entry.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/numbers.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/ol/exports.h"
#include "tests/file_text.h"
#include "tests/lists/edition_lists.h"

namespace kav::listtest {
namespace {

namespace fs = std::filesystem;

const std::string kNotMade = " Die Liste wird nicht erstellt.";

// Data spoilt, and the data with the list's own reading in its place.
struct DefaultCase {
  const char* name;
  std::function<void()> spoil, asDefault;
};

// Each case on the fixture's whole data: every list of `kinds` (with prices
// printed) built from the spoilt data exactly as from the default.
template <class Fixture>
void listsBuildAsWithTheirDefault(Fixture& f, const std::vector<DefaultCase>& cases,
                                  const std::vector<std::string>& kinds) {
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    f.TearDown();
    f.SetUp();
    c.asDefault();
    const std::vector<Built> expected = f.build(true);
    f.TearDown();
    f.SetUp();
    c.spoil();
    const std::vector<Built> spoilt = f.build(true);
    ASSERT_EQ(spoilt.size(), expected.size());
    for (std::size_t i = 0; i < spoilt.size(); ++i) {
      if (std::find(kinds.begin(), kinds.end(), spoilt[i].kind) == kinds.end()) continue;
      SCOPED_TRACE(spoilt[i].kind);
      ASSERT_TRUE(expected[i].made) << ::testing::PrintToString(expected[i].messages);
      EXPECT_EQ(spoilt[i].messages, std::vector<std::string>{});
      EXPECT_TRUE(spoilt[i].made);
      EXPECT_TRUE(spoilt[i].dump == expected[i].dump);
    }
  }
}

// One spoilt piece of data and the message of the lists `kinds` refuse.
struct RefusalCase {
  const char* name;
  std::function<void()> spoil;
  std::string message;  // without " Die Liste wird nicht erstellt."
  std::vector<std::string> kinds;
};

// Each case on the fixture's whole data: the lists of its kinds, with
// prices printed and without, refused with its message, nothing made.
template <class Fixture>
void listsRefuse(Fixture& f, const std::vector<RefusalCase>& cases) {
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    f.TearDown();
    f.SetUp();
    c.spoil();
    for (const bool prices : {true, false}) {
      SCOPED_TRACE(prices ? "prices printed" : "no prices printed");
      for (const Built& b : f.build(prices)) {
        if (std::find(c.kinds.begin(), c.kinds.end(), b.kind) == c.kinds.end()) continue;
        SCOPED_TRACE(b.kind);
        EXPECT_FALSE(b.made);
        EXPECT_EQ(b.messages, std::vector<std::string>{c.message + kNotMade});
      }
    }
  }
}

// How a refusal quotes a cell of SQLite's `stored` real: an integer column
// keeps a whole number, which is quoted as the server gives it; a real one
// is quoted as stored, as the regional settings show it ("1E+300"), not
// rounded to the server's two decimals.
std::string served(double stored, bool integerColumn) {
  if (integerColumn && stored < 9.2e18) return numberText(stored, 20);
  return RegionalSettings::current().toText(stored);
}

// A time of 2^31, 10^15 or 10^300 minutes, each set by `store` (the SQL of
// the number), and the refusal of the calculation naming `cell` (the table,
// the article and the column).
std::vector<RefusalCase> timesBeyondAnyRealOne(const std::function<void(const std::string&)>& store,
                                               const std::string& cell) {
  std::vector<RefusalCase> cases;
  for (const double minutes : {2147483648.0, 1e15, 1e300})
    cases.push_back({"", [store, minutes] { store(numberText(minutes, 17)); },
                     "„" + served(minutes, true) + "“ ist zu groß: " + cell, {"Kalkulation"}});
  return cases;
}

class OlRules : public OlPrices {
 public:
  using OlPrices::SetUp;
  using OlPrices::TearDown;

 protected:
  fs::path dialogDatabase() { return root / "OL" / "OL.mdb"; }
  std::string prices() { return "Tabelle Preise der Preisliste " + (root / "OL" / "Preise" / "Preisliste2026.mdb").string(); }
  // The dialog database as another program may write it, without NOT NULL.
  void dialogSql(const std::string& text) {
    program::testing::executeSql(dialogDatabase(),
                                 "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', "
                                 "'') WHERE type = 'table'; PRAGMA writable_schema = OFF;");
    program::testing::executeSql(dialogDatabase(), text);
  }
};

// The tender's row count of a wall type, NULL or '' (the tender reads 0: four
// rows); a wall's empty planking (unplanked, as 0).
TEST_F(OlRules, AHintTheDataLackTakesTheListsDefault) {
  const auto rows = [this](const std::string& value) {
    return [this, value] { dialogSql("UPDATE DruckATexte SET Zeilenanzahl = " + value + " WHERE WandID = 1"); };
  };
  const auto planking = [this](const std::string& value) {
    return [this, value] { set(-2, 0, "Material", "1;" + value + ";7;Bad;1200 x 1150 mm;1;"); };
  };
  listsBuildAsWithTheirDefault(*this,
                               {{"row count NULL", rows("NULL"), rows("0")},
                                {"row count empty", rows("''"), rows("0")},
                                {"row count beyond any table", rows("2147483648"), rows("0")},
                                {"planking empty", planking(""), planking("0")}},
                               {"Ausschreibung", "Kalkulation", "Material"});
  // The GAEB bill reads the planking alike.
  planking("")();
  EXPECT_EQ(gaeb(), (std::pair<bool, std::vector<std::string>>{true, {}}));
}

// The material list and the UGL order of a project of 8,000 of the demo's
// "Standardwand": 152,669,000 mm of profile, which one wall's value could
// not hold.
TEST_F(OlRules, AProjectsSumIsAsLargeAsItsWallsMakeIt) {
  set(-2, 0, "SummenGrundbauteile", "1;152669000;");
  const std::vector<Built> lists = build(true);
  ASSERT_EQ(lists[0].kind, "Material");
  EXPECT_TRUE(lists[0].made);
  EXPECT_EQ(lists[0].messages, std::vector<std::string>{});
  EXPECT_NE(lists[0].dump.find("152.669,00"), std::string::npos);
  EXPECT_EQ(ugl(), (std::pair<bool, std::vector<std::string>>{true, {}}));
  // One wall's value is bounded by what one wall holds.
  set(-2, 7, "MaterialWand", "1;152669000;");
  EXPECT_EQ(build(true)[1].messages,
            std::vector<std::string>{"„152669000“ ist zu groß: Liste MaterialWand der Wand 7, Eintrag 1, Feld 2." +
                                     kNotMade});
}

// A time of 2^31, 10^15 or 10^300 minutes is no article's: the calculation
// and the priced tender refuse it, where they billed absurd figures or "inf".
TEST_F(OlRules, AnAssemblyTimeBeyondAnyRealOneIsRefused) {
  listsRefuse(*this, timesBeyondAnyRealOne([this](const std::string& m) { sql("UPDATE Preise SET ZeitGesamt = " + m); },
                                           prices() + ", Artikel 138, Spalte ZeitGesamt."));
}

// A count of pieces with a fraction: every list and export that counts the
// pieces is refused naming the entry, where the tender and the GAEB bill
// billed 2 and the material list and the UGL order 2,5.
TEST_F(OlRules, ACountOfPiecesThatIsNotWholeIsRefused) {
  const auto entry = [](const std::string& list) { return ": Liste " + list + ", Eintrag 1, Feld 2."; };
  listsRefuse(*this, {{"a single article", [this] { set(-2, 0, "MaterialArtikel", "20;2,5;"); },
                       "„2,5“ ist keine ganze Zahl" + entry("MaterialArtikel des Projekts"),
                       {"Ausschreibung", "Kalkulation"}},
                      {"less than a piece", [this] { set(-2, 0, "MaterialArtikel", "20;0,5;"); },
                       "„0,5“ ist keine ganze Zahl" + entry("MaterialArtikel des Projekts"),
                       {"Ausschreibung", "Kalkulation"}},
                      {"a wall's frame component", [this] { set(-2, 7, "MaterialWand", "2;2,5;"); },
                       "„2,5“ ist keine ganze Zahl" + entry("MaterialWand der Wand 7"), {"Kalkulation"}},
                      {"a material sum", [this] { set(-2, 0, "SummenBetätigungsplatten", "20;2.5;"); },
                       "„2.5“ ist keine ganze Zahl" + entry("SummenBetätigungsplatten des Projekts"), {"Material"}}});
  // The tape is measured in metres: 2,5 m bill 2,5 m.
  TearDown();
  SetUp();
  set(-2, 7, "MaterialWand", "138;2,5;");
  set(-2, 0, "SummenZubehör", "138;2,5;");
  for (const Built& b : build(true)) EXPECT_EQ(b.messages, std::vector<std::string>{}) << b.kind;
  // The exports count the pieces as the lists do, and name the single
  // article the user wrote before the sum it went into.
  TearDown();
  SetUp();
  set(-2, 0, "MaterialArtikel", "20;2,5;");
  set(-2, 0, "SummenBetätigungsplatten", "20;2,5;");
  EXPECT_EQ(gaeb(), (std::pair<bool, std::vector<std::string>>{
                         false, {"„2,5“ ist keine ganze Zahl" + entry("MaterialArtikel des Projekts") +
                                 " Die GAEB-Datei wird nicht geschrieben."}}));
  EXPECT_EQ(ugl(), (std::pair<bool, std::vector<std::string>>{
                        false, {"„2,5“ ist keine ganze Zahl" + entry("MaterialArtikel des Projekts") +
                                " Die UGL-Datei wird nicht geschrieben."}}));
  // A sum's own fraction is named in the sum.
  set(-2, 0, "MaterialArtikel", "20;2;");
  EXPECT_EQ(ugl(), (std::pair<bool, std::vector<std::string>>{
                        false, {"„2,5“ ist keine ganze Zahl" + entry("SummenBetätigungsplatten des Projekts") +
                                " Die UGL-Datei wird nicht geschrieben."}}));
}

// The detail list prints neither a wall's planking nor its count, nor the
// profile kind of a line that is no profile: whatever they hold, it is built
// as from the whole data, where it was refused. A profile's kind is a key:
// "2,5" is refused, where it printed the designation of profile kind 2.
TEST_F(OlRules, TheDetailListChecksNoValueItDoesNotRead) {
  const auto line = [this](const std::string& kind) {
    set(-2, 7, "DetailWand", "1;1;1;1;1200;");
    program::SetContainerValue(0, -2, 7, "DetailWand", "2;10;" + kind + ";1;1;", true);
  };
  line("0");
  const Built whole = wallList(doc, ui, walllists::olEdition(), "Details");
  ASSERT_TRUE(whole.made) << ::testing::PrintToString(whole.messages);
  for (const char* wall : {"1;abc;7;Bad;1200 x 1150 mm;1;", "1;-1;7;Bad;1200 x 1150 mm;1;", "1;18;7;Bad;1200 x 1150 mm;;",
                           "1;18;7;Bad;1200 x 1150 mm;abc;", "1;18;7;Bad;1200 x 1150 mm;0;"}) {
    SCOPED_TRACE(wall);
    set(-2, 0, "Material", wall);
    const Built b = wallList(doc, ui, walllists::olEdition(), "Details");
    EXPECT_EQ(b.messages, std::vector<std::string>{});
    EXPECT_TRUE(b.made && b.dump == whole.dump);
  }
  set(-2, 0, "Material", "1;18;7;Bad;1200 x 1150 mm;1;");
  for (const char* kind : {"", "abc", "-1", "2,5"}) {
    SCOPED_TRACE(kind);
    line(kind);
    const Built b = wallList(doc, ui, walllists::olEdition(), "Details");
    EXPECT_EQ(b.messages, std::vector<std::string>{});
    EXPECT_TRUE(b.made && b.dump == whole.dump);
  }
  line("0");
  set(-2, 7, "DetailWand", "1;1;2,5;1;1200;");
  const Built profile = wallList(doc, ui, walllists::olEdition(), "Details");
  EXPECT_FALSE(profile.made);
  EXPECT_EQ(profile.messages, std::vector<std::string>{"„2,5“ ist keine ganze Zahl ab 1: Liste DetailWand der Wand 7, "
                                                       "Eintrag 1, Feld 3." + kNotMade});
}

// A profile's millimetres in the detail list are read as every list reads
// them, with their decimals, and rounded only in the printed text: "1200,6"
// and "1200.6" both print 1.201, where the comma's were cut to 1.200 and
// "0,4" left the line out.
TEST_F(OlRules, TheDetailListPrintsAProfilesMillimetresAsEveryListReadsThem) {
  struct Case {
    const char* length;
    const char* shown;
  };
  for (const Case& c : {Case{"1200,6", "1.201"}, Case{"1200.6", "1.201"}, Case{"1200,4", "1.200"}, Case{"0,4", "0"}}) {
    SCOPED_TRACE(c.length);
    set(-2, 7, "DetailWand", std::string("1;1;1;1;") + c.length + ";");
    const Built b = wallList(doc, ui, walllists::olEdition(), "Details");
    ASSERT_TRUE(b.made) << ::testing::PrintToString(b.messages);
    const int table = walllists::integerOf(get(-2, 0, "TabellenID"));
    std::vector<std::string> lengths;
    for (int r = 1; r < 200; ++r)
      if (doc.cellText(table, r, 7) == walllists::mainText("Zusatztext_Mengeneinheit5"))
        lengths.push_back(doc.cellText(table, r, 6));
    EXPECT_EQ(lengths, std::vector<std::string>{c.shown});
  }
}

// A measured article of the demo range in every list that bills it: on
// the wall (its frame components or planking), as the project's single
// article and in a material sum (the filler in one of the five sums that
// have no rule of their own for it). The amounts are the article's price
// times its quantity: the profile's millimetres on the wall and in the sum
// by the metre, a single article's as the metres the calculation shows.
struct MeasuredCase {
  int32_t article;
  const char* sum;
  const char* number;
  const char* quantity;
  const char* wallAmount;    // on the wall and in the material list
  const char* singleAmount;  // as a single article
  const char* listed;        // the material list's quantity
  const char* tenderSingle;  // the single article's quantity in the tender
  const char* calculationSingle;  // and in the calculation
  const char* ordered;       // the UGL order's quantity in thousandths of its unit, rounded
  const char* unit;          // and that unit
};
const MeasuredCase kMeasuredCases[] = {
    {1, "SummenGrundbauteile", "OL-100.001", "2,5", "0,02", "22,25", "0,00", "2,5", "2,50", "00000000003", "M  "},
    {1, "SummenGrundbauteile", "OL-100.001", "7,5", "0,07", "66,75", "0,01", "7,5", "7,50", "00000000008", "M  "},
    {1, "SummenGrundbauteile", "OL-100.001", "8", "0,07", "71,20", "0,01", "8", "8,00", "00000000008", "M  "},
    {37, "SummenModule", "OL-800.900", "2,5", "8,00", "8,00", "2,500", "2,5", "2,50", "00000002500", "KG "},
    {37, "SummenModule", "OL-800.900", "7,5", "24,00", "24,00", "7,500", "7,5", "7,50", "00000007500", "KG "},
    {37, "SummenModule", "OL-800.900", "8", "25,60", "25,60", "8,000", "8", "8,00", "00000008000", "KG "},
    {138, "SummenGrundbauteile", "OL-800.950", "2,5", "1,13", "1,13", "2,50", "2,5", "2,50", "00000002500", "M  "},
    {138, "SummenGrundbauteile", "OL-800.950", "7,5", "3,38", "3,38", "7,50", "7,5", "7,50", "00000007500", "M  "},
    {138, "SummenGrundbauteile", "OL-800.950", "8", "3,60", "3,60", "8,00", "8", "8,00", "00000008000", "M  "},
};

// Whether a cell of `column` of the list table in `doc` begins with `text`.
bool columnHolds(const textdoc::Editor& doc, int column, const std::string& text) {
  const int table = walllists::integerOf(walllists::mainText("TabellenID"));
  for (int r = 1; r < 300; ++r)
    if (doc.cellText(table, r, column).rfind(text, 0) == 0) return true;
  return false;
}

// The profile, the filler and the joint tape are billed with their decimals
// in every list and in the UGL order, where a fraction refused the single
// article's tender and calculation and the sums' material list and order.
TEST_F(OlRules, AMeasuredArticlesFractionIsBilledInEveryList) {
  set(94, 1183, "Value", "0");
  const auto made = [this](const char* kind) {
    ui.clear();
    const bool built = load(kind) == walllists::LoadOutcome::Built;
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{}) << kind;
    return built;
  };
  for (const MeasuredCase& c : kMeasuredCases) {
    SCOPED_TRACE(std::to_string(c.article) + " \"" + c.quantity + "\"");
    const std::string value = std::to_string(c.article) + ";" + c.quantity + ";";
    set(-2, 7, "MaterialWand", value);
    set(-2, 0, "MaterialArtikel", value);
    set(-2, 0, "SummenGrundbauteile", "");
    set(-2, 0, "SummenZubehör", "");
    set(-2, 0, "SummenModule", "");
    set(-2, 0, c.sum, value);
    // The material list: the quantity it bills and its amount.
    ASSERT_TRUE(made("Material"));
    const int listed = rowOf(3, c.number);
    ASSERT_GT(listed, 0);
    EXPECT_EQ(cell(listed, 4), c.listed);
    EXPECT_EQ(cell(listed, 8), c.wallAmount);
    // The calculation: the wall's line and the single article's.
    ASSERT_TRUE(made("Kalkulation"));
    EXPECT_TRUE(columnHolds(doc, 9, std::string(c.wallAmount) + " EUR"));
    EXPECT_TRUE(columnHolds(doc, 9, std::string(c.singleAmount) + " EUR"));
    EXPECT_GT(rowOf(4, c.calculationSingle), 0);
    // The tender: the wall's material and the single article's.
    ASSERT_TRUE(made("Ausschreibung"));
    EXPECT_TRUE(columnHolds(doc, 7, c.wallAmount));
    EXPECT_TRUE(columnHolds(doc, 7, c.singleAmount));
    EXPECT_GT(rowOf(4, c.tenderSingle), 0);
    // The UGL order, as the material list bills the sum.
    ASSERT_EQ(ugl(), (std::pair<bool, std::vector<std::string>>{true, {}}));
    const std::string order = testfiles::fileText(root / "order.ugl");
    const std::size_t number = order.find(c.number, order.find("\nPOA"));
    ASSERT_NE(number, std::string::npos);
    const std::string poa = order.substr(number - 23, 188);
    EXPECT_EQ(poa.substr(38, 11), c.ordered);
    EXPECT_EQ(poa.substr(183, 3), c.unit);
    std::filesystem::remove(root / "order.ugl");
  }
}

// A count (the number of equal walls) and a wall's number, each written
// with zero decimals or blanks around it, as a wall entry may hold them.
struct CountCase {
  const char* text;
  bool twoReadings;  // "3.000": 3 to this program, 3000 to a German reader
};
const CountCase kCountCases[] = {{"3,0", false}, {"3.0", false}, {"3,00", false}, {"3.000", true}, {" 3 ", false}};

// Each list prints the count it bills and the number it finds the wall's
// lists by, "3", where it printed "3,00" or "3.000"; the count that reads
// as three thousand too is refused naming the field. A key written with
// zero decimals reads as a count does.
TEST_F(OlRules, ACountPrintsTheNumberItBills) {
  for (const CountCase& c : kCountCases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    for (const bool count : {true, false}) {
      SCOPED_TRACE(count ? "count" : "number");
      TearDown();
      SetUp();
      if (count) {
        set(-2, 0, "Material", std::string("1;18;7;Bad;1200 x 1150 mm;") + c.text + ";");
      } else {
        set(-2, 0, "Material", std::string("1;18;") + c.text + ";Bad;1200 x 1150 mm;1;");
        set(-2, 3, "MaterialWand", "138;2;");
        set(-2, 3, "WandCode", "W01 3");
      }
      const std::vector<std::string> kinds =
          count ? std::vector<std::string>{"Ausschreibung", "Kalkulation"}
                : std::vector<std::string>{"Ausschreibung", "Kalkulation", "Details"};
      const std::string field = count ? "6" : "3";
      for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        const Built b = wallList(doc, ui, walllists::olEdition(), kind.c_str());
        if (c.twoReadings) {
          EXPECT_FALSE(b.made);
          EXPECT_EQ(b.messages, std::vector<std::string>{"„3.000“ ist nicht eindeutig (3 oder 3000?): Wandliste, "
                                                         "Eintrag 1, Feld " + field + "." + kNotMade});
          continue;
        }
        ASSERT_TRUE(b.made) << ::testing::PrintToString(b.messages);
        const int header = rowOf(1, count ? "7" : "3");
        ASSERT_GT(header, 0);
        if (count) {
          EXPECT_EQ(cell(header, 4), "3");
        }
      }
      const auto written = gaeb();
      EXPECT_EQ(written.first, !c.twoReadings) << ::testing::PrintToString(written.second);
    }
  }
  // A wall type and an article written with zero decimals are that key.
  listsBuildAsWithTheirDefault(*this,
                               {{"wall type 1,0", [this] { set(-2, 0, "Material", "1,0;18;7;Bad;1200 x 1150 mm;1;"); },
                                 [this] { set(-2, 0, "Material", "1;18;7;Bad;1200 x 1150 mm;1;"); }},
                                {"article 138.0",
                                 [this] {
                                   set(-2, 7, "MaterialWand", "138.0;2;");
                                   set(-2, 0, "SummenZubehör", "138,0;2;");
                                 },
                                 [] {}}},
                               {"Material", "Kalkulation", "Ausschreibung"});
  listsRefuse(*this, {{"wall type 1.000", [this] { set(-2, 0, "Material", "1.000;18;7;Bad;1200 x 1150 mm;1;"); },
                       "„1.000“ ist nicht eindeutig (1 oder 1000?): Wandliste, Eintrag 1, Feld 1.",
                       {"Kalkulation", "Ausschreibung"}}});
}

// An older project's single article of "2,5" pieces, summed by the demo
// library with the walls' plates: the material list and the UGL order name
// the entry the user wrote, not the sum it went into.
TEST_F(OlRules, APiecesFractionIsNamedWhereTheUserWroteIt) {
  set(-2, 0, "MaterialArtikel", "20;2,5;");
  twoWalls();
  bool summed = false;
  for (int32_t i = 0, n = walllists::mainCount("SummenBetätigungsplatten"); i < n; ++i)
    summed = summed || walllists::mainText("SummenBetätigungsplatten", 0, i).find(",5;") != std::string::npos;
  ASSERT_TRUE(summed) << "the library sums the single article with the walls' plates";
  const std::string named = "„2,5“ ist keine ganze Zahl: Liste MaterialArtikel des Projekts, Eintrag 1, Feld 2.";
  for (const Built& b : build(true)) {
    SCOPED_TRACE(b.kind);
    EXPECT_FALSE(b.made);
    EXPECT_EQ(b.messages, std::vector<std::string>{named + kNotMade});
  }
  EXPECT_EQ(ugl(),
            (std::pair<bool, std::vector<std::string>>{false, {named + " Die UGL-Datei wird nicht geschrieben."}}));
}

// An article with neither a tender text nor a name has nothing to print:
// the tender and the GAEB bill are refused naming it, where they billed a
// bare "1x " line and sent a position without text. Its name alone prints.
TEST_F(OlRules, AnArticleWithoutTextOrNameIsRefused) {
  const std::string olMaterial = "Tabelle OLMaterial (" + dialogDatabase().string() + "), Artikel 20, Spalte ";
  set(-2, 7, "ArtikelWand", "20;1;");
  dialogSql("UPDATE OLMaterial SET LangtextAusschreibung = '' WHERE ID = 20");
  const Built named = build(true).back();
  ASSERT_TRUE(named.made) << ::testing::PrintToString(named.messages);
  EXPECT_TRUE(columnHolds(doc, 5, "1x Betätigungsplatte Duo, weiß"));
  for (const char* none : {"''", "NULL"}) {
    SCOPED_TRACE(none);
    dialogSql(std::string("UPDATE OLMaterial SET Bezeichnung = ") + none + " WHERE ID = 20");
    for (const bool prices : {true, false}) {
      const Built tender = build(prices).back();
      EXPECT_FALSE(tender.made);
      EXPECT_EQ(tender.messages, std::vector<std::string>{"Der Wert fehlt: " + olMaterial + "Bezeichnung." + kNotMade});
    }
    EXPECT_EQ(gaeb(), (std::pair<bool, std::vector<std::string>>{
                          false,
                          {"Der Wert fehlt: " + olMaterial + "Bezeichnung. Die GAEB-Datei wird nicht geschrieben."}}));
  }
}

class VeltRules : public VeltPrices {
 public:
  using VeltPrices::SetUp;
  using VeltPrices::TearDown;

 protected:
  fs::path dialogDatabase() { return root / "VELT" / "VELT.mdb"; }
  fs::path priceList() { return root / "VELT" / "Preise" / "Preise2026.mdb"; }
  void wall() {
    set(-2, 0, "Material", "5;1;Bad;OG;2;;");
    set(0, 0, "MaterialWand", "501;20;");
  }
};

// A packing unit the price list lacks is single pieces, as 0; a wall type's
// row count it lacks inserts none, as 0.
TEST_F(VeltRules, AHintTheDataLackTakesTheListsDefault) {
  const auto packing = [this](const std::string& value) {
    return [this, value] {
      wall();
      sql(priceList(), "UPDATE Preise SET Verpackungseinheit = " + value + " WHERE ArtikelID = 502");
    };
  };
  const auto rows = [this](const std::string& value) {
    return [this, value] {
      wall();
      sql(dialogDatabase(), "UPDATE DruckATexte SET Zeilenanzahl = " + value + " WHERE WandID IN (5, 105)");
    };
  };
  listsBuildAsWithTheirDefault(*this,
                               {{"packing unit NULL", packing("NULL"), packing("0")},
                                {"packing unit empty", packing("''"), packing("0")},
                                {"row count NULL", rows("NULL"), rows("0")},
                                {"row count negative", rows("-1"), rows("0")}},
                               {"Material", "Kalkulation", "Ausschreibung"});
}

// A pack of more pieces than the counts' bound is none: the lists that bill
// the article by its packs are refused naming the cell, where they billed
// 2 pieces as about 0 packs. A pack within the bound bills its share.
TEST_F(VeltRules, APackingUnitBeyondTheCountsBoundIsRefused) {
  const auto packing = [this](const std::string& value) {
    return [this, value] {
      sql(priceList(), "UPDATE Preise SET Verpackungseinheit = " + value + " WHERE ArtikelID = 502");
    };
  };
  std::vector<RefusalCase> cases;
  for (const char* value : {"100000", "2147483647"})
    cases.push_back({value, packing(value),
                     std::string("„") + value + "“ ist zu groß: Tabelle Preise der Preisliste " + priceList().string() +
                         ", Artikel 502, Spalte Verpackungseinheit.",
                     {"Material", "Kalkulation", "Ausschreibung"}});
  listsRefuse(*this, cases);
  for (const char* value : {"65536", "99999"}) {
    SCOPED_TRACE(value);
    TearDown();
    SetUp();
    packing(value)();
    for (const Built& b : build(true)) {
      SCOPED_TRACE(b.kind);
      EXPECT_EQ(b.messages, std::vector<std::string>{});
      EXPECT_TRUE(b.made);
    }
  }
}

// The detail list prints no wall's count: whatever it holds, the list is
// built as from the whole data, where it was refused.
TEST_F(VeltRules, TheDetailListChecksNoValueItDoesNotRead) {
  wall();
  const Built whole = wallList(doc, ui, walllists::veltEdition(), "Details");
  ASSERT_TRUE(whole.made) << ::testing::PrintToString(whole.messages);
  for (const char* entry : {"5;1;Bad;OG;;;", "5;1;Bad;OG;abc;;", "5;1;Bad;OG;-1;;", "5;1;Bad;OG;2147483648;;"}) {
    SCOPED_TRACE(entry);
    set(-2, 0, "Material", entry);
    const Built b = wallList(doc, ui, walllists::veltEdition(), "Details");
    EXPECT_EQ(b.messages, std::vector<std::string>{});
    EXPECT_TRUE(b.made && b.dump == whole.dump);
  }
}

// A part's millimetres in the detail list are read as every list reads
// them, with their decimals, and rounded only in the printed text: "1200,6"
// and "1200.6" both print 1.201, where the comma's were cut to 1.200 and
// "0,4" left the part out.
TEST_F(VeltRules, TheDetailListPrintsAPartsMillimetresAsEveryListReadsThem) {
  wall();
  struct Case {
    const char* length;
    const char* shown;
  };
  for (const Case& c : {Case{"1200,6", "1.201"}, Case{"1200.6", "1.201"}, Case{"1200,4", "1.200"}, Case{"0,4", "0"}}) {
    SCOPED_TRACE(c.length);
    set(0, 0, "DetailWand", std::string("1;Profil;") + c.length + ";");
    const Built b = wallList(doc, ui, walllists::veltEdition(), "Details");
    ASSERT_TRUE(b.made) << ::testing::PrintToString(b.messages);
    const int table = walllists::integerOf(get(-2, 0, "TabellenID"));
    std::vector<std::string> lengths;
    for (int r = 1; r < 200; ++r)
      if (doc.cellText(table, r, 6) == "mm") lengths.push_back(doc.cellText(table, r, 5));
    EXPECT_EQ(lengths, std::vector<std::string>{c.shown});
  }
}

// A project's sum beyond what one wall's value holds.
TEST_F(VeltRules, AProjectsSumIsAsLargeAsItsWallsMakeIt) {
  wall();
  set(-2, 0, "SummenGrundbauteile", "501;152669000;");
  const Built material = build(true)[0];
  ASSERT_EQ(material.kind, "Material");
  EXPECT_EQ(material.messages, std::vector<std::string>{});
  EXPECT_TRUE(material.made);
}

TEST_F(VeltRules, AnAssemblyTimeBeyondAnyRealOneIsRefused) {
  listsRefuse(*this, timesBeyondAnyRealOne(
                         [this](const std::string& m) { sql(dialogDatabase(), "UPDATE VELTMaterial SET MontagezeitGesamt = " + m); },
                         "Tabelle VELTMaterial (" + dialogDatabase().string() + "), Artikel 502, Spalte MontagezeitGesamt."));
}

// Single pieces with a fraction, as a project's single article and in its
// sums: the tender and the calculation billed 2, the material list 2.
TEST_F(VeltRules, ACountOfPiecesThatIsNotWholeIsRefused) {
  listsRefuse(*this, {{"a single article", [this] { set(-2, 0, "MaterialArtikel", "502;2,5;"); },
                       "„2,5“ ist keine ganze Zahl: Liste MaterialArtikel des Projekts, Eintrag 1, Feld 2.",
                       {"Ausschreibung", "Kalkulation"}},
                      {"a sum", [this] { set(-2, 0, "SummenObjekte", "502;2,5;"); },
                       "„2,5“ ist keine ganze Zahl: Liste SummenObjekte des Projekts, Eintrag 1, Feld 2.",
                       {"Material"}}});
}

// The metre article 40 (7,5 m of tape) at each packing unit the price list
// may give it: single metres (0, none, 1) or packs of 3. Every list bills
// its metres, in packs where it has them, wherever the article is listed:
// among the wall's base components and accessories, as the project's
// single article and in both material sums, where single metres refused
// every priced list.
TEST_F(VeltRules, TheMetreArticleBillsItsFractionAtEveryPackingUnit) {
  sql(dialogDatabase(), "INSERT INTO VELTMaterial VALUES (4, 40, 'Fugenband lang', 'Fugenband', 'VE-40', 'm', 0, 0)");
  // A quantity, its amount at 10,00 a metre and its wall's (on the wall
  // and among its accessories), and the packs of 3 as the tender and the
  // calculation show them.
  struct Quantity {
    const char* text;
    const char* amount;
    const char* wall;
    const char* packsAmount;
    const char* packsWall;
    const char* packsTender;
    const char* packsCalculation;
  };
  const Quantity quantities[] = {{"2,5", "25,00", "50,00", "8,33", "16,67", "0,83", "0,833"},
                                 {"7,5", "75,00", "150,00", "25,00", "50,00", "2,50", "2,500"},
                                 {"8", "80,00", "160,00", "26,67", "53,33", "2,67", "2,667"}};
  const auto cellAt = [this](int row, int column) {
    return doc.cellText(walllists::integerOf(get(-2, 0, "TabellenID")), row, column);
  };
  // The rows whose cell in `column` begins with `text`.
  const auto rowsOf = [&](int column, const std::string& text) {
    std::vector<int> rows;
    for (int r = 1; r < 300; ++r)
      if (cellAt(r, column).rfind(text, 0) == 0) rows.push_back(r);
    return rows;
  };
  const auto made = [this](const char* kind) {
    const Built b = wallList(doc, ui, walllists::veltEdition(), kind);
    EXPECT_EQ(b.messages, std::vector<std::string>{}) << kind;
    return b.made;
  };
  set(94, 74, "Value", "1");
  for (const char* packing : {"0", "NULL", "1", "3"}) {
    for (const Quantity& q : quantities) {
      SCOPED_TRACE(std::string("packing unit ") + packing + ", \"" + q.text + "\"");
      sql(priceList(), std::string("UPDATE Preise SET Verpackungseinheit = ") + packing + " WHERE ArtikelID = 40");
      const bool packs = std::string(packing) == "3";
      const std::string value = std::string("40;") + q.text + ";";
      set(-2, 0, "Material", "5;1;Bad;OG;1;;");
      for (const char* list : {"MaterialWand", "MaterialArtikel"}) set(0, 0, list, value);
      for (const char* list : {"MaterialArtikel", "SummenGrundbauteile", "SummenObjekte"}) set(-2, 0, list, value);
      const std::string amount = packs ? q.packsAmount : q.amount;
      // The material list: both sums.
      ASSERT_TRUE(made("Material"));
      const std::vector<int> listed = rowsOf(3, "VE-40");
      ASSERT_EQ(listed.size(), 2u);
      for (const int r : listed) {
        EXPECT_EQ(cellAt(r, 4).rfind(packs ? q.packsCalculation : q.text, 0), 0u) << cellAt(r, 4);
        EXPECT_EQ(cellAt(r, 7), amount);
      }
      // The calculation: the wall's base component and accessory, and the
      // single article.
      ASSERT_TRUE(made("Kalkulation"));
      const std::vector<int> numbers = rowsOf(5, "Art.-Nr.: VE-40");
      ASSERT_EQ(numbers.size(), 3u);
      for (const int r : numbers) {
        EXPECT_EQ(cellAt(r - 2, 4), packs ? q.packsCalculation : q.text);
        EXPECT_EQ(cellAt(r - 1, 9), amount);
      }
      // The tender: the wall's accessory and the single article, and the
      // wall's price with its base component.
      ASSERT_TRUE(made("Ausschreibung"));
      const std::vector<int> texts = rowsOf(5, std::string(packs ? "VE" : "m") + ", Fugenband lang / Art. VE-40");
      ASSERT_EQ(texts.size(), 2u);
      for (const int r : texts) EXPECT_EQ(cellAt(r, 4), packs ? q.packsTender : q.text);
      EXPECT_EQ(cellAt(texts.back(), 8), amount);
      // The wall's price block comes first, the project's net total last.
      const std::vector<int> wall = rowsOf(5, "Gesamtpreis (netto)");
      ASSERT_FALSE(wall.empty());
      EXPECT_EQ(cellAt(wall.front(), 7), packs ? q.packsWall : q.wall);
    }
  }
}

// The wall count and the wall's number printed as each list bills them;
// "3.000" is refused naming the field, in every list that reads it.
TEST_F(VeltRules, ACountPrintsTheNumberItBills) {
  set(0, 0, "MaterialWand", "501;20;");
  for (const CountCase& c : kCountCases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    for (const bool count : {true, false}) {
      SCOPED_TRACE(count ? "count" : "number");
      const std::string text = c.text;
      set(-2, 0, "Material", count ? "5;1;Bad;OG;" + text + ";;" : "5;" + text + ";Bad;OG;1;;");
      const std::vector<std::string> kinds =
          count ? std::vector<std::string>{"Ausschreibung", "Kalkulation"}
                : std::vector<std::string>{"Ausschreibung", "Kalkulation", "Details"};
      for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        const Built b = wallList(doc, ui, walllists::veltEdition(), kind.c_str());
        if (c.twoReadings) {
          EXPECT_FALSE(b.made);
          EXPECT_EQ(b.messages, std::vector<std::string>{"„3.000“ ist nicht eindeutig (3 oder 3000?): Wandliste, "
                                                         "Eintrag 1, Feld " + std::string(count ? "5" : "2") + "." +
                                                         kNotMade});
          continue;
        }
        ASSERT_TRUE(b.made) << ::testing::PrintToString(b.messages);
        if (kind == "Details") continue;
        const int table = walllists::integerOf(get(-2, 0, "TabellenID"));
        int position = 0;
        for (int r = 1; r < 100 && position == 0; ++r)
          if (doc.cellText(table, r, 1) == (count ? "001" : "003")) position = r;
        ASSERT_GT(position, 0);
        if (count) {
          EXPECT_EQ(doc.cellText(table, position, 4), "3");
        }
      }
    }
  }
}

class ArticleRules : public EachEdition<ArticlePrices> {
 public:
  using ArticlePrices::SetUp;
  using ArticlePrices::TearDown;

 protected:
  fs::path dialogDatabase() { return root / editionCode / (editionCode + ".mdb"); }
  static void sql(const fs::path& file, const std::string& text) { program::testing::executeSql(file, text); }
};

// The first row's row count -2 (below 1 counts as 1), a later row's count
// (read by no list), a bottom border none gives (0).
TEST_P(ArticleRules, AHintTheDataLackTakesTheListsDefault) {
  const auto cell = [this](const std::string& set) {
    return [this, set] {
      articles({"4711;0;2;", "4712;1;3;"});
      for (const char* table : {"DruckATexteKurz", "DruckKTexteKurz"})
        sql(dialogDatabase(), std::string("UPDATE ") + table + " SET " + set);
    };
  };
  listsBuildAsWithTheirDefault(
      *this,
      {{"first row's count -2", cell("Zeilenanzahl = -2 WHERE ID = 1"), cell("Zeilenanzahl = 1 WHERE ID = 1")},
       {"a later row's count NULL", cell("Zeilenanzahl = NULL WHERE ID = 2"), cell("Zeilenanzahl = 0 WHERE ID = 2")},
       {"a later row's count -1", cell("Zeilenanzahl = -1 WHERE ID = 2"), cell("Zeilenanzahl = 0 WHERE ID = 2")},
       {"no border", cell("ZellenRahmenbreiteUnten = NULL"), cell("ZellenRahmenbreiteUnten = 0")}},
      {"Ausschreibung", "Kalkulation"});
}

TEST_P(ArticleRules, AnAssemblyTimeBeyondAnyRealOneIsRefused) {
  listsRefuse(*this, timesBeyondAnyRealOne(
                         [this](const std::string& m) { sql(dialogDatabase(), "UPDATE RUVAMaterial SET Montagezeit = " + m); },
                         "Tabelle RUVAMaterial (" + dialogDatabase().string() + "), Artikel 4711, Spalte Montagezeit."));
}
// A text row's Typ is the column of the list's table its text goes to. One
// that names none (0, one beyond the template's columns: the tender's 5,
// the calculation's 9; 65538) is refused in every edition alike, naming the
// text table, the row by its ID and the column Typ: RU and ZN once refused 0
// naming the template's cell, the KELVARO tender and the heat documents'
// last rows named the template, the heat documents' middle rows left the
// text out without a word. The table's last column is one of them.
std::string namesNoColumn(const std::string& typ, const std::string& row, int columns) {
  return "„" + typ + "“ ist keine Spalte der Liste: " + row + ", Spalte Typ (Spalten der Liste: 1 bis " +
         std::to_string(columns) + ").";
}
std::vector<std::string> typsNamingNoColumn(int columns) { return {"0", std::to_string(columns + 1), "65538"}; }

TEST_P(ArticleRules, ATextRowsTypThatNamesNoColumnIsRefused) {
  const auto typ = [this](const std::string& table, int32_t id, const std::string& value) {
    return [this, table, id, value] {
      articles({"4711;0;2;", "4712;1;3;"});
      sql(dialogDatabase(), "UPDATE " + table + " SET Typ = " + value + " WHERE ID = " + std::to_string(id));
    };
  };
  const struct {
    std::string table;
    int32_t article;
    int columns;
    std::string kind;
  } lists[] = {{"DruckATexteKurz", 4711, 5, "Ausschreibung"}, {"DruckKTexteKurz", 4712, 9, "Kalkulation"}};
  std::vector<RefusalCase> cases;
  for (const auto& l : lists) {
    const std::string row = "Tabelle " + l.table + " (" + dialogDatabase().string() + "), Artikel " +
                            std::to_string(l.article) + " (ID 2)";
    for (const std::string& value : typsNamingNoColumn(l.columns))
      cases.push_back({"", typ(l.table, 2, value), namesNoColumn(value, row, l.columns), {l.kind}});
  }
  listsRefuse(*this, cases);
  TearDown();
  SetUp();
  typ("DruckATexteKurz", 2, "5")();
  typ("DruckKTexteKurz", 2, "9")();
  for (const Built& b : build(true)) {
    SCOPED_TRACE(b.kind);
    EXPECT_EQ(b.messages, std::vector<std::string>{});
    EXPECT_TRUE(b.made);
  }
}
INSTANTIATE_TEST_SUITE_P(Editions, ArticleRules, ::testing::Values("RU", "ZN"), editionName);

class KelvaroRules : public KelvaroPrices {
 public:
  using KelvaroPrices::SetUp;
  using KelvaroPrices::TearDown;
};

// Product 100's four texts: a row between the first and the last gives no
// row count, the last no bold (neither is read).
TEST_F(KelvaroRules, AValueNoRowReadsIsNotChecked) {
  const auto cell = [this](const std::string& set) {
    return [this, set] { sql(folder() / "KELVARO.mdb", "UPDATE DruckATexte SET " + set); };
  };
  listsBuildAsWithTheirDefault(
      *this,
      {{"a middle row's count NULL", cell("Zeilenanzahl = NULL WHERE ID = 2"), cell("Zeilenanzahl = 0 WHERE ID = 2")},
       {"the last row's bold NULL", cell("Fett = NULL WHERE ID = 4"), cell("Fett = 0 WHERE ID = 4")}},
      {"Ausschreibung"});
}

TEST_F(KelvaroRules, ACountOfPiecesThatIsNotWholeIsRefused) {
  listsRefuse(*this, {{"2,5", [this] { material({"100;12-345;2,5;"}); },
                       "„2,5“ ist keine ganze Zahl: Liste Material des Projekts, Eintrag 1, Feld 3.",
                       {"Ausschreibung"}}});
}

// Product 100's texts: the first (ID 1) goes below the order number
// whatever its Typ, a middle one (ID 2) and the last (ID 4) into the column
// of theirs, one of the list table's five.
TEST_F(KelvaroRules, ATextRowsTypThatNamesNoColumnIsRefused) {
  const auto typ = [this](int32_t id, const std::string& value) {
    return [this, id, value] {
      sql(folder() / "KELVARO.mdb", "UPDATE DruckATexte SET Typ = " + value + " WHERE ID = " + std::to_string(id));
    };
  };
  std::vector<RefusalCase> cases;
  for (const int32_t id : {2, 4}) {
    const std::string row = "Tabelle DruckATexte (" + (folder() / "KELVARO.mdb").string() + "), Produkt 100 (ID " +
                            std::to_string(id) + ")";
    for (const std::string& value : typsNamingNoColumn(5))
      cases.push_back({id == 2 ? "middle row" : "last row", typ(id, value), namesNoColumn(value, row, 5),
                       {"Ausschreibung"}});
  }
  listsRefuse(*this, cases);
  for (const auto& [id, value] : std::vector<std::pair<int32_t, std::string>>{{1, "0"}, {2, "1"}, {4, "5"}}) {
    SCOPED_TRACE("ID " + std::to_string(id) + ", Typ " + value);
    TearDown();
    SetUp();
    typ(id, value)();
    for (const Built& b : build(true)) {
      EXPECT_EQ(b.messages, std::vector<std::string>{});
      EXPECT_TRUE(b.made);
    }
  }
}

class HeatRules : public EachEdition<HeatPrices> {
 public:
  using HeatPrices::SetUp;
  using HeatPrices::TearDown;

 protected:
  fs::path dialogDatabase() { return folder() / (editionCode + ".mdb"); }
  std::string novradata() { return "Tabelle NOVRADATA (" + dialogDatabase().string() + "), Typ QX 120"; }
};

// The texts of steam (IDs 1, 3 and 5): the first row's new widths and the
// last row's bold are read by no rule, the last row's count neither; the
// type's diameter NULL and height '' print nothing, as the cell holds.
TEST_P(HeatRules, AHintTheDataLackTakesTheListsDefault) {
  const auto cell = [this](const std::string& table, const std::string& set) {
    return [this, table, set] { sql(dialogDatabase(), "UPDATE " + table + " SET " + set); };
  };
  listsBuildAsWithTheirDefault(
      *this,
      {{"first row's new widths NULL", cell("DruckATexte", "bNeueBreite = NULL WHERE ID = 1"),
        cell("DruckATexte", "bNeueBreite = 0 WHERE ID = 1")},
       {"last row's bold NULL", cell("DruckATexte", "Fett = NULL WHERE ID = 5"),
        cell("DruckATexte", "Fett = 0 WHERE ID = 5")},
       {"last row's count NULL", cell("DruckATexte", "Zeilenanzahl = NULL WHERE ID = 5"),
        cell("DruckATexte", "Zeilenanzahl = 0 WHERE ID = 5")},
       {"diameter NULL", cell("NOVRADATA", "Durchmesser = NULL WHERE ID = 7"),
        cell("NOVRADATA", "Durchmesser = '' WHERE ID = 7")},
       {"height empty", cell("NOVRADATA", "Hoehe = '' WHERE ID = 7"), cell("NOVRADATA", "Hoehe = NULL WHERE ID = 7")}},
      {"Angebot"});
}

// A diameter of 10^308 mm printed 300 digits; a quantity of 2,5 heat
// exchangers was billed as 2, none as 0,00.
TEST_P(HeatRules, AMeasureBeyondAnyRealOneAndACountOfPiecesThatIsNotWholeAreRefused) {
  listsRefuse(*this,
              {{"diameter 1e308", [this] { sql(dialogDatabase(), "UPDATE NOVRADATA SET Durchmesser = 1e308 WHERE ID = 7"); },
                "„1E+308“ ist zu groß: " + novradata() + ", Spalte Durchmesser.",
                {"Angebot"}},
               {"quantity 2,5", [this] { caption(1, 417, "2,5"); },
                "„2,5“ ist keine ganze Zahl: Stückzahl des Angebots (Dialog 1, Element 417).", {"Angebot"}},
               {"no quantity", [this] { caption(1, 417, ""); },
                "Der Wert fehlt: Stückzahl des Angebots (Dialog 1, Element 417).", {"Angebot"}}});
}
INSTANTIATE_TEST_SUITE_P(Editions, HeatRules, ::testing::Values("QVM", "KVM"), editionName);

// The offer and the data sheet of QX 120 with steam: the texts with the
// IDs 1 (first), 3 (middle) and 5 (last).
class HeatTextRows : public HeatRules {
 public:
  std::vector<Built> build(bool prices) {
    std::vector<Built> out = HeatRules::build(prices);
    out.push_back(heatDocument<documents::frmDatenblatt>("Datenblatt"));
    return out;
  }
  void typ(int32_t id, const std::string& value) {
    sql(dialogDatabase(), "UPDATE DruckATexte SET Typ = " + value + " WHERE ID = " + std::to_string(id));
  }
};

// A middle row writes its text beside the row above (Typ 3 to 6) or opens
// a row (2); of the other columns of the table, the quantity's (1) and the
// prices' (7), it writes nothing, as the documents always had it; a Typ
// that names no column is refused as in every edition. The last row writes
// into the column of its Typ.
TEST_P(HeatTextRows, ATextRowsTypThatNamesNoColumnIsRefused) {
  std::vector<RefusalCase> cases;
  for (const int32_t id : {3, 5}) {
    const std::string row =
        "Tabelle DruckATexte (" + dialogDatabase().string() + "), Art 3 (Index 0, ID " + std::to_string(id) + ")";
    for (const std::string& value : typsNamingNoColumn(7))
      cases.push_back({id == 3 ? "middle row" : "last row", [this, id, value] { typ(id, value); },
                       namesNoColumn(value, row, 7), {"Angebot", "Datenblatt"}});
  }
  listsRefuse(*this, cases);
  // The first row's Typ is not read.
  listsBuildAsWithTheirDefault(*this, {{"first row's Typ 0", [this] { typ(1, "0"); }, [] {}}},
                               {"Angebot", "Datenblatt"});
  const struct {
    int32_t id;
    std::string typ;
    bool shown;  // the row's text stands in the document
  } built[] = {{3, "1", false}, {3, "7", false}, {5, "7", true}, {5, "1", true}};
  for (const auto& c : built) {
    SCOPED_TRACE("ID " + std::to_string(c.id) + ", Typ " + c.typ);
    TearDown();
    SetUp();
    typ(c.id, c.typ);
    const std::string text = c.id == 3 ? "Rohrbündel" : "Schlusstext";
    for (const Built& b : build(true)) {
      SCOPED_TRACE(b.kind);
      EXPECT_EQ(b.messages, std::vector<std::string>{});
      EXPECT_TRUE(b.made);
      EXPECT_EQ(b.dump.find(text) != std::string::npos, c.shown);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Editions, HeatTextRows, ::testing::Values("QVM", "KVM"), editionName);

}  // namespace
}  // namespace kav::listtest
