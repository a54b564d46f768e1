#pragma once
// Pagination of a document as a word processor does it: the main text flows
// over pages of the document's size and margins; every page carries the
// header and footer parts it belongs to (parts 2 and 8 on the first page when
// the document has a title page, parts 1 and 4 everywhere else), and a header
// or footer taller than its margin pushes the main text away from the edge,
// though never below half of the page's text area.
//
// Paragraphs start a new page for a page break before them or a section
// break; a paragraph kept with the next one goes to the next page with it,
// one kept together moves whole, and widow control leaves no single first or
// last line of a paragraph alone on a page. Tables break between rows; a row
// that does not fit is split between lines unless it is kept together (it
// then moves to the next page, if it fits there); the table's header rows are
// repeated on every page it runs on. Page fields show the page they stand on,
// the document's pages and their section's pages.
//
// The layout is a snapshot: it copies the document, so the document may
// change or go afterwards. It keeps, per page, where each run of lines and
// each cell stands, and keeps for painting what it laid out, as far as its
// memory allows (box_cache.h); lines it has not kept are laid out again for
// painting, a page at a time. Time and memory grow linearly with the
// document. Everything is measured in twips.
//
// To print or save a document whole, `DocumentLayout::pageByPage` lays it
// out without a copy and hands over each page as soon as it is finished; the
// page's placements go once it has been painted.

#include <QPointF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/textdoc/document.h"
#include "platform/textdoc/laid_out_page.h"

class QPainter;

namespace kav::textdoc {

class ParagraphBox;
class RowSummaries;
struct FlowCheckpoint;

// What pages cannot show: table cells holding text that reach past the
// paper's right edge (their text is cut off or missing), pictures that
// could not be decoded for drawing, and paragraphs and table cells whose
// content reaches past the paper's bottom edge (a picture taller than the
// page, the text of a row of exact height) and is cut off there, and so
// headers and footers taller than the room a page leaves them.
struct LeftOut {
  int cells = 0;
  int pictures = 0;
  int pastFoot = 0;
  bool any() const { return cells > 0 || pictures > 0 || pastFoot > 0; }
};

// The user's words for what was left out; empty when nothing was.
std::string describeLeftOut(const LeftOut& leftOut);

class DocumentLayout {
 public:
  explicit DocumentLayout(const Document& doc);
  ~DocumentLayout();
  DocumentLayout(DocumentLayout&&) noexcept;
  DocumentLayout& operator=(DocumentLayout&&) noexcept;

  int pageCount() const;
  QSizeF pageSize() const { return pageSize_; }
  // False when some paragraph's text gave no lines (the text engine failed
  // on it): the pages then lack that text and are not to be printed or saved.
  bool complete() const { return !incomplete_; }
  // Everything on page `number` (from 1): header, main text and footer.
  LaidOutPage page(int number) const;
  // What the page fields of page `number` show.
  PageNumbers numbersOn(int number) const;
  // Table cells holding text that reach past the paper's right edge.
  int cellsPastEdge() const { return cellsPastEdge_; }
  // Paragraphs and table cells of the main text whose content reaches past
  // the paper's bottom edge (each piece of them a page shows counts), and
  // headers and footers cut off (on each page).
  int pastFoot() const { return pastFoot_; }
  // What the pages cannot show as far as the layout knows it (the pictures
  // tell only when drawn).
  LeftOut leftOut() const { return LeftOut{cellsPastEdge_, 0, pastFoot_}; }

  // Draws page `number` (from 1) with the painter's unit being one twip and
  // (0, 0) the page's top left corner; main-text positions [selFrom, selTo)
  // are shown selected. Paints no background. Returns how many pictures on
  // it could not be drawn.
  int paintPage(QPainter& painter, int number, int selFrom = 0, int selTo = 0) const;

  // Lays out `doc` as the constructor does, but without copying it, and
  // calls `finished(layout, number)` for every page as soon as nothing more
  // goes on it, in page order; page numbers and counts already show their
  // final values then (a document that shows the page count is counted
  // first). What was placed on a page goes after the call: the layout that
  // comes back tells the page count, completeness and what was left out, but
  // has no pages to paint. `doc` must not change meanwhile.
  using PageFinished = std::function<void(const DocumentLayout& layout, int number)>;
  static DocumentLayout pageByPage(const Document& doc, const PageFinished& finished);

  // The main-text position nearest to a point of page `number`; -1 when the
  // page holds no main text.
  int positionAt(int number, QPointF point) const;

  // Paragraph boxes held for painting: at most kRetainedBoxes of those that
  // pagination laid out, taking about kRetainedBytes at most, and those of
  // the last two pages painted; for tests of the layout's memory.
  int keptBoxCount() const;
  static constexpr int kRetainedBoxes = 8192;
  static constexpr long long kRetainedBytes = 48LL << 20;
  // Of the paragraphs laid out beyond those, the glyphs of their lines are
  // kept for painting, taking about kRetainedGlyphBytes at most.
  static constexpr long long kRetainedGlyphBytes = 192LL << 20;

  // What a layout keeps for painting, in bytes, about: for tests of what
  // painting costs.
  struct Retention {
    long long boxBytes = kRetainedBytes;
    long long glyphBytes = kRetainedGlyphBytes;
  };
  DocumentLayout(const Document& doc, const Retention& retention);
  // The bytes that the glyphs kept take.
  long long keptGlyphBytes() const;

  struct Furniture;
  struct PageRecord;
  class BoxCache;

 private:
  friend class PageFlow;
  friend class PageCounter;
  friend int pageCount(const Document& doc);
  struct CountOnly {};
  // Pages only, for their count: the document is neither copied nor laid out
  // for painting.
  DocumentLayout(const Document& doc, CountOnly);
  DocumentLayout();
  // A page is finished: handed to `finished_` and its placements dropped.
  void finishPage(int number);
  void layOut(const Document& doc);
  // Lays out with page-count fields assumed to show `assumed`; the first
  // pass notes checkpoints into `notes` and starts at `from` when given (the
  // layout then holds what the pass that noted it had laid out). False when
  // the count came out with other digits and the pages were laid out again.
  bool layOut(const Document& doc, int assumed, std::vector<FlowCheckpoint>* notes, const FlowCheckpoint* from);
  // One pass of it: true when the text holds fields that show the page count.
  // With `rows`, a pass that only counts places main-text rows by the
  // summaries kept there and keeps those of the rows it lays out.
  bool layOutPass(const Document& doc, int assumed, std::vector<FlowCheckpoint>* notes, const FlowCheckpoint* from,
                  RowSummaries* rows = nullptr);
  // Painting moves on to another page: boxes not used since the page before go.
  void turnPage() const;
  // The box of a run of lines drawn on page `page`.
  const ParagraphBox& boxFor(const PlacedLines& lines, int page) const;

  std::unique_ptr<Document> copy_;  // the snapshot, unless the caller keeps the document
  const Document* doc_ = nullptr;
  QSizeF pageSize_;
  std::vector<Furniture> furniture_;
  std::vector<PageRecord> pages_;
  std::vector<int> sectionPages_;
  std::unique_ptr<BoxCache> boxes_;
  bool incomplete_ = false;
  // What draws nothing is placed too: table cells without shading or lines,
  // and the lines of empty cells. The pages a page count keeps for painting
  // leave them out (a list has a million); a point looked up on such a page
  // finds the empty cells' lines where they were laid out all the same.
  bool placesWhatDrawsNothing_ = true;
  int cellsPastEdge_ = 0;
  int pastFoot_ = 0;
  // Page by page: where finished pages go, and the page counts their page
  // fields show (from a count beforehand; 0: the document shows none).
  PageFinished finished_;
  int knownPages_ = 0;
  std::vector<int> knownSectionPages_;
};

// What a caller tells the user of a layout that is not complete.
inline constexpr const char* kIncompleteLayout =
    "Ein Absatz des Dokuments ist zu lang, um ihn auf Seiten zu setzen; das Dokument wäre unvollständig.";

// The number of pages of the document as it is now. Asked again and again
// while a document grows, it lays out only the paragraphs it has not seen.
int pageCount(const Document& doc);

// The lines paragraph `para` of `doc` takes laid out `width` twips wide, as
// pagination measures it: a paragraph of the same content and width measured
// lately, by pagination or here, is not laid out again, and pagination does
// not lay out again what was measured here.
int lineCount(const Document& doc, const Paragraph& para, double width);

// The page size and margins that pagination uses: the document's, or the
// default page where its size or margins leave no sensible room for text.
PageSetup usablePage(const PageSetup& page);

}  // namespace kav::textdoc
