// A project of millions: the demo project at prices ten thousand times the
// demo price list's, so that its totals pass 1.000.000,00. The four lists,
// opened in the list window and saved through its "Export" tool, print every
// figure on one line of its cell, in the type of the text beside it or, where
// that does not fit its column, just so much smaller; each money column so
// holds the largest amount a list prints (99.999.999,99 with its currency;
// the tender's narrow unit-price column 9.999.999,99, in 6 pt, below which
// no figure is set) on one line, under German and American regional settings: in the window's
// document, in the saved RTF read back, and in the PDF of it. The German
// lists stay as PDF files in demo-documents/ of the build folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "program/lists/ol/frm_listen_ol.h"
#include "program/startup/dialog_defaults.h"
#include "tests/program/main_window_stub.h"
#include "tests/program/program_fixture.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/table_checks.h"
#include "tests/walllists/cell_fit.h"
#include "tests/walllists/demo_project.h"
#include "tests/walllists/tool_click.h"
#include "tests/walllists/velt_list_window.h"

namespace kav::walllists {
namespace {

constexpr int kListTable = 12;

struct Locale {
  const char* name;
  RegionalSettings settings;
};

// The columns of each list that hold amounts; those of `narrow` hold up to
// 9.999.999,99 on one line in 6 pt, the smallest type a figure is set in (a
// larger amount breaks over two lines there, whole).
struct MoneyColumns {
  const char* kind;
  std::vector<int> columns;
  std::vector<int> narrow = {};
};
const MoneyColumns kLists[] = {
    {"Ausschreibung", {7}, {6}}, {"Kalkulation", {8, 9}}, {"Material", {6, 8}}, {"Details", {}}};

class LargeAmounts : public testing::DemoProject, public ::testing::WithParamInterface<Locale> {
 protected:
  std::unique_ptr<frmListenOL> window;

  void TearDown() override {
    if (window) window->unload();
    window.reset();
    DemoProject::TearDown();
  }
  // The list opened in the window and saved with its "Export".
  textdoc::Editor saved(const std::string& kind) {
    if (window) window->unload();
    resetListState();
    setMainText("frmListenDatei", kind);
    window = std::make_unique<frmListenOL>(nullptr);
    window->load();
    EXPECT_EQ(window->outcome(), LoadOutcome::Built) << kind;
    const std::filesystem::path file = root / (kind + ".rtf");
    ui.queueFile(file.string());
    testing::clickTool(*window->ActiveBar21(), "tlExport");
    textdoc::Editor back;
    EXPECT_TRUE(back.loadRtfFile(file.string()).isOk()) << kind;
    return back;
  }
};

// Every figure on one line, every amount in the type of the text beside it
// or, where that type does not fit its column, just so much smaller that it
// does; and the largest amount a list prints fits each money column so.
// The lists of a project of millions as PDF files beside the demo
// documents (demo-documents/ in the build folder), to look at.
void keepAsPdf(const textdoc::Document& doc, const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::path(std::getenv("KAV_TEST_BIN_DIR")).parent_path() / "demo-documents";
  std::filesystem::create_directories(folder);
  textdoc::DocumentLayout layout(doc);
  EXPECT_TRUE(textdoc::writePdf(layout, (folder / (name + ".pdf")).string()).isOk()) << name;
}

void expectWholeFigures(const textdoc::Document& doc, const MoneyColumns& list, const std::string& widest,
                        const std::string& where) {
  for (const std::string& broken : testing::numbersBrokenInTheirCells(doc)) ADD_FAILURE() << where << broken;
  for (const std::string& narrow : testing::amountsWithoutRoomFor(doc, kListTable, list.columns, widest, true))
    ADD_FAILURE() << where << narrow;
  const std::string millions = RegionalSettings::current().format(9999999.99, "#,###,##0.00");
  for (const std::string& narrow : testing::amountsWithoutRoomFor(doc, kListTable, list.narrow, millions, true))
    ADD_FAILURE() << where << narrow;
  for (const std::string& small : testing::amountsNotInTheTypeBesideThem(doc, kListTable, true))
    ADD_FAILURE() << where << small;
}

TEST_P(LargeAmounts, EveryFigureOfEveryListStandsOnOneLine) {
  RegionalSettings::setCurrent(GetParam().settings);
  program::testing::executeSql(root / "OL" / "Preise" / "Preisliste2026.mdb",
                               "UPDATE Preise SET EPreisinEuro = EPreisinEuro * 10000, PreisInEuro = PreisInEuro * 10000");
  program::testing::MainWindowStub stub;
  program::SetAllDialogsNewDefault(stub);
  twoWalls();
  prices("19", "3", "52");
  const std::string widest = RegionalSettings::current().format(99999999.99, "#,###,##0.00");
  const std::string pdftotext = textdoc::test::findProgram("pdftotext");
  for (const MoneyColumns& list : kLists) {
    SCOPED_TRACE(list.kind);
    const textdoc::Editor back = saved(list.kind);
    expectWholeFigures(window->document().document(), list, widest, "window: ");
    expectWholeFigures(back.document(), list, widest, "saved RTF: ");
    if (std::string(GetParam().name) == "German") keepAsPdf(back.document(), std::string(list.kind) + "-Millionen");
    // The amounts stand under their headings; the tender's wall sums take
    // the widths of the wall's sum block (its own unit-price column starts
    // right of the template's).
    if (std::string(list.kind) != "Ausschreibung") {
      for (const std::string& off : testing::cellsOffTheirHeadings(back.document(), kListTable, list.columns))
        ADD_FAILURE() << off;
    }
    if (std::string(list.kind) != "Ausschreibung") continue;
    // The project's total, as the tender's last line prints it, in the
    // text of the PDF.
    const std::string total = back.cellText(kListTable, textdoc::test::tableRows(back, kListTable), 7);
    ASSERT_GE(total.size(), std::string("1.000.000,00").size()) << total;
    textdoc::DocumentLayout layout(back.document());
    const std::filesystem::path pdf = root / "Ausschreibung.pdf";
    ASSERT_TRUE(textdoc::writePdf(layout, pdf.string()).isOk());
    if (pdftotext.empty()) continue;
    EXPECT_NE(textdoc::test::pdfPageText(pdf.string(), layout.pageCount()).find(total), std::string::npos) << total;
  }
}

// The VELT edition's tender, calculation and material list of two walls
// with their frame, planking, built-in and accessory articles and two single
// articles, at prices that take the project past a million.
const MoneyColumns kVeltLists[] = {{"Ausschreibung", {7, 8}}, {"Kalkulation", {8, 9}}, {"Material", {6, 7}}};


class VeltLargeAmounts : public testing::VeltListWindow, public ::testing::WithParamInterface<Locale> {};

TEST_P(VeltLargeAmounts, EveryFigureOfEveryListStandsOnOneLine) {
  RegionalSettings::setCurrent(GetParam().settings);
  twoWallArticles();
  sql(root / "VELT" / "Preise" / "Preise2026.mdb", "UPDATE Preise SET PreisInEuro = PreisInEuro * 10000;");
  prices("19", "3");
  set(92, 6, "Caption", "40");
  twoWallProject();
  const std::string widest = RegionalSettings::current().format(99999999.99, "#,###,##0.00");
  for (const MoneyColumns& list : kVeltLists) {
    SCOPED_TRACE(list.kind);
    const textdoc::Editor back = saved(list.kind);
    expectWholeFigures(window->document().document(), list, widest, "window: ");
    expectWholeFigures(back.document(), list, widest, "saved RTF: ");
    if (std::string(GetParam().name) == "German") {
      keepAsPdf(back.document(), "VELT-" + std::string(list.kind) + "-Millionen");
    }
    // The amounts stand under their headings, also in the calculation's
    // rows whose cell widths the list sets itself.
    for (const std::string& off : testing::cellsOffTheirHeadings(back.document(), kListTable, list.columns))
      ADD_FAILURE() << off;
  }
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Locales, VeltLargeAmounts,
                         ::testing::Values(Locale{"German", RegionalSettings::germany()},
                                           Locale{"American", RegionalSettings::unitedStates()}),
                         [](const ::testing::TestParamInfo<Locale>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Locales, LargeAmounts,
                         ::testing::Values(Locale{"German", RegionalSettings::germany()},
                                           Locale{"American", RegionalSettings::unitedStates()}),
                         [](const ::testing::TestParamInfo<Locale>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kav::walllists
