// What a list needs from the manufacturer's data and does not find, in every
// edition: a price list the project names that is not installed, whose file
// is gone or whose journal's name holds a pipe; an ordered article the price
// list lacks (a list that prices it); an ordered article without its text
// rows. The list is not made: the document stays empty, its window writes
// nothing, and the user is told once what is missing (the price list, and its
// journal where that is the cause, with where another is chosen; the table,
// the article and the column the list asked for). The editions that bill an article
// without a price "Preis auf Anfrage" (KELVARO, heat exchangers) keep doing
// so. The UGL order of the demo edition is not written either. The price
// list one project names is not the next project's.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "program/lists/ol/exports.h"
#include "tests/file_text.h"
#include "tests/lists/edition_lists.h"
#include "program/lists/frame/list_refusal.h"
#include "tests/lists/refused_window.h"

namespace kav::listtest {
namespace {

namespace fs = std::filesystem;

enum class Missing { NotInstalled, FileGone, PipeJournal, PriceRow, TextRows };

const char* nameOf(Missing m) {
  switch (m) {
    case Missing::NotInstalled: return "a price list that is not installed";
    case Missing::FileGone: return "the price list's file gone";
    case Missing::PipeJournal: return "a pipe under the price list's journal name";
    case Missing::PriceRow: return "an article without its price row";
    case Missing::TextRows: return "an article without its text rows";
  }
  return "";
}

const std::string kChooseAnother =
    " Bitte wählen Sie eine andere Preisliste aus unter Menü: Extras ==> Menüpunkt: Kalkulationsgrundlagen.";
const std::string kNotMade = " Die Liste wird nicht erstellt.";

// What an edition's fixture keeps where: the price dialog's element that
// names the price list, the installed price list, the article ordered, how
// its price row and its text rows are deleted, and what each list says it
// lacks without them, with prices printed or not ("" where the list does not
// read them).
struct EditionData {
  int32_t priceListElement;
  fs::path priceList;
  std::string articleId;
  // None: the edition bills such an article "Preis auf Anfrage" (its own test).
  std::function<void()> deletePriceRow;
  std::function<std::string(const std::string& kind, bool prices)> withoutPriceRow;
  std::function<void()> deleteTextRows;
  std::function<std::string(const std::string& kind)> withoutTexts;
};

// The message of a row the list asked for and did not find.
std::string noRow(const std::string& table, const std::string& article, const std::string& column) {
  return "Die Zeile fehlt: " + table + ", Artikel " + article + ", Spalte " + column + ".";
}
std::string pricesOf(const fs::path& priceList) { return "Tabelle Preise der Preisliste " + priceList.string(); }
std::string tableOf(const std::string& table, const fs::path& database) {
  return "Tabelle " + table + " (" + database.string() + ")";
}

// The price list the project names in the price dialog.
void namePriceList(const EditionData& data, const std::string& name) {
  program::SetContainerValue(0, 92, data.priceListElement, "Caption", name, false);
}

std::string priceListMessage(const fs::path& file, const std::string& why) {
  return "Die Preisliste \"" + file.stem().string() + "\" (" + file.string() + ")" + why + kChooseAnother + kNotMade;
}

// The message expected for the list `kind` of `data` when `m` is missing;
// "" when the list is made.
std::string expected(Missing m, const EditionData& data, const std::string& kind, bool prices) {
  switch (m) {
    case Missing::NotInstalled:
      return priceListMessage(data.priceList.parent_path() / "Preisliste2019.mdb", " ist nicht installiert.");
    case Missing::FileGone: return priceListMessage(data.priceList, " ist nicht installiert.");
    case Missing::PipeJournal:
      return priceListMessage(data.priceList, " kann nicht geöffnet werden. Ihre Journaldatei " +
                                                  data.priceList.string() +
                                                  "-journal: Unter diesem Namen gibt es keine gewöhnliche Datei, "
                                                  "sondern ein Gerät, eine Pipe oder einen Socket.");
    case Missing::PriceRow: {
      // A list needs the row for the article's price, and its name, number,
      // packing or assembly time where the list prints them.
      const std::string lacking = data.withoutPriceRow(kind, prices);
      return lacking.empty() ? "" : lacking + kNotMade;
    }
    case Missing::TextRows: {
      const std::string lacking = data.withoutTexts(kind);
      return lacking.empty() ? "" : lacking + kNotMade;
    }
  }
  return "";
}

// Makes `m` missing in the data of `edition`.
void makeMissing(const EditionData& data, Missing m) {
  switch (m) {
    case Missing::NotInstalled: namePriceList(data, "Preisliste2019"); break;
    case Missing::FileGone: fs::remove(data.priceList); break;
    case Missing::PipeJournal: ASSERT_EQ(::mkfifo((data.priceList.string() + "-journal").c_str(), 0600), 0); break;
    case Missing::PriceRow: data.deletePriceRow(); break;
    case Missing::TextRows: data.deleteTextRows(); break;
  }
}

// Each list of the edition, with prices printed and without, when `m` is
// missing: made as before, or refused with the one message.
template <class Edition>
void listsNeedWhatIsMissing(Edition& edition, ui::RecordingUi& ui, const fs::path& out, const EditionData& data,
                            Missing m) {
  SCOPED_TRACE(nameOf(m));
  const std::vector<Built> whole = edition.build(true);
  makeMissing(data, m);
  for (const bool prices : {true, false}) {
    SCOPED_TRACE(prices ? "prices printed" : "no prices printed");
    for (const Built& b : edition.build(prices)) {
      SCOPED_TRACE(b.kind);
      const std::string message = expected(m, data, b.kind, prices);
      if (message.empty()) {
        EXPECT_TRUE(b.made);
        EXPECT_EQ(b.messages, std::vector<std::string>{});
        continue;
      }
      EXPECT_FALSE(b.made);
      EXPECT_EQ(b.messages, std::vector<std::string>{message});
      EXPECT_EQ(b.dump, textdoc::dumpDocument(textdoc::Editor().document()));
    }
  }
  // The list window as the user opens it: told once, nothing to write.
  for (const Built& b : whole) {
    const std::string message = expected(m, data, b.kind, true);
    if (message.empty()) continue;
    SCOPED_TRACE("window of " + b.kind);
    ui.clear();
    std::unique_ptr<walllists::PrintWindow> window = edition.window(b.kind);
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{message});
    expectNothingWritten(*window, ui, out);
    window->unload();
    break;
  }
}

class OlMissing : public OlPrices {
 protected:
  void SetUp() override {
    OlPrices::SetUp();
    // The tape also as a single article of the wall, whose tender text is
    // its row of OLMaterial.
    set(-2, 7, "ArtikelWand", "138;2;");
  }
  EditionData data() {
    const fs::path prices = root / "OL" / "Preise" / "Preisliste2026.mdb";
    return {1167, prices, "138", [this] { sql("DELETE FROM Preise WHERE ProduktID = 138"); },
            [prices](const std::string& kind, bool printed) -> std::string {
              // The material list names the tape from its catalogue; the
              // calculation shows its hours with or without prices.
              if (printed) return noRow(pricesOf(prices), "138", "EPreisInEuro");
              return kind == "Kalkulation" ? noRow(pricesOf(prices), "138", "ZeitGesamt") : "";
            },
            [this] { program::testing::executeSql(root / "OL" / "OL.mdb", "DELETE FROM OLMaterial WHERE ID = 138"); },
            [this](const std::string& kind) -> std::string {
              if (kind != "Ausschreibung") return "";
              return noRow(tableOf("OLMaterial", root / "OL" / "OL.mdb"), "138", "LangtextAusschreibung");
            }};
  }
  // The demo's UGL order of the material list.
  std::vector<std::string> exportUgl(const fs::path& file) {
    program::app().UglWriter = automation::CreateObject("kavugl");
    ui.queueFile(file.string());
    walllists::cmdUGL_export();
    return fs::exists(file) ? testfiles::fileLines(file.string()) : std::vector<std::string>{};
  }
};

class VeltMissing : public VeltPrices {
 protected:
  EditionData data() {
    const fs::path prices = root / "VELT" / "Preise" / "Preise2026.mdb";
    return {10, prices, "502",
            [this, prices] { sql(prices, "DELETE FROM Preise WHERE ArtikelID = 502"); },
            // Every list counts the article's packs, with prices or without.
            [prices](const std::string&, bool) { return noRow(pricesOf(prices), "502", "Verpackungseinheit"); },
            [this] { sql(root / "VELT" / "VELT.mdb", "DELETE FROM VELTMaterial WHERE ArtikelID = 502"); },
            // The rows hold the tender's texts and the assembly time the
            // calculation bills.
            [this](const std::string& kind) -> std::string {
              const std::string table = tableOf("VELTMaterial", root / "VELT" / "VELT.mdb");
              if (kind == "Ausschreibung") return noRow(table, "502", "Ausschreibungstext_Lang");
              if (kind == "Kalkulation") return noRow(table, "502", "MontagezeitGesamt");
              return "";
            }};
  }
};

class ArticleMissing : public EachEdition<ArticlePrices> {
 protected:
  EditionData data() {
    const fs::path dialogs = root / editionCode / (editionCode + ".mdb");
    const fs::path prices = root / editionCode / "Preise" / "Preise2026.mdb";
    return {608, prices, "4711",
            [prices] { program::testing::executeSql(prices, "DELETE FROM Preise WHERE ArtikelID = 4711"); },
            [prices](const std::string&, bool printed) {
              return printed ? noRow(pricesOf(prices), "4711", "PreisInEuro") : "";
            },
            [dialogs] {
              for (const char* table : {"DruckATexteKurz", "DruckATexteLang", "DruckKTexteKurz", "DruckMTexteKurz"})
                program::testing::executeSql(dialogs, std::string("DELETE FROM ") + table + " WHERE ArtikelID = 4711");
            },
            // The fixture's tender has short texts.
            [dialogs](const std::string& kind) {
              return noRow(tableOf(kind == "Ausschreibung" ? "DruckATexteKurz" : "DruckKTexteKurz", dialogs), "4711",
                           "Typ");
            }};
  }
};

// The KELVARO tender takes each product's texts by its ID from DruckATexte;
// a product the price list lacks has its price on request.
class KelvaroMissing : public KelvaroPrices {
 protected:
  EditionData data() {
    const fs::path dialogs = folder() / "KELVARO.mdb";
    return {1425,
            folder() / "Preise" / "Preise.mdb",
            "100",
            nullptr,
            nullptr,
            [dialogs] { sql(dialogs, "DELETE FROM DruckATexte WHERE ProduktID = 100"); },
            [dialogs](const std::string&) {
              return "Die Zeile fehlt: " + tableOf("DruckATexte", dialogs) + ", Produkt 100, Spalte Typ.";
            }};
  }
};

// The heat-exchanger offer takes its type's product kind from the type's
// row of the price list and the kind's texts for the medium (steam: index
// 0) from DruckATexte: without that row the offer has no texts to show.
class HeatMissing : public EachEdition<HeatPrices> {
 protected:
  EditionData data() {
    const fs::path dialogs = folder() / (editionCode + ".mdb"), prices = folder() / "Preise" / "Preise.mdb";
    return {9,
            prices,
            "7",
            [prices] { sql(prices, "DELETE FROM Preise WHERE ID = 7"); },
            [prices](const std::string&, bool) {
              return "Die Zeile fehlt: " + pricesOf(prices) + ", ID 7, Spalte Art.";
            },
            [dialogs] { sql(dialogs, "DELETE FROM DruckATexte WHERE Art = 3"); },
            [dialogs](const std::string&) {
              return "Die Zeile fehlt: " + tableOf("DruckATexte", dialogs) + ", Art 3 (Index 0), Spalte Typ.";
            }};
  }
};

// One test per case and edition: each in fresh data. A fixture that serves
// more than one edition runs each (TEST_P).
#define KAV_MISSING_CASES(TEST_KIND, Fixture, out)                                                        \
  TEST_KIND(Fixture, APriceListNotInstalledMakesNoList) {                                                 \
    listsNeedWhatIsMissing(*this, ui, out, data(), Missing::NotInstalled);                                \
  }                                                                                                       \
  TEST_KIND(Fixture, APriceListWhoseFileIsGoneMakesNoList) {                                              \
    listsNeedWhatIsMissing(*this, ui, out, data(), Missing::FileGone);                                    \
  }                                                                                                       \
  TEST_KIND(Fixture, APriceListBehindAPipeJournalMakesNoList) {                                           \
    listsNeedWhatIsMissing(*this, ui, out, data(), Missing::PipeJournal);                                 \
  }                                                                                                       \
  TEST_KIND(Fixture, AnArticleWithoutItsPriceRowMakesNoList) {                                            \
    if (data().deletePriceRow) listsNeedWhatIsMissing(*this, ui, out, data(), Missing::PriceRow);         \
  }                                                                                                       \
  TEST_KIND(Fixture, AnArticleWithoutItsTextsMakesNoList) {                                               \
    listsNeedWhatIsMissing(*this, ui, out, data(), Missing::TextRows);                                    \
  }

KAV_MISSING_CASES(TEST_F, OlMissing, root)
KAV_MISSING_CASES(TEST_F, VeltMissing, root)
KAV_MISSING_CASES(TEST_P, ArticleMissing, root)
KAV_MISSING_CASES(TEST_F, KelvaroMissing, folder())
KAV_MISSING_CASES(TEST_P, HeatMissing, folder())
INSTANTIATE_TEST_SUITE_P(Editions, ArticleMissing, ::testing::Values("RU", "ZN"), editionName);
INSTANTIATE_TEST_SUITE_P(Editions, HeatMissing, ::testing::Values("QVM", "KVM"), editionName);

// The detail lists take the articles' numbers and names from the price list:
// without it they are refused as the priced lists are; an article it lacks
// that no detail line names stands in no detail list's way.
void theDetailListNeedsThePriceList(textdoc::Editor& doc, ui::RecordingUi& ui, const walllists::ListEdition& edition,
                                    const EditionData& data) {
  for (Missing m : {Missing::PriceRow, Missing::NotInstalled}) {
    SCOPED_TRACE(nameOf(m));
    makeMissing(data, m);
    const Built b = wallList(doc, ui, edition, "Details");
    const std::string message = m == Missing::PriceRow ? "" : expected(m, data, "Details", true);
    EXPECT_EQ(b.made, message.empty());
    EXPECT_EQ(b.messages, message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
  }
}

TEST_F(OlMissing, TheDetailListNeedsThePriceList) {
  theDetailListNeedsThePriceList(doc, ui, walllists::olEdition(), data());
}
TEST_F(VeltMissing, TheDetailListNeedsThePriceList) {
  theDetailListNeedsThePriceList(doc, ui, walllists::veltEdition(), data());
}

// The UGL order of the material list is written of priced articles only:
// with the price list not to be read, or an article it lacks, the user is
// told and no file is written.
TEST_F(OlMissing, TheUglOrderIsNotWrittenWithoutItsPrices) {
  ASSERT_FALSE(exportUgl(root / "whole.ugl").empty());
  // Each case once, the price list's own before the article's row, which
  // stays deleted: the price list is not opened to find it.
  for (Missing m : {Missing::NotInstalled, Missing::PriceRow, Missing::PipeJournal, Missing::FileGone}) {
    SCOPED_TRACE(nameOf(m));
    makeMissing(data(), m);
    const auto undo = [&] {
      if (m == Missing::NotInstalled) namePriceList(data(), "Preisliste2026");
      if (m == Missing::PipeJournal) fs::remove(data().priceList.string() + "-journal");
    };
    ui.clear();
    const fs::path file = root / "order.ugl";
    EXPECT_EQ(exportUgl(file), std::vector<std::string>{});
    // The order names each article by its number first.
    std::string message = m == Missing::PriceRow
                              ? noRow(pricesOf(data().priceList), "138", "Artikelnummer") + kNotMade
                              : expected(m, data(), "Material", true);
    message.replace(message.size() - kNotMade.size(), kNotMade.size(), " Die UGL-Datei wird nicht geschrieben.");
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{message});
    undo();
  }
}

// A project that named another price list does not leave it to the next
// project: that one's lists bill with the price list it names, or with the
// program's own where it names none.
template <class Edition>
void theNextProjectBuildsWithItsOwnPriceList(Edition& edition, const EditionData& data) {
  const std::vector<Built> own = edition.build(true);
  for (const Built& b : own) ASSERT_TRUE(b.made) << b.kind;
  namePriceList(data, "Preisliste2019");
  for (const Built& b : edition.build(true)) EXPECT_FALSE(b.made) << b.kind;
  // The next project names none.
  namePriceList(data, "");
  const std::vector<Built> next = edition.build(true);
  ASSERT_EQ(next.size(), own.size());
  for (std::size_t i = 0; i < next.size(); ++i) {
    SCOPED_TRACE(next[i].kind);
    EXPECT_TRUE(next[i].made);
    EXPECT_EQ(next[i].messages, std::vector<std::string>{});
    EXPECT_EQ(next[i].dump, own[i].dump);
  }
}

TEST_F(OlMissing, TheNextProjectBuildsWithItsOwnPriceList) { theNextProjectBuildsWithItsOwnPriceList(*this, data()); }
TEST_F(VeltMissing, TheNextProjectBuildsWithItsOwnPriceList) {
  theNextProjectBuildsWithItsOwnPriceList(*this, data());
}
TEST_P(ArticleMissing, TheNextProjectBuildsWithItsOwnPriceList) {
  theNextProjectBuildsWithItsOwnPriceList(*this, data());
}
TEST_F(KelvaroMissing, TheNextProjectBuildsWithItsOwnPriceList) {
  theNextProjectBuildsWithItsOwnPriceList(*this, data());
}
TEST_P(HeatMissing, TheNextProjectBuildsWithItsOwnPriceList) {
  theNextProjectBuildsWithItsOwnPriceList(*this, data());
}

// A product the price list lacks, or whose price cell is empty, is billed
// "Preis auf Anfrage", as the edition has it for a price it does not know.
TEST_F(KelvaroMissing, AProductWithoutItsPriceIsOnRequest) {
  for (const char* spoil : {"UPDATE Preise SET PreisInEuro = NULL WHERE ProduktID = 100",
                            "DELETE FROM Preise WHERE ProduktID = 100"}) {
    SCOPED_TRACE(spoil);
    sql(data().priceList, spoil);
    const std::vector<Built> built = build(true);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_TRUE(built[0].made);
    EXPECT_EQ(built[0].messages, std::vector<std::string>{});
    EXPECT_EQ(built[0].line, "Preis auf Anfrage");
  }
}

// The data sheet shows the type the project's price list gives, the one the
// price dialog names (as the offer does), whatever window was opened
// before it and whatever price list the program started with.
TEST_P(HeatMissing, TheDataSheetReadsThePriceListTheProjectNames) {
  program::app().PriceDatabaseName = "Preise2019";
  const auto sheet = [this] {
    ui.clear();
    documents::frmDatenblatt window(nullptr, &grid);
    window.load();
    Built b;
    b.kind = "Datenblatt";
    b.made = !walllists::listRefused();
    b.messages = ui.messageTexts();
    b.dump = textdoc::dumpDocument(window.document().document());
    window.unload();
    return b;
  };
  walllists::resetListState();
  set(94, 74, "Value", "1");
  const Built first = sheet();
  EXPECT_TRUE(first.made);
  EXPECT_EQ(first.messages, std::vector<std::string>{});
  ASSERT_TRUE(build(true)[0].made);
  const Built afterTheOffer = sheet();
  EXPECT_EQ(afterTheOffer.messages, std::vector<std::string>{});
  EXPECT_EQ(afterTheOffer.dump, first.dump);
  // Naming a price list not installed refuses it as the offer.
  namePriceList(data(), "Preisliste2019");
  const Built unnamed = sheet();
  EXPECT_FALSE(unnamed.made);
  EXPECT_EQ(unnamed.messages, std::vector<std::string>{expected(Missing::NotInstalled, data(), "Datenblatt", true)});
}

}  // namespace
}  // namespace kav::listtest
