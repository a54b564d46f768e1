// The GAEB 90 export of the article tender through the window's "GAEB 90"
// tool: header records from dialog 80, one Los and one position "Artikel",
// a sub-position per article with a text block, the units, a fresh writer for
// every export and a document on screen that stays as it was.

#include <gtest/gtest.h>

#include "platform/textdoc/probe.h"
#include "program/lists/articles/article_gaeb.h"
#include "tests/articlelists/article_window.h"
#include "tests/file_text.h"

namespace kav::articlelists {
namespace {

using testing::ArticleWindow;
using Kind = ui::UiEvent::Kind;

class Gaeb : public ArticleWindow {
 protected:
  void SetUp() override {
    ArticleWindow::SetUp();
    prices("19", "0");
    for (const auto& [element, text] : {std::pair{1034, "Sanitär Halle 2"}, {1036, "Neubau Sporthalle"},
                                        {1038, "TT.MM.JJ"}, {1046, "Stadtwerke"}, {1048, "Bauamt"}, {1050, "Markt 1"},
                                        {1052, "50667 Köln"}})
      set(80, element, "Caption", text);
  }
  std::vector<std::string> exported(const std::string& name = "lv.d81") {
    const std::filesystem::path file = root / name;
    ui.queueFile(file.string());
    click("tlGaeb");
    return testfiles::fileLines(file);
  }
  static std::vector<std::string> records(const std::vector<std::string>& all, const std::string& type) {
    return testfiles::gaebRecords(all, type);
  }
  static std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST_F(Gaeb, ShortTextsOfTwoArticles) {
  printOptions("1", "1");
  articles({"4711;2;5;", "4712;0;5;"});
  open("Ausschreibung");
  const std::string before = textdoc::dumpDocument(window->document().document());
  const std::vector<std::string> all = exported();
  ASSERT_FALSE(all.empty());
  // The file is written in the OEM code page.
  EXPECT_EQ(trimmed(records(all, "01").at(0).substr(0, 40)), "Sanit\x84r Halle 2");
  ASSERT_EQ(records(all, "02").size(), 1u);
  EXPECT_EQ(trimmed(records(all, "02")[0]), "Neubau Sporthalle");
  EXPECT_EQ(trimmed(records(all, "03").at(0)), "Stadtwerke,Bauamt,Markt 1 50667 K\x94ln");
  EXPECT_EQ(records(all, "11").size(), 1u);
  ASSERT_EQ(records(all, "12").size(), 1u);
  EXPECT_EQ(trimmed(records(all, "12")[0]), "Artikel");
  const std::vector<std::string> subs = records(all, "21");
  ASSERT_EQ(subs.size(), 2u);
  // The quantity the tender prints and prices (5), not the second one (2).
  EXPECT_EQ(subs[0].substr(21, 11), "00000005000");
  EXPECT_EQ(trimmed(subs[0].substr(32)), "Stck");
  EXPECT_EQ(subs[1].substr(21, 11), "00000005000");
  EXPECT_EQ(trimmed(subs[1].substr(32)), "m");
  // Title, a blank and the last row with its line break.
  const std::vector<std::string> texts = records(all, "26");
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(trimmed(texts[0]), "   Vorwandelement WC f\x81r wandh\x84ngendes WC");
  EXPECT_EQ(trimmed(texts[1]), "   Bauh\x94he 1120 mm");
  EXPECT_EQ(trimmed(texts[2]), "   Montageschiene m");
  EXPECT_EQ(trimmed(texts[3]), "   Montageschiene");
  // Records 00, 01, 02, 03, 08, 11, 12, two 21 with two 26 each, 31, 32, 99:
  // no prices; the document stays as it was.
  EXPECT_EQ(all.size(), 16u);
  EXPECT_EQ(textdoc::dumpDocument(window->document().document()), before);

  // A second export holds only its own data.
  set(-2, 0, "Material", "4713;0;3,5;");
  const std::vector<std::string> second = exported("lv2.d81");
  ASSERT_EQ(records(second, "21").size(), 1u);
  EXPECT_EQ(records(second, "21")[0].substr(21, 11), "00000003500");
  EXPECT_EQ(trimmed(records(second, "21")[0].substr(32)), "qm");
  EXPECT_EQ(trimmed(records(second, "26").at(0)), "   Beplankung Gipsplatte 12,5 mm");
}

TEST_F(Gaeb, LongTextsTakeTheQuantity) {
  printOptions("0", "0");
  articles({"4711;2;5;", "4712;0;5;"});
  open("Ausschreibung");
  const std::vector<std::string> subs = records(exported(), "21");
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[0].substr(21, 11), "00000005000");
  EXPECT_EQ(subs[1].substr(21, 11), "00000005000");
  EXPECT_EQ(subs[0].substr(0, 5), "01001");
  EXPECT_EQ(subs[1].substr(0, 5), "01002");
}

TEST_F(Gaeb, UnitsBecomeQmOnlyForSquareMetres) {
  const std::pair<std::string, std::string> cases[] = {
      {"m2", "qm"}, {"M2", "qm"}, {"m\xc2\xb2", "qm"}, {"M\xc2\xb2", "qm"}, {"m", "m"},
      {"mm", "mm"}, {"m\xc2\xb3", "m\xc2\xb3"}, {"Stck", "Stck"}, {"lfm", "lfm"}, {"", ""}};
  for (const auto& [unit, written] : cases) EXPECT_EQ(gaebUnit(unit), written) << unit;
}

// An entry the bill cannot read refuses it naming the entry, as the tender
// is refused: no file is asked for, none is written.
TEST_F(Gaeb, EntriesWithAMissingFieldRefuseTheBillNamingThem) {
  printOptions("1", "0");
  const std::pair<std::string, std::string> cases[] = {
      {"4712;1;;", "Der Wert fehlt: Liste Material des Projekts, Eintrag 2, Feld 3."},
      {"", "Der Eintrag ist leer: Liste Material des Projekts, Eintrag 2."},
  };
  for (const auto& [entry, message] : cases) {
    SCOPED_TRACE(entry);
    articles({"4711;2;5;"});
    open("Ausschreibung");
    set(-2, 0, "Material", entry, true);
    const std::filesystem::path file = root / "lv.d81";
    ui.queueFile(file.string());
    click("tlGaeb");
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{message + " Die GAEB-Datei wird nicht geschrieben."});
    EXPECT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::Message});
    EXPECT_FALSE(std::filesystem::exists(file));
    ui.clear();
  }
}

TEST_F(Gaeb, ACancelledFileDialogWritesNothingAndTheWriterIsFresh) {
  printOptions("1", "0");
  articles({"4711;2;5;"});
  open("Ausschreibung");
  const automation::AutoRef before = program::app().GaebWriter;
  ui.queueFile(std::nullopt);
  click("tlGaeb");
  EXPECT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::FileDialog});
  EXPECT_FALSE(program::app().GaebWriter.isNothing());
  // An empty list still gives the header, the Los and the position.
  walllists::listState().ListKind = walllists::kShortTenderList;
  program::app().DialogContainer = automation::CreateObject("kavOrloServer2.kavDialogContainer2");
  const std::vector<std::string> all = exported("leer.d81");
  EXPECT_EQ(records(all, "12").size(), 1u);
  EXPECT_TRUE(records(all, "21").empty());
}

TEST_F(Gaeb, OtherListsExportNothing) {
  articles({"4711;2;5;"});
  open("Kalkulation");
  const std::string before = textdoc::dumpDocument(window->document().document());
  articlelists::cmdGAEB_export();
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(textdoc::dumpDocument(window->document().document()), before);
}

}  // namespace
}  // namespace kav::articlelists
