#include "platform/textdoc/positions.h"

#include <algorithm>

namespace kav::textdoc {

namespace {

// Calls fn for every paragraph in text order until it returns true.
template <class Fn>
void walk(Part& part, Fn&& fn) {
  int pos = 0;
  for (size_t b = 0; b < part.blocks.size(); ++b) {
    Block& block = part.blocks[b];
    if (auto* p = std::get_if<Paragraph>(&block)) {
      int len = p->length();
      if (fn(ParagraphRef{p, pos, b}, len)) return;
      pos += len;
      continue;
    }
    Table& t = std::get<Table>(block);
    for (size_t r = 0; r < t.rows.size(); ++r) {
      for (size_t c = 0; c < t.rows[r].cells.size(); ++c) {
        auto& paras = t.rows[r].cells[c].paragraphs;
        for (size_t i = 0; i < paras.size(); ++i) {
          int len = paras[i].length();
          if (fn(ParagraphRef{&paras[i], pos, b, &t, static_cast<int>(r), static_cast<int>(c), i}, len)) return;
          pos += len;
        }
      }
    }
  }
}

}  // namespace

std::vector<ParagraphRef> paragraphsOf(Part& part) {
  std::vector<ParagraphRef> out;
  walk(part, [&](const ParagraphRef& ref, int) {
    out.push_back(ref);
    return false;
  });
  return out;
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
