#include "tests/textdoc/table_checks.h"

#include "platform/textdoc/document.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/paragraph_box.h"

namespace kav::textdoc::test {

int tableRows(const Editor& doc, int table) {
  int n = 0;
  while (doc.cellStart(table, n + 1, 1) >= 0) ++n;
  return n;
}

bool cellIsBold(const Editor& doc, int table, int row, int column) {
  const Table* t = doc.document().findTable(table);
  if (!t) return false;
  bool any = false;
  for (const Paragraph& p : t->rows.at(row - 1).cells.at(column - 1).paragraphs) {
    for (const Inline& i : p.inlines) {
      if (i.kind != Inline::Kind::Text || i.text.empty()) continue;
      if (!i.format.bold) return false;
      any = true;
    }
  }
  return any;
}

std::vector<std::string> textsBrokenInTheirCells(const Editor& doc, int table) {
  const Table* t = doc.document().findTable(table);
  if (!t) return {"no table " + std::to_string(table)};
  std::vector<std::string> out;
  for (std::size_t r = 0; r < t->rows.size(); ++r) {
    const Row& row = t->rows[r];
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      for (const Paragraph& p : row.cells[c].paragraphs) {
        bool oneLine = p.length() > 1;
        for (const Inline& i : p.inlines) oneLine = oneLine && i.kind == Inline::Kind::Text;
        if (!oneLine) continue;
        ParagraphBox box(doc.document(), p, row.cells[c].width - 2 * row.gap, PageNumbers{}, 0);
        if (box.lineSlots().size() == 1) continue;
        out.push_back("row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + ": " +
                      doc.cellText(table, static_cast<int>(r) + 1, static_cast<int>(c) + 1));
      }
    }
  }
  return out;
}

}  // namespace kav::textdoc::test
