/*
 * Implements the editor over one Document: loading and saving RTF, choosing the part to edit, a
 * selection per part, replacing text, search, bold, numbered fields and page settings. Positions
 * are resolved through a per-part position index from positions(), field numbers are cached per
 * part in fieldNumbers_, and an optional layout cache_ is told what changed; each edit ends in
 * changed() or changedAll() so these stay in step with doc_. Handing out the document for writing
 * through document() counts as a change of everything. A selection or position that lies inside
 * the text is kept without working out the whole part's length, so a long part is indexed only as
 * far as needed.
 */
#include "platform/textdoc/editor.h"

#include <algorithm>
#include <limits>

#include "platform/base/atomic_file.h"
#include "platform/base/codepage.h"
#include "platform/base/read_file.h"
#include "platform/textdoc/paragraph_ops.h"
#include "platform/textdoc/positions.h"
#include "platform/textdoc/rtf_writer.h"

namespace kav::textdoc {

namespace {

// Flat text as the callers see it: line breaks and paragraph ends as CR LF,
// objects left out.
std::string visibleText(const std::u32string& flat) {
  std::string out;
  for (char32_t c : flat) {
    if (c == kParagraphEnd || c == U'\n') out += "\r\n";
    else if (c != kObject) appendUtf8(out, c);
  }
  return out;
}

// CR LF and a lone CR both become LF, the flat text's line break, e.g. "a\r\nb\rc" becomes
// "a\nb\nc"; every other character stays.
std::u32string searchText(const std::string& text) {
  std::u32string in = toU32(text), out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == U'\r' && i + 1 < in.size() && in[i + 1] == U'\n') ++i;
    out += (in[i] == U'\r') ? U'\n' : in[i];
  }
  return out;
}

}  // namespace

Editor::Editor() = default;

// Whoever gets this reference may change anything, so every derived state is dropped and the cache
// invalidated first, even when the caller only reads.
Document& Editor::document() {
  changedAll();
  return doc_;
}

// Positions are redone from block/row only when lengths moved; the part's field numbers are always
// dropped, and the remembered table when lastRow is negative. With lastRow naming a row of the
// table at `block`, the cache learns that rows row..lastRow changed and how many blocks follow the
// table and rows follow lastRow; otherwise everything from block/row on.
void Editor::changed(int part, size_t block, int row, bool moved, int lastRow) {
  if (moved) positions(part).changedFrom(block, row);
  fieldNumbers_.erase(part);
  if (lastRow < 0) lastTable_ = {};  // blocks may have come or gone
  if (!cache_) return;
  const Part* p = doc_.findPart(part);
  const Table* table = p && lastRow >= 0 && block < p->blocks.size() ? std::get_if<Table>(&p->blocks[block]) : nullptr;
  if (table && static_cast<size_t>(lastRow) < table->rows.size())
    cache_->changedRowsFrom(part, block, row, p->blocks.size() - 1 - block, table->rows.size() - 1 - lastRow);
  else
    cache_->changedFrom(part, block, row);
}

void Editor::changedAll() {
  positions_.clear();
  fieldNumbers_.clear();
  lastTable_ = {};
  if (cache_) cache_->changedAll();
}

// ---- load and save ----

Status Editor::loadRtfFile(const std::string& path, const TableCreated& onTable) {
  std::string text;
  // A read failure returns before the document is touched.
  if (Status read = readRtfFile(path, &text); !read) return read;
  return loadRtfText(text, onTable);
}

Status Editor::readRtfFile(const std::string& path, std::string* text) {
  if (Status read = readRegularFile(path, text); !read)
    return Status::error("Die Datei " + path + " konnte nicht gelesen werden. " + read.message());
  return Status::ok();
}

Status Editor::loadRtfText(std::string_view rtf, const TableCreated& onTable) {
  // Reading into a fresh document leaves doc_ as it was when the RTF does not parse; only success
  // replaces it and resets part, selections and current field.
  Document loaded;
  Status status = readRtf(rtf, loaded, onTable);
  if (!status) return status;
  doc_ = std::move(loaded);
  changedAll();
  part_ = kMainText;
  selections_.clear();
  currentField_ = 0;
  return status;
}

Status Editor::saveRtfFile(const std::string& path) const { return writeFileAtomically(path, rtfText()); }

std::string Editor::rtfText() const { return writeRtf(doc_); }

// ---- parts and selection ----

bool Editor::selectPart(int code) {
  // Adding a header or footer that did not exist changes what the pages show, so the cache is
  // reset before doc_.part creates it; an existing part is only selected and keeps its own
  // selection.
  if (!isPartCode(code)) return false;
  if (!doc_.findPart(code) && cache_) cache_->changedAll();  // a new header or footer
  doc_.part(code);
  part_ = code;
  return true;
}

const Part& Editor::constPart() const {
  // A missing part is stood in for by a static empty part: one empty paragraph, length 1.
  static const Part empty = emptyPart();
  const Part* p = doc_.findPart(part_);
  return p ? *p : empty;
}

int Editor::partLength() const {
  const Part* p = doc_.findPart(part_);
  return p ? positions().length(*p) : constPart().length();
}

Editor::Selection Editor::selOf() const {
  auto it = selections_.find(part_);
  Selection s = it == selections_.end() ? Selection{} : it->second;
  // A selection that ends inside the text stands as it is: the positions
  // are worked out only as far as its end.
  const long long end = static_cast<long long>(s.start) + s.length;
  // The sum in long long keeps start plus length from overflowing int; the test asks whether a
  // paragraph covers the character at the end position.
  if (s.start >= 0 && s.length >= 0 && end < std::numeric_limits<int>::max()) {
    // positions() works on a non-const part, so the const method casts the found part.
    Part* p = const_cast<Part*>(doc_.findPart(part_));
    const int at = static_cast<int>(end);
    if (p && positions().overlapsAny(*p, at, at + 1)) return s;
  }
  // Otherwise start is clamped to [0, len-1] and length to what follows it: in a part of length
  // 10, start 15 and length 3 become start 9 and length 1.
  int len = partLength();
  s.start = std::clamp(s.start, 0, std::max(0, len - 1));
  s.length = std::clamp(s.length, 0, len - s.start);
  return s;
}

void Editor::setSelectionStart(int pos) {
  // A position inside the text stands as it is: the positions are worked
  // out only as far as it, not to the end of a long text.
  Part* p = const_cast<Part*>(doc_.findPart(part_));
  // A position past the end or negative is clamped to [0, length-1]: -5 becomes 0, and in a part
  // of length 10, 40 becomes 9.
  bool inside = pos > 0 && p && positions().overlapsAny(*p, pos, pos + 1);
  sel().start = inside ? pos : std::clamp(pos, 0, std::max(0, partLength() - 1));
  sel().length = 0;
}

int Editor::selectionStart() const { return selOf().start; }

void Editor::setSelectionLength(int length) {
  // The start comes from selOf and is written back, so a clamped start is stored before the length
  // is judged against the character just before the end.
  Selection s = selOf();
  sel().start = s.start;
  // A selection that ends inside the text stands as it is (see setSelectionStart).
  const long long end = static_cast<long long>(s.start) + std::max(length, 0);
  Part* p = const_cast<Part*>(doc_.findPart(part_));
  bool inside = end > 0 && end <= std::numeric_limits<int>::max() && p &&
                positions().overlapsAny(*p, static_cast<int>(end - 1), static_cast<int>(end));
  // Outside the text the length is clamped to what follows the start: start 7 in a part of length
  // 10 allows at most 3.
  sel().length = inside ? std::max(length, 0) : std::clamp(length, 0, partLength() - s.start);
}

int Editor::selectionLength() const { return selOf().length; }

std::string Editor::selectedText() const {
  Selection s = selOf();
  if (s.length == 0) return {};
  Part* p = const_cast<Part*>(doc_.findPart(part_));
  if (!p) return visibleText(flatText(constPart()).substr(s.start, s.length));
  std::u32string selected;
  const int end = s.start + s.length;
  // Each overlapping paragraph's flat text is cut to the range relative to its own start and the
  // pieces joined; e.g. selection 3..8 over a paragraph starting at 5 with 6 characters takes its
  // characters 0..3.
  for (const ParagraphRef& r : positions().paragraphsOverlapping(*p, s.start, end)) {
    std::u32string flat;
    appendFlatText(*r.para, flat);
    int from = std::max(s.start - r.start, 0);
    int to = std::min(end - r.start, static_cast<int>(flat.size()));
    if (from < to) selected.append(flat, from, to - from);
  }
  return visibleText(selected);
}

// Erases [from, to), inserts items at from and leaves the caret after them with nothing selected.
void Editor::replaceRange(int from, int to, std::vector<Inline> items) {
  Part& p = part();
  PositionIndex& index = positions();
  const ParagraphRef first = index.paragraphAt(p, from);  // what changes starts here
  std::vector<ParagraphRef> refs = index.paragraphsOverlapping(p, from, to);
  // Paragraphs are handled last to first, so joining one with its follower and erasing blocks or
  // cell paragraphs does not shift the refs still to come.
  for (size_t i = refs.size(); i-- > 0;) {
    ParagraphRef& r = refs[i];
    int len = r.para->length();
    // [a, b) is the range's share of this paragraph; b at its end means the paragraph mark is
    // covered too.
    int a = std::max(from, r.start), b = std::min(to, r.start + len);
    if (a >= b) continue;
    bool withMark = b == r.start + len;
    // The mark itself is never erased (the range stops at len-1); covering it joins the next
    // paragraph into this one instead.
    eraseRange(*r.para, a - r.start, std::min(b - r.start, len - 1));
    if (!withMark) continue;
    // Join the next paragraph of the same cell or of the main flow.
    if (r.table) {
      auto& paras = r.table->rows[r.row].cells[r.cell].paragraphs;
      if (r.indexInCell + 1 < paras.size()) {
        auto& next = paras[r.indexInCell + 1].inlines;
        r.para->inlines.insert(r.para->inlines.end(), next.begin(), next.end());
        paras.erase(paras.begin() + static_cast<long>(r.indexInCell) + 1);
        normalize(*r.para);
      }
    } else if (r.block + 1 < p.blocks.size()) {
      // Only a following paragraph is joined; when a table follows, the mark stays.
      if (auto* next = std::get_if<Paragraph>(&p.blocks[r.block + 1])) {
        r.para->inlines.insert(r.para->inlines.end(), next->inlines.begin(), next->inlines.end());
        p.blocks.erase(p.blocks.begin() + static_cast<long>(r.block) + 1);
        normalize(*r.para);
      }
    }
  }
  // Positions are redone after the erase, since paragraph starts have moved before paragraphAt is
  // asked again.
  changed(part_, first.block, first.row);
  int added = 0;
  for (const Inline& in : items) added += in.length();
  ParagraphRef at = index.paragraphAt(p, from);
  // Items go into whichever paragraph now holds `from`; an empty list only erases.
  if (at.para && !items.empty()) insertAt(*at.para, from - at.start, std::move(items));
  changed(part_, first.block, first.row);
  // The caret goes after the inserted characters, kept below the part's new length: replacing 2..5
  // with "xy" puts it at 4.
  sel().start = std::clamp(from + added, 0, std::max(0, index.length(p) - 1));
  sel().length = 0;
}

void Editor::setSelectedText(const std::string& text) {
  Selection s = selOf();
  ParagraphRef at = positions().paragraphAt(part(), s.start);
  // Inserted text takes the character format at the selection start.
  CharFormat format = at.para ? formatAt(*at.para, s.start - at.start) : CharFormat{};
  replaceRange(s.start, s.start + s.length, inlinesFromText(toU32(text), format));
}

std::string Editor::selectedRtf() const {
  Selection s = selOf();
  // The fragment takes the source's fonts, colours, default font and page, so the RTF's font and
  // colour numbers still name the same entries.
  Document frag;
  frag.fonts = doc_.fonts;
  frag.colours = doc_.colours;
  frag.defaultFont = doc_.defaultFont;
  frag.page = doc_.page;
  Part& out = frag.part(kMainText);
  out.blocks.clear();
  int from = s.start, to = s.start + s.length;
  int pos = 0;
  for (const Block& block : constPart().blocks) {
    if (const auto* para = std::get_if<Paragraph>(&block)) {
      int len = para->length();
      if (from < pos + len && to > pos) {
        Paragraph copy = *para;
        // The tail is erased before the head so the head's offsets stay right, and the mark at
        // len-1 is kept; e.g. a paragraph at 10 of length 8 with selection 12..15 loses 5..7 then
        // 0..2, keeping characters 2..4.
        eraseRange(copy, std::min(to - pos, len - 1), len - 1);
        eraseRange(copy, 0, std::max(from - pos, 0));
        out.blocks.emplace_back(std::move(copy));
      }
      pos += len;
      continue;
    }
    Table rows;
    // A table row that the selection touches is copied whole.
    for (const Row& r : std::get<Table>(block).rows) {
      const int len = r.length();
      if (from < pos + len && to > pos) rows.rows.push_back(r);
      pos += len;
    }
    if (!rows.rows.empty()) out.blocks.emplace_back(std::move(rows));
  }
  // Keeps the rule that a part ends with a paragraph, also when nothing or only table rows were
  // taken.
  if (out.blocks.empty() || !std::holds_alternative<Paragraph>(out.blocks.back())) out.blocks.emplace_back(Paragraph{});
  return writeRtf(frag);
}

bool Editor::find(const std::string& text, std::optional<int> start, int options) {
  std::u32string needle = searchText(text);
  if (needle.empty()) return false;
  Selection s = selOf();
  size_t hit = std::u32string::npos;
  // Bit 1 of options searches backward. Without a start (or with a negative one) the search goes
  // on from the selection: forward from its end, or backward from needle.size() before its start,
  // so a hit ends at or before the start.
  bool backward = (options & 1) != 0;
  if (!start || *start < 0) {
    if (backward) {
      if (static_cast<size_t>(s.start) >= needle.size()) hit = findIn(needle, s.start - needle.size(), false);
    } else {
      hit = findIn(needle, s.start + s.length, true);
    }
  } else {
    // With a start the search goes forward and, when nothing is found from a start above 0, once
    // more from 0.
    hit = findIn(needle, static_cast<size_t>(*start), true);
    if (hit == std::u32string::npos && *start > 0) hit = findIn(needle, 0, true);
  }
  if (hit == std::u32string::npos) return false;
  // The hit becomes the selection, covering the needle's characters.
  sel().start = static_cast<int>(hit);
  sel().length = static_cast<int>(needle.size());
  return true;
}

size_t Editor::findIn(const std::u32string& needle, size_t from, bool forward) {
  const size_t none = std::u32string::npos;
  const Part* p = doc_.findPart(part_);
  if (!p || needle.find(kParagraphEnd) != none) {
    // A text that runs over paragraph ends: searched in the whole part.
    std::u32string hay = flatText(constPart());
    return forward ? hay.find(needle, from) : hay.rfind(needle, from);
  }
  // Otherwise paragraph by paragraph, from the one that holds `from`; a
  // paragraph with fewer characters than the text cannot hold it.
  const int pos = static_cast<int>(std::min<size_t>(from, std::numeric_limits<int>::max()));
  size_t hit = none;
  std::u32string flat;
  positions().readFrom(*p, pos, forward, [&](const Paragraph& para, int start) {
    // A paragraph of length L holds L-1 characters before its end, too few for a longer needle;
    // the callback returns true only on a match, with hit set to the part position.
    if (static_cast<size_t>(para.length() - 1) < needle.size()) return false;
    flat.clear();
    appendFlatText(para, flat);
    size_t at = forward ? flat.find(needle, static_cast<size_t>(std::max(pos - start, 0)))
                        : flat.rfind(needle, static_cast<size_t>(pos - start));
    if (at != none) hit = static_cast<size_t>(start) + at;
    return at != none;
  });
  return hit;
}

void Editor::setSelectionBold(int weight) {
  Selection s = selOf();
  // Weight 0 clears bold and any other value sets it, in each paragraph the selection touches.
  if (s.length == 0) return;
  std::vector<ParagraphRef> refs = positions().paragraphsOverlapping(part(), s.start, s.start + s.length);
  for (ParagraphRef& r : refs) {
    int len = r.para->length();
    int a = std::max(s.start, r.start), b = std::min(s.start + s.length, r.start + len);
    if (a < b) setBold(*r.para, a - r.start, b - r.start, weight != 0);
  }
  if (refs.empty()) return;
  const ParagraphRef& last = refs.back();
  // When first and last paragraphs lie in the same table block, the cache redoes only rows
  // first..last; otherwise -1 invalidates from the first block on. Lengths do not change, so
  // positions are kept.
  const bool oneTable = last.table && last.block == refs.front().block;
  changed(part_, refs.front().block, refs.front().row, false, oneTable ? last.row : -1);
}

// ---- fields ----

const std::vector<int>& Editor::fieldNumbers(int code) const {
  auto known = fieldNumbers_.find(code);
  if (known != fieldNumbers_.end()) return known->second;
  // Numbers are gathered from every paragraph of the part, sorted for binary search and cached
  // until changed or changedAll erases them; a missing part caches an empty list.
  std::vector<int> numbers;
  if (const Part* part = doc_.findPart(code)) {
    forEachParagraph(*part, [&](const Paragraph& p) {
      for (const Inline& in : p.inlines)
        if (in.kind == Inline::Kind::Field) numbers.push_back(in.field);
    });
  }
  std::sort(numbers.begin(), numbers.end());
  return fieldNumbers_.emplace(code, std::move(numbers)).first->second;
}

// The first field of that number in the order of the parts, looked for in
// the parts that hold one.
Editor::FieldRef Editor::findField(int number) {
  FieldRef found;
  for (auto& [code, part] : doc_.parts) {
    const std::vector<int>& numbers = fieldNumbers(code);
    if (!std::binary_search(numbers.begin(), numbers.end(), number)) continue;
    auto holdsIt = [number](const Inline& in) { return in.kind == Inline::Kind::Field && in.field == number; };
    const ParagraphRef r = firstParagraph(part, [&](const Paragraph& p) {
      return std::any_of(p.inlines.begin(), p.inlines.end(), holdsIt);
    });
    if (!r.para) continue;
    // The field inline is found again in the paragraph firstParagraph returned; the pointer holds
    // only while that paragraph's inlines stay unchanged.
    found = FieldRef{&*std::find_if(r.para->inlines.begin(), r.para->inlines.end(), holdsIt), code, r};
    break;
  }
  return found;
}

const Inline* Editor::findField(int number) const { return const_cast<Editor*>(this)->findField(number).field; }

int Editor::insertField(const std::string& text) {
  // A new field is numbered one above the highest in any part.
  int highest = 0;
  for (const auto& [code, part] : doc_.parts) {
    const std::vector<int>& numbers = fieldNumbers(code);
    if (!numbers.empty()) highest = std::max(highest, numbers.back());
  }
  Selection s = selOf();
  ParagraphRef at = positions().paragraphAt(part(), s.start);
  CharFormat format = at.para ? formatAt(*at.para, s.start - at.start) : CharFormat{};
  std::u32string content;
  // Only text runs are kept; anything else the conversion yields is left out of the field's text.
  for (const Inline& in : inlinesFromText(toU32(text), format))
    if (in.kind == Inline::Kind::Text) content += in.text;
  std::vector<Inline> items;
  items.push_back(Inline::makeField(highest + 1, FieldKind::Text, content, format));
  replaceRange(s.start, s.start + s.length, std::move(items));
  // The new field becomes the one setFieldText changes.
  currentField_ = highest + 1;
  return currentField_;
}

bool Editor::setCurrentField(int number) {
  // A number with no field leaves the current field as it was.
  if (!findField(number).field) return false;
  currentField_ = number;
  return true;
}

bool Editor::setFieldText(const std::string& text) {
  FieldRef ref = findField(currentField_);
  Inline* f = ref.field;
  if (!f) return false;
  f->text.clear();
  // Here every inline that is not a text run becomes one space; the field's length may change, so
  // changed is told positions moved.
  for (const Inline& in : inlinesFromText(toU32(text), f->format))
    f->text += in.kind == Inline::Kind::Text ? in.text : std::u32string(U" ");
  changed(ref.part, ref.paragraph.block, ref.paragraph.row);
  return true;
}

std::string Editor::fieldText(int number) const {
  const Inline* f = findField(number);
  return f ? toUtf8(f->text) : std::string();
}

bool Editor::setFieldKind(int number, int kind) {
  FieldRef ref = findField(number);
  if (!ref.field) return false;
  // Only kind 3 makes a page-number field; every other number makes plain text. The text is kept,
  // so positions stay.
  ref.field->fieldKind = kind == 3 ? FieldKind::PageNumber : FieldKind::Text;
  changed(ref.part, ref.paragraph.block, ref.paragraph.row, false);
  return true;
}

// ---- page layout ----

void Editor::setPageWidth(int twips) {
  // Sizes and margins are clamped to 0..100000 twips, and each page setting resets the whole
  // cache, since every page may change.
  doc_.page.width = std::clamp(twips, 0, 100000);
  if (cache_) cache_->changedAll();
}

void Editor::setPageHeight(int twips) {
  doc_.page.height = std::clamp(twips, 0, 100000);
  if (cache_) cache_->changedAll();
}

void Editor::setPageMargin(MarginSide side, int twips) {
  int v = std::clamp(twips, 0, 100000);
  if (cache_) cache_->changedAll();
  switch (side) {
    case MarginSide::Top: doc_.page.marginTop = v; break;
    case MarginSide::Left: doc_.page.marginLeft = v; break;
    case MarginSide::Bottom: doc_.page.marginBottom = v; break;
    case MarginSide::Right: doc_.page.marginRight = v; break;
  }
}

}  // namespace kav::textdoc
