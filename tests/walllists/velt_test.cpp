// The VELT edition's wall-list window: templates and list kinds from the
// print options, price settings, head fields and page lines in the document
// dump, its sum blocks against the OL wording, and a window without exports.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "program/lists/velt/velt_edition.h"
#include "program/lists/velt/frm_listen_velt.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_furniture.h"
#include "program/lists/velt/velt_sums.h"
#include "tests/walllists/velt_project.h"

namespace kav::walllists {
namespace {

using testing::VeltProject;

// Builds VELT lists of one kind into doc and keeps the template path the pipeline chose.
class VeltList : public VeltProject {
 protected:
  textdoc::Editor doc;
  // Set by each build(); it stays empty when the pipeline refuses the edition.
  std::string templatePath;

  // Writes the kind into frmListenDatei first, because the pipeline reads the list kind from there
  // during load().
  LoadOutcome build(const std::string& kind) {
    set(-2, 0, "frmListenDatei", kind);
    ListDocument pipeline(doc, {}, veltEdition());
    LoadOutcome outcome = pipeline.load();
    // Read after load(), since the path is only known once the pipeline has picked the template.
    templatePath = pipeline.templatePath();
    return outcome;
  }
  std::string dump() { return textdoc::dumpDocument(doc.document()); }
  bool contains(const std::string& text) { return dump().find(text) != std::string::npos; }
};

// One row of the template table: kind, the values for dialog 94 elements 84 and 71 (written only
// when optionsLoaded), the expected template relative to the manufacturer folder, and the expected
// list kind.
struct KindCase {
  std::string kind, option84, option71;
  bool optionsLoaded;
  std::string templateName;
  int16_t listKind;
};

TEST_F(VeltList, TemplateAndListKindFollowThePrintOptions) {
  // Element 84 chooses the template: "0" gives the VELT template, while "1" and "-1" give
  // Ausschreibung.rtf. Element 71 chooses the tender's length: "1" and "-1" give the short tender,
  // while "0" and "" give the long one. Material ignores both elements.
  const KindCase cases[] = {
      {"Material", "", "", false, "rtf\\Material.rtf", kMaterialList},
      {"Ausschreibung", "0", "0", true, "rtf\\VELT-Ausschreibung.rtf", kLongTenderList},
      {"Ausschreibung", "1", "", true, "rtf\\Ausschreibung.rtf", kLongTenderList},
      {"Ausschreibung", "-1", "1", true, "rtf\\Ausschreibung.rtf", kShortTenderList},
      {"Ausschreibung", "0", "-1", true, "rtf\\VELT-Ausschreibung.rtf", kShortTenderList},
      {"Kalkulation", "0", "", true, "rtf\\VELT-Kalkulation.rtf", kCalculationList},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind + " 84=" + c.option84 + " 71=" + c.option71);
    // ListKind outlives a build (the detail list below keeps it), so each case resets the state
    // and the editor before building.
    resetListState();
    doc = textdoc::Editor();
    if (c.optionsLoaded) {
      set(94, 84, "Value", c.option84);
      set(94, 71, "Value", c.option71);
    }
    EXPECT_EQ(build(c.kind), LoadOutcome::Built);
    EXPECT_EQ(templatePath, program::app().ManufacturerFolder + c.templateName);
    EXPECT_EQ(listState().ListKind, c.listKind);
  }
  // The detail list keeps the list kind of the last list.
  doc = textdoc::Editor();
  // Details chooses no list kind of its own, so the kind from the last case above, the
  // calculation, remains.
  EXPECT_EQ(build("Details"), LoadOutcome::Built);
  EXPECT_EQ(listState().ListKind, kCalculationList);
}

TEST_F(VeltList, UnknownKindsAndOtherEditionsLeaveTheWindowEmpty) {
  prices("19", "0");
  // The kind is matched case-sensitively: the lower-case spelling is unknown. The window is still
  // marked open, with no tables.
  EXPECT_EQ(build("ausschreibung"), LoadOutcome::UnknownKind);
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "-1");
  EXPECT_EQ(get(-2, 0, "Tabellenanzahl"), "0");
  program::app().ManufacturerCode = "OL";
  set(-2, 0, "frmListenOpen", "0");
  EXPECT_EQ(build("Material"), LoadOutcome::OtherEdition);
  EXPECT_TRUE(templatePath.empty());
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "-1");
  // The price settings are read all the same.
  EXPECT_EQ(listState().VatPercent, "19");
  EXPECT_EQ(program::app().PriceDatabaseName, "Preise2026");
}

// PreisangabenVELT leaves the list state alone when the VELT price elements are empty, and takes
// VAT, discount and hourly rate from them once prices() has set them.
TEST_F(VeltList, PriceSettingsComeFromTheVeltElementsOrStay) {
  listState().VatPercent = "16";
  PreisangabenVELT();
  EXPECT_EQ(listState().VatPercent, "16");
  prices("19", "5");
  PreisangabenVELT();
  EXPECT_EQ(listState().VatPercent, "19");
  EXPECT_EQ(listState().DiscountPercent, "5");
  EXPECT_EQ(listState().HourlyRate, "48");
}

TEST_F(VeltList, PricesArePrintedOnlyWhenTheOptionAsks) {
  struct Case {
    bool loaded;
    std::string value;
    bool answer;
  } cases[] = {{false, "", false}, {true, "0", false}, {true, "", false}, {true, "1", true}, {true, "-1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // A fresh app with a new dialog container per case, so element 94/74 is absent when the case
    // does not set it.
    program::resetApp();
    program::app().DialogContainer = automation::CreateObject("kavOrloServer2.kavDialogContainer2");
    if (c.loaded) set(94, 74, "Value", c.value);
    bool flag = false;
    // Only "1" and "-1" ask for prices; an absent, "0" or empty value does not. The flag is set to
    // the same answer.
    EXPECT_EQ(AusgabeMitPreisen(flag), c.answer);
    EXPECT_EQ(flag, c.answer);
    // A flag that is already true is answered with true whatever the option says.
    bool given = true;
    EXPECT_TRUE(AusgabeMitPreisen(given));
  }
}

TEST_F(VeltList, HeadFieldsAndPageLinesOfATender) {
  prices("19", "0");
  project();
  set(94, 69, "Value", "0");
  ASSERT_EQ(build("Ausschreibung"), LoadOutcome::Built);
  // Steps through fields 1 to 7; the dump below checks the head fields and the page line.
  for (int n = 1; n <= 7; ++n) doc.setCurrentField(n);
  const std::string d = dump();
  for (const char* text : {"Angebot", "Bauherr Maier", "Frau Kurz", "Hauptstr. 3", "Neubau Nord", "EUR", "in EUR",
                           " von  1"}) {
    EXPECT_NE(d.find(text), std::string::npos) << text;
  }
  // One page: the heading marker of the page header stays.
  EXPECT_NE(d.find("ART"), std::string::npos);
  // The marker "ART" remains on a one-page tender, but the currency markers "in1" and "in2" are
  // always replaced.
  EXPECT_EQ(d.find("in1"), std::string::npos);
  EXPECT_EQ(d.find("in2"), std::string::npos);
}

// Each kind fills its head fields from field 1 on: the tender its heading
// in front, every kind but the detail list the currency twice at the end.
TEST_F(VeltList, HeadFieldsByNumberForEachKind) {
  prices("19", "0");
  project();
  set(94, 69, "Value", "0");
  const std::vector<std::string> data = {"Bauherr Maier", "Frau Kurz", "Hauptstr. 3", "Neubau Nord"};
  // Expected fields are the kind's leading fields, then the four project() values, then the
  // trailing ones. The tender gives 7: "Angebot", four values, "EUR", "EUR".
  auto with = [&](std::vector<std::string> front, std::vector<std::string> back) {
    front.insert(front.end(), data.begin(), data.end());
    front.insert(front.end(), back.begin(), back.end());
    return front;
  };
  const struct {
    std::string kind;
    std::vector<std::string> fields;
  } cases[] = {
      {"Ausschreibung", with({"Angebot"}, {"EUR", "EUR"})},
      {"Kalkulation", with({}, {"EUR", "EUR"})},
      {"Material", with({}, {"EUR", "EUR"})},
      {"Details", with({}, {})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    doc = textdoc::Editor();
    ASSERT_EQ(build(c.kind), LoadOutcome::Built);
    std::vector<std::string> fields;
    // Reads exactly as many fields as expected, from field 1 on.
    for (int n = 1; n <= static_cast<int>(c.fields.size()); ++n) fields.push_back(doc.fieldText(n));
    EXPECT_EQ(fields, c.fields);
  }
}

TEST_F(VeltList, TheDetailListFillsFourHeadFieldsWithoutCurrency) {
  project();
  ASSERT_EQ(build("Details"), LoadOutcome::Built);
  const std::string d = dump();
  EXPECT_NE(d.find("Neubau Nord"), std::string::npos);
  // The detail list puts the currency nowhere, neither in a head field nor elsewhere.
  EXPECT_EQ(d.find("EUR"), std::string::npos);
  EXPECT_NE(d.find(" von  1"), std::string::npos);
}

TEST_F(VeltList, WithoutThePriceDatabaseNoListIsMade) {
  project();
  prices("19", "0");
  set(92, 10, "Caption", "fehlt");
  ASSERT_EQ(build("Material"), LoadOutcome::RefusedData);
  const std::string d = dump();
  EXPECT_EQ(d.find("Bauherr Maier"), std::string::npos);
  EXPECT_EQ(d.find("in1"), std::string::npos);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  // One message naming the missing list in quotes. Only its start is checked.
  EXPECT_EQ(ui.messageTexts()[0].rfind("Die Preisliste \"fehlt\" (", 0), 0u) << ui.messageTexts()[0];
}

// Sum blocks: the rows below row 1 of the list table, label and amount.
class VeltSums : public VeltList {
 protected:
  using Lines = std::vector<std::pair<std::string, std::string>>;
  // Builds a calculation and runs one sum printer from row 1; it returns the label and amount
  // cells of the rows written, 2 up to the row the printer leaves. An empty result means no rows
  // were written.
  Lines block(void (*sums)(TenderTable&, int32_t&), int label, int amount, int32_t& row) {
    EXPECT_EQ(build("Kalkulation"), LoadOutcome::Built);
    TenderTable t(doc, {});
    row = 1;
    sums(t, row);
    Lines lines;
    for (int r = 2; r < row; ++r) lines.emplace_back(doc.cellText(t.table, r, label), doc.cellText(t.table, r, amount));
    return lines;
  }
};

TEST_F(VeltSums, TenderAndCalculationBlocks) {
  struct Case {
    std::string vat, discount;
    double total;
    Lines lines;
  } cases[] = {
      {"19", "0", 1000,
       {{"Gesamtpreis (netto)", "1.000,00"}, {"MwSt. 19 %", "190,00"}, {"Gesamtpreis inkl. MwSt. ", "1.190,00"}}},
      {"19", "10", 1000,
       {{"Gesamtpreis (netto)", "1.000,00"},
        {"MwSt. 19 %", "190,00"},
        {"Gesamtpreis inkl. MwSt. und 10 % Rabatt", "1.190,00"}}},
      {"19", "-5", 1000,
       {{"Gesamtpreis (netto)", "1.000,00"}, {"MwSt. 19 %", "190,00"}, {"Gesamtpreis inkl. MwSt. ", "1.190,00"}}},
      // The rate is the one the label shows, decimal comma and all.
      {"7,5", "", 100, {{"Gesamtpreis (netto)", "100,00"}, {"MwSt. 7,5 %", "7,50"}, {"Gesamtpreis inkl. MwSt. ", "107,50"}}},
      {"7,5", "2,5", 1000,
       {{"Gesamtpreis (netto)", "1.000,00"},
        {"MwSt. 7,5 %", "75,00"},
        {"Gesamtpreis inkl. MwSt. und 2,5 % Rabatt", "1.075,00"}}},
  };
  for (const Case& c : cases) {
    // Each case runs through both printers: the tender reads NetTotal and puts amounts in column
    // 8, the calculation reads ProjectCalcTotal and uses column 9.
    for (bool calculation : {false, true}) {
      SCOPED_TRACE(c.vat + "/" + c.discount + (calculation ? " calculation" : " tender"));
      resetListState();
      doc = textdoc::Editor();
      prices(c.vat, c.discount);
      listState().NetTotal = listState().ProjectCalcTotal = 0;
      int32_t row = 0;
      // The load clears the net total; the block reads it afterwards.
      auto sums = calculation ? PrintSummeKalkulationVELT : PrintSummeAusschreibungVELT;
      EXPECT_EQ(build("Kalkulation"), LoadOutcome::Built);
      (calculation ? listState().ProjectCalcTotal : listState().NetTotal) = c.total;
      TenderTable t(doc, {});
      row = 1;
      sums(t, row);
      // Three rows (2 to 4): net, VAT, gross. Example: 19 % of 1.000,00 is 190,00, which gives
      // 1.190,00. A discount only changes the gross label, never the amount, and "-5" is not shown
      // at all.
      EXPECT_EQ(row, 5);
      Lines lines;
      for (int r = 2; r < 5; ++r) lines.emplace_back(doc.cellText(t.table, r, 5), doc.cellText(t.table, r, calculation ? 9 : 8));
      EXPECT_EQ(lines, c.lines);
    }
  }
}

TEST_F(VeltSums, NoTotalNoBlock) {
  int32_t row = 0;
  // With a zero total after the load, the tender printer writes nothing and leaves the row at 1.
  EXPECT_TRUE(block(PrintSummeAusschreibungVELT, 5, 8, row).empty());
  EXPECT_EQ(row, 1);
}

// The first row shows the total before discount: with 20 %, 800 / (1 − 0,20) = 1.000,00. With "0",
// "" or "100" it stays 800,00, so a full discount does not divide by zero.
TEST_F(VeltSums, MaterialBlockAddsTheDiscountBack) {
  struct Case {
    std::string discount;
    std::string first;
  } cases[] = {{"20", "1.000,00"}, {"0", "800,00"}, {"", "800,00"}, {"100", "800,00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discount);
    resetListState();
    doc = textdoc::Editor();
    prices("19", c.discount);
    ASSERT_EQ(build("Kalkulation"), LoadOutcome::Built);
    listState().NetTotal = listState().WallSum = 800;
    TenderTable t(doc, {});
    int32_t row = 1;
    PrintSummeMaterialVELT(t, row);
    // Writes five rows (2 to 6) with labels in column 2 and amounts in column 7, and clears
    // WallSum. VAT is 19 % of 800: 152,00, which gives 952,00.
    EXPECT_EQ(row, 7);
    EXPECT_EQ(listState().WallSum, 0);
    EXPECT_EQ(doc.cellText(t.table, 2, 2), "Materialkosten ohne Rabatt");
    EXPECT_EQ(doc.cellText(t.table, 2, 7), c.first);
    EXPECT_EQ(doc.cellText(t.table, 3, 2), "");
    EXPECT_EQ(doc.cellText(t.table, 4, 2), "Gesamtpreis ohne MwSt.");
    EXPECT_EQ(doc.cellText(t.table, 4, 7), "800,00");
    EXPECT_EQ(doc.cellText(t.table, 5, 2), "MwSt. 19 %");
    EXPECT_EQ(doc.cellText(t.table, 5, 7), "152,00");
    EXPECT_EQ(doc.cellText(t.table, 6, 2), "Gesamtpreis inkl.  19 % MwSt.");
    EXPECT_EQ(doc.cellText(t.table, 6, 7), "952,00");
  }
}

TEST_F(VeltList, TheWindowOffersNoExports) {
  prices("19", "0");
  set(-2, 0, "frmListenDatei", "Material");
  // Built without a parent; load() reads the kind from frmListenDatei like the pipeline does.
  frmListenVELT window(nullptr);
  window.load();
  EXPECT_EQ(window.outcome(), LoadOutcome::Built);
  ui.clear();
  window.runCommand("GAEB90");
  window.runCommand("UGL");
  // Neither export command produces any UI event for this edition.
  EXPECT_TRUE(ui.events().empty());
  window.unload();
}

}  // namespace
}  // namespace kav::walllists
