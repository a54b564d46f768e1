/*
 * Reads what a document's tables show, through the Editor's cell accessors and the Document model.
 * The Editor-facing helpers take rows and columns counted from 1, while forEachCellParagraph hands
 * out indices from 0. textsBrokenInTheirCells walks the cells with it and lays each short text
 * paragraph out in its cell's room to see whether it keeps to one line.
 */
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

std::vector<std::string> filledRows(const Editor& doc, int table) {
  std::vector<std::string> rows;
  const Table* t = doc.document().findTable(table);
  for (std::size_t r = 0; t && r < t->rows.size(); ++r) {
    std::string joined;
    bool filled = false;
    for (std::size_t c = 0; c < t->rows[r].cells.size(); ++c) {
      const std::string text = doc.cellText(table, static_cast<int>(r) + 1, static_cast<int>(c) + 1);
      filled = filled || !text.empty();
      joined += (c ? " | " : "") + text;
    }
    // A row of empty cells is left out: cells "1.", "" and "Wand" give "1. |  | Wand", and three
    // empty cells give nothing.
    if (filled) rows.push_back(joined);
  }
  return rows;
}

bool cellIsBold(const Editor& doc, int table, int row, int column) {
  const Table* t = doc.document().findTable(table);
  if (!t) return false;
  bool any = false;
  for (const Paragraph& p : t->rows.at(row - 1).cells.at(column - 1).paragraphs) {
    for (const Inline& i : p.inlines) {
      // Inlines other than text, and empty text runs, neither make nor spoil boldness; a cell
      // holding only such inlines gives false.
      if (i.kind != Inline::Kind::Text || i.text.empty()) continue;
      if (!i.format.bold) return false;
      any = true;
    }
  }
  return any;
}

void forEachCellParagraph(const Document& doc, const CellParagraphVisit& visit) {
  for (const auto& [code, part] : doc.parts) {
    for (const Block& block : part.blocks) {
      const auto* table = std::get_if<Table>(&block);
      if (!table) continue;
      for (std::size_t r = 0; r < table->rows.size(); ++r) {
        const Row& row = table->rows[r];
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
          // Width 2804 with gap 70 leaves 2664; a cell narrower than twice its gap gives a
          // negative room, passed on as it is.
          const double room = row.cells[c].width - 2.0 * row.gap;
          for (const Paragraph& p : row.cells[c].paragraphs) visit(*table, r, c, room, p);
        }
      }
    }
  }
}

std::vector<std::string> textsBrokenInTheirCells(const Editor& doc, int table,
                                                 const std::function<bool(const Paragraph&)>& mayBreak) {
  if (!doc.document().findTable(table)) return {"no table " + std::to_string(table)};
  std::vector<std::string> out;
  forEachCellParagraph(doc.document(), [&](const Table& t, std::size_t r, std::size_t c, double room,
                                           const Paragraph& p) {
    if (t.id != table) return;
    bool oneLine = p.length() > 1;
    for (const Inline& i : p.inlines) oneLine = oneLine && i.kind == Inline::Kind::Text;
    if (!oneLine || (mayBreak && mayBreak(p))) return;
    // Lays the paragraph out in the cell's room with no page numbers; more than one line slot
    // means the text broke.
    ParagraphBox box(doc.document(), p, room, PageNumbers{}, 0);
    if (box.lineSlots().size() == 1) return;
    out.push_back("row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + ": " +
                  doc.cellText(table, static_cast<int>(r) + 1, static_cast<int>(c) + 1));
  });
  return out;
}

}  // namespace kav::textdoc::test
