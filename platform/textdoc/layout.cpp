/*
 * Drives pagination and answers questions about its result. A DocumentLayout either copies the
 * document or, page by page, borrows it; it then runs PageFlow passes that fill `pages_`,
 * `furniture_` and the counters, and recounts `sectionPages_` after each pass. `page` assembles a
 * page's header, body and footer from those records, `numbersOn` supplies page-field values,
 * `boxFor` gets a paragraph box from the run itself or from the BoxCache, and `positionAt` maps a
 * point back to a main-text position. Checking the page setup and wording what was left out also
 * live here.
 */
#include "platform/textdoc/layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/textdoc/box_cache.h"
#include "platform/textdoc/page_flow.h"

namespace kav::textdoc {
namespace {

constexpr int kMinimumPageSide = 1440;  // one inch

// Whether some field of the document shows the page count or its section's.
bool showsPageCounts(const Document& doc) {
  // A paragraph counts only for PageCount or SectionPages fields; PAGE fields alone need no count
  // before layout.
  auto counts = [](const Paragraph& p) {
    return std::any_of(p.inlines.begin(), p.inlines.end(), [](const Inline& in) {
      return in.kind == Inline::Kind::Field &&
             (in.fieldKind == FieldKind::PageCount || in.fieldKind == FieldKind::SectionPages);
    });
  };
  for (const auto& [code, part] : doc.parts)
    for (const Block& b : part.blocks) {
      if (const auto* p = std::get_if<Paragraph>(&b)) {
        if (counts(*p)) return true;
        continue;
      }
      // Any block that is not a paragraph is read as a table, and every paragraph of its cells is
      // searched.
      for (const Row& r : std::get<Table>(b).rows)
        for (const Cell& c : r.cells)
          if (std::any_of(c.paragraphs.begin(), c.paragraphs.end(), counts)) return true;
    }
  return false;
}

}  // namespace

// Builds up to three German clauses joined by "; ", with one final period: cells 2 and pictures 1
// give "2 Tabellenzellen …; 1 Bild konnte nicht gezeichnet werden."
std::string describeLeftOut(const LeftOut& leftOut) {
  std::string text;
  if (leftOut.cells == 1) text = "1 Tabellenzelle reicht über den rechten Papierrand hinaus, ihr Text fehlt ganz oder teilweise";
  else if (leftOut.cells > 1)
    text = std::to_string(leftOut.cells) +
           " Tabellenzellen reichen über den rechten Papierrand hinaus, ihr Text fehlt ganz oder teilweise";
  if (leftOut.pastFoot > 0) {
    if (!text.empty()) text += "; ";
    text += leftOut.pastFoot == 1
                ? std::string("1 Absatz oder Tabellenzelle reicht über den unteren Papierrand hinaus, ihr Inhalt "
                              "fehlt teilweise")
                : std::to_string(leftOut.pastFoot) +
                      " Absätze oder Tabellenzellen reichen über den unteren Papierrand hinaus, ihr Inhalt fehlt "
                      "teilweise";
  }
  if (leftOut.pictures > 0) {
    if (!text.empty()) text += "; ";
    text += leftOut.pictures == 1 ? std::string("1 Bild konnte nicht gezeichnet werden")
                                  : std::to_string(leftOut.pictures) + " Bilder konnten nicht gezeichnet werden";
  }
  return text.empty() ? text : text + ".";
}

PageSetup usablePage(const PageSetup& page) {
  // A side must be at least an inch, its margins not negative, and the room between them at least
  // a quarter of it. The int64 keeps the subtraction from overflowing. Width 12240 with 1440
  // margins leaves 9360 ≥ 3060 and is kept; width 2000 with 800 margins leaves 400 < 500.
  auto roomy = [](int side, int margin1, int margin2) {
    return side >= kMinimumPageSide && margin1 >= 0 && margin2 >= 0 &&
           static_cast<int64_t>(side) - margin1 - margin2 >= side / 4;
  };
  if (roomy(page.width, page.marginLeft, page.marginRight) && roomy(page.height, page.marginTop, page.marginBottom))
    return page;
  // Only `titlePage` survives, so the choice of header and footer parts still follows the
  // document.
  PageSetup fallback;
  fallback.titlePage = page.titlePage;
  return fallback;
}

void LaidOutPage::append(const LaidOutPage& other, double dy, double clipTop, double clipBottom) {
  for (PlacedLines l : other.lines) {
    // A run that after the shift reaches outside [clipTop, clipBottom] is dropped whole; kEpsilon
    // absorbs rounding at the edges.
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

// ---- DocumentLayout ----

DocumentLayout::DocumentLayout(const Document& doc) : DocumentLayout(doc, Retention{}) {}

DocumentLayout::DocumentLayout(const Document& doc, const Retention& retention)
    : copy_(std::make_unique<Document>(doc)), doc_(copy_.get()) {
  boxes_ = std::make_unique<BoxCache>(retention);
  layOut(*doc_);
}

DocumentLayout DocumentLayout::pageByPage(const Document& doc, const PageFinished& finished) {
  DocumentLayout layout;
  layout.doc_ = &doc;
  layout.boxes_ = std::make_unique<BoxCache>(Retention{});
  int assumed = savedPageCount(doc);
  if (showsPageCounts(doc)) {
    // The fields show the count from the first page on: counted first, and
    // laid out with it (as the last of the passes that layOut makes).
    const DocumentLayout counted(doc, CountOnly{});
    assumed = std::max(1, counted.pageCount());
    layout.knownPages_ = assumed;
    layout.knownSectionPages_ = counted.sectionPages_;
  }
  // `finished_` is set only for this pass, so `finishPage` hands pages over only while it runs.
  layout.finished_ = finished;
  layout.layOutPass(doc, assumed, nullptr, nullptr);
  layout.finished_ = nullptr;
  return layout;
}

// The callback runs first, while the body is still there; header and footer content in
// `furniture_` is kept.
void DocumentLayout::finishPage(int number) {
  finished_(*this, number);
  pages_[number - 1].body = LaidOutPage{};
}

DocumentLayout::DocumentLayout(const Document& doc, CountOnly) { layOut(doc); }

DocumentLayout::DocumentLayout() = default;

void DocumentLayout::layOut(const Document& doc) { layOut(doc, savedPageCount(doc), nullptr, nullptr); }

bool DocumentLayout::layOut(const Document& doc, int assumed, std::vector<FlowCheckpoint>* notes,
                            const FlowCheckpoint* from) {
  // Page-count fields are laid out with the count they expect; when the
  // count comes out with another number of digits, once more with it.
  bool onePass = true;
  // At most three passes. Assuming 9 pages and getting 10 changes the digit count, so a second
  // pass assumes 10; a pass without count fields stops at once.
  for (int pass = 0; pass < 3; ++pass) {
    // Only the first pass uses `notes` and `from`; later passes start from the beginning with the
    // new count.
    bool counts = pass == 0 ? layOutPass(doc, assumed, notes, from) : layOutPass(doc, assumed, nullptr, nullptr);
    int pages = static_cast<int>(pages_.size());
    if (!counts || digits(pages) == digits(assumed)) break;
    onePass = false;
    assumed = pages;
  }
  return onePass;
}

bool DocumentLayout::layOutPass(const Document& doc, int assumed, std::vector<FlowCheckpoint>* notes,
                                const FlowCheckpoint* from, RowSummaries* rows) {
  PageSetup page = usablePage(doc.page);
  pageSize_ = QSizeF(page.width, page.height);
  PageFlow flow(doc, page, *this, kMainText, assumed);
  flow.noteCheckpoints(notes);
  flow.useRowSummaries(rows);
  bool counts = false;
  // Resuming keeps the pages and counters that the noting pass left; a full pass clears them
  // first.
  if (from) {
    counts = flow.layOutMainTextFrom(*from);
  } else {
    pages_.clear();
    furniture_.clear();
    cellsPastEdge_ = 0;
    pastFoot_ = 0;
    counts = flow.layOutMainText();
  }
  sectionPages_.clear();
  for (const PageRecord& p : pages_) {
    // Sections with no pages of their own get a 0 entry, so any section index found on a page can
    // be used directly.
    if (p.section >= static_cast<int>(sectionPages_.size())) sectionPages_.resize(p.section + 1, 0);
    ++sectionPages_[p.section];
  }
  return counts;
}

DocumentLayout::~DocumentLayout() = default;
DocumentLayout::DocumentLayout(DocumentLayout&&) noexcept = default;
DocumentLayout& DocumentLayout::operator=(DocumentLayout&&) noexcept = default;

int DocumentLayout::pageCount() const { return static_cast<int>(pages_.size()); }

// `at` throws for a page number outside 1…pageCount. The header is clipped above `bodyTop`, the
// footer between `bodyBottom` and the paper's bottom edge.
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
  if (knownPages_ > 0) {
    // Page by page: the counts known beforehand.
    const size_t section = number >= 1 && number <= pageCount() ? pages_[number - 1].section : 0;
    return {number, knownPages_, section < knownSectionPages_.size() ? knownSectionPages_[section] : knownPages_};
  }
  // While a page-by-page pass runs, `sectionPages_` is filled only at its end, so both counts show
  // the pages laid out so far.
  if (number < 1 || number > pageCount() || finished_) return {number, pageCount(), pageCount()};
  return {number, pageCount(), sectionPages_[pages_[number - 1].section]};
}

const ParagraphBox& DocumentLayout::boxFor(const PlacedLines& l, int page) const {
  if (const ParagraphBox* kept = l.box()) return *kept;
  // A run laid out for a fixed page keeps that page's numbers; runs without page fields all ask
  // with zeros, whatever page they are drawn on.
  PageNumbers numbers = l.numbered ? numbersOn(l.numberedPage ? l.numberedPage : page) : PageNumbers{0, 0, 0};
  return boxes_->get(*doc_, l, numbers);
}

void DocumentLayout::turnPage() const { boxes_->turnPage(); }

int DocumentLayout::keptBoxCount() const { return boxes_ ? boxes_->size() : 0; }

long long DocumentLayout::keptGlyphBytes() const { return boxes_ ? boxes_->glyphBytes() : 0; }

int DocumentLayout::positionAt(int number, QPointF point) const {
  if (number < 1 || number > pageCount() || !doc_) return -1;
  // With the lines of empty cells a page placed no lines for: a point in
  // such a cell finds it.
  const std::vector<PlacedLines> lines = PageFlow::placedBody(*doc_, usablePage(doc_->page), pages_[number - 1]);
  const PlacedLines* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const PlacedLines& l : lines) {
    QRectF rect(l.origin.x(), l.top, l.width, l.bottom - l.top);
    double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    // Vertical distance weighs double, so a point 100 twips beside one line ties with a point 50
    // twips below another.
    double distance = dx * dx + dy * dy * 4;  // prefer the line the point is level with
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &l;
    }
  }
  if (!best) return -1;
  // A box may serve another paragraph of the same content: positions count
  // from the paragraph's own start.
  const ParagraphBox& box = boxFor(*best, number);
  // The box's positions are made relative to its own start, then moved to this paragraph's start.
  return box.positionAt(point - best->origin, best->from, best->to) - box.startPos() + best->startPos;
}

int pageCount(const Document& doc) { return DocumentLayout(doc, DocumentLayout::CountOnly{}).pageCount(); }

}  // namespace kav::textdoc
