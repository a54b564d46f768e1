// The GAEB 90 export of the tender and the UGL export of the material list:
// the files they write for a project, a cancelled save dialog, and the fresh
// writer the program holds afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "automation/client.h"
#include "platform/base/codepage.h"
#include "platform/textdoc/editor.h"
#include "program/lists/ol/ol_edition.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/ol/exports.h"
#include "program/lists/ol/material_groups.h"
#include "program/lists/frame/list_document.h"
#include "tests/figures.h"
#include "tests/file_text.h"
#include "tests/gaeb_reading.h"
#include "tests/program/program_fixture.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using testing::DemoProject;

class Export : public DemoProject {
 protected:
  std::string file(const std::string& name) { return (root / name).string(); }
  static std::vector<std::string> lines(const std::string& path) { return testfiles::fileLines(path); }
  static std::vector<std::string> records(const std::vector<std::string>& all, const std::string& type) {
    return testfiles::gaebRecords(all, type);
  }
  std::vector<std::string> exportGaeb(const std::string& name = "bill.d81") {
    listState().ListKind = kTenderList;
    ui.queueFile(file(name));
    cmdGAEB_export({});
    return lines(file(name));
  }
  std::vector<std::string> exportUgl(const std::string& name = "order.ugl") {
    ui.queueFile(file(name));
    cmdUGL_export();
    return lines(file(name));
  }
  void setList(const std::string& key, int32_t element, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) program::SetContainerValue(0, -2, element, key, values[i], i > 0);
  }
  // One wall of type 1, planked with 18 mm, twice in the project, with one
  // single article (21, counted twice), modules and two project articles.
  void smallProject() {
    setList("Material", 0, {"1;18;7;Bad;1200 x 1150 mm;2;"});
    setList("ArtikelWand", 7, {"21;3;"});
    setList("ModuleWand", 7, {"2;1;", "2;0;"});
    setList("MaterialArtikel", 0, {"2;1;", "2;2;"});
  }
  void SetUp() override {
    DemoProject::SetUp();
    program::app().GaebWriter = automation::CreateObject("IGaeb90");
    program::app().UglWriter = automation::CreateObject("kavugl");
  }
};

TEST_F(Export, GaebBillOfAProjectWithOnePositionPerWallAndTheSingleArticles) {
  smallProject();
  for (const auto& [element, text] : {std::pair{1814, "Vorwandinstallation"}, {1816, "Praxis Nord"}, {1818, "TT.MM.JJ"},
                                      {1826, "Stadt"}, {1828, "Bauamt"}, {1830, "Markt 1"}, {1832, "50667"}})
    set(80, element, "Caption", text);
  const std::vector<std::string> all = exportGaeb();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front().substr(0, 2), "00");
  EXPECT_EQ(all.back().substr(0, 2), "99");
  EXPECT_EQ(records(all, "01").at(0).substr(0, 19), "Vorwandinstallation");
  EXPECT_EQ(records(all, "01").at(0).substr(40, 8), "05.03.26");  // today, as the date was left open
  EXPECT_EQ(records(all, "03").at(0).rfind("Stadt,Bauamt,Markt 1 50667", 0), 0u);
  // The wall and the project's articles as groups.
  const std::vector<std::string> groups = records(all, "12");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].rfind("Vorwand f", 0), 0u);
  EXPECT_EQ(groups[1].rfind("Artikel ", 0), 0u);
  // Quantities (three decimals): the wall twice; article 21 three times,
  // counted twice, in two walls; the module once per wall; the project
  // articles once.
  std::vector<std::string> quantities, units;
  for (const std::string& r : records(all, "21")) {
    quantities.push_back(r.substr(21, 11));
    units.push_back(r.substr(32, 4));
  }
  EXPECT_EQ(quantities,
            (std::vector<std::string>{"00000002000", "00000012000", "00000002000", "00000001000", "00000002000"}));
  EXPECT_EQ(units.front(), "Stck");
  const std::vector<std::string> shortTexts = records(all, "25");
  ASSERT_EQ(shortTexts.size(), 4u);
  EXPECT_EQ(shortTexts[0].rfind("OL-400.150", 0), 0u);
  EXPECT_EQ(shortTexts[1].rfind("OL-100.010", 0), 0u);
  EXPECT_EQ(shortTexts[2].rfind("OL-100.010", 0), 0u);
  EXPECT_EQ(shortTexts[3].rfind("OL-100.010", 0), 0u);
  EXPECT_EQ(get(-2, 0, "Wandanzahl"), "0");
}

// A bill of any size the project allows reads back by the mask its record
// 00 declares: every wall's position and the single articles' position take
// three places from 100 positions on, five for the largest project, and no
// ordinal number is given twice.
TEST_F(Export, GaebBillsOfEverySizeReadBackByTheirOwnMask) {
  struct Case {
    int walls;
    bool singleArticles;  // the project's own, one more position
    const char* mask;
    const char* lastWall;  // the OZ of the last wall's position
  } cases[] = {
      {99, false, "11PPP0000", "99"},      {99, true, "111PPP000", "099"},
      {100, false, "111PPP000", "100"},    {101, false, "111PPP000", "101"},
      {101, true, "111PPP000", "101"},     {10000, true, "11111PPP0", "10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.walls) + (c.singleArticles ? " walls and single articles" : " walls"));
    std::vector<std::string> walls;
    for (int w = 1; w <= c.walls; ++w) walls.push_back("1;18;" + std::to_string(w) + ";Bad;1200 x 1150 mm;1;");
    setList("Material", 0, walls);
    setList("ArtikelWand", 1, {"21;3;"});  // the first wall's single article
    container().call("DelDialogData", {0, -2, 0, std::string("MaterialArtikel")});
    if (c.singleArticles) setList("MaterialArtikel", 0, {"2;1;"});
    const gaebtest::ReadBill bill = gaebtest::readBill(exportGaeb("bill" + std::to_string(c.walls) + ".d81"));
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
    EXPECT_EQ(bill.mask, c.mask);
    EXPECT_EQ(bill.complaints, std::vector<std::string>{});
    ASSERT_EQ(bill.groups.size(), static_cast<size_t>(c.walls + (c.singleArticles ? 1 : 0)));
    EXPECT_EQ(bill.groups[static_cast<size_t>(c.walls) - 1], c.lastWall);
    // Each wall's own sub-position, the first wall's article and the project's.
    EXPECT_EQ(bill.positions.size(), static_cast<size_t>(c.walls + 1 + (c.singleArticles ? 1 : 0)));
  }
}

TEST_F(Export, GaebWallTextFramesTheDimensionsWithThePlankingSentences) {
  Zusatztext_Ausschreibung();
  Zusatztext_Ausschreibung_Abmessungen();
  auto z = [&](int n) { return get(-2, 0, "Zusatztext_Ausschreibung" + std::to_string(n)); };
  struct Case {
    std::string planking, begins, ends;
  };
  const Case cases[] = {
      {"18", z(7) + " 18 " + z(8), z(12) + " 18 " + z(13)},
      {"25", z(15) + " " + z(9), z(12) + " 25 " + z(13)},
      {"0", z(15), z(14)},
  };
  for (const Case& c : cases) {
    int32_t type = 0, wall = 0, walls = 0;
    const std::string text = gaebWallText(0, "1;" + c.planking + ";7;A;B;3;1200;1150;2;", type, wall, walls);
    EXPECT_EQ(text.rfind(c.begins, 0), 0u) << text;
    ASSERT_GE(text.size(), c.ends.size());
    EXPECT_EQ(text.substr(text.size() - c.ends.size()), c.ends) << text;
    EXPECT_EQ(type, 1);
    EXPECT_EQ(wall, 7);
    EXPECT_EQ(walls, 3);
    EXPECT_NE(text.find("1200 " + get(-2, 0, "Zusatztext_Mengeneinheit5")), std::string::npos) << text;
  }
}

TEST_F(Export, GaebOfTheDemoProjectAndTheFreshWriterAfterwards) {
  twoWalls();
  const automation::Dispatch* before = program::app().GaebWriter.get();
  const std::vector<std::string> all = exportGaeb();
  EXPECT_EQ(records(all, "12").size(), 2u + (get(-2, 0, "MaterialArtikel").empty() ? 0u : 1u));
  // The articles' "~" marks are line breaks, as in the tender: the second
  // line of the WC element's long text begins a record of its own.
  for (const std::string& line : all) EXPECT_EQ(line.find('~'), std::string::npos) << line;
  const std::vector<std::string> longTexts = records(all, "26");
  const std::string secondLine = "   " + fromUtf8("mit Unterputz-Spülkasten 6/3 l", CodePage::Oem850);
  EXPECT_TRUE(std::any_of(longTexts.begin(), longTexts.end(),
                          [&](const std::string& r) { return r.rfind(secondLine, 0) == 0; }));
  EXPECT_NE(program::app().GaebWriter.get(), before);
  ASSERT_FALSE(program::app().GaebWriter.isNothing());
  // The fresh writer holds nothing of the last export.
  ui.queueFile(file("again.d81"));
  EXPECT_TRUE(program::app().GaebWriter.call("Write").toBool());
  EXPECT_EQ(lines(file("again.d81")).size(), 6u);
}

TEST_F(Export, CancelledSaveDialogsWriteNothingAndStillRenewTheWriters) {
  smallProject();
  set(-2, 0, "SummenModule", "2;4;");
  const automation::Dispatch* gaeb = program::app().GaebWriter.get();
  const automation::Dispatch* ugl = program::app().UglWriter.get();
  listState().ListKind = kTenderList;
  ui.queueFile(std::nullopt);
  cmdGAEB_export({});
  ui.queueFile(std::nullopt);
  cmdUGL_export();
  for (const auto& e : std::filesystem::directory_iterator(root)) {
    EXPECT_NE(e.path().extension(), ".d81");
    EXPECT_NE(e.path().extension(), ".ugl");
  }
  EXPECT_NE(program::app().GaebWriter.get(), gaeb);
  EXPECT_NE(program::app().UglWriter.get(), ugl);
}

TEST_F(Export, AnEmptyWallEntryRefusesTheGaebExportNamingIt) {
  setList("Material", 0, {"1;0;7;A;B;1;", ""});
  listState().ListKind = kTenderList;
  ui.queueFile(file("never.d81"));
  cmdGAEB_export({});
  EXPECT_FALSE(std::filesystem::exists(file("never.d81")));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Der Eintrag ist leer: Wandliste, Eintrag 2. Die "
                                                        "GAEB-Datei wird nicht geschrieben."});
}

// A dimension caption the data leave empty prints empty: its value stands on
// its line as every other does, in the tender and in the GAEB 90 long text,
// whether the caption is the first, a middle or the last of the wall's or
// the extra caption of the first row; and a build before it leaves no
// caption of its own behind.
TEST_F(Export, AnEmptyDimensionCaptionPrintsItsValueAlone) {
  // A type-1 wall's captions in their order (the rows of DruckATexte they
  // come from), and the wall's values for them.
  struct Caption {
    const char* column;
    int row;
    const char* text;
    const char* value;
  };
  const Caption captions[] = {{"Wandabmessungen", 1, "Wandbreite:\u00a0", "1201"},
                              {"Wandabmessungen_Zusatz1", 1, "Wandlänge gesamt:\u00a0", "1151"},
                              {"Wandabmessungen", 2, "Wandhöhe:\u00a0", "2401"},
                              {"Wandabmessungen", 3, "Wandtiefe:\u00a0", "301"},
                              {"Wandabmessungen", 4, "Bauhöhe Element:\u00a0", "1121"}};
  setList("Material", 0, {"1;0;7;Bad;1200 x 1150 mm;1;1201;1151;2401;301;1121;"});
  set(-2, 7, "WandCode", "W01 7");
  set(94, 1178, "Value", "1");
  const std::filesystem::path dialog = root / "OL" / "OL.mdb", whole = root / "whole.mdb";
  std::filesystem::copy_file(dialog, whole);
  textdoc::Editor doc;
  const auto tender = [&] {
    doc = textdoc::Editor();
    setMainText("frmListenDatei", "Ausschreibung");
    ListDocument pipeline(doc, {}, olEdition());
    return pipeline.load();
  };
  ASSERT_EQ(tender(), LoadOutcome::Built);
  // The long text's lines of the wall position, without the records' blanks.
  const auto gaebLines = [&](const std::string& name) {
    std::vector<std::string> lines;
    for (std::string r : records(exportGaeb(name), "26")) {
      r.erase(r.find_last_not_of(' ') + 1);
      lines.push_back(r.substr(std::min<std::size_t>(3, r.size())));
    }
    return lines;
  };
  for (const std::size_t emptied : {0u, 3u, 4u, 1u}) {
    const Caption& c = captions[emptied];
    SCOPED_TRACE(std::string(c.column) + " of row " + std::to_string(c.row));
    std::filesystem::copy_file(whole, dialog, std::filesystem::copy_options::overwrite_existing);
    program::testing::executeSql(dialog, std::string("UPDATE DruckATexte SET ") + c.column + " = '' WHERE ID = " +
                                             std::to_string(c.row));
    std::string block;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::size(captions); ++i) {
      const std::string line = (i == emptied ? "" : captions[i].text) + std::string(captions[i].value) + " mm";
      block += line + "\r\n";
      lines.push_back(fromUtf8(line, CodePage::Oem850));
    }
    ASSERT_EQ(tender(), LoadOutcome::Built) << ::testing::PrintToString(ui.messageTexts());
    const std::string description = doc.cellText(12, 2, 5);
    EXPECT_NE(description.find("\r\n\r\n" + block), std::string::npos) << description;

    const std::vector<std::string> longText = gaebLines("bill" + std::to_string(emptied) + ".d81");
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
    const auto first = std::find(longText.begin(), longText.end(), lines.front());
    ASSERT_NE(first, longText.end()) << ::testing::PrintToString(longText);
    EXPECT_EQ(std::vector<std::string>(first, first + std::min<std::ptrdiff_t>(lines.size(), longText.end() - first)),
              lines);
  }
}

// A wall's dimension captions reach their values one to one, in the tender
// and in the GAEB 90 long text: a caption holding ";" is printed whole
// before its own value, where every value after it once moved under the
// caption before it ("Wandhöhe: 150 mm"), and a last value without its ";"
// is its caption's as any other (it once printed "Bauhöhe Element: ;1121
// mm"). A value the entry leaves empty, or lacks where its wall type has a
// caption for it, is one case: the tender and the bill are refused naming
// its field, where a lacking value once left its line and the lines after it
// out without a word. An entry that ends at its count gives no dimensions:
// its wall is described without dimension lines. Values beyond the
// captions are not read.
TEST_F(Export, EachDimensionCaptionTakesTheValueInItsPlace) {
  set(-2, 7, "WandCode", "W01 7");
  set(94, 1178, "Value", "1");
  const std::filesystem::path dialog = root / "OL" / "OL.mdb", whole = root / "whole.mdb";
  std::filesystem::copy_file(dialog, whole);
  const std::string unit = " mm";
  const struct {
    const char* name;
    std::string caption;  // SQL that sets a caption ("" none)
    std::string dimensions;
    std::vector<std::string> lines;  // the dimension lines, none where refused
    std::string missing;             // the refusal's reason
  } cases[] = {
      {"the extra caption holds \";\"", "Wandabmessungen_Zusatz1 = 'Wandlänge; gesamt:\u00a0' WHERE ID = 1",
       "1201;1151;2401;301;1121;",
       {"Wandbreite:\u00a01201", "Wandlänge; gesamt:\u00a01151", "Wandhöhe:\u00a02401", "Wandtiefe:\u00a0301",
        "Bauhöhe Element:\u00a01121"},
       ""},
      {"the last caption holds two", "Wandabmessungen = 'Bauhöhe;Element;\u00a0' WHERE ID = 4",
       "1201;1151;2401;301;1121;",
       {"Wandbreite:\u00a01201", "Wandlänge gesamt:\u00a01151", "Wandhöhe:\u00a02401", "Wandtiefe:\u00a0301",
        "Bauhöhe;Element;\u00a01121"},
       ""},
      {"no dimension value", "", "", {}, ""},
      {"the last value without its \";\"", "", "1201;1151;2401;301;1121",
       {"Wandbreite:\u00a01201", "Wandlänge gesamt:\u00a01151", "Wandhöhe:\u00a02401", "Wandtiefe:\u00a0301",
        "Bauhöhe Element:\u00a01121"},
       ""},
      {"a value beyond the captions", "", "1201;1151;2401;301;1121;999;",
       {"Wandbreite:\u00a01201", "Wandlänge gesamt:\u00a01151", "Wandhöhe:\u00a02401", "Wandtiefe:\u00a0301",
        "Bauhöhe Element:\u00a01121"},
       ""},
      {"fewer values than captions", "", "1201;1151;2401;", {}, "Der Wert fehlt: Wandliste, Eintrag 1, Feld 10."},
      {"one value", "", "1201;", {}, "Der Wert fehlt: Wandliste, Eintrag 1, Feld 8."},
      {"the first value left empty", "", ";", {}, "Der Wert fehlt: Wandliste, Eintrag 1, Feld 7."},
      {"the last value lacking", "", "1201;1151;2401;301;", {}, "Der Wert fehlt: Wandliste, Eintrag 1, Feld 11."},
      {"a value left empty", "", "1201;;2401;301;1121;", {}, "Der Wert fehlt: Wandliste, Eintrag 1, Feld 8."},
      {"the last value left empty", "", "1201;1151;2401;301; ;", {}, "Der Wert fehlt: Wandliste, Eintrag 1, Feld 11."},
  };
  textdoc::Editor doc;
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::copy_file(whole, dialog, std::filesystem::copy_options::overwrite_existing);
    if (!c.caption.empty()) program::testing::executeSql(dialog, "UPDATE DruckATexte SET " + c.caption);
    setList("Material", 0, {"1;0;7;Bad;1200 x 1150 mm;1;" + c.dimensions});
    ui.clear();
    doc = textdoc::Editor();
    setMainText("frmListenDatei", "Ausschreibung");
    ListDocument pipeline(doc, {}, olEdition());
    const LoadOutcome tender = pipeline.load();
    const std::vector<std::string> said = ui.messageTexts();
    ui.clear();
    const std::string bill = "bill" + std::to_string(++n) + ".d81";
    const std::vector<std::string> all = exportGaeb(bill);
    if (!c.missing.empty()) {
      EXPECT_EQ(tender, LoadOutcome::RefusedData);
      EXPECT_EQ(said, std::vector<std::string>{c.missing + " Die Liste wird nicht erstellt."});
      EXPECT_FALSE(std::filesystem::exists(file(bill)));
      EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{c.missing + " Die GAEB-Datei wird nicht geschrieben."});
      continue;
    }
    ASSERT_EQ(tender, LoadOutcome::Built) << ::testing::PrintToString(said);
    std::string block;
    std::vector<std::string> lines;
    for (const std::string& line : c.lines) {
      block += line + unit + "\r\n";
      lines.push_back(fromUtf8(line + unit, CodePage::Oem850));
    }
    const std::string description = doc.cellText(12, 2, 5);
    EXPECT_NE(description.find("\r\n\r\n" + block + mainText("Zusatztext_Ausschreibung14")), std::string::npos)
        << description;
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
    if (lines.empty()) {
      EXPECT_TRUE(std::filesystem::exists(file(bill)));
      EXPECT_EQ(description.find(unit + "\r\n"), std::string::npos) << description;
      continue;
    }
    std::vector<std::string> longText;
    for (std::string r : records(all, "26")) {
      r.erase(r.find_last_not_of(' ') + 1);
      longText.push_back(r.substr(std::min<std::size_t>(3, r.size())));
    }
    // The lines, and the closing sentence's first line after them.
    const auto first = std::find(longText.begin(), longText.end(), lines.front());
    ASSERT_LT(first + static_cast<std::ptrdiff_t>(lines.size()), longText.end()) << ::testing::PrintToString(longText);
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(lines.size())), lines);
    const std::string closing = fromUtf8(mainText("Zusatztext_Ausschreibung14"), CodePage::Oem850);
    const std::string& after = *(first + static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_FALSE(after.empty());
    EXPECT_EQ(closing.rfind(after, 0), 0u) << after;
  }
}

TEST_F(Export, UglOrderOfTheMaterialSums) {
  set(81, 1842, "Caption", "K-100");
  set(81, 1844, "Caption", "H-4711");
  set(81, 1850, "Caption", "EUR");
  set(93, 1160, "Caption", "Jörg Weiß");
  set(92, 1019, "Caption", "3");
  setList("SummenGrundbauteile", 0, {"1;1250;", "2;0;"});
  setList("SummenModule", 0, {"2;1;", "2;2;"});
  set(-2, 0, "SummenAnschlusseinheiten", "21;3;");
  setList("SummenZubehör", 0, {"37;2,5;", "138;3,75;"});
  const std::vector<std::string> all = exportUgl();
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[0].substr(3, 10), "K-100     ");
  EXPECT_EQ(all[0].substr(113, 3), "EUR");
  EXPECT_EQ(all[0].substr(121, 4), "J\xF6rg");  // the clerk of the clerk dialog, in ANSI
  struct Line {
    std::string number, quantity, price, unit;
  };
  // 8,90 less 3 % is 8,633: passed as 8,63 as unit and net price. The
  // profile's 1250 mm are ordered as 1,25 m (its price is per metre); a pair
  // of rails counts twice; the filler keeps its decimals; the joint tape is
  // in metres, as the material list gives it.
  const Line expected[] = {{"OL-100.001", "00000001250", "00000000863", "M  "},
                           {"OL-100.010", "00000001000", "00000000233", "ST "},
                           {"OL-100.010", "00000002000", "00000000233", "ST "},
                           {"OL-400.150", "00000006000", "00000001164", "ST "},
                           {"OL-800.900", "00000002500", "00000000310", "KG "},
                           {"OL-800.950", "00000003750", "00000000044", "M  "}};
  for (int i = 0; i < 6; ++i) {
    const std::string& l = all[i + 1];
    ASSERT_EQ(l.substr(0, 3), "POA");
    EXPECT_EQ(l.substr(23, 10), expected[i].number);
    EXPECT_EQ(l.substr(38, 11), expected[i].quantity) << l;
    EXPECT_EQ(l.substr(129, 11), expected[i].price) << l;
    EXPECT_EQ(l.substr(183, 3), expected[i].unit) << l;
  }
  EXPECT_EQ(all.back(), "END");
}

// The filler is ordered by the kilogram from every sum that holds it, from
// the frame components as from the accessories, with its decimals.
TEST_F(Export, TheFillerIsOrderedInKilogramsFromEverySum) {
  for (const char* sum : {"SummenGrundbauteile", "SummenZubehör"}) {
    SCOPED_TRACE(sum);
    container().call("DelDialogData", {0, -2, 0, std::string("SummenGrundbauteile")});
    container().call("DelDialogData", {0, -2, 0, std::string("SummenZubehör")});
    setList(sum, 0, {"37;1,5;"});
    const std::vector<std::string> all = exportUgl(std::string(sum) + ".ugl");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].substr(23, 10), "OL-800.900");
    EXPECT_EQ(all[1].substr(38, 11), "00000001500");
    EXPECT_EQ(all[1].substr(183, 3), "KG ");
  }
}

// A sum entry is billed one way in the material list and in the order,
// whichever sum holds it: the pair of rails as two rails in every sum, and
// the boards and the filler among the frame components listed as the order
// orders them.
TEST_F(Export, TheMaterialListAndTheOrderBillASumEntryAlike) {
  struct Case {
    const char* sum;
    const char* entry;
    const char* number;
    const char* listed;         // the list's quantity
    const char* ordered;        // the order's, in thousandths
  };
  const Case cases[] = {
      {"SummenAnschlusseinheiten", "21;3;", "OL-400.150", "6", "00000006000"},
      {"SummenModule", "21;3;", "OL-400.150", "6", "00000006000"},
      {"SummenZubehör", "21;3;", "OL-400.150", "6", "00000006000"},
      {"SummenGrundbauteile", "21;3;", "OL-400.150", "6", "00000006000"},
      {"SummenGrundbauteile", "36;4;", nullptr, "4,00", "00000004000"},
      {"SummenGrundbauteile", "37;1,5;", "OL-800.900", "1,500", "00000001500"},
      {"SummenGrundbauteile", "38;2;", nullptr, "2", "00000002000"},
  };
  prices("19", "", "50");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sum) + " " + c.entry);
    for (const MaterialGroup& g : kMaterialGroups) container().call("DelDialogData", {0, -2, 0, std::string(g.list)});
    setList(c.sum, 0, {c.entry});
    const int32_t article = std::stoi(c.entry);
    const std::string number =
        c.number ? c.number
                 : testfigures::sqliteValue(root / "OL" / "Preise" / "Preisliste2026.mdb",
                                            "SELECT Artikelnummer FROM Preise WHERE ProduktID = " + std::to_string(article));
    const double price = testfigures::storedNumber(testfigures::sqliteValue(
        root / "OL" / "Preise" / "Preisliste2026.mdb", "SELECT EPreisInEuro FROM Preise WHERE ProduktID = " +
                                                         std::to_string(article)));
    textdoc::Editor doc;
    resetListState();
    setMainText("frmListenDatei", "Material");
    ListDocument pipeline(doc, {}, olEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
    int line = 0;
    for (int r = 1; r < 40 && line == 0; ++r)
      if (doc.cellText(12, r, 3) == number) line = r;
    ASSERT_GT(line, 0) << "the material list lists " << number;
    EXPECT_EQ(doc.cellText(12, line, 4), c.listed);
    const double quantity = testfigures::numberOf(c.listed).value_or(-1);
    EXPECT_EQ(testfigures::centsOf(doc.cellText(12, line, 8)), testfigures::centsAt(quantity * price));

    const std::vector<std::string> order = exportUgl(std::to_string(article) + c.sum + ".ugl");
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[1].substr(23, 10), number);
    EXPECT_EQ(order[1].substr(38, 11), c.ordered);
  }
}

// An order of the three-wall demo project orders what its material list
// lists: each article's quantity in the unit the list gives it and its unit
// price as the list prints it (the order passes prices to the cent); each order line is that quantity
// times that price, so it can differ from the list's amount, which is the
// quantity times the unrounded price, by the quantity's share of half a
// cent.
TEST_F(Export, UglLinesOrderTheMaterialListsQuantitiesAtItsPrintedPrices) {
  threeWalls();
  prices("19", "3", "52");
  textdoc::Editor doc;
  setMainText("frmListenDatei", "Material");
  ListDocument pipeline(doc, {}, olEdition());
  ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
  struct Listed {
    int64_t quantity = 0, price = 0, amount = 0;  // thousandths, cents, cents
    std::string unit;                             // as the order names it
  };
  // The order's unit codes of the list's units.
  const std::map<std::string, std::string> orderUnits = {{get(-2, 0, "Zusatztext_Mengeneinheit1"), "ST "},
                                                         {get(-2, 0, "Zusatztext_Mengeneinheit3"), "M  "},
                                                         {get(-2, 0, "Zusatztext_Mengeneinheit4"), "KG "},
                                                         {get(-2, 0, "Zusatztext_Mengeneinheit6"), "M  "}};
  std::map<std::string, Listed> listed;  // by article number
  for (int r = 1; r < 200; ++r) {
    std::string number = doc.cellText(12, r, 3);
    // The joint tape shows the catalogue's name and a blank for its number;
    // the order names it by its number.
    if (doc.cellText(12, r, 2) == get(-2, 0, "Zusatztext_Material7")) {
      EXPECT_EQ(number, " ");
      number = "OL-800.950";
    }
    if (number.rfind("OL-", 0) == 0) {
      const auto unit = orderUnits.find(doc.cellText(12, r, 5));
      listed[number] = {std::llround(testfigures::numberOf(doc.cellText(12, r, 4)).value_or(-1) * 1000),
                        testfigures::centsOf(doc.cellText(12, r, 6)).value_or(-1),
                        testfigures::centsOf(doc.cellText(12, r, 8)).value_or(-1),
                        unit == orderUnits.end() ? "unit " + doc.cellText(12, r, 5) : unit->second};
    }
  }
  ASSERT_GT(listed.size(), 10u);
  EXPECT_TRUE(listed.count("OL-800.950")) << "the joint tape is in the list";
  EXPECT_TRUE(listed.count("OL-800.180")) << "the planking boards are in the list";

  int orderLines = 0;
  for (const std::string& l : exportUgl()) {
    if (l.rfind("POA", 0) != 0) continue;
    ++orderLines;
    std::string number = l.substr(23, 15);
    number.erase(number.find_last_not_of(' ') + 1);
    SCOPED_TRACE(number);
    ASSERT_TRUE(listed.count(number));
    const Listed& f = listed[number];
    const int64_t quantity = std::stoll(l.substr(38, 11)), price = std::stoll(l.substr(129, 11));
    EXPECT_EQ(quantity, f.quantity);
    EXPECT_EQ(l.substr(183, 3), f.unit);
    EXPECT_EQ(price, f.price);
    EXPECT_EQ(std::stoll(l.substr(141, 11)), testfigures::lineCents(quantity / 1000.0, price));
    EXPECT_LE(std::llabs(std::stoll(l.substr(141, 11)) - f.amount), quantity / 2000 + 1);
  }
  EXPECT_EQ(orderLines, static_cast<int>(listed.size()));
}

}  // namespace
}  // namespace kav::walllists
