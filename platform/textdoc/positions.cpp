#include "platform/textdoc/positions.h"

#include <algorithm>

namespace kav::textdoc {

std::vector<ParagraphRef> paragraphsOf(Part& part) {
  std::vector<ParagraphRef> out;
  int pos = 0;
  for (size_t b = 0; b < part.blocks.size(); ++b) {
    Block& block = part.blocks[b];
    if (auto* p = std::get_if<Paragraph>(&block)) {
      out.push_back(ParagraphRef{p, pos, b});
      pos += p->length();
      continue;
    }
    Table& t = std::get<Table>(block);
    for (size_t r = 0; r < t.rows.size(); ++r) {
      for (size_t c = 0; c < t.rows[r].cells.size(); ++c) {
        auto& paras = t.rows[r].cells[c].paragraphs;
        for (size_t i = 0; i < paras.size(); ++i) {
          out.push_back(ParagraphRef{&paras[i], pos, b, &t, static_cast<int>(r), static_cast<int>(c), i});
          pos += paras[i].length();
        }
      }
    }
  }
  return out;
}

ParagraphRef paragraphAt(Part& part, int pos) {
  std::vector<ParagraphRef> all = paragraphsOf(part);
  if (all.empty()) return {};
  for (const ParagraphRef& ref : all) {
    if (pos < ref.start + ref.para->length()) return ref;
  }
  return all.back();
}

int cellStartIn(const Part& part, const Table& table, int row, int cell) {
  int pos = 0;
  for (const Block& block : part.blocks) {
    if (const auto* p = std::get_if<Paragraph>(&block)) {
      pos += p->length();
      continue;
    }
    const Table& t = std::get<Table>(block);
    for (size_t r = 0; r < t.rows.size(); ++r) {
      for (size_t c = 0; c < t.rows[r].cells.size(); ++c) {
        if (&t == &table && static_cast<int>(r) == row && static_cast<int>(c) == cell) return pos;
        pos += t.rows[r].cells[c].length();
      }
    }
  }
  return -1;
}

static void appendParagraph(const Paragraph& p, std::u32string& out) {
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
      appendParagraph(*p, out);
      continue;
    }
    for (const Row& r : std::get<Table>(block).rows)
      for (const Cell& c : r.cells)
        for (const Paragraph& p : c.paragraphs) appendParagraph(p, out);
  }
  return out;
}

}  // namespace kav::textdoc
