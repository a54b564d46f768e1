#pragma once
// The small VELT project with its list window: a list is opened in the
// window and saved with the window's own "Export" tool, then read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/textdoc/editor.h"
#include "program/lists/velt/frm_listen_velt.h"
#include "tests/figures.h"
#include "tests/walllists/tool_click.h"
#include "tests/walllists/velt_project.h"

namespace kav::walllists::testing {

// A second wall type and the articles of the two-wall project: a profile
// with 30 minutes, boards in packs of 4.
inline constexpr const char* kTwoWallDialogSql = R"(
INSERT INTO VELTMaterial VALUES
  (4, 510, 'Tragprofil lang', 'Tragprofil', 'TP-510', 'Stk', 30, 45),
  (5, 40, 'Fugenband lang', 'Fugenband', 'VE-40', 'm', 6, 6),
  (6, 63, 'Spachtel lang', 'Spachtel', 'VE-63', 'Stk', 3, 3),
  (7, 64, 'Gipsplatte lang', 'Gipsplatte', 'GP-64', 'Stk', 12, 12);
INSERT INTO DruckATexte VALUES (3, 6, 'Eckvorwand', '~mit Beplankung', 'Eckvorwand kurz', 4, 1),
  (4, 106, 'Eckvorwand ohne', '', 'Eck kurz ohne', 3, 1);
)";
inline constexpr const char* kTwoWallPriceSql = R"(
INSERT INTO Preise VALUES (6, 510, 5.15, 'Tragprofil 510', 1, 'TP-510', ''),
  (7, 64, 20.35, 'Gipsplatte 12,5', 4, 'GP-64', '');
)";

class VeltListWindow : public VeltProject {
 protected:
  std::unique_ptr<frmListenVELT> window;

  void TearDown() override {
    if (window) window->unload();
    window.reset();
    VeltProject::TearDown();
  }

  // A list of values; dialog 0 holds every wall's lists, dialog -2 the
  // project's single articles.
  void list(int32_t dialog, const std::string& name, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) program::SetContainerValue(0, dialog, 0, name, values[i], i > 0);
  }

  // The articles and texts `twoWallProject` needs beside the fixture's.
  void twoWallArticles() {
    sql(root / "VELT" / "VELT.mdb", kTwoWallDialogSql);
    sql(root / "VELT" / "Preise" / "Preise2026.mdb", kTwoWallPriceSql);
  }

  // Two walls, three and two of them, with the prices and the single
  // articles shown; every wall holds the same lists in this small edition.
  // The material sums are the five walls' lists and the single articles.
  void twoWallProject() {
    set(94, 74, "Value", "1");
    set(94, 71, "Value", "1");
    set(94, 84, "Value", "0");
    project();
    list(-2, "Material", {"5;1;Bad;OG;3;x;W5.bmp;", "6;2;WC;EG;2;y;W6.bmp;"});
    set(1, 404, "Caption", "12,5");
    list(0, "MaterialWand", {"510;4;", "40;7,5;", "63;4;"});
    list(0, "MaterialEinbauten", {"502;1;"});
    list(0, "MaterialArtikel", {"501;20;"});
    list(-2, "MaterialArtikel", {"501;30;", "510;2;"});
    list(-2, "SummenGrundbauteile", {"510;22;", "40;37,5;", "63;20;"});
    list(-2, "SummenObjekte", {"502;5;", "501;130;"});
  }

  // The two-wall project with wall 1 carrying five accessory pairs: its block
  // writes its position row, the picture row and five accessory rows, and
  // its articles begin in the row below them, so it takes seven rows below
  // the position row.
  void accessoryWallProject() {
    prices("19", "0");
    twoWallArticles();
    twoWallProject();
    list(-2, "Material", {"5;1;Bad;OG;3;x;W5.bmp;A1;a;A2;b;A3;c;A4;d;A5;e;", "6;2;WC;EG;2;y;W6.bmp;"});
  }

  // The list of `kind` opened in the window and saved with its "Export".
  textdoc::Editor saved(const std::string& kind) {
    if (window) window->unload();
    set(-2, 0, "frmListenDatei", kind);
    window = std::make_unique<frmListenVELT>(nullptr);
    window->load();
    EXPECT_EQ(window->outcome(), LoadOutcome::Built) << kind;
    const std::filesystem::path file = root / (kind + ".rtf");
    ui.queueFile(file.string());
    clickTool(*window->ActiveBar21(), "tlExport");
    textdoc::Editor back;
    EXPECT_TRUE(back.loadRtfFile(file.string()).isOk()) << kind;
    return back;
  }
};

// The VELT templates' table that holds the list (their second one).
inline constexpr int kVeltListTable = 12;

// The amount in row `r`, column `c` of that table in cents; -1, failing the
// test, when the cell holds no amount.
inline int64_t listCents(const textdoc::Editor& doc, int r, int c) {
  const std::string text = doc.cellText(kVeltListTable, r, c);
  const std::optional<int64_t> v = testfigures::centsOf(text);
  EXPECT_TRUE(v.has_value()) << "row " << r << ", column " << c << ": \"" << text << "\"";
  return v.value_or(-1);
}

}  // namespace kav::walllists::testing
