// The project-data summary of every edition: icon, template by print option
// and footer setting, field maps, the item scan of the RU and VELT maps,
// editions without a summary, a template that cannot be read.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "program/lists/preview/project_preview.h"
#include "tests/dialogcontainer/container_fixture.h"
#include "tests/documents/edition_fixture.h"

namespace kav::documents {
namespace {

using testing::EditionFolder;
using testing::TemplateSpec;

constexpr const char* kFrameworkSql =
    "CREATE TABLE Framework (ID INTEGER, OLFusszeile BIT); INSERT INTO Framework VALUES (1, 0);";
constexpr const char* kPriceSql = "CREATE TABLE Preise (ID INTEGER, Waehrung VARCHAR(10) COLLATE NOCASE);";

class Preview : public EditionFolder {
 protected:
  textdoc::Editor doc;
  PreviewBuild result;

  void SetUp() override {
    makeEdition("XX", kFrameworkSql, kPriceSql);
    for (const char* name : {"Projektdaten.rtf", "RU-Projektdaten.rtf", "QX-Projektdaten.rtf",
                             "KELVARO-Projektdaten.rtf", "OL-Projektdaten.rtf", "OLF-Projektdaten.rtf"}) {
      TemplateSpec spec;
      spec.fields = 45;
      spec.body = name;
      writeTemplate(name, spec);
    }
  }
  PreviewOutcome build(const std::string& code) {
    program::app().ManufacturerCode = code;
    doc = textdoc::Editor();
    result = PrintProjektdaten(doc);
    return result.outcome;
  }
  std::string field(int n) { return doc.fieldText(n); }
  void expectFields(std::initializer_list<std::pair<int, std::string>> fields) {
    for (const auto& [n, text] : fields) EXPECT_EQ(field(n), text) << "field " << n;
  }
  // The test action library answers "Beschriftung <element>" for load captions.
  bool useTestActionLibrary() {
    return program::app().DialogContainer.call("SetActionDLL", {container::testing::recordingLibrary()}).toBool();
  }
  std::string templateName() {
    return result.templatePath.substr(program::app().ManufacturerFolder.size());
  }
  // A dialog's item list as the dialog builders leave it.
  void items(int32_t dialog, std::vector<std::tuple<int32_t, std::string, std::string>> list) {
    int p = 1;
    for (const auto& [element, type, value] : list) {
      set(dialog, 0, std::to_string(p++), std::to_string(element));
      set(dialog, element, "ControlType", type);
      set(dialog, element, "Value", value);
      caption(dialog, element, "c" + std::to_string(element));
    }
    set(dialog, 0, "ItemAnzahl", std::to_string(p));
  }
};

TEST_F(Preview, EditionsChooseIconTemplateAndFirstFields) {
  struct Case {
    std::string code, icon, editionTemplate, option;
  } cases[] = {
      {"RU", "ruva.ico", "rtf\\RU-Projektdaten.rtf", "671"},
      {"QVM", "Quirex.ico", "rtf\\QX-Projektdaten.rtf", "84"},
      {"KELVARO", "Kelvaro.ico", "rtf\\KELVARO-Projektdaten.rtf", "1469"},
      {"KVM", "Kelvaro.ico", "rtf\\QX-Projektdaten.rtf", "84"},
      {"VELT", "VELT.ico", "rtf\\Projektdaten.rtf", ""},
      {"OL", "OL.ico", "rtf\\OL-Projektdaten.rtf", "1239"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    program::app().DialogContainer = automation::CreateObject("kavOrloServer2.kavDialogContainer2");
    // Without print options: the neutral template.
    ASSERT_EQ(build(c.code), PreviewOutcome::Built);
    EXPECT_EQ(result.icon, program::app().ManufacturerFolder + c.icon);
    EXPECT_EQ(templateName(), "rtf\\Projektdaten.rtf");
    set(94, c.option.empty() ? 1 : std::stoi(c.option), "Value", "0");
    build(c.code);
    EXPECT_EQ(templateName(), c.editionTemplate);
    if (!c.option.empty()) {
      set(94, std::stoi(c.option), "Value", "-1");
      build(c.code);
      EXPECT_EQ(templateName(), "rtf\\Projektdaten.rtf");
      set(94, std::stoi(c.option), "Value", "1");
      build(c.code);
      EXPECT_EQ(templateName(), "rtf\\Projektdaten.rtf");
    }
    // The date's field, and the first field left alone or numbered.
    const bool heat = c.code == "QVM" || c.code == "KVM";
    EXPECT_EQ(field(heat ? 1 : 2), "05.03.2010");
    EXPECT_EQ(field(1), heat ? "05.03.2010" : c.code == "RU" ? "1" : "x1");
    EXPECT_EQ(walllists::listState().PageCount, 1);
  }
}

TEST_F(Preview, OlTakesTheFooterTemplateWhenTheFrameworkAsks) {
  set(94, 1239, "Value", "0");
  sql(folder() / "XX.mdb", "UPDATE Framework SET OLFusszeile = -1;");
  build("OL");
  EXPECT_EQ(templateName(), "rtf\\OLF-Projektdaten.rtf");
  sql(folder() / "XX.mdb", "UPDATE Framework SET OLFusszeile = 1;");
  build("OL");
  EXPECT_EQ(templateName(), "rtf\\OLF-Projektdaten.rtf");
  set(94, 1239, "Value", "1");
  build("OL");
  EXPECT_EQ(templateName(), "rtf\\Projektdaten.rtf");
}

TEST_F(Preview, FieldMaps) {
  for (int32_t e : {1245, 1171, 1246, 1247, 1248, 1249, 1250, 1251, 1243, 991, 992, 993, 994, 995, 996, 1242, 997}) {
    caption(90, e, "p" + std::to_string(e));
  }
  caption(91, 1004, "Anschrift");
  caption(91, 1005, "Kunde");
  build("OL");
  const std::vector<std::string> ol{"x1",    "05.03.2010", "p1245", "p1171", "p1246", "p1247", "p1248", "p1249",
                                    "p1250", "p1251",      "p1243", "Anschrift", "Kunde", "p991", "p992", "p993",
                                    "p994",  "p995",       "p996",  "p1242", "p997",  "x22"};
  for (std::size_t n = 0; n < ol.size(); ++n) EXPECT_EQ(field(static_cast<int>(n) + 1), ol[n]) << n + 1;

  for (int32_t e = 156; e <= 164; ++e) caption(100, e, "h" + std::to_string(e));
  caption(103, 214, "v214");
  caption(102, 181, "r181");
  caption(104, 239, "k239");
  caption(105, 264, "Bemerkung");
  build("KVM");
  expectFields({{2, "h156"}, {10, "h164"}, {19, "v214"}, {20, "r181"}, {37, "k239"}, {38, "Bemerkung"}, {39, "x39"}});

  caption(100, 1636, "Kessel");
  caption(104, 1719, "k1719");
  caption(105, 1735, "Notiz");
  build("KELVARO");
  expectFields({{3, "Kessel"}, {38, "k1719"}, {39, "Notiz"}, {40, "x40"}});
}

TEST_F(Preview, TheItemScanWritesConsecutiveElementsFromEachDialogsStartElement) {
  ASSERT_TRUE(useTestActionLibrary());
  // VELT: clerk and project fields, then dialogs 102, 103, 104: as many
  // fields as a dialog has Edit items, from its item of value 1 on, element
  // after element whatever their type.
  caption(93, 37, "Frau Kurz");
  caption(100, 155, "Projekt");
  items(102, {{500, "Edit", "1"}, {501, "Label", "0"}, {503, "Edit", "0"}, {502, "Edit", "0"}});
  items(104, {{700, "Label", "0"}, {701, "Edit", "0"}});
  build("VELT");
  expectFields({{3, "Frau Kurz"}, {12, "Projekt"}, {22, "Beschriftung 500"}, {23, "Beschriftung 501"},
                {24, "Beschriftung 502"}});
  // Dialog 103 has no item list; dialog 104 has no item of value 1 and goes
  // on from the element after the last one written.
  EXPECT_EQ(field(25), "Beschriftung 503");
  // The next field: dialog 105's element 265, from its caption (no values).
  EXPECT_EQ(field(26), "");
  caption(105, 265, "Notiz");
  build("VELT");
  EXPECT_EQ(field(26), "Beschriftung 265");
  EXPECT_EQ(field(27), "x27");
  // An item of value 1 starts that dialog afresh, a label as well.
  items(104, {{700, "Label", "1"}, {701, "Edit", "0"}});
  build("VELT");
  EXPECT_EQ(field(25), "Beschriftung 700");
}

TEST_F(Preview, RuNumbersItsPageAndFallsBackToTheClerk) {
  caption(93, 637, "Herr Lang");
  items(100, {{900, "Edit", "1"}, {901, "Label", "0"}, {903, "Edit", "0"}});
  caption(106, 845, "Schluss");
  build("RU");
  EXPECT_EQ(field(1), "1");
  EXPECT_EQ(field(3), "Herr Lang");
  // No action library: the load captions are empty.
  expectFields({{4, ""}, {5, ""}, {6, ""}, {7, "x7"}});
  EXPECT_EQ(doc.document().page.marginLeft, 576);
  EXPECT_EQ(doc.document().page.marginRight, 576);
  ASSERT_TRUE(useTestActionLibrary());
  caption(103, 813, "x");
  build("RU");
  expectFields({{3, "Beschriftung 813"}, {4, "Beschriftung 900"}, {5, "Beschriftung 901"}, {6, "Beschriftung 845"}});
}

TEST_F(Preview, OtherEditionsAndMissingFiles) {
  EXPECT_EQ(build("ZN"), PreviewOutcome::OtherEdition);
  EXPECT_EQ(build("ol"), PreviewOutcome::OtherEdition);
  ASSERT_EQ(ui.messageTexts().size(), 2u);
  EXPECT_EQ(ui.messageTexts()[0], "Keine Programmparameter zum Starten der Auswertung vorhanden!");
  EXPECT_TRUE(result.icon.empty());

  ui.clear();
  const int32_t free = nextHandle();
  program::app().DialogDatabasePath = program::app().ManufacturerFolder + "weg.mdb";
  EXPECT_EQ(build("OL"), PreviewOutcome::NoDatabase);
  EXPECT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_EQ(nextHandle(), free);

  ui.clear();
  std::filesystem::remove(folder() / "rtf" / "Projektdaten.rtf");
  EXPECT_EQ(build("VELT"), PreviewOutcome::NoTemplate);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("Projektdaten.rtf"), std::string::npos);
}

}  // namespace
}  // namespace kav::documents
