/*
 * Walks a part's blocks in one fixed text order. Each block is a paragraph or a table. Top-level
 * paragraphs come in place, and table paragraphs come row by row and cell by cell. firstParagraph
 * counts positions along that order, and flatText builds the text along it with one character per
 * position.
 */
#include "platform/textdoc/positions.h"

#include <algorithm>
#include <utility>

namespace kav::textdoc {

void forEachParagraph(const Part& part, const std::function<void(const Paragraph&)>& fn) {
  for (const Block& block : part.blocks) {
    if (const auto* p = std::get_if<Paragraph>(&block)) {
      fn(*p);
      continue;
    }
    // Any block that is not a paragraph is taken as a table, through std::get on the block's
    // variant.
    for (const Row& r : std::get<Table>(block).rows)
      for (const Cell& c : r.cells)
        for (const Paragraph& p : c.paragraphs) fn(p);
  }
}

ParagraphRef firstParagraph(Part& part, const std::function<bool(const Paragraph&)>& wanted) {
  // pos sums the lengths of the paragraphs passed over, so it holds the match's start: paragraphs
  // of lengths 5 and 3 before the match give start 8.
  int pos = 0;
  for (size_t b = 0; b < part.blocks.size(); ++b) {
    Block& block = part.blocks[b];
    if (auto* p = std::get_if<Paragraph>(&block)) {
      if (wanted(*p)) return ParagraphRef{p, pos, b};
      pos += p->length();
      continue;
    }
    Table& t = std::get<Table>(block);
    for (size_t r = 0; r < t.rows.size(); ++r) {
      for (size_t c = 0; c < t.rows[r].cells.size(); ++c) {
        Cell::Paragraphs& paras = t.rows[r].cells[c].paragraphs;
        for (size_t i = 0; i < paras.size(); ++i) {
          // Candidates are read through a const view, so no paragraph is taken for change; only
          // the match is indexed non-const on the next line.
          const Paragraph& seen = std::as_const(paras)[i];
          if (wanted(seen)) return ParagraphRef{&paras[i], pos, b, &t, static_cast<int>(r), static_cast<int>(c), i};
          pos += seen.length();
        }
      }
    }
  }
  // With no match, para stays null and row and cell stay -1.
  return {};
}

void appendFlatText(const Paragraph& p, std::u32string& out) {
  for (const Inline& in : p.inlines) {
    switch (in.kind) {
      case Inline::Kind::Text:
      case Inline::Kind::Field: out += in.text; break;
      case Inline::Kind::LineBreak: out += U'\n'; break;
      case Inline::Kind::PageBreak: out += U'\f'; break;
      case Inline::Kind::Picture: out += kObject; break;
    }
  }
  // Every paragraph gets kParagraphEnd, whether it is in a cell or not and even when it is empty.
  out += kParagraphEnd;
}

std::u32string flatText(const Part& part) {
  std::u32string out;
  for (const Block& block : part.blocks) {
    if (const auto* p = std::get_if<Paragraph>(&block)) {
      appendFlatText(*p, out);
      continue;
    }
    for (const Row& r : std::get<Table>(block).rows)
      for (const Cell& c : r.cells)
        for (const Paragraph& p : c.paragraphs) appendFlatText(p, out);
  }
  return out;
}

}  // namespace kav::textdoc
