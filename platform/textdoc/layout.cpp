#include "platform/textdoc/layout.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/textdoc/paragraph_box.h"
#include "platform/textdoc/qt_formats.h"

namespace kav::textdoc {

void LaidOutPage::append(const LaidOutPage& other, double dy) {
  for (PlacedLines l : other.lines) {
    l.origin.ry() += dy;
    lines.push_back(l);
  }
  for (PlacedCell c : other.cells) {
    c.rect.translate(0, dy);
    cells.push_back(c);
  }
}

// Places the blocks of one part from top to bottom. In the main text it asks
// for a new page whenever the next line does not fit; headers and footers
// are placed without a bottom.
class PageFlow {
 public:
  PageFlow(const Document& doc, DocumentLayout& out, int part)
      : doc_(doc), out_(out), part_(part) {
    left_ = doc.page.marginLeft;
    width_ = std::max(1, doc.page.width - doc.page.marginLeft - doc.page.marginRight);
  }

  // Lays out the whole document into `out`.
  static void layOutDocument(const Document& doc, DocumentLayout& out);

 private:
  struct CellLine {
    const ParagraphBox* box;
    int slot;
    double boxTop;        // the box's top within the cell
    double top, bottom;   // the slot within the cell
    bool pageBreakAfter;
  };
  struct CellFlow {
    const Cell* cell;
    double x, width;
    std::vector<CellLine> lines;
    size_t next = 0;      // first line not yet placed
  };

  void startPage();
  void placePart(const Part& part);
  void placeParagraph(const Paragraph& para, int pos);
  void placeRow(const Row& row, int& pos);
  void placeRowFragment(std::vector<CellFlow>& cells, bool whole, double rowHeight, bool& forced);
  const ParagraphBox* makeBox(const Paragraph& para, double width, int pos);
  double sectionHeight(int partCode, LaidOutPage& into);
  bool fits(double height) const { return empty_ || y_ + height <= bottom_ + 0.01; }
  void newPage() {
    if (part_ == kMainText) startPage();
  }

  const Document& doc_;
  DocumentLayout& out_;
  int part_;
  double left_ = 0, width_ = 0;
  LaidOutPage* page_ = nullptr;
  LaidOutPage scratch_;  // target of header and footer flows
  int pageNumber_ = 1;
  double y_ = 0, top_ = 0;
  double bottom_ = std::numeric_limits<double>::infinity();
  bool empty_ = true;    // nothing placed yet in the current body
};

void PageFlow::layOutDocument(const Document& doc, DocumentLayout& out) {
  out.pageSize_ = QSizeF(doc.page.width, doc.page.height);
  PageFlow flow(doc, out, kMainText);
  flow.pageNumber_ = 0;
  flow.startPage();
  flow.placePart(doc.parts.at(kMainText));
}

double PageFlow::sectionHeight(int partCode, LaidOutPage& into) {
  const Part* part = doc_.findPart(partCode);
  if (!part) return 0;
  PageFlow flow(doc_, out_, partCode);
  flow.pageNumber_ = pageNumber_;
  flow.page_ = &into;
  flow.placePart(*part);
  return flow.y_;
}

void PageFlow::startPage() {
  ++pageNumber_;
  out_.pages_.emplace_back();
  page_ = &out_.pages_.back();
  const PageSetup& ps = doc_.page;
  bool first = pageNumber_ == 1 && ps.titlePage;
  LaidOutPage header, footer;
  double headerHeight = sectionHeight(first ? kFirstHeader : kHeader, header);
  double footerHeight = sectionHeight(first ? kFirstFooter : kFooter, footer);
  page_->append(header, ps.headerDistance);
  double footerTop = ps.height - ps.footerDistance - footerHeight;
  page_->append(footer, footerTop);
  top_ = std::max<double>(ps.marginTop, ps.headerDistance + headerHeight);
  bottom_ = std::min<double>(ps.height - ps.marginBottom, footerTop);
  y_ = top_;
  empty_ = true;
}

void PageFlow::placePart(const Part& part) {
  int pos = 0;
  for (const Block& block : part.blocks) {
    if (const auto* para = std::get_if<Paragraph>(&block)) {
      placeParagraph(*para, pos);
      pos += para->length();
    } else {
      for (const Row& row : std::get<Table>(block).rows) placeRow(row, pos);
    }
  }
}

const ParagraphBox* PageFlow::makeBox(const Paragraph& para, double width, int pos) {
  out_.boxes_.push_back(std::make_unique<ParagraphBox>(doc_, para, width, pageNumber_, pos));
  return out_.boxes_.back().get();
}

void PageFlow::placeParagraph(const Paragraph& para, int pos) {
  const ParagraphBox* box = makeBox(para, width_, pos);
  const std::vector<LineSlot>& ls = box->lineSlots();
  int n = static_cast<int>(ls.size());
  for (int i = 0; i < n;) {
    int from = i;
    double shift = y_ - ls[from].top;
    bool forced = false;
    while (i < n && fits(shift + ls[i].bottom - y_)) {
      forced = ls[i].pageBreakAfter;
      ++i;
      if (forced) break;
      empty_ = false;
    }
    if (i > from) {
      page_->lines.push_back(PlacedLines{box, from, i, QPointF(left_, shift), width_, part_});
      y_ = shift + ls[i - 1].bottom;
      empty_ = false;
    }
    if (i < n || forced) newPage();
  }
}

void PageFlow::placeRow(const Row& row, int& pos) {
  std::vector<CellFlow> cells;
  double x = row.left;
  double rowHeight = 0;
  bool hasBreak = false;
  for (const Cell& cell : row.cells) {
    CellFlow cf{&cell, x, static_cast<double>(cell.width), {}};
    double inner = std::max(1.0, cell.width - 2.0 * row.gap);
    double y = 0;
    for (const Paragraph& para : cell.paragraphs) {
      const ParagraphBox* box = makeBox(para, inner, pos);
      pos += para.length();
      for (size_t s = 0; s < box->lineSlots().size(); ++s) {
        const LineSlot& slot = box->lineSlots()[s];
        cf.lines.push_back(CellLine{box, static_cast<int>(s), y, y + slot.top, y + slot.bottom, slot.pageBreakAfter});
        hasBreak = hasBreak || slot.pageBreakAfter;
      }
      y += box->height();
    }
    rowHeight = std::max(rowHeight, y);
    x += cell.width;
    cells.push_back(std::move(cf));
  }
  if (row.height > 0) rowHeight = std::max<double>(rowHeight, row.height);
  if (row.height < 0) rowHeight = -row.height;
  for (CellFlow& cf : cells) cf.x += left_;

  bool forced = false;
  if (!hasBreak && !fits(rowHeight) && rowHeight <= bottom_ - top_) newPage();
  if (!hasBreak && fits(rowHeight)) {
    placeRowFragment(cells, true, rowHeight, forced);
    return;
  }
  // Split between lines: each fragment takes what fits of every cell.
  auto unfinished = [&] {
    return std::any_of(cells.begin(), cells.end(), [](const CellFlow& c) { return c.next < c.lines.size(); });
  };
  while (unfinished()) {
    placeRowFragment(cells, false, 0, forced);
    if (unfinished() || forced) newPage();
  }
}

void PageFlow::placeRowFragment(std::vector<CellFlow>& cells, bool whole, double rowHeight, bool& forced) {
  forced = false;
  double height = whole ? rowHeight : 0;
  struct Taken { size_t from, to; double base; };
  std::vector<Taken> taken;
  for (CellFlow& cf : cells) {
    size_t from = cf.next;
    double base = from < cf.lines.size() ? cf.lines[from].top : 0;
    while (cf.next < cf.lines.size()) {
      const CellLine& l = cf.lines[cf.next];
      if (!whole && cf.next > from && !(y_ + l.bottom - base <= bottom_ + 0.01)) break;
      if (!whole && cf.next == from && !fits(l.bottom - base)) break;
      ++cf.next;
      if (!whole && l.pageBreakAfter) {
        forced = true;
        break;
      }
    }
    if (cf.next > from) height = std::max(height, cf.lines[cf.next - 1].bottom - base);
    taken.push_back(Taken{from, cf.next, base});
  }
  if (!whole && height == 0 && !empty_) return;  // nothing fits here: the caller turns the page
  for (size_t k = 0; k < cells.size(); ++k) {
    const CellFlow& cf = cells[k];
    const Cell& cell = *cf.cell;
    page_->cells.push_back(PlacedCell{QRectF(cf.x, y_, cf.width, height), cell.borders,
                                      cell.shading ? qtColour(doc_, cell.shading, QColor()) : QColor()});
    // One run of lines per paragraph box.
    for (size_t i = taken[k].from; i < taken[k].to;) {
      const CellLine& first = cf.lines[i];
      size_t j = i;
      while (j < taken[k].to && cf.lines[j].box == first.box) ++j;
      double inset = (cf.width - first.box->width()) / 2;
      page_->lines.push_back(PlacedLines{first.box, first.slot, cf.lines[j - 1].slot + 1,
                                         QPointF(cf.x + inset, y_ + first.boxTop - taken[k].base),
                                         first.box->width(), part_});
      i = j;
    }
  }
  y_ += height;
  empty_ = false;
}

DocumentLayout::DocumentLayout(const Document& doc) { PageFlow::layOutDocument(doc, *this); }
DocumentLayout::~DocumentLayout() = default;
DocumentLayout::DocumentLayout(DocumentLayout&&) noexcept = default;
DocumentLayout& DocumentLayout::operator=(DocumentLayout&&) noexcept = default;

int DocumentLayout::positionAt(int number, QPointF point) const {
  if (number < 1 || number > pageCount()) return -1;
  const PlacedLines* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const PlacedLines& l : page(number).lines) {
    if (l.part != kMainText) continue;
    const auto& ls = l.box->lineSlots();
    QRectF rect(l.origin.x(), l.origin.y() + ls[l.from].top, l.width,
                ls[l.to - 1].bottom - ls[l.from].top);
    double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    double distance = dx * dx + dy * dy * 4;  // prefer the line the point is level with
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &l;
    }
  }
  if (!best) return -1;
  return best->box->positionAt(point - best->origin, best->from, best->to);
}

int pageCount(const Document& doc) { return DocumentLayout(doc).pageCount(); }

}  // namespace kav::textdoc
