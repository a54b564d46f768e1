// A list's lookups answer what they find, or what is missing: the table, the
// key of its row and the column, with why no value can be read there (no
// database, no table, no row, no column, no value, a text that is no
// number, a negative time). A missing answer has no value to bill, and the
// list that asked is refused with the one message naming it; an export
// writes nothing.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/row_lookup.h"
#include "program/lists/ol/exports.h"
#include "tests/file_text.h"
#include "tests/lists/recorded_reads.h"
#include "tests/lists/edition_lists.h"
#include "tests/lists/refused_window.h"

namespace kav::listtest {
namespace {

namespace fs = std::filesystem;
using walllists::Lookup;
using walllists::RowLookup;

const std::string kNotMade = " Die Liste wird nicht erstellt.";

class OlLookups : public OlPrices {
 protected:
  void SetUp() override {
    OlPrices::SetUp();
    // The WC element in the wall, as the demo's "Standardwand" has it.
    set(-2, 7, "ModuleWand", "10;1;");
  }
  fs::path dialogDatabase() { return root / "OL" / "OL.mdb"; }
  fs::path priceList() { return root / "OL" / "Preise" / "Preisliste2026.mdb"; }
  std::string olMaterial() { return "Tabelle OLMaterial (" + dialogDatabase().string() + ")"; }
  std::string prices() { return "Tabelle Preise der Preisliste " + priceList().string(); }
  void dialogSql(const std::string& text) { program::testing::executeSql(dialogDatabase(), text); }
  // The GAEB 90 bill of the tender; its lines, none when nothing is written.
  std::vector<std::string> exportGaeb(const fs::path& file) {
    program::app().GaebWriter = automation::CreateObject("IGaeb90");
    walllists::listState().ListKind = walllists::kTenderList;
    ui.queueFile(file.string());
    walllists::cmdGAEB_export({});
    return fs::exists(file) ? testfiles::fileLines(file.string()) : std::vector<std::string>{};
  }
};

// One lookup: the data spoilt, the row and column asked for, and the answer
// (a found value, or the message of what is missing).
struct LookupCase {
  const char* name;
  std::function<void()> spoil;
  bool priceList;  // a row of the price list's table Preise, else of OLMaterial
  int32_t key;
  const char* column;
  enum Kind { Text, Number, Quantity, Whole } kind;
  std::string found;  // the value as text; "" when missing
  std::function<std::string()> message;
};

std::string answerText(RowLookup& row, const LookupCase& c, std::string& message) {
  auto read = [&](auto lookup) -> std::string {
    if (!lookup) {
      message = walllists::missingMessage(lookup.missing());
      return "";
    }
    if constexpr (std::is_same_v<std::decay_t<decltype(*lookup)>, std::string>) return *lookup;
    else return numberText(*lookup);
  };
  switch (c.kind) {
    case LookupCase::Text: return read(row.text(c.column));
    case LookupCase::Number: return read(row.number(c.column, walllists::ReadUse::Billed));
    case LookupCase::Quantity:
      return read(row.quantity(c.column, walllists::ReadUse::Billed, walllists::kLargestTime));
    case LookupCase::Whole: return read(row.whole(c.column, walllists::ReadUse::Count));
  }
  return "";
}

TEST_F(OlLookups, ALookupAnswersWhatItFindsOrNamesWhatIsMissing) {
  auto time = [this](const char* value) {
    return [this, value] { sql(std::string("UPDATE Preise SET ZeitGesamt = ") + value + " WHERE ProduktID = 138"); };
  };
  const std::vector<LookupCase> cases = {
      {"a text found", nullptr, false, 2, "Artikelnummer", LookupCase::Text, "OL-100.010", nullptr},
      {"a time found", nullptr, true, 138, "ZeitGesamt", LookupCase::Quantity, "30", nullptr},
      {"a decimal found", time("2.5"), true, 138, "ZeitGesamt", LookupCase::Number, "2.5", nullptr},
      {"a negative number found", time("-1"), true, 138, "ZeitGesamt", LookupCase::Number, "-1", nullptr},
      {"no row", nullptr, false, 9999, "Bezeichnung", LookupCase::Text, "",
       [this] { return "Die Zeile fehlt: " + olMaterial() + ", Artikel 9999, Spalte Bezeichnung."; }},
      {"no column", nullptr, false, 10, "Langtext", LookupCase::Text, "",
       [this] { return "Die Spalte fehlt: " + olMaterial() + ", Artikel 10, Spalte Langtext."; }},
      {"no table", [this] { dialogSql("DROP TABLE OLMaterial"); }, false, 10, "Bezeichnung",
       LookupCase::Text, "",
       [this] {
         return "Die Tabelle fehlt oder kann nicht gelesen werden: " + olMaterial() + ", Artikel 10, Spalte Bezeichnung.";
       }},
      {"no key column", [this] { sql("ALTER TABLE Preise DROP COLUMN ProduktID"); }, true, 138,
       "ZeitGesamt", LookupCase::Quantity, "",
       [this] { return "Die Spalte fehlt: " + prices() + ", Artikel 138, Spalte ProduktID."; }},
      {"no value", time("NULL"), true, 138, "ZeitGesamt", LookupCase::Quantity, "",
       [this] { return "Der Wert fehlt: " + prices() + ", Artikel 138, Spalte ZeitGesamt."; }},
      {"an empty text", time("''"), true, 138, "ZeitGesamt", LookupCase::Number, "",
       [this] { return "Der Wert fehlt: " + prices() + ", Artikel 138, Spalte ZeitGesamt."; }},
      {"no number", time("'abc'"), true, 138, "ZeitGesamt", LookupCase::Quantity, "",
       [this] { return "„abc“ ist keine Zahl: " + prices() + ", Artikel 138, Spalte ZeitGesamt."; }},
      {"a negative time", time("-1"), true, 138, "ZeitGesamt", LookupCase::Quantity, "",
       [this] { return "„-1“ ist negativ: " + prices() + ", Artikel 138, Spalte ZeitGesamt."; }},
      {"a fraction where a whole number must be", time("2.5"), true, 138, "ZeitGesamt", LookupCase::Whole, "",
       [this] { return "„2,5“ ist keine ganze Zahl: " + prices() + ", Artikel 138, Spalte ZeitGesamt."; }},
      {"a fraction the server rounds to a whole number", time("99.999"), true, 138, "ZeitGesamt", LookupCase::Whole,
       "", [this] { return "„99,999“ ist keine ganze Zahl: " + prices() + ", Artikel 138, Spalte ZeitGesamt."; }},
      {"no price list", [this] { set(92, 1167, "Caption", "Preisliste2019"); }, true, 138, "ZeitGesamt",
       LookupCase::Quantity, "",
       [this] {
         const fs::path file = priceList().parent_path() / "Preisliste2019.mdb";
         return "Die Preisliste \"Preisliste2019\" (" + file.string() +
                ") ist nicht installiert. Bitte wählen Sie eine andere Preisliste aus unter Menü: Extras ==> "
                "Menüpunkt: Kalkulationsgrundlagen.";
       }},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on the whole data.
    TearDown();
    SetUp();
    if (c.spoil) c.spoil();
    walllists::clearRefusal();
    RowLookup row(c.priceList ? walllists::priceListRow("ProduktID", "Artikel", c.key)
                              : walllists::dialogRow("OLMaterial", "ID", "Artikel", c.key));
    std::string message;
    const std::string value = answerText(row, c, message);
    if (!c.message) {
      EXPECT_EQ(value, c.found);
      EXPECT_EQ(message, "");
      EXPECT_EQ(walllists::listState().MissingData, "");
      continue;
    }
    EXPECT_EQ(message, c.message());
    // The list being built notes it.
    EXPECT_EQ(walllists::listState().MissingData, message);
  }
}

TEST(Lookup, AMissingAnswerHasNoValue) {
  const Lookup<double> missing = Lookup<double>::notFound({walllists::MissingWhy::Row, {"Tabelle T", "ID 1", "Spalte S"}});
  EXPECT_FALSE(missing);
  EXPECT_THROW(static_cast<void>(*missing), std::bad_variant_access);
  EXPECT_THROW(static_cast<void>(missing.then([](double v) { return v * 2; }).operator*()), std::bad_variant_access);
  const Lookup<double> found = Lookup<double>::found(0);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found.then([](double v) { return v + 2; }), 2);
  EXPECT_THROW(static_cast<void>(found.missing()), std::bad_variant_access);
}

// The demo's WC element without its row in OLMaterial: the tender that
// lists it is refused, its window writes nothing, and the GAEB 90 bill is
// not written.
TEST_F(OlLookups, AnArticleWithoutItsOLMaterialRowRefusesTheTenderAndItsBill) {
  ASSERT_FALSE(exportGaeb(root / "whole.d81").empty());
  dialogSql("DELETE FROM OLMaterial WHERE ID = 10");
  const std::string missing =
      "Die Zeile fehlt: " + olMaterial() + ", Artikel 10, Spalte LangtextAusschreibung.";
  ui.clear();
  EXPECT_EQ(exportGaeb(root / "spoilt.d81"), std::vector<std::string>{});
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{missing + " Die GAEB-Datei wird nicht geschrieben."});

  const Built tender = wallList(doc, ui, walllists::olEdition(), "Ausschreibung");
  EXPECT_FALSE(tender.made);
  EXPECT_EQ(tender.messages, std::vector<std::string>{missing + kNotMade});
  ui.clear();
  std::unique_ptr<walllists::PrintWindow> window = this->window("Ausschreibung");
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{missing + kNotMade});
  expectNothingWritten(*window, ui, root);
  window->unload();
}

// The queries holding `text` (a table's name) the table server opens while
// it lives, each with the number of its opens.
class OpenedQueries {
 public:
  explicit OpenedQueries(const std::string& text) : server_(program::app().DBServer) {
    program::app().DBServer = automation::AutoRef(automation::Ref<automation::Dispatch>(new RecordingDispatch(
        server_.ref(), [this, text](const std::string& member, automation::Args args, const automation::Variant&) {
          const bool open = member.size() == 4 && std::equal(member.begin(), member.end(), "open", [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) == b;
                            });
          if (open && args.size() >= 3 && args[2].toString().find(text) != std::string::npos)
            ++opens[args[2].toString()];
        })));
  }
  ~OpenedQueries() { program::app().DBServer = server_; }
  OpenedQueries(const OpenedQueries&) = delete;
  OpenedQueries& operator=(const OpenedQueries&) = delete;

  std::map<std::string, int> opens;

 private:
  automation::AutoRef server_;
};

// Every list and the bill of quantities read a wall type's rows of
// DruckATexte once in a build, however many walls are of that type: forty
// walls of two wall types open each query of the table as often as two
// walls do (a lookup that asks for a column no lookup of the build asked
// before opens it again, from the statement the table server keeps).
TEST_F(OlLookups, EveryListReadsAWallTypesRowsOncePerBuild) {
  set(94, 1178, "Value", "1");
  const auto opened = [&](int walls) {
    container().call("DelDialogData", {0, -2, 0, std::string("Material")});
    // Each wall with a value for each of its type's captions (type 2 ends
    // in its stop code).
    for (int w = 0; w < walls; ++w)
      program::SetContainerValue(0, -2, 0, "Material",
                                 std::to_string(1 + w % 2) + ";18;" + std::to_string(7 + w) +
                                     ";Bad;B;1;1200;1200;2400;150;1120;" + (w % 2 == 1 ? "3;" : ""),
                                 w > 0);
    std::vector<std::map<std::string, int>> all;
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Details"}) {
      OpenedQueries queries("DruckATexte");
      EXPECT_TRUE(wallList(doc, ui, walllists::olEdition(), kind).made) << kind;
      all.push_back(queries.opens);
    }
    OpenedQueries queries("DruckATexte");
    EXPECT_FALSE(exportGaeb(root / ("bill" + std::to_string(walls) + ".d81")).empty());
    all.push_back(queries.opens);
    return all;
  };
  const std::vector<std::map<std::string, int>> two = opened(2), forty = opened(40);
  EXPECT_EQ(forty, two);
}

// The material list reads an article's name, number and price from one open
// of its row of the price list in a build, however many sums list it.
TEST_F(OlLookups, TheMaterialListOpensEachArticlesPriceRowOnce) {
  set(94, 1183, "Value", "0");
  set(-2, 0, "SummenGrundbauteile", "138;1;");
  OpenedQueries queries("FROM Preise ");
  EXPECT_TRUE(wallList(doc, ui, walllists::olEdition(), "Material").made);
  ASSERT_FALSE(queries.opens.empty());
  for (const auto& [query, opens] : queries.opens) EXPECT_EQ(opens, 1) << query;
}

}  // namespace
}  // namespace kav::listtest

namespace kav::listtest {
namespace {

// One spoilt piece of an edition's data and the message the list gives.
struct DataCase {
  const char* name;
  std::function<void()> spoil;
  std::string message;  // without " Die Liste wird nicht erstellt."; "" when the list is made
};

// Each case on the edition's whole data: the lists `kinds` (with prices
// printed, and without) refused with the case's message, their documents
// empty.
template <class Fixture>
void listsRefuse(Fixture& f, const std::function<std::vector<DataCase>()>& cases,
                 const std::vector<std::string>& kinds) {
  const std::size_t count = cases().size();
  for (std::size_t i = 0; i < count; ++i) {
    f.TearDown();
    f.SetUp();
    const DataCase c = cases()[i];
    SCOPED_TRACE(c.name);
    c.spoil();
    for (const bool prices : {true, false}) {
      SCOPED_TRACE(prices ? "prices printed" : "no prices printed");
      for (const Built& b : f.build(prices)) {
        if (std::find(kinds.begin(), kinds.end(), b.kind) == kinds.end()) continue;
        SCOPED_TRACE(b.kind);
        EXPECT_FALSE(b.made);
        EXPECT_EQ(b.messages, std::vector<std::string>{c.message + kNotMade});
        EXPECT_EQ(b.dump, textdoc::dumpDocument(textdoc::Editor().document()));
      }
    }
  }
}

// The calculation bills the assembly time of every article, with prices or
// without (it prints the hours): a time the data lack, or that is no number
// of minutes, refuses it naming the table, the article and the column,
// where the labour was billed 0 (or negative).
class OlTimes : public OlLookups {
 public:
  using OlLookups::SetUp;
  using OlLookups::TearDown;
};

TEST_F(OlTimes, AnAssemblyTimeTheCalculationCannotReadRefusesIt) {
  const auto cases = [this] {
    const std::string at = prices() + ", Artikel 138, Spalte ZeitGesamt.";
    auto time = [this](const std::string& value) {
      return [this, value] { sql("UPDATE Preise SET ZeitGesamt = " + value); };
    };
    return std::vector<DataCase>{
        {"dropped", [this] { sql("ALTER TABLE Preise DROP COLUMN ZeitGesamt"); }, "Die Spalte fehlt: " + at},
        {"NULL", time("NULL"), "Der Wert fehlt: " + at},
        {"empty", time("''"), "Der Wert fehlt: " + at},
        {"abc", time("'abc'"), "„abc“ ist keine Zahl: " + at},
        {"negative", time("-1"), "„-1“ ist negativ: " + at},
    };
  };
  listsRefuse(*this, cases, {"Kalkulation"});
}

class VeltTimes : public VeltPrices {
 public:
  using VeltPrices::SetUp;
  using VeltPrices::TearDown;
};

TEST_F(VeltTimes, AnAssemblyTimeTheCalculationCannotReadRefusesIt) {
  const auto cases = [this] {
    const fs::path db = root / "VELT" / "VELT.mdb";
    const std::string table = "Tabelle VELTMaterial (" + db.string() + "), Artikel 502";
    return std::vector<DataCase>{
        {"the table dropped", [db] { program::testing::executeSql(db, "DROP TABLE VELTMaterial"); },
         "Die Tabelle fehlt oder kann nicht gelesen werden: " + table + ", Spalte MontagezeitGesamt."},
        {"its key dropped", [db] { program::testing::executeSql(db, "ALTER TABLE VELTMaterial DROP COLUMN ArtikelID"); },
         "Die Spalte fehlt: " + table + ", Spalte ArtikelID."},
        {"no number", [db] { program::testing::executeSql(db, "UPDATE VELTMaterial SET MontagezeitGesamt = 'abc'"); },
         "„abc“ ist keine Zahl: " + table + ", Spalte MontagezeitGesamt."},
    };
  };
  listsRefuse(*this, cases, {"Kalkulation"});
}

class ArticleTimes : public EachEdition<ArticlePrices> {
 public:
  using ArticlePrices::SetUp;
  using ArticlePrices::TearDown;
};

TEST_P(ArticleTimes, AnAssemblyTimeTheCalculationCannotReadRefusesIt) {
  const auto cases = [this] {
    const fs::path db = root / editionCode / (editionCode + ".mdb");
    const std::string table = "Tabelle RUVAMaterial (" + db.string() + "), Artikel 4711, Spalte Montagezeit.";
    return std::vector<DataCase>{
        {"no row", [db] { program::testing::executeSql(db, "DELETE FROM RUVAMaterial WHERE ArtikelID = 4711"); },
         "Die Zeile fehlt: " + table},
        {"the table dropped", [db] { program::testing::executeSql(db, "DROP TABLE RUVAMaterial"); },
         "Die Tabelle fehlt oder kann nicht gelesen werden: " + table},
    };
  };
  listsRefuse(*this, cases, {"Kalkulation"});
}
INSTANTIATE_TEST_SUITE_P(Editions, ArticleTimes, ::testing::Values("RU", "ZN"), editionName);

// The lists print the price list's currency, and the VELT lists an
// article's type and order number: without them, with prices or without,
// each list that prints them is refused naming the column.
TEST_F(OlTimes, ThePriceListsCurrencyIsNeededByEveryListThatPrintsIt) {
  const auto cases = [this] {
    return std::vector<DataCase>{
        {"no currency", [this] { sql("ALTER TABLE Preise DROP COLUMN Waehrung"); },
         "Die Spalte fehlt: " + prices() + ", ID 1, Spalte Waehrung."},
        {"no currency row", [this] { sql("DELETE FROM Preise WHERE ID = 1"); },
         "Die Zeile fehlt: " + prices() + ", ID 1, Spalte Waehrung."},
    };
  };
  listsRefuse(*this, cases, {"Material", "Kalkulation", "Ausschreibung"});
}

TEST_F(VeltTimes, AnArticlesTypeAndOrderNumberAreNeededByTheListsThatPrintThem) {
  const auto cases = [this] {
    const fs::path db = root / "VELT" / "Preise" / "Preise2026.mdb";
    const std::string at = "Die Spalte fehlt: Tabelle Preise der Preisliste " + db.string() + ", Artikel 502, Spalte ";
    return std::vector<DataCase>{
        {"no type", [db] { program::testing::executeSql(db, "ALTER TABLE Preise DROP COLUMN Typ"); }, at + "Typ."},
        {"no order number", [db] { program::testing::executeSql(db, "ALTER TABLE Preise DROP COLUMN Bestellnummer"); },
         at + "Bestellnummer."},
    };
  };
  listsRefuse(*this, cases, {"Material", "Kalkulation"});
}

}  // namespace
}  // namespace kav::listtest

namespace kav::listtest {
namespace {

// A VELT wall: its entry's count and its article values read by one reader
// in every list. A count that is no whole number from 1 up, and an article
// value without a usable quantity, refuse each list naming the entry and
// the field (they were billed 0, negative, cut, in the billions, or with the
// value before's quantity); a decimal quantity is billed by the tender as
// the calculation bills it.
class VeltWall : public VeltPrices {
 public:
  using VeltPrices::SetUp;
  using VeltPrices::TearDown;

 protected:
  void wall(const std::string& count) {
    set(-2, 0, "Material", "5;1;Bad;OG;" + count + ";;");
    set(0, 0, "MaterialWand", "501;20;");
  }
  // The amount of one wall in the list `kind`: the tender's net price of a
  // wall, the calculation's sum of a wall.
  std::string wallAmount(const char* kind, const char* label, int column) {
    set(94, 74, "Value", "1");
    const Built b = wallList(doc, ui, walllists::veltEdition(), kind);
    EXPECT_TRUE(b.made) << kind;
    const int table = walllists::integerOf(get(-2, 0, "TabellenID"));
    for (int r = 1; r < 200; ++r)
      if (doc.cellText(table, r, 5) == label) return doc.cellText(table, r, column);
    return "no " + std::string(label);
  }
};

TEST_F(VeltWall, ACountThatIsNoWholeNumberFromOneUpRefusesEveryWallList) {
  const auto cases = [this] {
    std::vector<DataCase> out;
    for (const char* count : {"abc", "-3", "2,5", "1e3", "0"})
      out.push_back({count, [this, count] { wall(count); },
                     std::string("„") + count + "“ ist keine ganze Zahl ab 1: Wandliste, Eintrag 1, Feld 5."});
    for (const char* count : {"99999999999", "2147483647"})
      out.push_back({count, [this, count] { wall(count); },
                     std::string("„") + count + "“ ist zu groß: Wandliste, Eintrag 1, Feld 5."});
    return out;
  };
  listsRefuse(*this, cases, {"Kalkulation", "Ausschreibung"});
}

// The tender reads a wall's base components only to price them.
TEST_F(VeltWall, AnArticleValueWithoutAUsableQuantityRefusesEveryWallList) {
  for (const auto& [list, kinds] : {std::pair<std::string, std::vector<std::string>>{"MaterialWand", {"Kalkulation"}},
                                    {"MaterialEinbauten", {"Kalkulation", "Ausschreibung"}}}) {
    SCOPED_TRACE(list);
    const auto cases = [this, list = list] {
      std::vector<DataCase> out;
      const std::string at = ": Liste " + list + " der Wand 1, Eintrag 2, Feld 2.";
      for (const auto& [value, why] : {std::pair{"502;;", "Der Wert fehlt"}, std::pair{"502;abc;", "„abc“ ist keine Zahl"},
                                       std::pair{"502;-1;", "„-1“ ist negativ"}})
        out.push_back({value, [this, list, value = std::string(value)] {
                         wall("2");
                         set(0, 0, list, "501;20;");
                         program::SetContainerValue(0, 0, 0, list, value, true);
                       },
                       why + at});
      return out;
    };
    listsRefuse(*this, cases, kinds);
  }
  // With prices the tender bills the base components too.
  TearDown();
  SetUp();
  wall("2");
  program::SetContainerValue(0, 0, 0, "MaterialWand", "502;;", true);
  const Built tender = build(true).back();
  ASSERT_EQ(tender.kind, "Ausschreibung");
  EXPECT_EQ(tender.messages,
            std::vector<std::string>{"Der Wert fehlt: Liste MaterialWand der Wand 1, Eintrag 2, Feld 2." + kNotMade});
}

TEST_F(VeltWall, TheTenderBillsADecimalQuantityAsTheCalculationDoes) {
  sql(root / "VELT" / "VELT.mdb", "INSERT INTO VELTMaterial VALUES (4, 40, 'Fugenband', 'Fugenband', 'VE-40', 'm', 1, 1)");
  wall("1");
  // 7,5 m of tape in packs of 3 among the wall's accessories: 2,5 packs.
  set(0, 0, "MaterialArtikel", "40;7,5;");
  const std::string tender = wallAmount("Ausschreibung", "Gesamtpreis (netto)", 7);
  EXPECT_EQ(tender, wallAmount("Kalkulation", "Summe pro Wand", 8));
  // The stand of 20 pieces in packs of 10 (25,00, and 80,00 of labour at 5
  // minutes a piece with planking), the tape's 2,5 packs (25,00, and 7,5
  // minutes, 6,00); its whole 7 m alone were 23,33 and 5,60.
  EXPECT_EQ(tender, "136,00");
}

}  // namespace
}  // namespace kav::listtest
