#pragma once
// The article list window on the fixture edition, driven through its tool
// bar: open it for a document kind, click a tool, save the document with the
// window's own export into the build folder and read the file back.

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "platform/controls/bar.h"
#include "platform/textdoc/editor.h"
#include "program/lists/articles/frm_listen.h"
#include "program/lists/frame/template_tables.h"
#include "tests/articlelists/article_project.h"
#include "tests/textdoc/table_checks.h"
#include "tests/walllists/tool_click.h"

namespace kav::articlelists::testing {

// A cell of the list table and the text it should show.
struct CellText {
  int row, column;
  std::string text;
};

// A document read back from the file the window saved.
struct SavedDocument {
  textdoc::Editor doc;
  int table = 12;  // the list table of the fixture's templates

  std::string cell(int row, int column) const { return doc.cellText(table, row, column); }
  void expectCells(std::initializer_list<CellText> cells) const {
    for (const CellText& c : cells) EXPECT_EQ(cell(c.row, c.column), c.text) << "row " << c.row << ", column " << c.column;
  }
  int rows() const { return textdoc::test::tableRows(doc, table); }
  // Every one-line text of the table (a number, an amount, a label) stands
  // on one line of its cell.
  void expectTextsFit() const {
    for (const std::string& broken : textdoc::test::textsBrokenInTheirCells(doc, table)) ADD_FAILURE() << broken;
  }
  // Every character of the cell's text is bold.
  bool bold(int row, int column) const { return textdoc::test::cellIsBold(doc, table, row, column); }
};

class ArticleWindow : public ArticleProject {
 protected:
  std::unique_ptr<frmListen> window;
  std::vector<std::string> told;  // the messages of the last open

  void TearDown() override {
    if (window) window->unload();
    window.reset();
    ArticleProject::TearDown();
  }

  void open(const std::string& kind) {
    if (window) window->unload();
    set(-2, 0, "frmListenDatei", kind);
    window = std::make_unique<frmListen>(nullptr);
    window->load();
    window->window()->show();
    told = ui.messageTexts();
    ui.clear();
  }
  QToolButton* button(const std::string& tool) { return walllists::testing::toolButton(*window->ActiveBar21(), tool); }
  void click(const std::string& tool) {
    QToolButton* b = button(tool);
    ASSERT_NE(b, nullptr) << tool;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << tool;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // The document as the window's "Exportieren" tool saves it.
  SavedDocument saved(const std::string& name = "liste.rtf") {
    const std::filesystem::path file = root / name;
    ui.queueFile(file.string());
    click("tlExport");
    SavedDocument out;
    EXPECT_TRUE(out.doc.loadRtfFile(file.string(), [](int n) { return walllists::tableIdentifier(n); }));
    return out;
  }
};

}  // namespace kav::articlelists::testing
