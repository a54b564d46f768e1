#include "platform/textdoc/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/textdoc/paragraph_box.h"
#include "platform/textdoc/qt_formats.h"

namespace kav::textdoc {
namespace {

constexpr double kEpsilon = 0.01;
constexpr int kMinimumPageSide = 1440;  // one inch

int digits(int n) { return static_cast<int>(std::to_string(n).size()); }

// What pagination needs of a laid-out paragraph: its line slots.
struct Measured {
  std::vector<LineSlot> lineSlots;
  bool numbered = false;
  bool countsPages = false;
  int page = 0;  // the page number its page fields were laid out with
  double height() const { return lineSlots.back().bottom; }
};

// The value the NUMPAGES fields were saved with, the first guess of the
// document's page count.
int savedPageCount(const Document& doc) {
  int best = 1;
  auto visit = [&](const Paragraph& p) {
    for (const Inline& in : p.inlines) {
      if (in.kind != Inline::Kind::Field || in.fieldKind != FieldKind::PageCount) continue;
      std::string text = toUtf8(in.text);
      if (!text.empty() && text.size() < 7 && text.find_first_not_of("0123456789") == std::string::npos)
        best = std::max(best, std::stoi(text));
    }
  };
  for (const auto& [code, part] : doc.parts)
    for (const Block& b : part.blocks) {
      if (const auto* p = std::get_if<Paragraph>(&b)) visit(*p);
      else
        for (const Row& r : std::get<Table>(b).rows)
          for (const Cell& c : r.cells)
            for (const Paragraph& p : c.paragraphs) visit(p);
    }
  return best;
}

// A fingerprint of everything that decides how a paragraph breaks into lines
// and how high they are.
class Fingerprint {
 public:
  void add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ = (hash_ ^ (v & 0xff)) * 1099511628211ull;
      v >>= 8;
    }
  }
  void add(double v) { add(static_cast<uint64_t>(std::llround(v * 64))); }
  void add(const std::u32string& text) {
    add(static_cast<uint64_t>(text.size()));
    for (char32_t c : text) hash_ = (hash_ ^ c) * 1099511628211ull;
  }
  void add(const std::string& text) { add(toU32(text)); }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ull;
};

uint64_t measureKey(const Document& doc, const Paragraph& para, double width, const PageNumbers& numbers) {
  Fingerprint f;
  auto format = [&](const CharFormat& c) {
    int font = c.font >= 0 && c.font < static_cast<int>(doc.fonts.size()) ? c.font : doc.defaultFont;
    f.add(font >= 0 && font < static_cast<int>(doc.fonts.size()) ? doc.fonts[font].name : std::string());
    f.add(static_cast<uint64_t>(c.halfPoints) << 3 | (c.bold ? 1 : 0) | (c.italic ? 2 : 0) | (c.underline ? 4 : 0));
  };
  const ParaFormat& pf = para.format;
  f.add(width);
  f.add(static_cast<uint64_t>(pf.align));
  for (int v : {pf.leftIndent, pf.rightIndent, pf.firstIndent, pf.spaceBefore, pf.spaceAfter})
    f.add(static_cast<uint64_t>(static_cast<int64_t>(v)));
  f.add(static_cast<uint64_t>(pf.tabs.size()));
  for (int t : pf.tabs) f.add(static_cast<uint64_t>(t));
  format(para.markFormat);
  for (const Inline& in : para.inlines) {
    f.add(static_cast<uint64_t>(in.kind));
    format(in.format);
    if (in.kind == Inline::Kind::Text) f.add(in.text);
    if (in.kind == Inline::Kind::Field) {
      f.add(static_cast<uint64_t>(in.fieldKind));
      if (in.fieldKind == FieldKind::Text) f.add(in.text);
      else for (int n : {numbers.page, numbers.pages, numbers.sectionPages}) f.add(static_cast<uint64_t>(n));
    }
    if (in.kind == Inline::Kind::Picture && in.picture) {
      const Picture& p = *in.picture;
      for (int v : {p.pixelWidth, p.pixelHeight, p.goalWidth, p.goalHeight, p.scaleX, p.scaleY})
        f.add(static_cast<uint64_t>(v));
    }
  }
  return f.value();
}

// Measures of the paragraphs laid out lately, by fingerprint.
class MeasureCache {
 public:
  const Measured* find(uint64_t key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  void add(uint64_t key, const Measured& m) {
    if (map_.size() >= kEntries) map_.clear();
    map_.emplace(key, m);
  }

 private:
  static constexpr size_t kEntries = 1 << 16;
  std::unordered_map<uint64_t, Measured> map_;
};

MeasureCache& measures() {
  static MeasureCache cache;
  return cache;
}

}  // namespace

PageSetup usablePage(const PageSetup& page) {
  auto roomy = [](int side, int margin1, int margin2) {
    return side >= kMinimumPageSide && margin1 >= 0 && margin2 >= 0 &&
           static_cast<int64_t>(side) - margin1 - margin2 >= side / 4;
  };
  if (roomy(page.width, page.marginLeft, page.marginRight) && roomy(page.height, page.marginTop, page.marginBottom))
    return page;
  PageSetup fallback;
  fallback.titlePage = page.titlePage;
  return fallback;
}

void LaidOutPage::append(const LaidOutPage& other, double dy, double clipTop, double clipBottom) {
  for (PlacedLines l : other.lines) {
    if (l.top + dy < clipTop - kEpsilon || l.bottom + dy > clipBottom + kEpsilon) continue;
    l.origin.ry() += dy;
    l.top += dy;
    l.bottom += dy;
    lines.push_back(l);
  }
  for (PlacedCell c : other.cells) {
    if (c.rect.top() + dy < clipTop - kEpsilon || c.rect.bottom() + dy > clipBottom + kEpsilon) continue;
    c.rect.translate(0, dy);
    cells.push_back(c);
  }
}

// A header or footer part laid out once for every page that shows it alike.
struct DocumentLayout::Furniture {
  LaidOutPage content;  // from the part's top
  double height = 0;
};

struct DocumentLayout::PageRecord {
  LaidOutPage body;     // the main text
  int header = -1;      // index into furniture_
  int footer = -1;
  double headerTop = 0, footerTop = 0;
  double bodyTop = 0, bodyBottom = 0;
  int section = 0;
};

// Paragraph boxes for painting: up to a fixed number of those that
// pagination laid out (so that a document of some pages is laid out once),
// and those of the page being painted and of the page before it (a paragraph
// may run on).
class DocumentLayout::BoxCache {
 public:
  struct Key {
    const Paragraph* paragraph;
    double width;
    int startPos;
    PageNumbers numbers;
    bool operator==(const Key&) const = default;
  };

  BoxCache() { retained_.reserve(1024); }

  // Keeps a box that pagination laid out while there is room.
  void retain(const Key& key, std::unique_ptr<ParagraphBox> box) {
    if (retained_.size() >= static_cast<size_t>(kRetainedBoxes) || box->lineSlots().size() > kRetainedLines) return;
    retained_.emplace(key, std::move(box));
  }

  const ParagraphBox& get(const Document& doc, const PlacedLines& l, const PageNumbers& numbers) {
    Key key{l.paragraph, l.width, l.startPos, numbers};
    if (auto kept = retained_.find(key); kept != retained_.end()) return *kept->second;
    auto it = current_.find(key);
    if (it != current_.end()) return *it->second;
    auto old = previous_.find(key);
    std::unique_ptr<ParagraphBox> box;
    if (old != previous_.end()) {
      box = std::move(old->second);
      previous_.erase(old);
    } else {
      box = std::make_unique<ParagraphBox>(doc, *l.paragraph, l.width, numbers, l.startPos);
    }
    return *current_.emplace(key, std::move(box)).first->second;
  }
  void turnPage() {
    previous_ = std::move(current_);
    current_.clear();
  }
  int size() const { return static_cast<int>(retained_.size() + current_.size() + previous_.size()); }

 private:
  static constexpr size_t kRetainedLines = 1000;  // a longer paragraph is laid out again when painted
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = reinterpret_cast<uintptr_t>(k.paragraph) * 0x9E3779B97F4A7C15ull;
      h ^= (static_cast<uint64_t>(k.startPos) << 20) ^ static_cast<uint64_t>(k.numbers.page);
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  using Boxes = std::unordered_map<Key, std::unique_ptr<ParagraphBox>, KeyHash>;
  Boxes retained_, current_, previous_;
};

// Places the blocks of one part from top to bottom. In the main text it
// starts a new page whenever the next unit does not fit; headers and footers
// are placed without a bottom, as far as a page reaches.
class PageFlow {
 public:
  PageFlow(const Document& doc, const PageSetup& page, DocumentLayout& out, int part, int assumedPages)
      : doc_(doc), ps_(page), out_(out), part_(part), assumedPages_(assumedPages) {
    left_ = ps_.marginLeft;
    width_ = std::max(1, ps_.width - ps_.marginLeft - ps_.marginRight);
  }

  // Lays out the main text into `out`; true when it holds fields that show
  // the page count.
  bool layOutMainText() {
    startPage();
    placePart(doc_.parts.at(kMainText));
    return countsPages_;
  }

 private:
  struct CellLine {
    const Paragraph* paragraph;
    int startPos;
    int slot;
    double boxTop;        // the paragraph's top within the cell
    double top, bottom;   // the slot within the cell
    double width;
    bool pageBreakAfter;
    bool numbered;
    int page;
  };
  struct CellFlow {
    const Cell* cell;
    double x, width;
    std::vector<CellLine> lines;
    size_t next = 0;      // first line not yet placed
  };
  struct RowLayout {
    std::vector<CellFlow> cells;
    double height = 0;
    bool hasBreak = false;
  };
  // A table's header rows, repeated on the pages the table runs on.
  struct RepeatedRows {
    std::vector<RowLayout> rows;
    double height = 0;
  };

  void startPage();
  void newPage() {
    if (part_ != kMainText) return;
    startPage();
    repeatHeaderRows();
  }
  void startSection();
  int furnitureFor(int partCode);

  void placePart(const Part& part);
  void placeParagraph(const Part& part, size_t index, const Paragraph& para, int pos);
  void placeTable(const Table& table, int& pos);
  void placeRow(RowLayout& row, bool keep);
  void placeRowFragment(std::vector<CellFlow>& cells, bool whole, double rowHeight, bool& forced);
  void repeatHeaderRows();
  RowLayout layOutRow(const Row& row, int& pos);

  PageNumbers numbers() const { return {pageNumber_, assumedPages_, assumedPages_}; }
  Measured measure(const Paragraph& para, double width, int pos);
  Measured take(const Paragraph& para, int pos);
  double keepChainHeight(const Part& part, size_t index, int pos);
  int linesThatFit(const std::vector<LineSlot>& ls, int from) const;
  bool atTop() const { return y_ <= contentTop_ + kEpsilon; }
  bool fitsBelow(double height) const { return y_ + height <= bottom_ + kEpsilon; }
  double bodyHeight() const { return bottom_ - contentTop_; }

  const Document& doc_;
  const PageSetup& ps_;
  DocumentLayout& out_;
  int part_;
  int assumedPages_;
  double left_ = 0, width_ = 0;
  LaidOutPage* target_ = nullptr;
  int pageNumber_ = 0;
  int section_ = 0;
  double y_ = 0, top_ = 0, contentTop_ = 0;
  double bottom_ = std::numeric_limits<double>::infinity();
  double stopAt_ = std::numeric_limits<double>::infinity();  // headers and footers: the page's height
  bool countsPages_ = false;
  bool numbered_ = false;  // a paragraph with page fields was laid out
  std::optional<RepeatedRows> repeated_;
  std::unordered_map<const Paragraph*, Measured> ahead_;  // measured while deciding a keep chain
  size_t chainEnd_ = 0;  // blocks before it belong to a keep chain already decided
  std::map<std::tuple<int, int, int>, int> furnitureIndex_;
};

void PageFlow::startPage() {
  ++pageNumber_;
  out_.pages_.emplace_back();
  DocumentLayout::PageRecord& rec = out_.pages_.back();
  rec.section = section_;
  target_ = &rec.body;
  bool first = pageNumber_ == 1 && ps_.titlePage;
  rec.header = furnitureFor(first ? kFirstHeader : kHeader);
  rec.footer = furnitureFor(first ? kFirstFooter : kFooter);
  double headerHeight = rec.header >= 0 ? out_.furniture_[rec.header].height : 0;
  double footerHeight = rec.footer >= 0 ? out_.furniture_[rec.footer].height : 0;
  // A header or footer taller than its margin pushes the body away from the
  // edge, but the body keeps at least half of the text area.
  double textTop = ps_.marginTop, textBottom = ps_.height - ps_.marginBottom;
  double headerExtra = std::max(0.0, ps_.headerDistance + headerHeight - textTop);
  double footerExtra = std::max(0.0, textBottom - (ps_.height - ps_.footerDistance - footerHeight));
  double allowed = (textBottom - textTop) / 2;
  if (headerExtra + footerExtra > allowed) {
    double scale = allowed / (headerExtra + footerExtra);
    headerExtra *= scale;
    footerExtra *= scale;
  }
  rec.headerTop = ps_.headerDistance;
  rec.footerTop = ps_.height - ps_.footerDistance - footerHeight;
  rec.bodyTop = textTop + headerExtra;
  rec.bodyBottom = textBottom - footerExtra;
  y_ = top_ = contentTop_ = rec.bodyTop;
  bottom_ = rec.bodyBottom;
}

int PageFlow::furnitureFor(int partCode) {
  const Part* part = doc_.findPart(partCode);
  if (!part) return -1;
  // Laid out once per part, or once per width of the page numbers that its
  // page fields show.
  auto any = furnitureIndex_.find(std::make_tuple(partCode, 0, 0));
  if (any != furnitureIndex_.end()) return any->second;
  auto key = std::make_tuple(partCode, digits(pageNumber_), digits(assumedPages_));
  auto it = furnitureIndex_.find(key);
  if (it != furnitureIndex_.end()) return it->second;
  DocumentLayout::Furniture furniture;
  PageFlow flow(doc_, ps_, out_, partCode, assumedPages_);
  flow.pageNumber_ = pageNumber_;
  flow.target_ = &furniture.content;
  flow.stopAt_ = ps_.height;
  flow.placePart(*part);
  furniture.height = flow.y_;
  countsPages_ = countsPages_ || flow.countsPages_;
  out_.furniture_.push_back(std::move(furniture));
  int index = static_cast<int>(out_.furniture_.size()) - 1;
  furnitureIndex_.emplace(flow.numbered_ ? key : std::make_tuple(partCode, 0, 0), index);
  return index;
}

void PageFlow::startSection() {
  if (!atTop() || !target_->lines.empty()) startPage();
  ++section_;
  out_.pages_.back().section = section_;
}

void PageFlow::placePart(const Part& part) {
  int pos = 0;
  for (size_t i = 0; i < part.blocks.size(); ++i) {
    if (y_ > stopAt_) break;
    const Block& block = part.blocks[i];
    if (const auto* para = std::get_if<Paragraph>(&block)) {
      placeParagraph(part, i, *para, pos);
      pos += para->length();
    } else {
      placeTable(std::get<Table>(block), pos);
    }
  }
}

Measured PageFlow::measure(const Paragraph& para, double width, int pos) {
  // A paragraph measured before (while a list is built, the page count is
  // asked for again and again) is not laid out again unless it is painted.
  uint64_t key = 0;
  if (!out_.boxes_) {
    key = measureKey(doc_, para, width, numbers());
    if (const Measured* known = measures().find(key)) {
      Measured m = *known;
      m.page = pageNumber_;
      countsPages_ = countsPages_ || m.countsPages;
      numbered_ = numbered_ || m.numbered;
      return m;
    }
  }
  auto box = std::make_unique<ParagraphBox>(doc_, para, width, numbers(), pos);
  countsPages_ = countsPages_ || box->countsPages();
  numbered_ = numbered_ || box->numbered();
  Measured m{box->lineSlots(), box->numbered(), box->countsPages(), pageNumber_};
  if (out_.boxes_ && !m.numbered) out_.boxes_->retain({&para, width, pos, PageNumbers{0, 0, 0}}, std::move(box));
  if (!out_.boxes_) measures().add(key, m);
  return m;
}

// The measure of a main-text paragraph, from the keep-chain look-ahead when
// it still holds.
Measured PageFlow::take(const Paragraph& para, int pos) {
  auto it = ahead_.find(&para);
  if (it != ahead_.end()) {
    Measured m = std::move(it->second);
    ahead_.erase(it);
    if (!m.numbered || m.page == pageNumber_) return m;
  }
  return measure(para, width_, pos);
}

// The height that a paragraph kept with the next one needs on its page: the
// chain of paragraphs kept with their next ones and the first lines of what
// follows the chain; 0 when the chain does not fit on a page anyway.
double PageFlow::keepChainHeight(const Part& part, size_t index, int pos) {
  double height = 0;
  size_t b = index;
  for (; b < part.blocks.size(); ++b) {
    const auto* para = std::get_if<Paragraph>(&part.blocks[b]);
    if (!para) {
      const Table& table = std::get<Table>(part.blocks[b]);
      if (!table.rows.empty()) {
        int rowPos = pos;
        height += layOutRow(table.rows.front(), rowPos).height;
      }
      break;
    }
    if (b > index && (para->startsSection || para->format.pageBreakBefore)) break;
    auto it = ahead_.find(para);
    if (it == ahead_.end()) it = ahead_.emplace(para, measure(*para, width_, pos)).first;
    const Measured& m = it->second;
    pos += para->length();
    if (para->format.keepWithNext) {
      height += m.height();
      if (height > bodyHeight()) break;
      continue;
    }
    size_t lines = para->format.keepTogether ? m.lineSlots.size() : para->format.widowControl ? 2 : 1;
    lines = std::min(lines, m.lineSlots.size());
    height += m.lineSlots[lines - 1].bottom;
    break;
  }
  chainEnd_ = std::max(chainEnd_, b);
  return height <= bodyHeight() ? height : 0;
}

int PageFlow::linesThatFit(const std::vector<LineSlot>& ls, int from) const {
  double shift = y_ - ls[from].top;
  int n = static_cast<int>(ls.size());
  int i = from;
  while (i < n && ((i == from && atTop()) || shift + ls[i].bottom <= bottom_ + kEpsilon)) {
    ++i;
    if (ls[i - 1].pageBreakAfter) break;
  }
  return i - from;
}

void PageFlow::placeParagraph(const Part& part, size_t index, const Paragraph& para, int pos) {
  bool main = part_ == kMainText;
  if (main && para.startsSection) startSection();
  else if (main && para.format.pageBreakBefore && !atTop()) newPage();

  Measured m = main ? take(para, pos) : measure(para, width_, pos);
  const std::vector<LineSlot>& ls = m.lineSlots;
  int n = static_cast<int>(ls.size());
  if (main && !atTop()) {
    double needed = 0;
    if (para.format.keepWithNext && index >= chainEnd_) needed = keepChainHeight(part, index, pos);
    else if (para.format.keepTogether && m.height() <= bodyHeight()) needed = m.height();
    if (needed > 0 && !fitsBelow(needed)) {
      newPage();
      if (m.numbered) m = measure(para, width_, pos);
    }
  }

  for (int i = 0; i < n;) {
    int k = main ? linesThatFit(ls, i) : n - i;
    if (!main) {  // a header or footer: only what a page can show
      double shift = y_ - ls[i].top;
      k = 0;
      while (i + k < n && shift + ls[i + k].top <= stopAt_) ++k;
    }
    bool forced = k > 0 && ls[i + k - 1].pageBreakAfter;
    if (main && !forced && i + k < n && para.format.widowControl && !atTop()) {
      if (n - (i + k) == 1 && k >= 2) --k;      // no last line alone on the next page
      if (i == 0 && k == 1) k = 0;              // no first line alone at the bottom
    }
    if (k > 0) {
      double shift = y_ - ls[i].top;
      PlacedLines placed{&para, pos, i, i + k, QPointF(left_, shift), width_, y_, shift + ls[i + k - 1].bottom,
                         part_, main ? m.page : 0, m.numbered};
      target_->lines.push_back(placed);
      y_ = placed.bottom;
      i += k;
    }
    if (!main) break;
    if (i < n || forced) newPage();
  }
}

PageFlow::RowLayout PageFlow::layOutRow(const Row& row, int& pos) {
  RowLayout out;
  double x = row.left;
  for (const Cell& cell : row.cells) {
    CellFlow cf{&cell, x + left_, static_cast<double>(cell.width), {}};
    double inner = std::max(1.0, cell.width - 2.0 * row.gap);
    double y = 0;
    for (const Paragraph& para : cell.paragraphs) {
      Measured m = measure(para, inner, pos);
      for (size_t s = 0; s < m.lineSlots.size(); ++s) {
        const LineSlot& slot = m.lineSlots[s];
        cf.lines.push_back(CellLine{&para, pos, static_cast<int>(s), y, y + slot.top, y + slot.bottom, inner,
                                    slot.pageBreakAfter, m.numbered, m.page});
        out.hasBreak = out.hasBreak || slot.pageBreakAfter;
      }
      pos += para.length();
      y += m.height();
    }
    out.height = std::max(out.height, y);
    x += cell.width;
    out.cells.push_back(std::move(cf));
  }
  if (row.height > 0) out.height = std::max<double>(out.height, row.height);
  if (row.height < 0) out.height = -row.height;
  return out;
}

void PageFlow::placeTable(const Table& table, int& pos) {
  size_t headerRows = 0;
  while (headerRows < table.rows.size() && table.rows[headerRows].header) ++headerRows;
  if (headerRows == table.rows.size()) headerRows = 0;  // nothing to repeat them above
  RepeatedRows header;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const Row& row = table.rows[r];
    if (r == 0 && part_ == kMainText && !row.cells.empty()) {
      const Paragraph& first = row.cells.front().paragraphs.front();
      if (first.format.pageBreakBefore && !atTop()) newPage();
    }
    if (r == headerRows && headerRows > 0 && part_ == kMainText) repeated_ = std::move(header);
    RowLayout laid = layOutRow(row, pos);
    if (r < headerRows) {
      header.rows.push_back(laid);
      header.height += laid.height;
    }
    placeRow(laid, row.keep || row.height < 0);
  }
  repeated_.reset();
}

void PageFlow::repeatHeaderRows() {
  // Header rows that would take more than half of the page are not repeated.
  if (!repeated_ || repeated_->height > bodyHeight() / 2) return;
  for (RowLayout& row : repeated_->rows) {
    for (CellFlow& cf : row.cells) cf.next = 0;
    bool forced = false;
    placeRowFragment(row.cells, true, row.height, forced);
  }
  contentTop_ = y_;
}

void PageFlow::placeRow(RowLayout& row, bool keep) {
  bool forced = false;
  if (part_ != kMainText || (!row.hasBreak && fitsBelow(row.height))) {
    placeRowFragment(row.cells, true, row.height, forced);
    return;
  }
  if (!row.hasBreak && keep && !atTop() && row.height <= bodyHeight()) {
    newPage();
    if (fitsBelow(row.height)) {
      placeRowFragment(row.cells, true, row.height, forced);
      return;
    }
  }
  // Split between lines: each fragment takes what fits of every cell.
  auto unfinished = [&] {
    return std::any_of(row.cells.begin(), row.cells.end(), [](const CellFlow& c) { return c.next < c.lines.size(); });
  };
  while (unfinished()) {
    placeRowFragment(row.cells, false, 0, forced);
    if (unfinished() || forced) newPage();
  }
}

void PageFlow::placeRowFragment(std::vector<CellFlow>& cells, bool whole, double rowHeight, bool& forced) {
  forced = false;
  double height = whole ? rowHeight : 0;
  struct Taken { size_t from, to; double base; };
  std::vector<Taken> taken;
  taken.reserve(cells.size());
  for (CellFlow& cf : cells) {
    size_t from = cf.next;
    double base = from < cf.lines.size() ? cf.lines[from].top : 0;
    while (cf.next < cf.lines.size()) {
      const CellLine& l = cf.lines[cf.next];
      bool fits = fitsBelow(l.bottom - base) || (cf.next == from && atTop());
      if (!whole && !fits) break;
      ++cf.next;
      if (!whole && l.pageBreakAfter) {
        forced = true;
        break;
      }
    }
    if (cf.next > from) height = std::max(height, cf.lines[cf.next - 1].bottom - base);
    taken.push_back(Taken{from, cf.next, base});
  }
  if (!whole && height == 0 && !atTop()) return;  // nothing fits here: the caller turns the page
  for (size_t k = 0; k < cells.size(); ++k) {
    const CellFlow& cf = cells[k];
    const Cell& cell = *cf.cell;
    target_->cells.push_back(PlacedCell{QRectF(cf.x, y_, cf.width, height), cell.borders,
                                        cell.shading ? qtColour(doc_, cell.shading, QColor()) : QColor()});
    // One run of lines per paragraph.
    for (size_t i = taken[k].from; i < taken[k].to;) {
      const CellLine& first = cf.lines[i];
      size_t j = i;
      while (j < taken[k].to && cf.lines[j].paragraph == first.paragraph) ++j;
      double inset = (cf.width - first.width) / 2;
      double originY = y_ + first.boxTop - taken[k].base;
      target_->lines.push_back(PlacedLines{first.paragraph, first.startPos, first.slot, cf.lines[j - 1].slot + 1,
                                           QPointF(cf.x + inset, originY), first.width, y_ + first.top - taken[k].base,
                                           y_ + cf.lines[j - 1].bottom - taken[k].base, part_,
                                           part_ == kMainText ? first.page : 0, first.numbered});
      i = j;
    }
  }
  y_ += height;
}

// ---- DocumentLayout ----

DocumentLayout::DocumentLayout(const Document& doc) : doc_(std::make_unique<Document>(doc)) {
  boxes_ = std::make_unique<BoxCache>();
  layOut(*doc_);
}

DocumentLayout::DocumentLayout(const Document& doc, CountOnly) { layOut(doc); }

void DocumentLayout::layOut(const Document& doc) {
  PageSetup page = usablePage(doc.page);
  pageSize_ = QSizeF(page.width, page.height);
  // Page-count fields are laid out with the count they expect; when the
  // count comes out with another number of digits, once more with it.
  int assumed = savedPageCount(doc);
  for (int pass = 0; pass < 3; ++pass) {
    pages_.clear();
    furniture_.clear();
    PageFlow flow(doc, page, *this, kMainText, assumed);
    bool counts = flow.layOutMainText();
    int pages = static_cast<int>(pages_.size());
    if (!counts || digits(pages) == digits(assumed)) break;
    assumed = pages;
  }
  for (const PageRecord& p : pages_) {
    if (p.section >= static_cast<int>(sectionPages_.size())) sectionPages_.resize(p.section + 1, 0);
    ++sectionPages_[p.section];
  }
}

DocumentLayout::~DocumentLayout() = default;
DocumentLayout::DocumentLayout(DocumentLayout&&) noexcept = default;
DocumentLayout& DocumentLayout::operator=(DocumentLayout&&) noexcept = default;

int DocumentLayout::pageCount() const { return static_cast<int>(pages_.size()); }

LaidOutPage DocumentLayout::page(int number) const {
  const PageRecord& r = pages_.at(number - 1);
  LaidOutPage out;
  double inf = std::numeric_limits<double>::infinity();
  if (r.header >= 0) out.append(furniture_[r.header].content, r.headerTop, -inf, r.bodyTop);
  out.append(r.body, 0, -inf, inf);
  if (r.footer >= 0) out.append(furniture_[r.footer].content, r.footerTop, r.bodyBottom, pageSize_.height());
  return out;
}

PageNumbers DocumentLayout::numbersOn(int number) const {
  if (number < 1 || number > pageCount()) return {number, pageCount(), pageCount()};
  return {number, pageCount(), sectionPages_[pages_[number - 1].section]};
}

const ParagraphBox& DocumentLayout::boxFor(const PlacedLines& l, int page) const {
  PageNumbers numbers = l.numbered ? numbersOn(l.numberedPage ? l.numberedPage : page) : PageNumbers{0, 0, 0};
  return boxes_->get(*doc_, l, numbers);
}

void DocumentLayout::turnPage() const { boxes_->turnPage(); }

int DocumentLayout::keptBoxCount() const { return boxes_ ? boxes_->size() : 0; }

int DocumentLayout::positionAt(int number, QPointF point) const {
  if (number < 1 || number > pageCount()) return -1;
  const std::vector<PlacedLines>& lines = pages_[number - 1].body.lines;
  const PlacedLines* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const PlacedLines& l : lines) {
    QRectF rect(l.origin.x(), l.top, l.width, l.bottom - l.top);
    double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    double distance = dx * dx + dy * dy * 4;  // prefer the line the point is level with
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &l;
    }
  }
  if (!best) return -1;
  return boxFor(*best, number).positionAt(point - best->origin, best->from, best->to);
}

int pageCount(const Document& doc) { return DocumentLayout(doc, DocumentLayout::CountOnly{}).pageCount(); }

}  // namespace kav::textdoc
