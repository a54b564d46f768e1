#include "platform/textdoc/paragraph_ops.h"

#include <algorithm>
#include <utility>

#include "platform/textdoc/positions.h"

namespace kav::textdoc {

using Kind = Inline::Kind;

// The runs and their list take no more room than they hold: a list keeps
// hundreds of thousands of them.
std::vector<Inline> inlinesFromText(const std::u32string& text, const CharFormat& format) {
  std::vector<Inline> out;
  std::u32string run;
  auto flush = [&] {
    if (run.empty()) return;
    run.shrink_to_fit();  // where control characters were left out
    out.push_back(Inline::makeText(std::exchange(run, {}), format));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\r' || c == U'\n') {
      if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      flush();
      out.push_back(Inline::makeBreak(Kind::LineBreak, format));
    } else if (c == U'\f') {
      flush();
      out.push_back(Inline::makeBreak(Kind::PageBreak, format));
    } else if (c >= 0x20 || c == U'\t') {
      // A run takes at most the characters up to the next break: its room
      // is taken once.
      if (run.empty()) run.reserve(std::min(text.find_first_of(U"\r\n\f", i), text.size()) - i);
      run += c;
    }
  }
  flush();
  out.shrink_to_fit();
  return out;
}

// Splits a text run so that an inline starts exactly at `pos` where possible;
// returns the index of the first inline starting at or after `pos`.
static size_t splitAt(Paragraph& p, int pos) {
  int off = 0;
  for (size_t i = 0; i < p.inlines.size(); ++i) {
    int len = p.inlines[i].length();
    if (off >= pos) return i;
    if (pos < off + len) {
      if (p.inlines[i].kind != Kind::Text) return i + 1;
      Inline tail = p.inlines[i];
      tail.text = p.inlines[i].text.substr(pos - off);
      p.inlines[i].text.resize(pos - off);
      p.inlines.insert(p.inlines.begin() + i + 1, std::move(tail));
      return i + 1;
    }
    off += len;
  }
  return p.inlines.size();
}

void insertAt(Paragraph& p, int pos, std::vector<Inline> items) {
  pos = std::clamp(pos, 0, p.length() - 1);
  int off = 0;
  size_t i = 0;
  for (; i < p.inlines.size(); ++i) {
    Inline& in = p.inlines[i];
    int len = in.length();
    if (off + len <= pos) {  // ends before pos, or an empty field at pos
      off += len;
      continue;
    }
    if (off == pos) break;
    // pos lies strictly inside this inline.
    if (in.kind == Kind::Field) {
      bool allText = std::all_of(items.begin(), items.end(),
                                 [](const Inline& x) { return x.kind == Kind::Text; });
      if (allText) {
        std::u32string add;
        for (const Inline& x : items) add += x.text;
        in.text.insert(pos - off, add);
        return;
      }
      ++i;
      break;
    }
    i = splitAt(p, pos);
    break;
  }
  p.inlines.insert(p.inlines.begin() + i, std::make_move_iterator(items.begin()),
                   std::make_move_iterator(items.end()));
  normalize(p);
}

void eraseRange(Paragraph& p, int from, int to) {
  if (to <= from) return;
  std::vector<Inline> kept;
  int off = 0;
  for (Inline& in : p.inlines) {
    int len = in.length();
    int a = std::max(from, off), b = std::min(to, off + len);
    bool zeroInside = len == 0 && from < off && off < to;
    if (zeroInside) {
      off += len;
      continue;
    }
    if (a < b) {
      if (in.kind == Kind::Text || (in.kind == Kind::Field && !(a == off && b == off + len))) {
        in.text.erase(a - off, b - a);
      } else {
        off += len;
        continue;  // wholly covered field, picture or break
      }
    }
    off += len;
    kept.push_back(std::move(in));
  }
  p.inlines = std::move(kept);
  normalize(p);
}

void setBold(Paragraph& p, int from, int to, bool bold) {
  if (to <= from) return;
  splitAt(p, to);
  splitAt(p, from);
  int off = 0;
  for (Inline& in : p.inlines) {
    int len = in.length();
    bool touched = len == 0 ? (from < off && off < to) : (off < to && off + len > from);
    if (touched) in.format.bold = bold;
    off += len;
  }
  normalize(p);
}

std::u32string textRange(const Paragraph& p, int from, int to) {
  Part scratch;
  scratch.blocks.emplace_back(p);
  std::u32string flat = flatText(scratch);
  from = std::clamp(from, 0, static_cast<int>(flat.size()));
  to = std::clamp(to, from, static_cast<int>(flat.size()));
  return flat.substr(from, to - from);
}

CharFormat formatAt(const Paragraph& p, int pos) {
  int off = 0;
  const Inline* last = nullptr;   // the last text ending at or before pos
  const Inline* next = nullptr;   // the first text after pos
  for (const Inline& in : p.inlines) {
    int len = in.length();
    bool isText = in.kind == Kind::Text || in.kind == Kind::Field;
    if (isText && off < pos && pos < off + len) return in.format;
    if (isText && off + len <= pos) last = &in;
    if (isText && off >= pos && !next) next = &in;
    off += len;
  }
  if (last) return last->format;
  if (next) return next->format;
  return p.markFormat;
}

void normalize(Paragraph& p) {
  std::vector<Inline> out;
  for (Inline& in : p.inlines) {
    if (in.kind == Kind::Text && in.text.empty()) continue;
    if (in.kind == Kind::Text && !out.empty() && out.back().kind == Kind::Text &&
        out.back().format == in.format) {
      out.back().text += in.text;
      continue;
    }
    out.push_back(std::move(in));
  }
  p.inlines = std::move(out);
}

}  // namespace kav::textdoc
