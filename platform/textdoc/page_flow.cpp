#include "platform/textdoc/page_flow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/textdoc/box_cache.h"
#include "platform/textdoc/qt_formats.h"

namespace kav::textdoc {
namespace {

// A fingerprint of everything that decides how a paragraph breaks into lines
// and how high they are.
class Fingerprint {
 public:
  void add(uint64_t v) { hash_ = mix(hash_ ^ v); }
  void add(double v) { add(static_cast<uint64_t>(std::llround(v * 64))); }
  void add(const std::u32string& text) {
    add(static_cast<uint64_t>(text.size()));
    size_t i = 0;
    for (; i + 2 <= text.size(); i += 2) add(static_cast<uint64_t>(text[i]) << 32 | text[i + 1]);
    if (i < text.size()) add(static_cast<uint64_t>(text[i]));
  }
  void add(std::string_view text) {
    add(static_cast<uint64_t>(text.size()));
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      uint64_t v;
      std::memcpy(&v, text.data() + i, 8);
      add(v);
    }
    uint64_t rest = 0;
    std::memcpy(&rest, text.data() + i, text.size() - i);
    add(rest);
  }
  uint64_t value() const { return hash_; }

 private:
  // Mixes all 64 bits into all others (MurmurHash3's finaliser, a bijection):
  // one step for every eight bytes taken in.
  static uint64_t mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
  }
  uint64_t hash_ = 14695981039346656037ull;  // any start; FNV's offset basis
};

// Whether two paragraphs of one document are laid out alike.
bool sameContent(const Paragraph& a, const Paragraph& b) {
  if (!(a.format == b.format) || !(a.markFormat == b.markFormat) || a.inlines.size() != b.inlines.size()) return false;
  for (size_t i = 0; i < a.inlines.size(); ++i) {
    const Inline& x = a.inlines[i];
    const Inline& y = b.inlines[i];
    if (x.kind != y.kind || !(x.format == y.format) || x.text != y.text || x.fieldKind != y.fieldKind) return false;
    if (x.picture != y.picture && !(x.picture && y.picture && *x.picture == *y.picture)) return false;
  }
  return true;
}

uint64_t measureKey(const Document& doc, const Paragraph& para, double width, const PageNumbers& numbers) {
  Fingerprint f;
  auto format = [&](const CharFormat& c) {
    int font = c.font >= 0 && c.font < static_cast<int>(doc.fonts.size()) ? c.font : doc.defaultFont;
    f.add(font >= 0 && font < static_cast<int>(doc.fonts.size()) ? std::string_view(doc.fonts[font].name)
                                                                 : std::string_view());
    f.add(static_cast<uint64_t>(c.halfPoints) << 3 | (c.bold ? 1 : 0) | (c.italic ? 2 : 0) | (c.underline ? 4 : 0));
  };
  const ParaFormat& pf = para.format;
  f.add(width);
  f.add(static_cast<uint64_t>(pf.align));
  for (int v : {pf.leftIndent, pf.rightIndent, pf.firstIndent, pf.spaceBefore, pf.spaceAfter})
    f.add(static_cast<uint64_t>(static_cast<int64_t>(v)));
  f.add(static_cast<uint64_t>(pf.tabs.size()));
  for (const TabStop& t : pf.tabs) f.add(static_cast<uint64_t>(t.position) << 2 | static_cast<uint64_t>(t.kind));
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
      // Pictures of one size (the sketches of many walls) are told apart
      // by their content, not by comparing each with every earlier one.
      f.add(p.data);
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

// A paragraph measured as pagination measures it where it keeps nothing for
// painting; its page fields, if any, show nothing.
Measured measuredAlone(const Document& doc, const Paragraph& para, double width) {
  const PageNumbers none;
  const uint64_t key = measureKey(doc, para, width, none);
  if (const Measured* known = measures().find(key)) return *known;
  const ParagraphBox box(doc, para, width, none, 0);
  Measured m{box.lineSlots(), box.numbered(), box.countsPages(), 0};
  if (!box.failed()) measures().add(key, m);
  return m;
}

// A cell of one paragraph without text: its one line draws nothing.
bool isEmptyCell(const Cell& cell) { return cell.paragraphs.size() == 1 && cell.paragraphs.front().inlines.empty(); }

}  // namespace

int lineCount(const Document& doc, const Paragraph& para, double width) {
  return static_cast<int>(measuredAlone(doc, para, width).lineSlots.size());
}

int digits(int n) { return static_cast<int>(std::to_string(n).size()); }

int savedPageCount(const Paragraph& p) {
  int best = 1;
  for (const Inline& in : p.inlines) {
    if (in.kind != Inline::Kind::Field || in.fieldKind != FieldKind::PageCount) continue;
    std::string text = toUtf8(in.text);
    if (!text.empty() && text.size() < 7 && text.find_first_not_of("0123456789") == std::string::npos)
      best = std::max(best, std::stoi(text));
  }
  return best;
}

int savedPageCount(const Row& row) {
  int best = 1;
  for (const Cell& c : row.cells)
    for (const Paragraph& p : c.paragraphs) best = std::max(best, savedPageCount(p));
  return best;
}

int savedPageCount(const Document& doc) {
  int best = 1;
  for (const auto& [code, part] : doc.parts)
    for (const Block& b : part.blocks) {
      if (const auto* p = std::get_if<Paragraph>(&b)) best = std::max(best, savedPageCount(*p));
      else
        for (const Row& r : std::get<Table>(b).rows) best = std::max(best, savedPageCount(r));
    }
  return best;
}

bool PageFlow::layOutMainText() {
  startPage();
  placePart(doc_.parts.at(kMainText));
  if (out_.finished_) out_.finishPage(static_cast<int>(out_.pages_.size()));
  return countsPages_;
}

bool PageFlow::layOutMainTextFrom(const FlowCheckpoint& from) {
  out_.pages_.resize(from.pages);
  out_.pages_.back() = from.page;
  out_.furniture_.resize(from.furniture);
  furnitureIndex_ = from.furnitureIndex;
  target_ = &out_.pages_.back().body;
  pageNumber_ = from.pageNumber;
  section_ = from.section;
  y_ = from.y;
  top_ = from.top;
  contentTop_ = from.contentTop;
  bottom_ = from.bottom;
  countsPages_ = from.countsPages;
  numbered_ = from.numbered;
  placedOnPage_ = from.placedOnPage;
  repeated_ = from.repeated;
  chainEnd_ = from.chainEnd;
  lookedAhead_ = from.lookedAhead;
  out_.cellsPastEdge_ = from.cellsPastEdge;
  out_.pastFoot_ = from.pastFoot;
  placePart(doc_.parts.at(kMainText), from.block, from.row, from.pos);
  return countsPages_;
}

void PageFlow::noteCheckpoint(size_t block, size_t row, int pos) {
  constexpr int kUnitsBetweenCheckpoints = 4;
  if (!checkpoints_ || part_ != kMainText) return;
  ++sinceCheckpoint_;
  // What a keep chain looked at decided something before it. (What the
  // chains measured ahead lies before `block` then: a flow going on from
  // here needs none of it.)
  const long b = static_cast<long>(block);
  if (lookedAhead_ > b || (lookedAhead_ == b && row == 0)) return;
  bool pageStart = checkpoints_->empty() || checkpoints_->back().pages != out_.pages_.size();
  if (!pageStart && sinceCheckpoint_ < kUnitsBetweenCheckpoints) return;
  sinceCheckpoint_ = 0;
  checkpoints_->push_back(FlowCheckpoint{block, row, pos, out_.pages_.size(), out_.pages_.back(),
                                         out_.furniture_.size(), furnitureIndex_, pageNumber_, section_, y_, top_,
                                         contentTop_, bottom_, countsPages_, numbered_, placedOnPage_, repeated_,
                                         chainEnd_, lookedAhead_, out_.cellsPastEdge_, out_.pastFoot_});
}

void PageFlow::startPage() {
  // Nothing goes on the page before once the next one begins.
  if (out_.finished_ && !out_.pages_.empty()) out_.finishPage(static_cast<int>(out_.pages_.size()));
  // A page kept whole keeps no room to grow: a long list has thousands.
  if (!countOnly_ && !out_.finished_ && !out_.pages_.empty()) {
    DocumentLayout::PageRecord& finished = out_.pages_.back();
    finished.body.lines.shrink_to_fit();
    finished.body.cells.shrink_to_fit();
    finished.rowsOfEmptyCells.shrink_to_fit();
  }
  ++pageNumber_;
  out_.pages_.emplace_back();
  DocumentLayout::PageRecord& rec = out_.pages_.back();
  rec.section = section_;
  target_ = &rec.body;
  placedOnPage_ = false;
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
  // A header or footer that does not fit there (one taller than the page)
  // is cut off at the body's edge: each page it is cut on counts, as the
  // pieces of the main text do that reach past the paper.
  if (rec.header >= 0 && rec.headerTop + headerHeight > rec.bodyTop + kEpsilon) ++out_.pastFoot_;
  if (rec.footer >= 0 && rec.footerTop < rec.bodyBottom - kEpsilon) ++out_.pastFoot_;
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
  DocumentLayout::Furniture furniture = layOutFurniture(doc_, ps_, out_, partCode, pageNumber_, assumedPages_);
  countsPages_ = countsPages_ || furniture.countsPages;
  const bool numbered = furniture.numbered;
  out_.furniture_.push_back(std::move(furniture));
  int index = static_cast<int>(out_.furniture_.size()) - 1;
  furnitureIndex_.emplace(numbered ? key : std::make_tuple(partCode, 0, 0), index);
  return index;
}

DocumentLayout::Furniture PageFlow::layOutFurniture(const Document& doc, const PageSetup& page, DocumentLayout& out,
                                                    int part, int pageNumber, int assumedPages) {
  DocumentLayout::Furniture furniture;
  furniture.part = part;
  furniture.pageNumber = pageNumber;
  furniture.assumedPages = assumedPages;
  PageFlow flow(doc, page, out, part, assumedPages);
  flow.pageNumber_ = pageNumber;
  flow.target_ = &furniture.content;
  flow.stopAt_ = page.height;
  flow.placePart(doc.parts.at(part));
  furniture.height = flow.y_;
  furniture.numbered = flow.numbered_;
  furniture.countsPages = flow.countsPages_;
  return furniture;
}

std::vector<PlacedLines> PageFlow::placedBody(const Document& doc, const PageSetup& page,
                                              const DocumentLayout::PageRecord& record) {
  const std::vector<PlacedLines>& placed = record.body.lines;
  std::vector<PlacedLines> lines;
  lines.reserve(placed.size());
  size_t next = 0;
  for (const RowOfEmptyCells& r : record.rowsOfEmptyCells) {
    while (next < r.lines && next < placed.size()) lines.push_back(placed[next++]);
    // As layOutRow and placeRowFragment place the row whole: a run of lines
    // for each paragraph, cell by cell; an empty cell's one line from the
    // row's top.
    const Row& row = *r.row;
    double x = row.left;
    int pos = r.startPos;
    for (const Cell& cell : row.cells) {
      const double cellX = x + page.marginLeft;
      if (isEmptyCell(cell)) {
        const Paragraph& para = cell.paragraphs.front();
        const double inner = row.textWidth(cell);
        lines.push_back(PlacedLines{.paragraph = &para,
                                    .origin = QPointF(cellX + (cell.width - inner) / 2, r.y),
                                    .width = inner,
                                    .top = r.y,
                                    .bottom = r.y + measuredAlone(doc, para, inner).height(),
                                    .startPos = pos,
                                    .from = 0,
                                    .to = 1,
                                    .part = kMainText});
      } else {
        for (size_t p = 0; p < cell.paragraphs.size() && next < placed.size(); ++p) lines.push_back(placed[next++]);
      }
      pos += cell.length();
      x += cell.width;
    }
  }
  lines.insert(lines.end(), placed.begin() + static_cast<std::ptrdiff_t>(next), placed.end());
  return lines;
}

void PageFlow::startSection() {
  if (!atTop() || placedOnPage_) startPage();
  ++section_;
  out_.pages_.back().section = section_;
}

void PageFlow::placePart(const Part& part, size_t fromBlock, size_t fromRow, int pos) {
  for (size_t i = fromBlock; i < part.blocks.size(); ++i) {
    if (y_ > stopAt_) break;
    const Block& block = part.blocks[i];
    if (const auto* para = std::get_if<Paragraph>(&block)) {
      noteCheckpoint(i, 0, pos);
      placeParagraph(part, i, *para, pos);
      pos += para->length();
    } else {
      placeTable(std::get<Table>(block), i, pos, i == fromBlock ? fromRow : 0);
    }
  }
}

Measured PageFlow::measure(const Paragraph& para, double width, int pos) {
  // A paragraph measured before (while a list is built, the page count is
  // asked for again and again) is not laid out again unless it is painted.
  const uint64_t key = measureKey(doc_, para, width, numbers());
  // A layout that keeps nothing for painting measures as a count does.
  const bool keeps = out_.boxes_ && out_.boxes_->keepsLaidOut();
  if (!keeps) {
    if (const Measured* known = measures().find(key)) {
      Measured m = *known;
      m.page = pageNumber_;
      countsPages_ = countsPages_ || m.countsPages;
      numbered_ = numbered_ || m.numbered;
      return m;
    }
  }
  // For painting, paragraphs of the same content and width (the many cells
  // that read alike) share one box.
  // (What is kept holds no page fields.)
  if (keeps) {
    const auto same = out_.boxes_->find(key, [&](const Paragraph& p, double w) { return w == width && sameContent(p, para); });
    if (same)
      return Measured{std::vector<LineSlot>(same.lineSlots, same.lineSlots + same.slotCount), false, false,
                      pageNumber_, same.box, same.glyphs};
  }
  auto box = std::make_unique<ParagraphBox>(doc_, para, width, numbers(), pos);
  if (box->failed()) out_.incomplete_ = true;
  countsPages_ = countsPages_ || box->countsPages();
  numbered_ = numbered_ || box->numbered();
  Measured m{box->lineSlots(), box->numbered(), box->countsPages(), pageNumber_};
  if (keeps && !m.numbered) {
    const auto kept = out_.boxes_->keep(key, para, width, std::move(box));
    m.box = kept.box;
    m.glyphs = kept.glyphs;
  }
  if (!keeps) measures().add(key, m);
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
  lookedAhead_ = std::max(lookedAhead_, static_cast<long>(std::min(b, part.blocks.size() - 1)));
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
      PlacedLines placed{.paragraph = &para,
                         .origin = QPointF(left_, shift),
                         .width = width_,
                         .top = y_,
                         .bottom = shift + ls[i + k - 1].bottom,
                         .startPos = pos,
                         .from = i,
                         .to = i + k,
                         .part = part_,
                         .numberedPage = main ? m.page : 0,
                         .numbered = m.numbered};
      placed.keep(m.box, m.glyphs);
      if (!countOnly_) target_->lines.push_back(placed);
      // A line taller than the page (a picture) is cut at the paper's edge.
      if (main && placed.bottom > ps_.height + kEpsilon) ++out_.pastFoot_;
      placedOnPage_ = true;
      y_ = placed.bottom;
      i += k;
    }
    if (!main) break;
    if (i < n || forced) newPage();
  }
}

RowLayout PageFlow::layOutRow(const Row& row, int& pos) {
  RowLayout out;
  out.row = &row;
  out.startPos = pos;
  double x = row.left;
  for (const Cell& cell : row.cells) {
    CellFlow cf{&cell, x + left_, static_cast<double>(cell.width), {}};
    double inner = row.textWidth(cell);
    double y = 0;
    for (const Paragraph& para : cell.paragraphs) {
      Measured m = measure(para, inner, pos);
      for (size_t s = 0; s < m.lineSlots.size(); ++s) {
        const LineSlot& slot = m.lineSlots[s];
        cf.lines.push_back(CellLine{&para, pos, static_cast<int>(s), y, y + slot.top, y + slot.bottom, inner,
                                    slot.pageBreakAfter, m.numbered, m.page, m.box, m.glyphs});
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

void PageFlow::placeTable(const Table& table, size_t block, int& pos, size_t fromRow) {
  size_t firstPlain = 0;
  while (firstPlain < table.rows.size() && table.rows[firstPlain].header) ++firstPlain;
  // Without a row below them there is nothing to repeat the header rows above.
  size_t headerRows = firstPlain == table.rows.size() ? 0 : firstPlain;
  RepeatedRows header;
  const bool summarised = rows_ && part_ == kMainText;
  const size_t blocksBehind = summarised ? doc_.parts.at(part_).blocks.size() - 1 - block : 0;
  for (size_t r = fromRow; r < table.rows.size(); ++r) {
    const Row& row = table.rows[r];
    const size_t rowsBehind = table.rows.size() - 1 - r;
    // A row placed by its summary notes no checkpoint: an edit behind it
    // goes on from one before it, and places it again at little cost.
    if (summarised && r > firstPlain && placeKnownRow(row, blocksBehind, rowsBehind, pos)) continue;
    // Behind the header rows the rows above decide everything before a row.
    if (r == 0 || r > firstPlain) noteCheckpoint(block, r, pos);
    if (r == 0 && part_ == kMainText && !row.cells.empty()) {
      const Paragraph& first = row.cells.front().paragraphs.front();
      if (first.format.pageBreakBefore && !atTop()) newPage();
    }
    if (r == headerRows && headerRows > 0 && part_ == kMainText) repeated_ = std::move(header);
    const int start = pos;
    RowLayout laid = layOutRow(row, pos);
    if (r < headerRows) {
      header.rows.push_back(laid);
      header.height += laid.height;
    }
    if (summarised && r > firstPlain) keepRowSummary(blocksBehind, rowsBehind, laid, pos - start);
    placeRow(laid, row.keep || row.height < 0);
  }
  repeated_.reset();
}

void PageFlow::keepRowSummary(size_t blocksBehind, size_t rowsBehind, const RowLayout& laid, int length) {
  // A row with a page break does not go whole; one with page fields reads
  // differently from page to page.
  if (laid.hasBreak) return;
  RowSummary s;
  s.height = s.placedHeight = laid.height;
  s.length = length;
  s.singleLines = true;
  for (const CellFlow& cf : laid.cells) {
    if (cf.lines.empty()) continue;
    for (const CellLine& line : cf.lines)
      if (line.numbered) return;
    s.hasLines = true;
    s.placedHeight = std::max(s.placedHeight, cf.lines.back().bottom - cf.lines.front().top);
    const double h = cf.lines.front().bottom - cf.lines.front().top;
    s.singleLines = s.singleLines && cf.lines.size() == 1 && h > 0;
    auto known = s.lineHeights.begin() + s.heights;
    if (!s.singleLines || std::find(s.lineHeights.begin(), known, h) != known) continue;
    if (s.heights == RowSummary::kHeights) s.singleLines = false;
    else s.lineHeights[s.heights++] = h;
  }
  rows_->keep(blocksBehind, rowsBehind, s);
}

bool PageFlow::placeKnownRow(const Row& row, size_t blocksBehind, size_t rowsBehind, int& pos) {
  const RowSummary* s = rows_->find(blocksBehind, rowsBehind);
  if (!s || (!fitsBelow(s->height) && !s->singleLines)) return false;
  const bool keep = row.keep || row.height < 0;
  if (!fitsBelow(s->height) && keep && !atTop() && s->height <= bodyHeight()) newPage();
  if (fitsBelow(s->height)) {
    placedOnPage_ = placedOnPage_ || s->hasLines;
    y_ += s->placedHeight;
  } else {
    placeSplitRow(*s);
  }
  pos += s->length;
  return true;
}

// As placeRow splits a row whose cells hold one line each: the lines that
// fit here stay, the others go to the next page.
void PageFlow::placeSplitRow(const RowSummary& row) {
  double here = 0, next = 0;
  for (int i = 0; i < row.heights; ++i) {
    const double h = row.lineHeights[i];
    double& part = fitsBelow(h) || atTop() ? here : next;
    part = std::max(part, h);
  }
  if (here > 0) {
    placedOnPage_ = true;
    y_ += here;
  }
  if (next > 0) {
    newPage();
    placedOnPage_ = true;
    y_ += next;
  }
}

void PageFlow::repeatHeaderRows() {
  // Header rows that would take more than half of the page are not repeated.
  if (!repeated_ || repeated_->height > bodyHeight() / 2) return;
  for (RowLayout& row : repeated_->rows) {
    for (CellFlow& cf : row.cells) cf.next = 0;
    bool forced = false;
    placeRowFragment(row, true, row.height, forced);
  }
  contentTop_ = y_;
}

void PageFlow::placeRow(RowLayout& row, bool keep) {
  // Text in a cell past the paper's edge is cut off there.
  for (const CellFlow& cf : row.cells) {
    const bool text = std::any_of(cf.lines.begin(), cf.lines.end(),
                                  [](const CellLine& l) { return !l.paragraph->inlines.empty(); });
    if (text && cf.x + cf.width > ps_.width + kEpsilon) ++out_.cellsPastEdge_;
  }
  bool forced = false;
  if (part_ != kMainText || (!row.hasBreak && fitsBelow(row.height))) {
    placeRowFragment(row, true, row.height, forced);
    return;
  }
  if (!row.hasBreak && keep && !atTop() && row.height <= bodyHeight()) {
    newPage();
    if (fitsBelow(row.height)) {
      placeRowFragment(row, true, row.height, forced);
      return;
    }
  }
  // Split between lines: each fragment takes what fits of every cell.
  auto unfinished = [&] {
    return std::any_of(row.cells.begin(), row.cells.end(), [](const CellFlow& c) { return c.next < c.lines.size(); });
  };
  while (unfinished()) {
    placeRowFragment(row, false, 0, forced);
    if (unfinished() || forced) newPage();
  }
}

void PageFlow::placeRowFragment(RowLayout& row, bool whole, double rowHeight, bool& forced) {
  std::vector<CellFlow>& cells = row.cells;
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
    const Taken& t = taken[k];
    placedOnPage_ = placedOnPage_ || t.to > t.from;
    // Lines of a row of exact height that run on below it, or a line taller
    // than the page, are cut at the paper's edge.
    if (part_ == kMainText && t.to > t.from && y_ + cells[k].lines[t.to - 1].bottom - t.base > ps_.height + kEpsilon)
      ++out_.pastFoot_;
  }
  // The lines of the empty cells of a row placed whole draw nothing: a
  // layout that places nothing that draws nothing notes the row instead
  // (placedBody works them out again from it).
  const bool leavesEmptyCells = whole && !countOnly_ && !out_.placesWhatDrawsNothing_ && part_ == kMainText;
  const auto empty = [](const CellFlow& cf) { return isEmptyCell(*cf.cell); };
  if (leavesEmptyCells && std::any_of(cells.begin(), cells.end(), empty)) {
    out_.pages_.back().rowsOfEmptyCells.push_back(
        RowOfEmptyCells{row.row, y_, row.startPos, static_cast<uint32_t>(target_->lines.size())});
  }
  for (size_t k = 0; k < cells.size() && !countOnly_; ++k) {
    const CellFlow& cf = cells[k];
    const Cell& cell = *cf.cell;
    const QColor colour = cell.shading ? qtColour(doc_, cell.shading, QColor()) : QColor();
    const QRgb shading = colour.isValid() ? colour.rgba() : 0;
    const Borders& b = cell.borders;
    if (out_.placesWhatDrawsNothing_ || shading != 0 || b.top > 0 || b.left > 0 || b.bottom > 0 || b.right > 0)
      target_->cells.push_back(PlacedCell{QRectF(cf.x, y_, cf.width, height), cell.borders, shading});
    if (leavesEmptyCells && isEmptyCell(cell)) continue;
    // One run of lines per paragraph.
    for (size_t i = taken[k].from; i < taken[k].to;) {
      const CellLine& first = cf.lines[i];
      size_t j = i;
      while (j < taken[k].to && cf.lines[j].paragraph == first.paragraph) ++j;
      double inset = (cf.width - first.width) / 2;
      double originY = y_ + first.boxTop - taken[k].base;
      PlacedLines placed{.paragraph = first.paragraph,
                         .origin = QPointF(cf.x + inset, originY),
                         .width = first.width,
                         .top = y_ + first.top - taken[k].base,
                         .bottom = y_ + cf.lines[j - 1].bottom - taken[k].base,
                         .startPos = first.startPos,
                         .from = first.slot,
                         .to = cf.lines[j - 1].slot + 1,
                         .part = part_,
                         .numberedPage = part_ == kMainText ? first.page : 0,
                         .numbered = first.numbered};
      placed.keep(first.box, first.glyphs);
      target_->lines.push_back(placed);
      i = j;
    }
  }
  y_ += height;
}

}  // namespace kav::textdoc
