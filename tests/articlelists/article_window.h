#pragma once
// The article list window on the fixture edition, driven through its tool
// bar: open it for a document kind, click a tool, save the document with the
// window's own export into the build folder and read the file back.

#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"
#include "platform/textdoc/document.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/paragraph_box.h"
#include "program/articlelists/frm_listen.h"
#include "program/walllists/template_tables.h"
#include "tests/articlelists/article_project.h"

namespace kav::articlelists::testing {

// A document read back from the file the window saved.
struct SavedDocument {
  textdoc::Editor doc;
  int table = 12;  // the list table of the fixture's templates

  std::string cell(int row, int column) const { return doc.cellText(table, row, column); }
  int rows(int t = 0) const {
    int n = 0;
    while (doc.cellStart(t ? t : table, n + 1, 1) >= 0) ++n;
    return n;
  }
  // Every one-line text of the table (a number, an amount, a label) stands
  // on one line of its cell.
  void expectTextsFit() const {
    const textdoc::Table* t = doc.document().findTable(table);
    ASSERT_NE(t, nullptr);
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
      const textdoc::Row& row = t->rows[r];
      for (std::size_t c = 0; c < row.cells.size(); ++c) {
        for (const textdoc::Paragraph& p : row.cells[c].paragraphs) {
          bool oneLine = p.length() > 1;
          for (const textdoc::Inline& i : p.inlines) oneLine = oneLine && i.kind == textdoc::Inline::Kind::Text;
          if (!oneLine) continue;
          textdoc::ParagraphBox box(doc.document(), p, row.cells[c].width - 2 * row.gap, textdoc::PageNumbers{}, 0);
          EXPECT_EQ(box.lineSlots().size(), 1u)
              << "row " << r + 1 << " column " << c + 1 << ": " << cell(static_cast<int>(r) + 1, static_cast<int>(c) + 1);
        }
      }
    }
  }
  // Every character of the cell's text is bold.
  bool bold(int row, int column) const {
    for (const textdoc::Block& b : doc.document().parts.at(textdoc::kMainText).blocks) {
      const auto* t = std::get_if<textdoc::Table>(&b);
      if (!t || t->id != table) continue;
      const textdoc::Cell& c = t->rows.at(row - 1).cells.at(column - 1);
      bool any = false;
      for (const textdoc::Paragraph& p : c.paragraphs)
        for (const textdoc::Inline& in : p.inlines) {
          if (in.kind != textdoc::Inline::Kind::Text || in.text.empty()) continue;
          if (!in.format.bold) return false;
          any = true;
        }
      return any;
    }
    return false;
  }
};

class ArticleWindow : public ArticleProject {
 protected:
  std::unique_ptr<frmListen> window;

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
    ui.clear();
  }
  QToolButton* button(const std::string& tool) {
    controls::Bar* bar = window->ActiveBar21();
    if (!bar->tool(tool)) return nullptr;
    for (QToolBar* t : bar->toolBars())
      if (auto* b = qobject_cast<QToolButton*>(t->widgetForAction(bar->tool(tool)->action()))) return b;
    return nullptr;
  }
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
