// The KELVARO data sheets on the small KELVARO folder: the sheet and filler
// of the dialog open in the main window, the header's address and clerk
// rules, the slot tables of sheets H and K with the yes/no values in turn
// from their start element, a dialog without a sheet, printing every page; no table handle
// left behind.

#include <gtest/gtest.h>

#include "platform/base/paths.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "program/lists/kelvaro/data_sheet.h"
#include "program/lists/kelvaro/frm_datenblatt_kelvaro.h"
#include "program/lists/kelvaro/sheet_slots.h"
#include "program/lists/frame/list_refusal.h"
#include "tests/kelvaro/kelvaro_fixture.h"
#include "tests/walllists/tool_click.h"

namespace kav::documents::kelvaro {
namespace {

using testing::KelvaroEdition;
constexpr int T = kSlotTable;

class DataSheet : public KelvaroEdition {
 protected:
  std::unique_ptr<frmDatenblatt_KELVARO> window;

  void TearDown() override {
    if (window) window->unload();
    window.reset();
    KelvaroEdition::TearDown();
  }
  void open(int32_t dialog) {
    if (window) window->unload();
    program::app().CurrentDialogID = dialog;
    window = std::make_unique<frmDatenblatt_KELVARO>(nullptr);
    window->load();
  }
  textdoc::Editor& doc() { return window->document(); }
  std::string cell(int r, int c) { return doc().cellText(T, r, c); }
  int rows() { return testing::tableRows(doc(), T); }
  // Every mapped caption reads "<dialog>/<element>".
  void captions(std::initializer_list<std::pair<int32_t, std::vector<int32_t>>> map) {
    for (const auto& [dialog, elements] : map) {
      for (int32_t e : elements) caption(dialog, e, std::to_string(dialog) + "/" + std::to_string(e));
    }
  }
  void address() {
    for (int32_t e : {1711, 1714, 1715, 1716}) {
      caption(104, e, "104/" + std::to_string(e));
      caption(102, e - 50, "102/" + std::to_string(e - 50));
      caption(103, e - 25, "103/" + std::to_string(e - 25));
    }
    caption(100, 1636, "Neubau Schule");
    caption(100, 1637, "BV 2010-17");
    caption(93, 1770, "K. Bearbeiter");
    caption(105, 1735, "Hinweis");
  }
};

TEST_F(DataSheet, Dialog31FillsTheHeatingSheetFromDialogs26To29) {
  captions({{28, {909, 911}},
            {26, {767, 768, 766, 770, 769}},
            {27, {782, 784, 786, 787}},
            {29, {940, 943, 934, 937, 922, 925, 928, 931, 946, 949, 954, 963, 960, 966, 969}}});
  address();
  // Two filled slots of eight, with their kind and the caption after them;
  // the yes/no values are the first two from element 1578 on, row by row.
  caption(28, 822, "24 kW");
  set(28, 818, "Value", "1");
  caption(28, 823, "A");
  caption(28, 887, "2 m3");
  set(28, 883, "Value", "2");
  caption(28, 888, "B");
  set(28, 1578, "Value", "0");
  set(28, 1579, "Value", "1");
  set(28, 1584, "Value", "0");
  open(31);
  EXPECT_EQ(window->caption(), "kelvaro - Datenblatt");
  EXPECT_EQ(window->templatePath(), program::app().ManufacturerFolder + "rtf\\Datenblatt-H.rtf");
  const std::vector<std::string> expected = {
      "28/909", "28/911", "26/767", "26/768", "26/766", "26/770", "26/769", "27/782", "27/784",
      "27/786", "27/787", "29/940", "29/943", "29/934", "29/937", "29/922", "29/925", "29/928",
      "29/931", "29/946", "29/949", "29/954", "29/963", "29/960", "29/966", "29/969"};
  for (int n = 10; n <= 35; ++n) EXPECT_EQ(doc().fieldText(n), expected[n - 10]) << n;
  const std::vector<std::string> header = {"104/1711", "104/1714",      "104/1715", "104/1716",  "Neubau Schule",
                                           "BV 2010-17", "K. Bearbeiter", "Hinweis",  "05.03.2010"};
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(doc().fieldText(n), header[n - 1]) << n;
  ASSERT_EQ(rows(), 4);
  const std::vector<std::vector<std::string>> listed = {{"Stahlkessel", "24 kW", "nein", "A"},
                                                        {"Ind. Beheizung", "2 m3", "ja", "B"}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(cell(3 + r, c + 1), listed[r][c]) << r << " " << c;
  }
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(nextHandle(), 1);

  // A copy to look at.
  textdoc::DocumentLayout layout(doc().document());
  EXPECT_TRUE(textdoc::writePdf(
      layout, (std::filesystem::path(std::getenv("KAV_TEST_BIN_DIR")) / "kelvaro-datenblatt.pdf").string(), {}));
}

TEST_F(DataSheet, EachDialogHasItsSheetAndFiller) {
  struct Case {
    int32_t dialog;
    std::string name;
    int lastField;
    std::string first, last;
  } cases[] = {
      {6, "Datenblatt-H.rtf", 35, "3/153", "4/212"},
      {11, "Datenblatt-W.rtf", 17, "8/339", "9/359"},
      {18, "Datenblatt-K.rtf", 26, "15/476", "16/489"},
      {24, "Datenblatt-S.rtf", 24, "22/657", "21/643"},
      {38, "Datenblatt-K.rtf", 26, "35/1145", "36/1158"},
  };
  captions({{3, {153}}, {4, {212}}, {8, {339}}, {9, {359}}, {15, {476}}, {16, {489}}, {22, {657}}, {21, {643}},
            {35, {1145}}, {36, {1158}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    open(c.dialog);
    EXPECT_EQ(window->templatePath(), program::app().ManufacturerFolder + "rtf\\" + c.name);
    EXPECT_NE(dump(doc()).find(c.name), std::string::npos);
    EXPECT_EQ(doc().fieldText(10), c.first);
    EXPECT_EQ(doc().fieldText(c.lastField), c.last);
    EXPECT_EQ(doc().fieldText(c.lastField + 1), "x" + std::to_string(c.lastField + 1));
    // Sheets H and K list no slot: the data row goes; W and S keep their table.
    EXPECT_EQ(rows(), c.name == "Datenblatt-H.rtf" || c.name == "Datenblatt-K.rtf" ? 2 : 3);
  }
  EXPECT_EQ(nextHandle(), 1);
}

TEST_F(DataSheet, ADialogWithoutASheetGivesAnEmptyWindow) {
  open(7);
  EXPECT_EQ(window->caption(), "kelvaro - Datenblatt");
  EXPECT_EQ(window->templatePath(), "");
  EXPECT_EQ(doc().document().part(textdoc::kMainText).length(), 1);
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(nextHandle(), 1);

  // A missing template is reported.
  std::filesystem::remove(folder() / "rtf" / "Datenblatt-W.rtf");
  open(11);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("Datenblatt-W.rtf"), std::string::npos);
}

TEST_F(DataSheet, TheHeaderTakesItsAddressAndClerkByTheOptions) {
  address();
  struct Case {
    bool options;
    std::string use104, use102, clerk104;
    std::string line, clerk;
  } cases[] = {
      {false, "", "", "", "104/1711", "K. Bearbeiter"},
      {true, "-1", "1", "", "104/1711", "K. Bearbeiter"},
      {true, "0", "1", " ", "102/1661", " "},
      {true, "", "", "M. Kunde", "103/1686", "M. Kunde"},
      {true, "True", "-1 ", "", "103/1686", "K. Bearbeiter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.use104 + "/" + c.use102);
    if (c.options) {
      set(94, 1463, "Value", c.use104);
      set(94, 1462, "Value", c.use102);
    }
    caption(104, 1712, c.clerk104);
    open(24);
    EXPECT_EQ(doc().fieldText(1), c.line);
    EXPECT_EQ(doc().fieldText(7), c.clerk);
    EXPECT_EQ(doc().fieldText(9), "05.03.2010");
  }
}

// A slot is listed when its caption begins with a number other than 0 ("0,5"
// reads 0); the yes/no column takes the first values from the start element,
// one per listed row, an empty value taking no row.
TEST_F(DataSheet, SlotTablesListTheFilledSlots) {
  struct Slot {
    int32_t element;
    std::string caption, kind, after;
  };
  struct Case {
    std::string name;
    const SlotTable* table;
    int templateRows;
    std::vector<Slot> filled;
    std::vector<std::string> yesNo;  // the values from the start element on
    std::vector<std::vector<std::string>> rows;  // table rows from 3
    int tableRows;
  } cases[] = {
      {"nothing listed", &PrintTable_H, 3, {}, {"1"}, {}, 2},
      {"one slot: no row inserted", &PrintTable_H, 3, {{53, "10", "0", "x"}}, {"1"}, {{"Gußkessel", "10", "ja", "x"}},
       3},
      {"kind 3 leaves column 1", &PrintTable_H, 3, {{144, " 12 kW", "3", "y"}}, {"-1"}, {{"", " 12 kW", "", "y"}}, 3},
      {"sheet K numbers its rows; an empty value takes no row", &PrintTable_K, 3,
       {{452, "5", "", "a"}, {458, "6", "", "b"}, {473, "7", "", "c"}}, {"1", "", "0"},
       {{"1", "5", "ja", "a"}, {"2", "6", "nein", "b"}, {"3", "7", "", "c"}}, 5},
      {"the first value goes to the first listed row", &PrintTable_K, 3, {{458, "4", "", "d"}}, {"1", "0"},
       {{"1", "4", "ja", "d"}}, 3},
      {"K ZLT, zero and 0,5 stay out", &PrintTable_K_ZLT, 3,
       {{1121, "0", "", "a"}, {1139, "0,5", "", "b"}, {1142, "3", "", "c"}}, {"0"}, {{"1", "3", "nein", "c"}}, 3},
      {"a template row below the list stays", &PrintTable_H_ZLT, 4, {{809, "1", "0", "a"}, {822, "2", "1", "b"}},
       {"1", "0"}, {{"Gußkessel", "1", "ja", "a"}, {"Stahlkessel", "2", "nein", "b"}}, 5},
      {"with nothing listed, below the headings", &PrintTable_H_ZLT, 4, {}, {"1"}, {}, 3},
      {"without one, no listed row goes", &PrintTable_H_ZLT, 3, {{809, "1", "0", "a"}, {822, "2", "1", "b"}},
       {"1", "0"}, {{"Gußkessel", "1", "ja", "a"}, {"Stahlkessel", "2", "nein", "b"}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    KelvaroEdition::SetUp();
    writeSheetTemplate("Blatt.rtf", c.templateRows);
    const SlotTable& t = *c.table;
    for (const Slot& s : c.filled) {
      caption(t.dialog, s.element, s.caption);
      if (!s.kind.empty()) set(t.dialog, s.element - 4, "Value", s.kind);
      caption(t.dialog, s.element + 1, s.after);
    }
    for (std::size_t k = 0; k < c.yesNo.size(); ++k) set(t.dialog, t.firstYesNo + static_cast<int32_t>(k), "Value", c.yesNo[k]);
    textdoc::Editor sheet = loaded("Blatt.rtf");
    printSlotTable(sheet, t);
    EXPECT_EQ(testing::tableRows(sheet, T), c.tableRows);
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      for (int col = 0; col < 4; ++col) EXPECT_EQ(sheet.cellText(T, 3 + r, col + 1), c.rows[r][col]) << r << col;
    }
  }
}

TEST_F(DataSheet, PrintingOffersEveryPageOfTheSheet) {
  // A long boiler text runs the sheet onto a second page.
  std::string text;
  for (int i = 0; i < 400; ++i) text += "Kesseldaten " + std::to_string(i) + " ";
  caption(3, 153, text);
  open(6);
  const int pages = textdoc::pageCount(doc().document());
  ASSERT_GE(pages, 2);
  ui.queuePdfPrinter((root / "datenblatt.pdf").string());
  walllists::testing::clickTool(*window->ActiveBar21(), "tlDrucken");
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].printer.toPage, pages);
  EXPECT_EQ(ui.events()[0].printer.maxPage, pages);
  EXPECT_TRUE(std::filesystem::exists(root / "datenblatt.pdf"));
}

// A sheet that lists the filled slots (H and K) needs its table 20, as a
// list's template its list table: without it the sheet is refused, saying
// so, and its window offers nothing to print or save. The sheets W and S,
// which list none, are filled without it.
TEST_F(DataSheet, ASheetWithoutItsSlotTableIsRefused) {
  address();
  caption(3, 53, "1 Kessel");
  caption(15, 452, "2 Speicher");
  documents::testing::TemplateSpec spec;
  spec.fields = 36;
  spec.lastTable = kSlotTable - 1;
  for (const char* name : {"Datenblatt-H.rtf", "Datenblatt-K.rtf", "Datenblatt-W.rtf", "Datenblatt-S.rtf"}) {
    spec.body = name;
    writeTemplate(name, spec);
  }
  const struct {
    int32_t dialog;
    bool refused;
  } cases[] = {{6, true}, {31, true}, {18, true}, {38, true}, {11, false}, {24, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    ui.clear();
    open(c.dialog);
    if (!c.refused) {
      EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
      EXPECT_FALSE(walllists::listRefused());
      EXPECT_EQ(doc().fieldText(1), "104/1711");
      continue;
    }
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    EXPECT_NE(ui.messageTexts()[0].find("Sie enthält keine Tabelle für die Liste."), std::string::npos)
        << ui.messageTexts()[0];
    EXPECT_EQ(doc().document().part(textdoc::kMainText).length(), 1);
    EXPECT_TRUE(walllists::listRefused());
  }
}

// A sheet whose table 20 is narrower than the rows the sheet lists (a cell
// for the yes/no value or the caption after the slot missing) is refused as
// a list whose template table is too narrow: naming the template, the row
// and the column; nothing of it is shown.
TEST_F(DataSheet, ASheetWhoseSlotTableIsNarrowerThanItsRowsIsRefused) {
  address();
  const struct {
    const char* name;
    int columns;
    std::string after;  // the caption after the slot
    int32_t dialog;
    const char* sheet;
    const char* column;  // the first cell the table lacks
  } cases[] = {
      {"sheet H, no cell for the caption after", 3, "Gas", 6, "Datenblatt-H.rtf", "Spalte 4"},
      {"sheet K, no cell for the caption after", 3, "300 l", 18, "Datenblatt-K.rtf", "Spalte 4"},
      {"sheet K, no cell for the yes/no value", 2, "", 18, "Datenblatt-K.rtf", "Spalte 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"Datenblatt-H.rtf", "Datenblatt-K.rtf"}) {
      documents::testing::TemplateSpec spec;
      spec.fields = 36;
      spec.lastTable = kSlotTable;
      spec.shaped = {{kSlotTable, c.columns, 3, {}, {"Kessel", "Leistung", "Speicher", "Wert"}}};
      spec.body = name;
      writeTemplate(name, spec);
    }
    caption(3, 53, "1 Kessel");
    caption(3, 54, c.after);
    set(3, 1560, "Value", "1");
    caption(15, 452, "2 Speicher");
    caption(15, 453, c.after);
    set(15, 1568, "Value", "1");
    ui.clear();
    open(c.dialog);
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    const std::string message = ui.messageTexts()[0];
    EXPECT_EQ(message.rfind("Die Spalte fehlt: Tabelle der Liste in der Vorlage " + nativePath((folder() / "rtf").string()), 0),
              0u)
        << message;
    EXPECT_NE(message.find(std::string(c.sheet) + ", Zeile 3, " + c.column + ". Die Liste wird nicht erstellt."),
              std::string::npos)
        << message;
    EXPECT_EQ(doc().document().part(textdoc::kMainText).length(), 1);
    EXPECT_TRUE(walllists::listRefused());
  }
}

}  // namespace
}  // namespace kav::documents::kelvaro
