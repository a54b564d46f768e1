// Every count, quantity and key of every edition's lists and exports read by
// one reader of its kind: a whole number written with a point and three
// zeros ("3.000", "1.000"), which this program once read as 3 and a German
// reader takes for 3000, is refused by every list and export that reads it,
// naming the list, the entry and the field; written with zero decimals
// ("3,000", "3,0") or blanks around it (" 3 ") it is that number, and each
// output is the one of the plain number.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/file_text.h"
#include "tests/lists/edition_lists.h"

namespace kav::listtest {
namespace {

// How a field's plain number may be written, and whether that text reads
// two ways.
struct Form {
  const char* name;
  std::string (*write)(const std::string& plain);
  bool twoReadings;
};
const Form kForms[] = {
    {"a point and three zeros", [](const std::string& n) { return n + ".000"; }, true},
    {"a comma and three zeros", [](const std::string& n) { return n + ",000"; }, false},
    {"a comma and a zero", [](const std::string& n) { return n + ",0"; }, false},
    {"blanks around", [](const std::string& n) { return " " + n + " "; }, false},
};

// A field of the project's lists that an edition's outputs read: how a text
// is entered there, its plain number, where a refusal names it, and the
// outputs that read it.
struct Field {
  const char* name;
  std::function<void(const std::string& text)> enter;
  std::string plain;
  std::string place;
  std::vector<std::string> readers;
};

// Each form of each field on the fixture's data: the outputs that read the
// field refuse a text that reads two ways naming its place, and nothing is
// made of them; every other output, and every output of the other forms, is
// the one of the plain number.
template <class Fixture>
void eachFormReadsAsOne(Fixture& f, const std::vector<Field>& fields) {
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    f.TearDown();
    f.SetUp();
    field.enter(field.plain);
    const std::vector<Built> plain = f.outputs();
    for (const Built& b : plain) ASSERT_TRUE(b.made) << b.kind << ": " << ::testing::PrintToString(b.messages);
    for (const Form& form : kForms) {
      const std::string text = form.write(field.plain);
      SCOPED_TRACE(std::string(form.name) + ": \"" + text + "\"");
      f.TearDown();
      f.SetUp();
      field.enter(text);
      const std::vector<Built> outputs = f.outputs();
      ASSERT_EQ(outputs.size(), plain.size());
      for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Built& b = outputs[i];
        SCOPED_TRACE(b.kind);
        const bool reads =
            std::find(field.readers.begin(), field.readers.end(), b.kind) != field.readers.end();
        if (form.twoReadings && reads) {
          EXPECT_FALSE(b.made);
          const std::string named = "„" + text + "“ ist nicht eindeutig (" + field.plain + " oder " + field.plain +
                                    "000?): " + field.place + ".";
          EXPECT_TRUE(b.messages.size() == 1 && b.messages[0].rfind(named, 0) == 0)
              << ::testing::PrintToString(b.messages);
          continue;
        }
        EXPECT_TRUE(b.made) << ::testing::PrintToString(b.messages);
        EXPECT_EQ(b.messages, plain[i].messages);
        EXPECT_TRUE(b.dump == plain[i].dump) << "the output differs from the one of " << field.plain;
      }
    }
  }
}

// An export as an output: whether its file was written, what it said, and
// the file.
Built exportOutput(const char* kind, const std::pair<bool, std::vector<std::string>>& written,
                   const std::filesystem::path& file) {
  Built b;
  b.kind = kind;
  b.made = written.first;
  b.messages = written.second;
  b.dump = testfiles::fileText(file);
  std::filesystem::remove(file);
  return b;
}

// The demo: its lists with prices, the detail list, the GAEB bill and the
// UGL order.
class OlReadings : public OlPrices {
 public:
  using OlPrices::SetUp;
  using OlPrices::TearDown;

  std::vector<Built> outputs() {
    std::vector<Built> out = build(true);
    out.push_back(wallList(doc, ui, walllists::olEdition(), "Details"));
    out.push_back(exportOutput("GAEB", gaeb(), root / "bill.d81"));
    out.push_back(exportOutput("UGL", ugl(), root / "order.ugl"));
    return out;
  }
};

TEST_F(OlReadings, EveryCountQuantityAndKeyReadsAsOne) {
  const auto baseComponents = [this](const std::string& value) {
    return [this, value](const std::string& text) { set(-2, 7, "MaterialWand", value + text + ";"); };
  };
  const auto projectList = [this](const std::string& key, const std::string& value) {
    return [this, key, value](const std::string& text) { set(-2, 0, key, value + text + ";"); };
  };
  eachFormReadsAsOne(
      *this,
      {{"the count of equal walls",
        [this](const std::string& text) { set(-2, 0, "Material", "1;18;7;Bad;1200 x 1150 mm;" + text + ";"); }, "3",
        "Wandliste, Eintrag 1, Feld 6", {"Kalkulation", "Ausschreibung", "GAEB"}},
       {"a base component's pieces", baseComponents("2;"), "3", "Liste MaterialWand der Wand 7, Eintrag 1, Feld 2",
        {"Kalkulation", "Ausschreibung"}},
       {"a base component's metres", baseComponents("138;"), "1", "Liste MaterialWand der Wand 7, Eintrag 1, Feld 2",
        {"Kalkulation", "Ausschreibung"}},
       {"a base component's key", [this](const std::string& text) { set(-2, 7, "MaterialWand", text + ";2;"); },
        "138", "Liste MaterialWand der Wand 7, Eintrag 1, Feld 1", {"Kalkulation", "Ausschreibung"}},
       {"a wall article's pieces", [this](const std::string& text) { set(-2, 7, "ArtikelWand", "20;" + text + ";"); },
        "3", "Liste ArtikelWand der Wand 7, Eintrag 1, Feld 2", {"Ausschreibung", "GAEB"}},
       {"a single article's pieces", projectList("MaterialArtikel", "20;"), "3",
        "Liste MaterialArtikel des Projekts, Eintrag 1, Feld 2",
        {"Material", "Kalkulation", "Ausschreibung", "GAEB", "UGL"}},
       {"a sum's pieces", projectList("SummenGrundbauteile", "2;"), "3",
        "Liste SummenGrundbauteile des Projekts, Eintrag 1, Feld 2", {"Material", "UGL"}},
       {"a sum's metres", projectList("SummenZubehör", "138;"), "1",
        "Liste SummenZubehör des Projekts, Eintrag 1, Feld 2", {"Material", "UGL"}}});
}

// VELT: its lists with prices and the detail list, of one wall with a base
// component.
class VeltReadings : public VeltPrices {
 public:
  using VeltPrices::TearDown;
  void SetUp() override {
    VeltPrices::SetUp();
    // The joint tape, measured in metres and sold in packs of 3.
    sql(root / "VELT" / "VELT.mdb",
        "INSERT INTO VELTMaterial VALUES (5, 40, 'Fugenband lang', 'Fugenband', 'VE-40', 'm', 6, 6)");
    set(-2, 0, "Material", "5;1;Bad;OG;1;;");
    set(0, 0, "MaterialWand", "501;20;");
  }

  std::vector<Built> outputs() {
    std::vector<Built> out = build(true);
    out.push_back(wallList(doc, ui, walllists::veltEdition(), "Details"));
    return out;
  }
};

TEST_F(VeltReadings, EveryCountQuantityAndKeyReadsAsOne) {
  const auto projectList = [this](const std::string& key, const std::string& value) {
    return [this, key, value](const std::string& text) { set(-2, 0, key, value + text + ";"); };
  };
  eachFormReadsAsOne(
      *this,
      {{"the count of equal walls",
        [this](const std::string& text) { set(-2, 0, "Material", "5;1;Bad;OG;" + text + ";;"); }, "3",
        "Wandliste, Eintrag 1, Feld 5", {"Kalkulation", "Ausschreibung"}},
       {"a base component's pieces", [this](const std::string& text) { set(0, 0, "MaterialWand", "501;" + text + ";"); },
        "3", "Liste MaterialWand der Wand 1, Eintrag 1, Feld 2", {"Kalkulation", "Ausschreibung", "Details"}},
       {"a single article's pieces", projectList("MaterialArtikel", "502;"), "3",
        "Liste MaterialArtikel des Projekts, Eintrag 1, Feld 2", {"Kalkulation", "Ausschreibung"}},
       {"a single article's metres", projectList("MaterialArtikel", "40;"), "1",
        "Liste MaterialArtikel des Projekts, Eintrag 1, Feld 2", {"Kalkulation", "Ausschreibung"}},
       {"a single article's key", [this](const std::string& text) { set(-2, 0, "MaterialArtikel", text + ";2;"); },
        "502", "Liste MaterialArtikel des Projekts, Eintrag 1, Feld 1", {"Kalkulation", "Ausschreibung"}},
       {"a sum's pieces", projectList("SummenObjekte", "502;"), "3",
        "Liste SummenObjekte des Projekts, Eintrag 1, Feld 2", {"Material"}}});
}

// A base component's pieces with a fraction, in packs of 10 ("501;25,5;"
// in the wall and in the project's sum): pieces are whole in every list, in
// packs or single, so every list refuses it naming where it stands, as the
// detail list always did.
TEST_F(VeltReadings, ABaseComponentsPiecesFractionInPacksIsOneVerdictInEveryList) {
  set(0, 0, "MaterialWand", "501;25,5;");
  set(-2, 0, "SummenGrundbauteile", "501;25,5;");
  const std::vector<Built> outputs = this->outputs();
  std::vector<std::string> kinds;
  for (const Built& b : outputs) {
    SCOPED_TRACE(b.kind);
    kinds.push_back(b.kind);
    const std::string list = b.kind == "Material" ? "Liste SummenGrundbauteile des Projekts" : "Liste MaterialWand der Wand 1";
    EXPECT_FALSE(b.made);
    EXPECT_EQ(b.messages, std::vector<std::string>{"„25,5“ ist keine ganze Zahl: " + list +
                                                   ", Eintrag 1, Feld 2. Die Liste wird nicht erstellt."});
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"Material", "Kalkulation", "Ausschreibung", "Details"}));
}

// KELVARO: the tender of the project's products.
class KelvaroReadings : public KelvaroPrices {
 public:
  using KelvaroPrices::SetUp;
  using KelvaroPrices::TearDown;

  std::vector<Built> outputs() { return build(true); }
};

TEST_F(KelvaroReadings, EveryCountQuantityAndKeyReadsAsOne) {
  eachFormReadsAsOne(*this, {{"a product's pieces",
                              [this](const std::string& text) { material({"100;12-345;" + text + ";"}); }, "3",
                              "Liste Material des Projekts, Eintrag 1, Feld 3", {"Ausschreibung"}},
                             {"a product's key",
                              [this](const std::string& text) { material({text + ";12-345;2;"}); }, "100",
                              "Liste Material des Projekts, Eintrag 1, Feld 1", {"Ausschreibung"}}});
}

// The heat exchangers: the offer of the type chosen.
class HeatReadings : public HeatPrices {
 public:
  using HeatPrices::SetUp;
  using HeatPrices::TearDown;

  std::vector<Built> outputs() { return build(true); }
};

TEST_F(HeatReadings, TheOffersPiecesReadAsOne) {
  eachFormReadsAsOne(*this, {{"the offer's pieces", [this](const std::string& text) { caption(1, 417, text); }, "2",
                              "Stückzahl des Angebots (Dialog 1, Element 417)", {"Angebot"}}});
}

// A refusal quotes a number of the databases as it is stored, shown as the
// regional settings show numbers, not as the table server rounds it to two
// decimals: a packing unit of 99,999 pieces is no whole number, whatever
// "100.00" the server gives for it, and a text row's Typ 2,5 is quoted so.
TEST_F(VeltReadings, ARefusalQuotesThePackingUnitAsStored) {
  sql(root / "VELT" / "Preise" / "Preise2026.mdb", "UPDATE Preise SET Verpackungseinheit = 99.999 WHERE ArtikelID = 502");
  const std::string cell = "Tabelle Preise der Preisliste " + (root / "VELT" / "Preise" / "Preise2026.mdb").string() +
                           ", Artikel 502, Spalte Verpackungseinheit.";
  for (const Built& b : build(true)) {
    SCOPED_TRACE(b.kind);
    EXPECT_FALSE(b.made);
    ASSERT_EQ(b.messages.size(), 1u) << ::testing::PrintToString(b.messages);
    EXPECT_EQ(b.messages[0].substr(0, b.messages[0].find(':')), "„99,999“ ist keine ganze Zahl");
    EXPECT_NE(b.messages[0].find(cell), std::string::npos) << b.messages[0];
  }
}

class ArticleReadings : public EachEdition<ArticlePrices> {
 public:
  using ArticlePrices::SetUp;
  using ArticlePrices::TearDown;
};

TEST_P(ArticleReadings, ARefusalQuotesATextRowsTypAsStored) {
  const std::filesystem::path dialogs = root / editionCode / (editionCode + ".mdb");
  articles({"4711;0;2;"});
  program::testing::executeSql(dialogs, "UPDATE DruckATexteKurz SET Typ = 2.5 WHERE ID = 2");
  printOptions("1", "1");
  const Built b = list("Ausschreibung", 5);
  EXPECT_FALSE(b.made);
  EXPECT_EQ(b.messages, std::vector<std::string>{"„2,5“ ist keine ganze Zahl: Tabelle DruckATexteKurz (" +
                                                 dialogs.string() + "), Artikel 4711 (ID 2), Spalte Typ. Die Liste "
                                                 "wird nicht erstellt."});
}
INSTANTIATE_TEST_SUITE_P(Editions, ArticleReadings, ::testing::Values("RU", "ZN"), editionName);

}  // namespace
}  // namespace kav::listtest
