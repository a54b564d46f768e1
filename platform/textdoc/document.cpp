/*
 * Builds and measures the document model: the tab-stop list that paragraphs share by holder count,
 * one Inline maker per kind, part lengths summed from paragraphs and table rows, lookup and
 * creation of parts and tables in a Document, the empty copies of cells and rows that tables are
 * grown with, and conversion between UTF-8 and the model's UTF-32 text. A Document starts with one
 * font, one automatic colour and an empty main part, so part 0 and index 0 of both tables exist
 * from construction on.
 */
#include "platform/textdoc/document.h"

#include <algorithm>

#include "platform/base/codepage.h"

namespace kav::textdoc {

// Only the five PartCode values pass; 3, 16 or -1 are rejected, so a number from outside can be
// tested before it is used as a part key.
bool isPartCode(int code) {
  return code == kMainText || code == kHeader || code == kFirstHeader || code == kFooter ||
         code == kFirstFooter;
}

// An empty vector leaves list_ null instead of allocating, so every paragraph without stops holds
// a null list and size() yields 0.
TabStops::TabStops(std::vector<TabStop> stops) {
  if (stops.empty()) return;
  // The new list starts with one holder, this object; copies add to it through hold().
  List* list = new List;
  list->stops = std::move(stops);
  list_ = list;
}

// The list is const and may be shared with other paragraphs, so the stops are copied out and
// extended, and a new list is built; the assignment drops the old list, which is deleted if this
// was its last holder.
void TabStops::push_back(TabStop stop) {
  std::vector<TabStop> stops(begin(), end());
  stops.push_back(stop);
  *this = TabStops(std::move(stops));
}

// The same list, or two null lists, compares equal at once; otherwise stop by stop, so equal lists
// built apart also compare equal.
bool TabStops::operator==(const TabStops& other) const {
  return list_ == other.list_ || std::equal(begin(), end(), other.begin(), other.end());
}

Inline Inline::makeText(std::u32string text, const CharFormat& format) {
  Inline in;
  in.kind = Kind::Text;
  in.text = std::move(text);
  in.format = format;
  return in;
}

Inline Inline::makeBreak(Kind kind, const CharFormat& format) {
  Inline in;
  in.kind = kind;
  in.format = format;
  return in;
}

Inline Inline::makeField(int number, FieldKind kind, std::u32string text, const CharFormat& format) {
  Inline in;
  in.kind = Kind::Field;
  in.field = number;
  in.fieldKind = kind;
  in.text = std::move(text);
  in.format = format;
  return in;
}

Inline Inline::makePicture(std::shared_ptr<const Picture> picture, const CharFormat& format) {
  Inline in;
  in.kind = Kind::Picture;
  in.picture = std::move(picture);
  in.format = format;
  return in;
}

// Paragraphs count with their ends and tables with every row's cells; e.g. a paragraph "ab" and a
// one-row table of two empty cells give 3 + 1 + 1 = 5.
int Part::length() const {
  int n = 0;
  for (const Block& b : blocks) {
    if (const auto* p = std::get_if<Paragraph>(&b)) {
      n += p->length();
    } else {
      for (const Row& r : std::get<Table>(b).rows) n += r.length();
    }
  }
  return n;
}

Document::Document() {
  fonts.push_back(Font{"Arial", "fswiss", 0});
  // The automatic colour at index 0 is what a CharFormat colour of 0 refers to.
  colours.push_back(Colour{true, 0, 0, 0});
  parts[kMainText] = emptyPart();
}

// Even reading a part through this accessor adds it to parts when it is missing; findPart looks
// without adding.
Part& Document::part(int code) {
  auto it = parts.find(code);
  if (it == parts.end()) it = parts.emplace(code, emptyPart()).first;
  return it->second;
}

const Part* Document::findPart(int code) const {
  auto it = parts.find(code);
  return it == parts.end() ? nullptr : &it->second;
}

Table* Document::findTable(int id, int* partCode) {
  // Reuses the const search and casts the result back, which holds because this object is not
  // const.
  return const_cast<Table*>(static_cast<const Document*>(this)->findTable(id, partCode));
}

// Parts are visited in ascending code order and only their top-level blocks are searched, so the
// first table with the id in the lowest part is returned; partCode is written only on a hit.
const Table* Document::findTable(int id, int* partCode) const {
  for (const auto& [code, part] : parts) {
    for (const Block& b : part.blocks) {
      const auto* t = std::get_if<Table>(&b);
      if (t && t->id == id) {
        if (partCode) *partCode = code;
        return t;
      }
    }
  }
  return nullptr;
}

// A part must end with a paragraph, so the empty part holds one paragraph whose mark takes
// `format`, which text typed into it inherits.
Part emptyPart(const CharFormat& format) {
  Part part;
  Paragraph p;
  p.markFormat = format;
  part.blocks.emplace_back(std::move(p));
  return part;
}

// The copy keeps width, borders and shading; a model without paragraphs still yields one empty
// paragraph, so a cell keeps at least one.
Cell emptyCellLike(const Cell& model) {
  Cell c;
  c.width = model.width;
  c.borders = model.borders;
  c.shading = model.shading;
  if (model.paragraphs.size() == 1 && model.paragraphs.front().inlines.empty() &&
      !model.paragraphs.front().startsSection) {
    // An empty cell is its own empty copy: the rows inserted after it share
    // its paragraph.
    c.paragraphs = model.paragraphs;
    return c;
  }
  Paragraph p;
  if (!model.paragraphs.empty()) {
    const Paragraph& first = model.paragraphs.front();
    // Only the paragraph format and the character format of the first inline (or of the mark when
    // there is none) carry over, so text typed into the new cell looks like the start of the
    // model's.
    p.format = first.format;
    p.markFormat = first.inlines.empty() ? first.markFormat : first.inlines.front().format;
  }
  c.paragraphs.push_back(std::move(p));
  return c;
}

Row emptyRowLike(const Row& model) {
  // The row's geometry is copied; header and keep stay false.
  Row fresh;
  fresh.left = model.left;
  fresh.gap = model.gap;
  fresh.height = model.height;
  fresh.cells.reserve(model.cells.size());
  for (const Cell& c : model.cells) fresh.cells.push_back(emptyCellLike(c));
  return fresh;
}

// Bytes below 0x80 are copied directly; a lead byte of 0x80 or more goes to decodeUtf8, which
// moves pos past the sequence, so the loop ends.
std::u32string toU32(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++pos;
    } else {
      out.push_back(decodeUtf8(utf8, pos));
    }
  }
  return out;
}

std::string toUtf8(const std::u32string& text) {
  std::string out;
  // One byte per character is the least UTF-8 can take; longer sequences grow the string.
  out.reserve(text.size());
  for (char32_t c : text) appendUtf8(out, c);
  return out;
}

}  // namespace kav::textdoc
