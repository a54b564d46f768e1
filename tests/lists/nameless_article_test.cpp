// An article without a name is refused by every list and export that names
// it, naming the article, as the demo's tender refuses one without its
// texts: the demo's price-list name (calculation, material list, UGL order)
// and tender texts (tender, GAEB 90 bill) left empty, and the article lists'
// text blocks (RU and ZN: tender, calculation, material list, GAEB 90 bill)
// with every text row empty. Nothing is written: no list, no file.

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "program/lists/articles/article_gaeb.h"
#include "program/lists/ol/exports.h"
#include "tests/file_text.h"
#include "tests/lists/edition_lists.h"

namespace kav::listtest {
namespace {

namespace fs = std::filesystem;

const std::string kNotMade = " Die Liste wird nicht erstellt.";

// An output of a project: made, or refused with the messages shown.
struct Output {
  std::string kind;
  bool made = false;
  std::vector<std::string> messages;
};

std::string emptyValue(const std::string& table, const std::string& article, const std::string& column) {
  return "Der Wert fehlt: " + table + ", Artikel " + article + ", Spalte " + column + ".";
}

void expectOutputs(const std::vector<Output>& outputs, const std::vector<std::pair<std::string, std::string>>& refused) {
  for (const Output& o : outputs) {
    SCOPED_TRACE(o.kind);
    std::string message;
    for (const auto& [kind, text] : refused)
      if (kind == o.kind) message = text;
    if (message.empty()) {
      EXPECT_TRUE(o.made);
      EXPECT_EQ(o.messages, std::vector<std::string>{});
    } else {
      EXPECT_FALSE(o.made);
      EXPECT_EQ(o.messages, std::vector<std::string>{message});
    }
  }
}

// The demo edition: profile connectors (article 2) as a wall's component,
// as one of its articles and in the material sums.
class OlNameless : public walllists::testing::DemoLists {
 protected:
  void SetUp() override {
    DemoLists::SetUp();
    set(-2, 0, "Material", "1;18;7;Bad;1200 x 1150 mm;1;");
    set(-2, 7, "MaterialWand", "2;3;");
    set(-2, 7, "ArtikelWand", "2;1;");
    set(-2, 7, "WandCode", "W01 7");
    set(-2, 0, "SummenGrundbauteile", "2;3;");
    prices("19", "0", "50");
  }
  fs::path priceList() { return root / "OL" / "Preise" / "Preisliste2026.mdb"; }
  fs::path dialogs() { return root / "OL" / "OL.mdb"; }
  void withoutPriceListName() {
    program::testing::executeSql(priceList(), "UPDATE Preise SET Kurztext = '' WHERE ProduktID = 2");
  }
  void withoutTenderTexts() {
    program::testing::executeSql(dialogs(),
                                 "UPDATE OLMaterial SET LangtextAusschreibung = '', Bezeichnung = '' WHERE ID = 2");
  }
  std::string priceListName() {
    return emptyValue("Tabelle Preise der Preisliste " + priceList().string(), "2", "Kurztext");
  }
  std::string tenderTexts() {
    return emptyValue("Tabelle OLMaterial (" + dialogs().string() + ")", "2", "Bezeichnung");
  }
  // An export's save dialog is asked for a file of its own in a folder of
  // the exports; it is made when a file appears there (a refused export
  // asks for none, and leaves the name it was given to the next).
  Output file(const std::string& kind, const std::string& name, const std::function<void()>& write) {
    const fs::path folder = root / "exports";
    fs::create_directories(folder);
    const auto files = [&] { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); };
    const auto before = files();
    ui.clear();
    ui.queueFile((folder / name).string());
    write();
    return {kind, files() > before, ui.messageTexts()};
  }
  std::vector<Output> outputs() {
    std::vector<Output> out;
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Material"}) {
      const Built b = wallList(doc, ui, walllists::olEdition(), kind);
      out.push_back({kind, b.made, b.messages});
    }
    walllists::listState().ListKind = walllists::kTenderList;
    out.push_back(file("GAEB", "bill.d81", [] { walllists::cmdGAEB_export({}); }));
    program::app().UglWriter = automation::CreateObject("kavugl");
    out.push_back(file("UGL", "order.ugl", [] { walllists::cmdUGL_export(); }));
    return out;
  }
};

TEST_F(OlNameless, EveryOutputIsMadeOfArticlesWithTheirNames) {
  expectOutputs(outputs(), {});
}

TEST_F(OlNameless, AnArticleWithoutItsPriceListNameIsRefusedWhereverItIsNamedSo) {
  withoutPriceListName();
  expectOutputs(outputs(), {{"Kalkulation", priceListName() + kNotMade},
                            {"Material", priceListName() + kNotMade},
                            {"UGL", priceListName() + " Die UGL-Datei wird nicht geschrieben."}});
}

TEST_F(OlNameless, AnArticleWithoutItsTenderTextsIsRefusedWhereverItIsNamedSo) {
  withoutTenderTexts();
  expectOutputs(outputs(), {{"Ausschreibung", tenderTexts() + kNotMade},
                            {"GAEB", tenderTexts() + " Die GAEB-Datei wird nicht geschrieben."}});
}

TEST_F(OlNameless, AnArticleWithoutAnyNameIsRefusedByEveryOutput) {
  withoutPriceListName();
  withoutTenderTexts();
  expectOutputs(outputs(), {{"Ausschreibung", tenderTexts() + kNotMade},
                            {"Kalkulation", priceListName() + kNotMade},
                            {"Material", priceListName() + kNotMade},
                            {"GAEB", tenderTexts() + " Die GAEB-Datei wird nicht geschrieben."},
                            {"UGL", priceListName() + " Die UGL-Datei wird nicht geschrieben."}});
}

// The article lists: two WC elements (article 4711) in every list and in
// the GAEB 90 bill of the short tender.
class ArticleNameless : public EachEdition<ArticlePrices> {
 protected:
  fs::path dialogs() { return root / editionCode / (editionCode + ".mdb"); }
  std::vector<Output> outputs() {
    std::vector<Output> out;
    printOptions("1", "1");
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Material"}) {
      const Built b = list(kind);
      out.push_back({kind, b.made, b.messages});
    }
    const fs::path bill = root / "bill.d81";
    ui.clear();
    ui.queueFile(bill.string());
    walllists::listState().ListKind = walllists::kShortTenderList;
    articlelists::cmdGAEB_export();
    out.push_back({"GAEB", fs::exists(bill), ui.messageTexts()});
    return out;
  }
  std::string noText(const char* table) {
    return emptyValue("Tabelle " + std::string(table) + " (" + dialogs().string() + ")", "4711", "Text");
  }
};

TEST_P(ArticleNameless, EveryOutputIsMadeOfArticlesWithTheirTexts) { expectOutputs(outputs(), {}); }

// Text rows left empty in every block of the article: each output that
// names it by its block is refused, naming the block's table and the
// article, when the block's first row, the line that names the article
// (its title, its description), holds no text; rows below it left empty
// print empty.
TEST_P(ArticleNameless, AnArticleWhoseBlocksNameItNotIsRefusedByEveryOutput) {
  const auto first = [](const std::string& table) {
    return "(SELECT MIN(ID) FROM " + table + " WHERE ArtikelID = 4711)";
  };
  const struct {
    const char* name;
    std::function<std::string(const std::string& table)> rows;  // the rows of each block left empty
    bool refused;
  } cases[] = {{"every row", [](const std::string&) { return std::string("1 = 1"); }, true},
               {"the first row", [&](const std::string& table) { return "ID = " + first(table); }, true},
               {"the rows below the first", [&](const std::string& table) { return "ID > " + first(table); }, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path copy = root / "pristine.mdb";
    fs::copy_file(dialogs(), copy, fs::copy_options::overwrite_existing);
    for (const std::string table : {"DruckATexteKurz", "DruckATexteLang", "DruckKTexteKurz", "DruckMTexteKurz"})
      program::testing::executeSql(dialogs(),
                                   "UPDATE " + table + " SET Text = '' WHERE ArtikelID = 4711 AND " + c.rows(table));
    if (c.refused) {
      expectOutputs(outputs(), {{"Ausschreibung", noText("DruckATexteKurz") + kNotMade},
                                {"Kalkulation", noText("DruckKTexteKurz") + kNotMade},
                                {"Material", noText("DruckMTexteKurz") + kNotMade},
                                {"GAEB", noText("DruckATexteKurz") + " Die GAEB-Datei wird nicht geschrieben."}});
    } else {
      expectOutputs(outputs(), {});
    }
    fs::copy_file(copy, dialogs(), fs::copy_options::overwrite_existing);
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, ArticleNameless, ::testing::Values("RU", "ZN"), editionName);

}  // namespace
}  // namespace kav::listtest
