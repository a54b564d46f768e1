// A list's lookups answer what they find, or what is missing: the table, the
// key of its row and the column, with why no value can be read there (no
// database, no table, no row, no column, no value, a text that is no
// number, a negative time). A missing answer has no value to bill, and the
// list that asked is refused with the one message naming it; an export
// writes nothing.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/row_lookup.h"
#include "program/lists/ol/exports.h"
#include "tests/file_text.h"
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
    case LookupCase::Number: return read(row.number(c.column));
    case LookupCase::Quantity: return read(row.quantity(c.column));
    case LookupCase::Whole: return read(row.whole(c.column));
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
       [this] { return "„2.50“ ist keine ganze Zahl: " + prices() + ", Artikel 138, Spalte ZeitGesamt."; }},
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

}  // namespace
}  // namespace kav::listtest
