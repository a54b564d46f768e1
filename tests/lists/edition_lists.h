#pragma once
// Each edition's priced lists on its fixture edition, with one article twice
// in the project and no discount, behind one interface: store a price cell
// of the article (store), set the price settings (settings), build the
// edition's lists with prices printed or not (build), name the article
// (article), and open the edition's window on a list as the user does
// (window).

#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/client.h"
#include "platform/controls/flex_grid.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "program/lists/articles/article_document.h"
#include "program/lists/articles/frm_listen.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/heat/heat_windows.h"
#include "program/lists/kelvaro/frm_ausschreibung_kelvaro.h"
#include "program/lists/ol/exports.h"
#include "program/lists/ol/frm_listen_ol.h"
#include "program/lists/velt/frm_listen_velt.h"
#include "tests/articlelists/article_project.h"
#include "tests/documents/heat_fixture.h"
#include "tests/kelvaro/kelvaro_fixture.h"
#include "tests/walllists/demo_project.h"
#include "tests/walllists/velt_project.h"

namespace kav::listtest {

// One list built: which, whether it was made, the messages shown, the
// amount of the article's line where the list has one to show, and the
// document as textdoc::dumpDocument shows it.
struct Built {
  std::string kind;
  bool made = false;
  std::vector<std::string> messages;
  std::optional<std::string> line;
  bool billsLabour = false;  // the list charges assembly at the hourly rate
  bool labourWithoutPrices = false;  // and prints that labour money without prices too
  std::string dump;
};

// The window's document shown as the user sees it.
inline std::unique_ptr<walllists::PrintWindow> shown(std::unique_ptr<walllists::PrintWindow> window) {
  window->load();
  window->window()->resize(800, 600);
  window->window()->show();
  QCoreApplication::processEvents();
  return window;
}

// A list of the wall-list window built through its pipeline.
inline Built wallList(textdoc::Editor& doc, ui::RecordingUi& ui, const walllists::ListEdition& edition,
                      const char* kind) {
  ui.clear();
  doc = textdoc::Editor();
  walllists::resetListState();
  walllists::setMainText("frmListenDatei", kind);
  walllists::ListDocument pipeline(doc, {}, edition);
  Built b;
  b.kind = kind;
  b.made = pipeline.load() == walllists::LoadOutcome::Built;
  b.messages = ui.messageTexts();
  b.billsLabour = std::string(kind) != "Material";
  b.dump = textdoc::dumpDocument(doc.document());
  return b;
}

// The demo edition: the tape, 2 m in a wall and in the material list, with
// half an hour of labour a metre; its price list rebuilt without the demo's
// NOT NULL, as another program may write one.
class OlPrices : public walllists::testing::DemoLists {
 protected:
  void SetUp() override {
    DemoLists::SetUp();
    sql("CREATE TABLE P AS SELECT * FROM Preise; DROP TABLE Preise; ALTER TABLE P RENAME TO Preise;"
        "UPDATE Preise SET ZeitoB = 30, ZeitGesamt = 30 WHERE ProduktID = 138");
    set(-2, 0, "Material", "1;18;7;Bad;1200 x 1150 mm;1;");
    set(-2, 7, "MaterialWand", "138;2;");
    set(-2, 7, "WandCode", "W01 7");
    set(-2, 0, "SummenGrundbauteile", "2;0;");
    set(-2, 0, "SummenZubehör", "138;2;");
    settings("19", "0", "50");
  }
  void sql(const std::string& text) {
    program::testing::executeSql(root / "OL" / "Preise" / "Preisliste2026.mdb", text);
  }

 public:
  std::string article() { return "OL-800.950"; }
  void store(const std::string& cell) { sql("UPDATE Preise SET EPreisinEuro = " + cell + " WHERE ProduktID = 138"); }
  void settings(const std::string& vat, const std::string& discount, const std::string& hourlyRate) {
    prices(vat, discount, hourlyRate);
  }
  std::vector<Built> build(bool prices) {
    set(94, 1183, "Value", prices ? "0" : "1");
    std::vector<Built> out;
    for (const char* kind : {"Material", "Kalkulation", "Ausschreibung"}) {
      Built b = wallList(doc, ui, walllists::olEdition(), kind);
      if (std::string(kind) == "Material") b.line = cell(rowOf(1, "001"), 8);
      out.push_back(b);
    }
    return out;
  }
  std::unique_ptr<walllists::PrintWindow> window(const std::string& kind) {
    set(94, 1183, "Value", "0");
    walllists::setMainText("frmListenDatei", kind);
    return shown(std::make_unique<walllists::frmListenOL>(nullptr));
  }
  // What an export writes into the file `name` of the program folder, and
  // what it says.
  std::pair<bool, std::vector<std::string>> exported(const std::string& name, const std::function<void()>& run) {
    const std::filesystem::path file = root / name;
    ui.clear();
    ui.queueFile(file.string());
    run();
    ui.dropQueuedFiles();
    return {std::filesystem::exists(file), ui.messageTexts()};
  }
  std::pair<bool, std::vector<std::string>> gaeb() {
    return exported("bill.d81", [] {
      program::app().GaebWriter = automation::CreateObject("IGaeb90");
      walllists::listState().ListKind = walllists::kTenderList;
      walllists::cmdGAEB_export({});
    });
  }
  std::pair<bool, std::vector<std::string>> ugl() {
    return exported("order.ugl", [] {
      program::app().UglWriter = automation::CreateObject("kavugl");
      walllists::cmdUGL_export();
    });
  }
};

// The VELT edition: two flaps (RK-1, single pieces, half an hour of labour
// each) in the material list and as a project single article in the
// calculation and the tender.
class VeltPrices : public walllists::testing::VeltProject {
 protected:
  textdoc::Editor doc;

  void SetUp() override {
    VeltProject::SetUp();
    sql(root / "VELT" / "VELT.mdb", "UPDATE VELTMaterial SET Montagezeit = 30, MontagezeitGesamt = 30 WHERE ID = 1");
    set(-2, 0, "SummenObjekte", "502;2;");
    set(-2, 0, "MaterialArtikel", "502;2;");
    prices("19", "0");
  }

 public:
  std::string article() { return "RK-1"; }
  void store(const std::string& cell) {
    sql(root / "VELT" / "Preise" / "Preise2026.mdb", "UPDATE Preise SET PreisInEuro = " + cell + " WHERE ArtikelID = 502");
  }
  void settings(const std::string& vat, const std::string& discount, const std::string& hourlyRate) {
    prices(vat, discount);
    set(92, 6, "Caption", hourlyRate);
  }
  std::vector<Built> build(bool prices) {
    set(94, 74, "Value", prices ? "1" : "0");
    std::vector<Built> out;
    for (const char* kind : {"Material", "Kalkulation", "Ausschreibung"}) {
      Built b = wallList(doc, ui, walllists::veltEdition(), kind);
      b.labourWithoutPrices = std::string(kind) == "Kalkulation";
      if (std::string(kind) == "Material") {
        const int table = walllists::integerOf(get(-2, 0, "TabellenID"));
        for (int r = 1; r < 30 && !b.line; ++r)
          if (doc.cellText(table, r, 1) == "001") b.line = doc.cellText(table, r, 7);
        if (b.made && !b.line) b.line = "no line 001";
      }
      out.push_back(b);
    }
    return out;
  }
  std::unique_ptr<walllists::PrintWindow> window(const std::string& kind) {
    set(94, 74, "Value", "1");
    walllists::setMainText("frmListenDatei", kind);
    return shown(std::make_unique<walllists::frmListenVELT>(nullptr));
  }
};

// The article-list edition (RU, or ZN by its code): two WC elements in the
// tender and the calculation.
class ArticlePrices : public articlelists::testing::ArticleProject {
 protected:
  std::string editionCode = "RU";

  void SetUp() override {
    makeEdition(editionCode);
    prices("19", "0");
    project();
    articles({"4711;0;2;"});
  }

 public:
  std::string article() { return "RU-4711"; }
  void store(const std::string& cell) {
    program::testing::executeSql(root / editionCode / "Preise" / "Preise2026.mdb",
                                 "UPDATE Preise SET PreisInEuro = " + cell + " WHERE ArtikelID = 4711");
  }
  void settings(const std::string& vat, const std::string& discount, const std::string& hourlyRate) {
    prices(vat, discount);
    set(92, 605, "Caption", hourlyRate);
  }
  // The list `kind` built through its pipeline; the amount of its first row
  // in `column`.
  Built list(const char* kind, int column = 1) {
    ui.clear();
    textdoc::Editor doc;
    walllists::resetListState();
    set(-2, 0, "frmListenDatei", kind);
    articlelists::ArticleDocument pipeline(doc, {});
    Built b;
    b.kind = kind;
    b.made = pipeline.load() == articlelists::ArticleOutcome::Built;
    b.messages = ui.messageTexts();
    b.line = doc.cellText(walllists::integerOf(get(-2, 0, "TabellenID")), 1, column);
    b.dump = textdoc::dumpDocument(doc.document());
    return b;
  }
  std::vector<Built> build(bool prices) {
    printOptions("1", prices ? "1" : "0");
    return {list("Ausschreibung", 5), list("Kalkulation", 8)};
  }
  std::unique_ptr<walllists::PrintWindow> window(const std::string& kind) {
    printOptions("1", "1");
    set(-2, 0, "frmListenDatei", kind);
    return shown(std::make_unique<articlelists::frmListen>(nullptr));
  }
};

// A grid row clicked as the user picks a product.
inline void pick(controls::FlexGrid& grid, int row) {
  QWidget* viewport = grid.view()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {},
                    grid.view()->visualRect(grid.view()->model()->index(row - 1, 1)).center());
  ASSERT_EQ(grid.rowSel(), row);
}

// The "Summe =" line's amount of a product table; "" when there is none.
inline std::string sumLine(const textdoc::Editor& doc, int table, int column) {
  for (int r = 1; r < 40; ++r)
    if (doc.cellText(table, r, 2) == "Summe =") return doc.cellText(table, r, column);
  return "";
}

// The KELVARO tender: two boilers of product 100.
class KelvaroPrices : public documents::kelvaro::testing::KelvaroEdition {
 protected:
  controls::FlexGrid grid;

  void SetUp() override {
    KelvaroEdition::SetUp();
    grid.setRows(2);
    grid.setCols(4);
    grid.setTextMatrix(1, 1, "zeno max 120");
    grid.resize(600, 200);
    grid.show();
    pick(grid, 1);
    prices("19", "");
    material({"100;12-345;2;"});
    set(-2, 0, "frmListenDatei", "Ausschreibung");
  }

 public:
  std::string article() { return "100"; }
  void store(const std::string& cell) {
    sql(folder() / "Preise" / "Preise.mdb", "UPDATE Preise SET PreisInEuro = " + cell + " WHERE ProduktID = 100");
  }
  // The edition has no hourly rate.
  void settings(const std::string& vat, const std::string& discount, const std::string&) { prices(vat, discount); }
  std::vector<Built> build(bool prices) {
    priceOption(prices ? "1" : "0");
    ui.clear();
    documents::kelvaro::frmAusschreibung_KELVARO window(nullptr, &grid);
    window.load();
    Built b;
    b.kind = "Ausschreibung";
    b.made = window.outcome() == documents::kelvaro::TenderOutcome::Built;
    b.messages = ui.messageTexts();
    b.line = sumLine(window.document(), documents::kelvaro::kListTable, 5);
    b.dump = textdoc::dumpDocument(window.document().document());
    window.unload();
    return {b};
  }
  std::unique_ptr<walllists::PrintWindow> window(const std::string& kind) {
    priceOption("1");
    set(-2, 0, "frmListenDatei", kind);
    return shown(std::make_unique<documents::kelvaro::frmAusschreibung_KELVARO>(nullptr, &grid));
  }
};

// The heat-exchanger offer (QVM, or KVM by its code): two of the type QX 120
// (article 123-45).
class HeatPrices : public documents::testing::HeatEdition {
 protected:
  std::string editionCode = "QVM";
  controls::FlexGrid grid;

  void SetUp() override {
    makeHeat(editionCode);
    grid.setRows(2);
    grid.setCols(9);
    grid.setTag("103");
    gridEntry("1;QX 120;a;b;c;110;16;10;");
    grid.setTextMatrix(1, 1, "QX 120");
    grid.resize(600, 200);
    grid.show();
    pick(grid, 1);
    operatingData("Dampf");
    caption(1, 417, "2");
    settings("19", "0", "");
    caption(92, 9, "Preise");
  }

 public:
  std::string article() { return "123-45"; }
  void store(const std::string& cell) {
    sql(folder() / "Preise" / "Preise.mdb", "UPDATE Preise SET PreisInEuro = " + cell + " WHERE ID = 7");
  }
  // The edition has no hourly rate.
  void settings(const std::string& vat, const std::string& discount, const std::string&) {
    caption(92, 5, vat);
    caption(92, 6, discount);
  }
  // The document of the heat-exchanger window `Window` built, as `kind`.
  template <class Window>
  Built heatDocument(const char* kind) {
    ui.clear();
    Window window(nullptr, &grid);
    window.load();
    Built b;
    b.kind = kind;
    b.made = !window.document().cellText(documents::kHeatProductTable, 1, 2).empty();
    b.messages = ui.messageTexts();
    b.line = sumLine(window.document(), documents::kHeatProductTable, 7);
    b.dump = textdoc::dumpDocument(window.document().document());
    window.unload();
    return b;
  }
  std::vector<Built> build(bool prices) {
    set(94, 74, "Value", prices ? "1" : "0");
    return {heatDocument<documents::frmDruck>("Angebot")};
  }
  // The offer, whatever the kind.
  std::unique_ptr<walllists::PrintWindow> window(const std::string&) {
    set(94, 74, "Value", "1");
    return shown(std::make_unique<documents::frmDruck>(nullptr, &grid));
  }
};

// A fixture of an edition's lists run once for each edition its code
// serves, the parameter naming the edition.
template <class Fixture>
class EachEdition : public Fixture, public ::testing::WithParamInterface<std::string> {
 protected:
  EachEdition() { this->editionCode = this->GetParam(); }
};

// The test's name ends in the edition's code.
inline std::string editionName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace kav::listtest
