#include "platform/textdoc/positions.h"

#include <algorithm>

namespace kav::textdoc {

bool forEachParagraph(Part& part, const std::function<bool(const ParagraphRef&)>& fn) {
  int pos = 0;
  for (size_t b = 0; b < part.blocks.size(); ++b) {
    Block& block = part.blocks[b];
    if (auto* p = std::get_if<Paragraph>(&block)) {
      if (fn(ParagraphRef{p, pos, b})) return true;
      pos += p->length();
      continue;
    }
    Table& t = std::get<Table>(block);
    for (size_t r = 0; r < t.rows.size(); ++r) {
      for (size_t c = 0; c < t.rows[r].cells.size(); ++c) {
        auto& paras = t.rows[r].cells[c].paragraphs;
        for (size_t i = 0; i < paras.size(); ++i) {
          if (fn(ParagraphRef{&paras[i], pos, b, &t, static_cast<int>(r), static_cast<int>(c), i})) return true;
          pos += paras[i].length();
        }
      }
    }
  }
  return false;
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
